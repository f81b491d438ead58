// SPDX-License-Identifier: GPL-3.0-or-later
// The reply parsers of the command set (film text, the two parameter groups, readings, shutter)
// over a link whose instrument answers with the fuzzer's bytes.
//
// Input: a flag byte, then operations and the replies they get, in the order they are used.
// Flag bit 0 set: each reply is wrapped into a frame with a correct length and checksum, so
//   that mutations reach the parsers; clear: each reply is sent as raw bytes.
// A reply: [kind][length][bytes]. Kind bits 0-2 choose the status letter of a wrapped reply,
//   bits 3-4 its delay (the last one beyond the reply limit), bit 5 delivery in pieces.
//   Once the input is used up the instrument stays silent.
// An operation: one byte. Bits 0-2 choose it (read a film, read the system parameters, read
//   the measurements, read the shutter, connect anew); bit 7 keeps the status the last command
//   left instead of starting from an idle link. A film read takes the film number from the
//   next byte, and reads into slot 0 when bit 3 is set.
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "LinkFixture.h"
#include "commands/Instrument.h"
#include "films/core/FilmRules.h"
#include "link/Checksum.h"

#include <cmath>
#include <string>

using namespace tamrix;
using namespace tamrix::fakes;
using tamrix::fuzz::FuzzInput;

namespace {

struct Bench : LinkFixture {
    FilmTable films;
    Instrument cmds{link, films, dialogs, clock};
    FuzzInput& in;
    bool framed;

    Bench(FuzzInput& input, bool wrap) : in(input), framed(wrap) {
        instrument.handler = [this](const QByteArray&) {
            answer();
            return std::optional<FakeReply>(FakeReply::none());
        };
    }

    void answer() {
        if (in.empty()) return;
        const quint8 kind = in.byte();
        const quint8 length = in.byte();
        QByteArray bytes;
        if (framed) {
            static const char letters[] = {'A', 'A', 'A', 'A', 'B', 'C', 'D', 'Z'};
            QByteArray data = in.take(length % 220);
            data.removeIf([](char c) { return c == '!' || c == '\0'; });
            bytes = buildReplyFrame(letters[kind & 7], data);
        } else {
            bytes = in.take(length);
        }
        static const double delays[] = {0.002, 0.3, 0.9, 1.2};
        const double delay = delays[(kind >> 3) & 3];
        const qsizetype piece = kind & 0x20 ? 1 + bytes.size() / 3 : bytes.size();
        for (qsizetype at = 0, k = 0; at < bytes.size(); at += piece, ++k)
            pump.schedule(delay + 0.01 * double(k),
                          [this, b = bytes.mid(at, piece)] { tcp.inbox += b; });
    }
};

bool finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

void checkFilm(const FilmRecord& film, qint16 filmNo) {
    FUZZ_CHECK(film.FilmName.size() == FilmNameLength);
    FUZZ_CHECK(film.FilmNum == filmNo);
    FUZZ_CHECK(finite({film.Density, film.Tooling, film.ZFactor, film.EndThick, film.ThickSet,
                       film.TimeSet, film.SensorAvg}));
}

void readFilm(Bench& b, quint8 op) {
    const qint16 filmNo = qint16(b.in.byte() % 100);
    const qint16 slot = op & 8 ? 0 : filmNo;
    const FilmRecord before = b.films[slot];
    try {
        if (b.cmds.ReadFilm(filmNo, slot)) {
            FUZZ_CHECK(b.dialogs.messages.size() == 1);
            FUZZ_CHECK(b.dialogs.messages[0].text.startsWith(QStringLiteral("Get Film Error: ")));
            FUZZ_CHECK(b.films[slot].FilmName == before.FilmName);
            FUZZ_CHECK(b.films[slot].FilmNum == before.FilmNum);
        } else {
            checkFilm(b.films[slot], filmNo);
        }
    } catch (const ReplyConversionError& e) {
        // The name and number are stored before the first value is converted.
        FUZZ_CHECK(b.films[slot].FilmName.size() == FilmNameLength);
        FUZZ_CHECK(b.films[slot].FilmNum == filmNo);
        FUZZ_CHECK(std::string(e.what()).starts_with("Film "));
    }
}

void readSystem(Bench& b) {
    try {
        b.cmds.ReadSystem();
        for (double v : b.cmds.SysParam.values) FUZZ_CHECK(std::isfinite(v));
    } catch (const ReplyConversionError& e) {
        FUZZ_CHECK(std::string(e.what()).starts_with("System parameter "));
    }
}

bool same(const Readings& a, const Readings& b) {
    for (int s = 0; s <= Readings::MaxSensors; ++s)
        if (a.Freq[s] != b.Freq[s] || a.Rate[s] != b.Rate[s] || a.Thick[s] != b.Thick[s])
            return false;
    return a.AvgRate == b.AvgRate && a.AvgThick == b.AvgThick && a.Elapsed == b.Elapsed &&
           a.RunStart == b.RunStart;
}

void readData(Bench& b) {
    const bool busy = b.link.Comm_GetStatus() == StatusBusy;
    const Readings before = b.cmds.readings;
    const bool failed = b.cmds.ReadData();
    // A busy link is refused; any other failure is a command that failed, and a reading that
    // failed changes nothing.
    if (busy) FUZZ_CHECK(failed);
    if (failed) FUZZ_CHECK(same(b.cmds.readings, before));
    const Readings& r = b.cmds.readings;
    for (int s = 0; s <= Readings::MaxSensors; ++s)
        FUZZ_CHECK(finite({r.Freq[s], r.Rate[s], r.Thick[s]}));
    FUZZ_CHECK(finite({r.AvgRate, r.AvgThick, r.Elapsed}));
}

void getShutter(Bench& b) {
    const qint16 shutter = b.cmds.GetShutter();
    if (b.link.Comm_GetStatus() != StatusOk) FUZZ_CHECK(shutter == Instrument::NoShutterReading);
}

void connect(Bench& b) {
    b.link.Comm_Connect();
    FUZZ_CHECK(b.link.Comm_GetSensorCount() >= 0 && b.link.Comm_GetSensorCount() <= 9);
    const int films = b.link.Comm_GetFilmCount();
    FUZZ_CHECK(films == 9 || films == 99);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    Bench b(in, in.byte() & 1);
    connect(b);
    while (!in.empty()) {
        const quint8 op = in.byte();
        if (!(op & 0x80)) b.link.Comm_SetStatus(StatusOk);
        b.dialogs.messages.clear();
        switch (op & 7) {
        case 0:
        case 5: readFilm(b, op); break;
        case 1:
        case 6: readSystem(b); break;
        case 2:
        case 7: readData(b); break;
        case 3: getShutter(b); break;
        case 4: connect(b); break;
        }
        // Every transaction ends, and none is left waiting to be sent.
        FUZZ_CHECK(b.link.Comm_GetStatus() != StatusBusy);
        FUZZ_CHECK(b.link.state().rx.PendingCommand.isEmpty());
        b.instrument.commands.clear();
    }
    return 0;
}
