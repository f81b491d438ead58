// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstrumentFixture.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// The values stand in key order, Timebase to Tool6 here and FreqMin to Etch below. Neighbours
// often differ, and 98.5 stands for Tool5 alone, so a shifted value shows up.
const double BValues[] = {0.25, 0, 1, 0, 4, 100, 100, 100, 100, 98.5, 100};
const double CValues[] = {5000000, 6000000, 0, 100, 0, 10, 1};

// Compares a run of parameters starting at index first with values counted from 0. The C group
// starts at 11, so CValues[1] is checked against FreqMax, index 12.
void expectValues(const SysParams& p, int first, const double* values, int count) {
    for (int k = 0; k < count; ++k)
        EXPECT_EQ(p[first + k], values[k]) << qPrintable(SysParams::key(first + k));
}

} // namespace

TEST(SysParams, KeysInWireOrder) {
    const char* keys[] = {"Timebase", "Simulate", "Display",  "Resolution", "Filter",   "Tool1",
                          "Tool2",    "Tool3",    "Tool4",    "Tool5",      "Tool6",    "FreqMin",
                          "FreqMax",  "RateMin",  "Rate Max", "ThickMin",   "ThickMax", "Etch"};
    ASSERT_EQ(SysParams::Count, 18);
    for (int i = 0; i < SysParams::Count; ++i) EXPECT_EQ(SysParams::key(i), QLatin1String(keys[i]));
    // This key has a blank in it, unlike "RateMin" beside it, so the names cannot be derived from
    // the constants.
    EXPECT_EQ(SysParams::key(SysParams::RateMax), QStringLiteral("Rate Max"));
    EXPECT_THROW(SysParams::key(18), std::out_of_range);
}

TEST(ReadSystem, BothGroupsWithRunsOfBlanks) {
    const std::pair<QByteArray, QByteArray> replies[] = {
        {"0.25 0 1 0 4 100 100 100 100 98.5 100", "5000000 6000000 0 100 0 10 1"},
        {"0.25   0 1  0 4 100 100    100 100 98.5 100", "5000000     6000000 0 100 0 10.0 1"},
    };
    for (const auto& [b, c] : replies) {
        InstrumentFixture f;
        f.instrument.replies["B?"] = b;
        f.instrument.replies["C?"] = c;
        EXPECT_FALSE(f.cmds.ReadSystem());
        EXPECT_EQ(f.instrument.commands, (QByteArrayList{"B?", "C?"}));
        expectValues(f.cmds.SysParam, 0, BValues, SysParams::BCount);
        expectValues(f.cmds.SysParam, SysParams::BCount, CValues, SysParams::CCount);
    }
}

TEST(ReadSystem, LinkNotIdleSkipsTheGroups) {
    InstrumentFixture f;
    f.cmds.SysParam[SysParams::Etch] = 1;
    f.link.Comm_SetStatus(StatusBusy);
    // True means the read did not take place. Unlike ReadData on a busy link, this shows no
    // message box.
    EXPECT_TRUE(f.cmds.ReadSystem());
    EXPECT_TRUE(f.instrument.commands.isEmpty());
    EXPECT_EQ(f.cmds.SysParam[SysParams::Etch], 1);
    EXPECT_TRUE(f.dialogs.messages.empty());
}

TEST(ReadSystem, StatusIsCheckedAgainBeforeTheCGroup) {
    InstrumentFixture f;
    f.instrument.replies["B?"] = "1 2 3 4 5 6 7 8 9 10 11";
    f.instrument.replies["C?"] = "1 2 3 4 5 6 7";
    // A command queued during "B?" goes out after it and is refused, leaving code 4.
    f.pump.atNextProcessPending([&] { f.link.Comm_Send("X"); });
    // The refused "X" leaves an error status behind, so "C?" is not sent. The B values were
    // already stored by then and stay, while the C group keeps its zeros.
    EXPECT_TRUE(f.cmds.ReadSystem());
    EXPECT_EQ(f.instrument.commands, (QByteArrayList{"B?", "X"}));
    EXPECT_EQ(f.cmds.SysParam[SysParams::Tool6], 11);
    EXPECT_EQ(f.cmds.SysParam[SysParams::FreqMin], 0);
}

TEST(ReadSystem, FailedOrShortRepliesThrowAfterStoringTheValuesBefore) {
    struct Case {
        const char* what;
        std::optional<QByteArray> b, c; // nullopt: refused
        int stored;                     // values taken before the failure
        QByteArrayList commands;
    } cases[] = {
        {"B refused", std::nullopt, "1 2 3 4 5 6 7", 0, {"B?"}},
        {"B word 6 not a number", "1 2 3 4 5 x 7 8 9 10 11", "1 2 3 4 5 6 7", 5, {"B?"}},
        {"B word 3 too large", "1 2 1e309 4 5 6 7 8 9 10 11", "1 2 3 4 5 6 7", 2, {"B?"}},
        {"B short", "1 2 3 4 5 6 7 8 9 10", "1 2 3 4 5 6 7", 10, {"B?"}},
        {"C short", "1 2 3 4 5 6 7 8 9 10 11", "1 2 3", 14, {"B?", "C?"}},
        {"C refused", "1 2 3 4 5 6 7 8 9 10 11", std::nullopt, 11, {"B?", "C?"}},
    };
    for (const auto& c : cases) {
        InstrumentFixture f;
        // No reply in the table contains -1, so a parameter still at -1 was not written.
        f.cmds.SysParam.values.fill(-1);
        // A reply left out of the fake's table is refused, which is how the nullopt cases fail.
        if (c.b) f.instrument.replies["B?"] = *c.b;
        if (c.c) f.instrument.replies["C?"] = *c.c;
        // A bad or short reply ends in an exception, not in the true that a link that is not idle
        // gives. Callers have to handle both.
        EXPECT_THROW(f.cmds.ReadSystem(), ReplyConversionError) << c.what;
        EXPECT_EQ(f.instrument.commands, c.commands) << c.what;
        // Both groups count up from 1, so i % 11 + 1 gives the expected value in either. For "C
        // short", indexes 0 to 10 hold 1 to 11, indexes 11 to 13 hold 1 to 3, and the rest stay at
        // -1.
        for (int i = 0; i < SysParams::Count; ++i)
            EXPECT_EQ(f.cmds.SysParam[i], i < c.stored ? (i % 11) + 1 : -1) << c.what << " " << i;
    }
}

TEST(WriteSystem, ExactTextsAndStatus) {
    InstrumentFixture f;
    f.instrument.handler = [](const QByteArray&) { return FakeReply::ok(""); };
    for (int k = 0; k < SysParams::BCount; ++k) f.cmds.SysParam[k] = BValues[k];
    f.cmds.SysParam[SysParams::Tool5] = 100;
    EXPECT_EQ(f.cmds.WriteSystem(), StatusOk);
    // Each value is followed by a blank, the last one too, and the group letter stands directly
    // before the first value. The C parameters were not set and go out as zeros.
    EXPECT_EQ(f.instrument.commands,
              (QByteArrayList{"B0.25 0 1 0 4 100 100 100 100 100 100 ", "C0 0 0 0 0 0 0 "}));

    f.instrument.commands.clear();
    f.cmds.SysParam[SysParams::FreqMax] = 6.5e6;
    f.cmds.SysParam[SysParams::RateMax] = 0.125;
    // B succeeds and C gets no answer, so the status returned must be that of the second command.
    f.instrument.handler = [](const QByteArray& cmd) {
        return cmd.startsWith('B') ? FakeReply::ok("") : FakeReply::none();
    };
    EXPECT_EQ(f.cmds.WriteSystem(), StatusTimeout);
    EXPECT_EQ(f.instrument.commands[1], QByteArray("C0 6500000 0 0.125 0 0 0 "));

    // Tiny and huge values go as plain decimals, never with an exponent.
    f.instrument.commands.clear();
    f.instrument.handler = [](const QByteArray&) { return FakeReply::ok(""); };
    // The usual short number format would write 1e-07 here. The text must instead spell out
    // 0.0000001, and 1e15 with all its zeros.
    f.cmds.SysParam[SysParams::Timebase] = 1e-7;
    f.cmds.SysParam[SysParams::Tool1] = 1e15;
    f.cmds.SysParam[SysParams::FreqMin] = 2.5e-8;
    EXPECT_EQ(f.cmds.WriteSystem(), StatusOk);
    EXPECT_EQ(f.instrument.commands,
              (QByteArrayList{"B0.0000001 0 1 0 4 1000000000000000 100 100 100 100 100 ",
                              "C0.000000025 6500000 0 0.125 0 0 0 "}));
}

TEST(WriteSystem, FailedBGroupStopsBeforeC) {
    InstrumentFixture f; // the fake refuses everything with "C": code 4
    // The status of the refused B group is returned as it is, and the C group is not sent after
    // it.
    EXPECT_EQ(f.cmds.WriteSystem(), StatusBadCommand);
    ASSERT_EQ(f.instrument.commands.size(), 1);
    EXPECT_TRUE(f.instrument.commands[0].startsWith('B'));
}
