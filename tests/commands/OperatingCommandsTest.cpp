// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstrumentFixture.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

// Checks the one-command operations of Instrument: each sends its exact text and hands back the
// link's status, while the shutter query turns its reply into a whole number. The fake answers
// from its table of replies and refuses what the table lacks, so taking an entry out is how a test
// provokes StatusBadCommand. An operation called while another is on the wire reports busy, yet
// its command still goes out afterwards.
TEST(OperatingCommands, SendTheirCommandAndReturnTheStatus) {
    const std::pair<qint16 (Instrument::*)(), QByteArray> ops[] = {
        {&Instrument::SetDefaults, "Z"},
        {&Instrument::ZeroThickness, "S"},
        {&Instrument::ZeroTime, "T"},
    };
    for (const auto& [op, text] : ops) {
        InstrumentFixture f;
        f.instrument.replies[text] = "";
        EXPECT_EQ((f.cmds.*op)(), StatusOk) << text.constData();
        f.instrument.replies.remove(text);
        EXPECT_EQ((f.cmds.*op)(), StatusBadCommand) << text.constData();
        EXPECT_EQ(f.instrument.commands, (QByteArrayList{text, text}));
    }
}

TEST(OperatingCommands, ShutterReading) {
    // The number at the start of the reply is rounded, with halves going to the even neighbour:
    // 0.5 gives 0, while 1.5 and 2.5 both give 2.
    const std::pair<QByteArray, qint16> cases[] = {
        {"1", 1},   {"0", 0},
        {"0.5", 0}, {"1.5", 2},
        {"2.5", 2}, {" 1 open", 1},
        {"", 0},    {"1e309", Instrument::NoShutterReading}, // no reading, not a state
    };
    for (const auto& [reply, reading] : cases) {
        InstrumentFixture f;
        f.instrument.replies["U?"] = reply;
        EXPECT_EQ(f.cmds.GetShutter(), reading) << reply.constData();
        EXPECT_EQ(f.instrument.commands, QByteArrayList{"U?"});
    }
    InstrumentFixture f;
    f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    EXPECT_EQ(f.cmds.GetShutter(), -999);
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusTimeout);
    f.instrument.handler = [](const QByteArray&) { return FakeReply::refuse('B'); };
    EXPECT_EQ(f.cmds.GetShutter(), Instrument::NoShutterReading);
}

TEST(OperatingCommands, SetShutter) {
    InstrumentFixture f;
    f.cmds.SetShutter(1);
    f.cmds.SetShutter(0);
    EXPECT_EQ(f.instrument.commands, (QByteArrayList{"U1", "U0"}));
}

TEST(OperatingCommands, QueuedWhileAnotherTransactionRuns) {
    InstrumentFixture f;
    f.instrument.replies["U?"] = "1";
    f.instrument.replies["S"] = "";
    qint16 zeroResult = -1;
    // Runs while "U?" still waits for its reply. ZeroThickness returns StatusBusy at once and its
    // "S" is queued, so the final StatusOk belongs to "S".
    f.pump.atNextProcessPending([&] { zeroResult = f.cmds.ZeroThickness(); });
    EXPECT_EQ(f.cmds.GetShutter(), 1);
    EXPECT_EQ(zeroResult, StatusBusy);
    EXPECT_EQ(f.instrument.commands, (QByteArrayList{"U?", "S"}));
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusOk);
}
