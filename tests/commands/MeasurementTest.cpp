// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstrumentFixture.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// An instrument whose sensor s reads frequency base + s, rate s + 0.25, thickness s / 10; the
// replies carry blanks and units around the numbers.
struct Deposition {
    // Sensor s reports base + s, so base 5e6 gives sensor 3 the frequency 5000003. Lowering base
    // between two reads changes the frequency of every sensor at once.
    double base = 5e6;
    QMap<QByteArray, FakeReply> overrides;

    // An override wins over the computed reply, so a test can make one command fail or answer
    // otherwise while the rest go on as before. The sensor number is parsed from what follows the
    // letter: "N2" gives 2, a bare "M" gives 0.
    std::optional<FakeReply> operator()(const QByteArray& cmd) const {
        if (overrides.contains(cmd)) return overrides[cmd];
        const int s = cmd.size() > 1 ? cmd.mid(1).toInt() : 0;
        switch (cmd[0]) {
        // For P2 this is " 5000002.0 Hz", written with a fixed decimal because the default format
        // keeps six digits and would lose the sensor's share of the frequency.
        case 'P': return FakeReply::ok(" " + QByteArray::number(base + s, 'f', 1) + " Hz");
        case 'L': return FakeReply::ok(QByteArray::number(s + 0.25));
        case 'N': return FakeReply::ok(QByteArray::number(s / 10.0) + "kA");
        case 'M': return FakeReply::ok("7.5");
        case 'O': return FakeReply::ok("0.125");
        default: return std::nullopt;
        }
    }
};

// A complete read takes P, L and N sensor by sensor, then the two averages. Two sensors give P1 L1
// N1 P2 L2 N2 M O; no sensors leave only M and O.
QByteArrayList fullSequence(int sensors) {
    QByteArrayList out;
    for (int s = 1; s <= sensors; ++s) {
        const QByteArray n = QByteArray::number(s);
        out << "P" + n << "L" + n << "N" + n;
    }
    return out << "M"
               << "O";
}

struct DepositionFixture : InstrumentFixture {
    Deposition deposition;
    explicit DepositionFixture(int sensors) : InstrumentFixture(sensors) {
        // The base constructor has connected by now, so the connect is answered without this
        // handler. The handler holds a pointer to this fixture, which therefore must stay where it
        // was built.
        instrument.handler = [this](const QByteArray& c) { return deposition(c); };
    }
};

} // namespace

TEST(ReadData, CommandOrderAndUnchangedFrequencies) {
    for (int sensors : {0, 3, 6}) {
        DepositionFixture f(sensors);

        // False means that the read succeeded; true reports a failure.
        EXPECT_FALSE(f.cmds.ReadData());
        EXPECT_EQ(f.instrument.commands, fullSequence(sensors)) << sensors;
        for (int s = 1; s <= sensors; ++s) {
            // Exact comparison works here because the decimal texts of these values convert back
            // to the same doubles.
            EXPECT_EQ(f.cmds.readings.Freq[s], 5e6 + s);
            EXPECT_EQ(f.cmds.readings.Rate[s], s + 0.25);
            EXPECT_EQ(f.cmds.readings.Thick[s], s / 10.0);
        }
        EXPECT_EQ(f.cmds.readings.AvgRate, 7.5);
        EXPECT_EQ(f.cmds.readings.AvgThick, 0.125);

        // Same frequencies: only P of each sensor, rate and thickness stand even though the
        // instrument would now report others.
        f.instrument.commands.clear();
        // If L1 were asked again, Rate[1] would become 99; the check for 1.25 below shows that it
        // was not. The override of M shows the opposite for the averages, which are read on each
        // call.
        f.deposition.overrides["L1"] = FakeReply::ok("99");
        f.deposition.overrides["M"] = FakeReply::ok("8");
        EXPECT_FALSE(f.cmds.ReadData());
        QByteArrayList expected;
        for (int s = 1; s <= sensors; ++s) expected << "P" + QByteArray::number(s);
        expected << "M"
                 << "O";
        EXPECT_EQ(f.instrument.commands, expected) << sensors;
        // With no sensors slot 1 is not filled, so there is no earlier rate to compare with.
        if (sensors > 0) {
            EXPECT_EQ(f.cmds.readings.Rate[1], 1.25);
        }
        EXPECT_EQ(f.cmds.readings.AvgRate, 8);
    }
}

TEST(ReadData, OnlyChangedSensorsFetchRateAndThickness) {
    DepositionFixture f(3);
    // The first read stores the frequencies with which the second one compares.
    f.cmds.ReadData();
    f.instrument.commands.clear();
    // Sensor 1 moves from 5000001 to 4999000 while the other two stand still. Its L1 and N1 follow
    // directly after P1, before P2 is asked.
    f.deposition.overrides["P1"] = FakeReply::ok("4999000.0");
    f.cmds.ReadData();
    EXPECT_EQ(f.instrument.commands, (QByteArrayList{"P1", "L1", "N1", "P2", "P3", "M", "O"}));
    EXPECT_EQ(f.cmds.readings.Freq[1], 4999000.0);
}

// The frequencies stand still (the shutter closed), the rates fall to 0: polled at 250 ms, each
// rate is asked again often enough that the one shown is never more than a second old, midnight
// included, and far less often than the frequency.
TEST(ReadData, AStillFrequencyHasItsRateReadAgainWithinASecond) {
    DepositionFixture f(2);
    // Starting 2.2 s before midnight puts the change of day inside the five seconds polled: steps
    // of 0.25 s pass it by the ninth poll at the latest.
    f.clock.setTimeOfDay(86400 - 2.2);
    ASSERT_FALSE(f.cmds.ReadData());
    std::vector<double> rateReads;
    // Exchanged only after the first read, so nonzero rates are stored that have to fall to 0
    // through later reads. The times come from elapsed(), because the time of day starts again at
    // midnight.
    f.instrument.handler = [&f, &rateReads](const QByteArray& c) {
        if (c == "L1") rateReads.push_back(f.clock.elapsed());
        if (c[0] == 'L') return std::optional<FakeReply>(FakeReply::ok("0.00"));
        return f.deposition(c);
    };
    const double start = f.clock.elapsed();
    int polls = 0;
    for (; f.clock.elapsed() - start < 5; ++polls) {
        f.clock.advance(0.25);
        ASSERT_FALSE(f.cmds.ReadData());
    }
    ASSERT_GE(rateReads.size(), 5u);
    // Five seconds in steps of 0.25 s make at most 20 polls, so L1 may be asked fewer than 10
    // times.
    EXPECT_LT(int(rateReads.size()), polls / 2);
    // The read before the loop fetched the rate too, so the first gap counts from start.
    double last = start;
    for (double t : rateReads) {
        EXPECT_LE(t - last, 1.0);
        last = t;
    }
    // The loop above sees only the gaps that end in a read; this checks the stretch after the last
    // one.
    EXPECT_LE(f.clock.elapsed() - last, 1.0);
    EXPECT_EQ(f.cmds.readings.Rate[1], 0);
    EXPECT_EQ(f.cmds.readings.Rate[2], 0);
    EXPECT_EQ(f.cmds.readings.Freq[1], 5e6 + 1);
}

TEST(ReadData, MoreThanSixSensorsReadsSix) {
    DepositionFixture f(9);
    // The link itself knows of nine sensors, so the limit of six is applied by ReadData.
    ASSERT_EQ(f.link.Comm_GetSensorCount(), 9);
    EXPECT_FALSE(f.cmds.ReadData());
    EXPECT_EQ(f.instrument.commands, fullSequence(6));
}

TEST(ReadData, EmptyOrNonNumericRepliesReadAsZero) {
    DepositionFixture f(2);
    f.deposition.overrides["P1"] = FakeReply::ok(""); // Freq(1) is already 0
    f.deposition.overrides["L2"] = FakeReply::ok("rate?");
    f.deposition.overrides["O"] = FakeReply::ok("-");
    EXPECT_FALSE(f.cmds.ReadData());
    // The empty reply to P1 reads as 0, which equals the stored frequency, so L1 and N1 are left
    // out. Sensor 2 moves away from 0 and is read in full.
    EXPECT_EQ(f.instrument.commands, (QByteArrayList{"P1", "P2", "L2", "N2", "M", "O"}));
    EXPECT_EQ(f.cmds.readings.Rate[2], 0);
    EXPECT_EQ(f.cmds.readings.AvgThick, 0);
}

TEST(ReadData, BusyLinkOnEntry) {
    InstrumentFixture f(3);
    f.cmds.readings.AvgRate = 4;
    // A busy status stops the call before anything is sent: it returns true, shows the box and
    // leaves the readings alone.
    f.link.Comm_SetStatus(StatusBusy);
    EXPECT_TRUE(f.cmds.ReadData());
    EXPECT_TRUE(f.instrument.commands.isEmpty());
    EXPECT_EQ(f.cmds.readings.AvgRate, 4);
    expectAppMessage(f.dialogs, QStringLiteral("Get Data Error"));

    // The outcome of an earlier transaction is no reason not to read.
    for (qint16 status : {StatusTimeout, StatusBadCommand, StatusChecksum}) {
        DepositionFixture d(1);
        d.link.Comm_SetStatus(status);
        EXPECT_FALSE(d.cmds.ReadData()) << status;
        EXPECT_EQ(d.cmds.readings.AvgRate, 7.5);
        EXPECT_TRUE(d.dialogs.messages.empty());
    }
}

TEST(ReadData, FirstFailedCommandEndsTheCallAndChangesNothing) {
    FakeReply spoilt;
    // A raw reply goes out as it stands. Flipping one bit of its last byte keeps the length but
    // makes the frame fail its check.
    spoilt.raw = buildReplyFrame('A', "2.5");
    spoilt.raw->back() = char(spoilt.raw->back() ^ 1);
    // The status is the one the link holds after the failure. For 1e309 it stays StatusOk, since
    // the transfer went well and only the conversion failed: a double ends near 1.8e308.
    const struct {
        const char* what;
        FakeReply reply;
        qint16 status;
    } failures[] = {
        {"timeout", FakeReply::none(), StatusTimeout},
        {"refusal", FakeReply::refuse('B'), StatusNotReady},
        {"bad checksum", spoilt, StatusChecksum},
        {"too large", FakeReply::ok("1e309"), StatusOk},
    };
    // Sensor 1's frequency changes, so every command of the call is sent.
    const QByteArrayList sequence = fullSequence(2);
    for (const auto& failure : failures) {
        // Each of the four failures is tried at each of the eight commands, every time with a
        // fresh fixture.
        for (qsizetype at = 0; at < sequence.size(); ++at) {
            SCOPED_TRACE(std::string(failure.what) + " at " + sequence[at].toStdString());
            DepositionFixture f(2);
            ASSERT_FALSE(f.cmds.ReadData());
            const Readings before = f.cmds.readings;
            // Time moves on so that a call which stored its new Elapsed before failing would show
            // up in the comparison below.
            f.clock.advance(5);
            f.deposition.base = 4e6;
            f.deposition.overrides[sequence[at]] = failure.reply;
            f.instrument.commands.clear();
            EXPECT_TRUE(f.cmds.ReadData());
            // The failing command is the last one sent: with N1 at index 2, only P1, L1 and N1 go
            // out.
            EXPECT_EQ(f.instrument.commands, sequence.mid(0, at + 1));
            EXPECT_EQ(f.link.Comm_GetStatus(), failure.status);
            // Comparing the bytes covers the whole struct, Elapsed included, so a field added
            // later is checked too.
            EXPECT_EQ(std::memcmp(&before, &f.cmds.readings, sizeof before), 0);
            EXPECT_TRUE(f.dialogs.messages.empty());

            // Once the fault is gone, the next call reads everything the failed one missed.
            f.deposition.overrides.clear();
            f.instrument.commands.clear();
            EXPECT_FALSE(f.cmds.ReadData());
            // The full sequence shows that the failed call did not keep the new frequencies; had
            // it done so, L and N would be skipped here as unchanged.
            EXPECT_EQ(f.instrument.commands, sequence);
            EXPECT_EQ(f.cmds.readings.Freq[1], 4e6 + 1);
            EXPECT_GE(f.cmds.readings.Elapsed, before.Elapsed + 5); // from the same start
        }
    }
}

TEST(ReadData, ReplyTooLargeIsTheLastError) {
    DepositionFixture f(1);
    f.deposition.overrides["M"] = FakeReply::ok("1e309");
    EXPECT_TRUE(f.cmds.ReadData());
    EXPECT_EQ(f.link.lastError().text, QStringLiteral("Number Too Large"));
    EXPECT_EQ(f.link.lastError().command, QByteArray("M"));
}

TEST(ReadData, ElapsedAcrossMidnight) {
    DepositionFixture f(1);
    // 20 s after 23:59:50 the clock stands at 00:00:10. The plain difference is 10 - 86390 =
    // -86380, and adding a day of 86400 s gives the expected 20.
    f.clock.setTimeOfDay(23 * 3600 + 59 * 60 + 50);
    f.cmds.SetRunStart(f.clock.secondsSinceMidnight());
    f.clock.advance(20);
    ASSERT_LT(f.clock.secondsSinceMidnight(), 11);
    EXPECT_FALSE(f.cmds.ReadData());
    EXPECT_NEAR(f.cmds.readings.Elapsed, 20, 0.5);
}
