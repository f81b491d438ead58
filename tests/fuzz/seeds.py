#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the seed corpora of tests/fuzz/corpus from the frames, replies and settings files of
# the unit tests. Run again after changing an input format of a fuzz target.
import pathlib

root = pathlib.Path(__file__).resolve().parent / "corpus"


def crc14(data):
    crc = 0x3FFF
    for b in data:
        crc ^= b
        for _ in range(8):
            low = crc & 1
            crc >>= 1
            if low:
                crc ^= 0x2001
    return crc & 0x3FFF


def reply_frame(status, data=b""):
    covered = bytes([len(data) + 36]) + status + data
    c = crc14(covered)
    return b"!" + covered + bytes([(c & 0x7F) + 34, ((c >> 7) & 0x7F) + 34])


def write(target, name, data):
    (root / target).mkdir(parents=True, exist_ok=True)
    (root / target / name).write_bytes(data)


# Receiver: flag, chunk byte, stream. Raw streams are the worked frames and the framing tests'
# awkward cases; framed ones are records [noise length][noise][status][data length][data][zero].
raw = {
    "ok-empty": reply_frame(b"A"),
    "ok-digit": reply_frame(b"A", b"6"),
    "refused": reply_frame(b"C"),
    "checksum": reply_frame(b"A", b"5999123.4")[:-1] + b"\x22",
    "noise-zero": b"xx\x00" + reply_frame(b"A", b"6")[:3] + b"\x00" + reply_frame(b"A", b"6")[3:],
    "sync-inside": reply_frame(b"A", b"12345")[:5] + reply_frame(b"A", b"6"),
    "skipped-length": b"!\x01\x02" + reply_frame(b"A", b"6")[1:],
    "short-length": b"!\x10abc" + reply_frame(b"D"),
    "one-more-byte": reply_frame(b"A", b"6") + b"x",
}
for i, (name, stream) in enumerate(raw.items()):
    write("receiver", "raw-" + name, bytes([0, [0, 1, 3][i % 3]]) + stream)


def record(noise, status, data, zero=0):
    return bytes([len(noise)]) + noise + bytes([status, len(data)]) + data + bytes([zero])


write("receiver", "framed-version", bytes([3, 2]) + record(b"", 0, b"TAMRIX 4.10"))
write("receiver", "framed-readings",
      bytes([1, 5]) + record(b"zz", 0, b"5999123.4", 4) + record(b"", 4, b"") +
      record(b"!", 0, b"  12.50  "))

# Replies: flag, then the connect's replies ("@", "J"), then operations each with its replies.
# A reply is [kind][length][bytes]; kind 0 is a good reply at once, 0x20 the same in pieces.
def good(data, kind=0):
    return bytes([kind, len(data)]) + data


def replies(framed, sensors, ops, kind=0):
    wrap = (lambda d: good(d, kind)) if framed else (lambda d: good(reply_frame(b"A", d), kind))
    out = bytes([1 if framed else 0]) + wrap(b"TAMRIX 4.10") + wrap(str(sensors).encode())
    for op, extra, answers in ops:
        out += bytes([op]) + extra + b"".join(wrap(a) for a in answers)
    return out


film = (0, b"\x0c", [b"AL_2____ 2.700 100 1.080 1.000 0.000 90 3"])
film_blanks = (8, b"\x07", [b"AL_2____    2.700   100  1.080 1.000     0.000 90  3"])
film_bad = (0, b"\x07", [b"GOLD____ 19.3 1O0 1.08 1 0 90 3"])
film_short = (0, b"\x07", [b"SILVER__ 10.5 98"])
system = (1, b"", [b"0.25 0 1 0 4 100 100 100 100 98.5 100", b"5000000 6000000 0 100 0 10 1"])
data = (2, b"", [b"5999123.4", b"2.50", b"0.400", b"5899998.0", b"1.25", b"0.200", b"1.88",
                 b"0.300"])
shutter = (3, b"", [b"1"])
write("replies", "framed-all", replies(True, 2, [film, system, data, shutter]))
write("replies", "framed-pieces", replies(True, 2, [film_blanks, data, shutter], kind=0x20))
write("replies", "framed-bad-values", replies(True, 6, [film_bad, film_short, system]))
write("replies", "raw-all", replies(False, 2, [film, system, data, shutter]))

# Profile: the settings files of the cFile and settings store tests.
profiles = {
    "cases": b"; Monitor settings\r\nOrphan=before any section\r\n[view]\r\n  DISPLAY =  2  \r\n"
             b"Empty=\r\n[ System ]\r\nRate Max=12.5\r\nPath = C:\\My Logs\\a=b.txt\r\n"
             b"[CommSettings]\r\nDisplay=9\r\n",
    "lf-last-line": b"[View]\nDisplay=1\n\n[DataLog]\nType=2",
    "latin1": b"; \xB5g/cm\xB3\r\n[DataLog]\r\nFile=D:\\Me\xDF\\log.txt\r\nType=0\r\n",
    "junk": b"\x00\x01\xFF\xFE garbage\r\n[unclosed\r\nno equals here\r\n=no key\r\n"
            b"\xEF\xBB\xBF\r\n[View]\r\n\x00\x02\x03\r\nDisplay=2\r\n",
    "bom-cr": b"\xEF\xBB\xBF[View]\rDisplay=3\r[System]\rTimebase=2,5\r",
    "full": b"[DBFile]\r\nName=Monitor.mdb\r\n[View]\r\nDisplay=1\r\nGraph=2\r\n"
            b"[CommSettings]\r\nCommType=2\r\nBaud=19200\r\nPort=1\r\nUSBSerNum=0\r\n"
            b"EPort=2101\r\nEAddress=127.0.0.1\r\nDevice1=/dev/ttyUSB0\r\n"
            b"[DataLog]\r\nFile=tamrix.txt\r\nType=2\r\nStart=0\r\nEnd=300\r\nInterval=5\r\n"
            b"[System]\r\nSimulate=0\r\nResolution=0\r\nDisplay=0\r\nFilter=4\r\n"
            b"Timebase=.25\r\nTool1=100\r\nTool2=98.5\r\nTool3=100\r\nTool4=100\r\n"
            b"Tool5=100\r\nTool6=100\r\nEtch=0\r\nFreqMin=5.0\r\nFreqMax=6.0\r\n"
            b"ThickMin=0\r\nThickMax=100.000\r\nRateMin=0\r\nRate Max=10.000\r\n",
    "odd-numbers": b"[CommSettings]\r\nBaud=1e40\r\nPort=70000\r\nCommType=-1.5\r\n"
                   b"[DataLog]\r\nEnd=4000000000\r\nInterval=2.5\r\n"
                   b"[System]\r\nTimebase=1,5\r\nThickMax=x\r\nRate Max=\r\n",
}
for name, text in profiles.items():
    write("profile", name, text)
