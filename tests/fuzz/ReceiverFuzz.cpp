// SPDX-License-Identifier: GPL-3.0-or-later
// The receiver fed a byte stream one byte at a time, and the same stream through a link
// transaction that reads it from the transport in chunks.
//
// Input: a flag byte, a chunk byte, then the stream.
// Flag bit 0 clear: the stream is the rest of the input as it stands.
// Flag bit 0 set: the rest is a list of records, each made into line noise followed by a reply
//   frame with a correct length and checksum, so that mutations reach past the checksum:
//   [noise length % 8][noise][status][data length % 220][data][position of a zero byte].
// Flag bit 1: the command being answered is "@", whose good reply is the version text.
// The chunk byte: 0 hands the stream to the transport in one piece, n > 0 in pieces of 1 to n.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "LinkFixture.h"
#include "link/Checksum.h"
#include "link/LinkStatus.h"
#include "link/Receiver.h"
#include "link/ReplyShape.h"
#include "support/TextRoutines.h"

#include <vector>

using namespace tamrix;
using namespace tamrix::fakes;
using tamrix::fuzz::FuzzInput;

namespace {

// A frame of the stream with the reply it must give once its last byte is in.
struct ExpectedFrame {
    qsizetype first, last; // offsets of its sync and its last byte in the stream
    char letter;
    QByteArray data;
};

char statusLetter(quint8 b) {
    static const char letters[] = {'A', 'A', 'A', 'B', 'C', 'D', 'E'};
    if (b < 0xF0) return letters[b % sizeof letters];
    // Any other letter, except the two bytes that never get into a frame.
    return b == 0xFF ? 'Z' : char(b);
}

QByteArray framedStream(FuzzInput& in, std::vector<ExpectedFrame>& frames) {
    QByteArray stream;
    while (!in.empty()) {
        stream += in.take(in.byte() % 8);
        const char letter = statusLetter(in.byte());
        QByteArray data = in.take(in.byte() % 220);
        // Without an escape, a sync inside the data would start a new frame; zero bytes are
        // not frame bytes at all.
        data.removeIf([](char c) { return c == '!' || c == '\0'; });
        QByteArray frame = buildReplyFrame(letter, data);
        const quint8 zeroAt = in.byte();
        if (zeroAt > 0 && zeroAt < frame.size()) frame.insert(zeroAt, '\0');
        frames.push_back({stream.size(), stream.size() + frame.size() - 1, letter, data});
        stream += frame;
    }
    return stream;
}

bool isReplyStatus(qint16 s) {
    return s == StatusBusy || s == StatusOk || s == StatusNotReady || s == StatusBadCommand ||
           s == StatusBadData || s == StatusBadMode || s == StatusChecksum;
}

// What holds after every byte, whatever the bytes were.
void checkShape(const LinkState& s) {
    const RxFrame& rx = s.rx;
    FUZZ_CHECK(rx.RxIndex >= 0);
    if (rx.RxIndex >= 1) FUZZ_CHECK(rx.RxText.startsWith('!'));
    if (rx.RxIndex >= 2) {
        FUZZ_CHECK(rx.RxBytes.size() >= 3);
        FUZZ_CHECK(rx.RxBytes.size() == quint8(rx.RxBytes[1]) - 31);
        FUZZ_CHECK(rx.RxBytes[0] == '!');
        FUZZ_CHECK(rx.RxIndex <= rx.RxBytes.size() - 1);
    }
    FUZZ_CHECK(isReplyStatus(s.status));
}

void feedByteByByte(const QByteArray& stream, const QByteArray& command,
                    const std::vector<ExpectedFrame>& frames) {
    LinkState s;
    s.status = StatusBusy;
    s.TxText = buildCommandFrame(command);
    auto next = frames.begin();
    for (qsizetype i = 0; i < stream.size(); ++i) {
        // Not the whole state: a copy of the partial frame would be copied anew at every byte.
        struct {
            qint16 status;
            bool Online;
            QByteArray RxData, VersionText;
        } const before{s.status, s.Online, s.RxData, s.VersionText};
        Comm_ReceiveByte(s, quint8(stream[i]));
        checkShape(s);
        FUZZ_CHECK(s.Online || !before.Online);
        const bool completed = s.rx.RxIndex >= 2 && s.rx.RxIndex == s.rx.RxBytes.size() - 1;
        // Only a complete frame tells anything: a status, data or the version.
        if (!completed) {
            FUZZ_CHECK(s.status == before.status);
            FUZZ_CHECK(s.RxData == before.RxData);
            FUZZ_CHECK(s.VersionText == before.VersionText);
        }
        if (next == frames.end() || i < next->first) continue;
        // Inside a well-made frame nothing is evaluated until its last byte.
        if (i < next->last) {
            FUZZ_CHECK(s.status == before.status);
            continue;
        }
        FUZZ_CHECK(s.status == statusOfLetter(next->letter));
        FUZZ_CHECK(s.Online);
        if (next->letter == 'A') {
            FUZZ_CHECK(s.RxData == next->data);
            if (command == "@") FUZZ_CHECK(s.VersionText == next->data);
        }
        ++next;
    }
}

std::vector<QByteArray> chunksOf(const QByteArray& stream, quint8 most) {
    std::vector<QByteArray> chunks;
    quint32 state = 0x9E3779B9u ^ most;
    for (qsizetype at = 0; at < stream.size();) {
        qsizetype n = stream.size() - at;
        if (most > 0) {
            state ^= state << 13, state ^= state >> 17, state ^= state << 5;
            n = std::min<qsizetype>(n, 1 + qsizetype(state % most));
        }
        chunks.push_back(stream.mid(at, n));
        at += n;
    }
    return chunks;
}

// One transaction whose reply arrives in the given chunks, against the receiver fed the same
// chunks until one leaves it no longer busy: a transport must neither lose nor repeat a byte.
void feedThroughLink(const std::vector<QByteArray>& chunks, const QByteArray& command) {
    LinkFixture f;
    f.tcp.connected = true;
    f.instrument.handler = [&f, &chunks](const QByteArray&) {
        // All pieces arrive well within the reply limit, each in a wait of its own.
        double at = 0;
        for (const QByteArray& c : chunks) {
            at += Link::ReplyLimit / 2 / double(chunks.size() + 1);
            f.pump.schedule(at, [&f, c] { f.tcp.inbox += c; });
        }
        return std::optional<FakeReply>(FakeReply::none());
    };
    const QByteArray reply = f.link.Comm_Send(command);

    LinkState model;
    model.status = StatusBusy;
    model.TxText = buildCommandFrame(command);
    for (const QByteArray& c : chunks) {
        for (char b : c) Comm_ReceiveByte(model, quint8(b));
        if (model.status != StatusBusy) break;
    }
    // A good reply of the wrong shape is asked for again (and comes the same way again), then
    // given up as if none had come; it never stands as the version.
    const bool misfit = model.status == StatusOk && !replyFits(command, trimBlanks(model.RxData));
    const qint16 expected =
        model.status == StatusBusy || misfit ? qint16(StatusTimeout) : model.status;
    FUZZ_CHECK(f.link.Comm_GetStatus() == expected);
    FUZZ_CHECK(reply == (expected == StatusOk ? trimBlanks(model.RxData) : QByteArray()));
    FUZZ_CHECK(f.link.state().RxData == model.RxData);
    FUZZ_CHECK(f.link.state().VersionText == (misfit ? QByteArray() : model.VersionText));
    FUZZ_CHECK(f.link.Comm_IsOnline() == model.Online);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const quint8 flags = in.byte();
    const quint8 chunking = in.byte();
    const QByteArray command = flags & 2 ? "@" : "P1";
    std::vector<ExpectedFrame> frames;
    const QByteArray stream = flags & 1 ? framedStream(in, frames) : in.rest();
    feedByteByByte(stream, command, frames);
    feedThroughLink(chunksOf(stream, chunking), command);
    return 0;
}
