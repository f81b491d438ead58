// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/core/SystemEditor.h"
#include "InstrumentFixture.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

using P = SysParams;

// The editor over a connected fake instrument, opened on the given parameters.
struct EditorFixture : InstrumentFixture {
    // The editor is built from cmds and dialogs, which belong to the base class and therefore
    // exist before this member does.
    SystemEditor editor{cmds, dialogs};

    // The parameters must be in place before InitForm, which fills the spinners from
    // cmds.SysParam. Parameters not listed keep their defaults. The handler accepts every command,
    // so a test that needs a refusal has to replace it.
    explicit EditorFixture(std::initializer_list<std::pair<int, double>> params = {}) {
        cmds.SysParam = SysParams::defaults();
        for (const auto& [i, v] : params) cmds.SysParam[i] = v;
        instrument.handler = [](const QByteArray&) { return FakeReply::ok(""); };
        editor.InitForm();
    }
    // This is the spinner's whole number, not the parameter: the parameter is this divided by
    // SpinScale, so 25 at scale 100 stands for 0.25.
    int value(int i) const { return editor.spnSysParam(i).value; }
};

const QString TooClose = QStringLiteral("Min. Freq too close to Max Freq.");

} // namespace

TEST(SystemEditor, OpeningShowsEachParameterOrItsStandIn) {
    const struct {
        int param;
        double stored;
        int spinner; // spnSysParam index
        int value;
        const char* text;
        int scale;
    } cases[] = {
        {P::Timebase, 0.25, 0, 25, "0.25", 100},
        {P::Timebase, 5, 0, 25, "0.25", 100}, // 500 is above 200
        {P::Timebase, 0.1, 0, 10, "0.1", 100},
        {P::FreqMin, 4.0, 1, 40, "4", 10},
        {P::FreqMin, 7, 1, 50, "5", 10},
        {P::FreqMax, 6.1, 2, 61, "6.1", 10},
        {P::FreqMax, 3, 2, 60, "6", 10},
        {P::RateMin, -99, 3, -99, "-99", 1},
        {P::RateMin, 9991, 3, 0, "0", 1},
        {P::RateMax, 5000, 4, 5000, "5000", 1},
        {P::ThickMin, 12.5, 5, 1250, "12.5", 100}, // coarse range
        {P::ThickMin, 0.5, 5, 500, "0.5", 1000},   // fine range
        {P::ThickMax, 10, 6, 1000, "10", 100},
        {P::ThickMax, 9.999, 6, 9999, "9.999", 1000},
        {P::ThickMax, 99.99, 6, 9999, "99.99", 100},
    };
    for (const auto& c : cases) {
        EditorFixture f({{c.param, c.stored}});
        SCOPED_TRACE(qPrintable(SysParams::key(c.param) + QStringLiteral(" %1").arg(c.stored)));
        EXPECT_EQ(f.value(c.spinner), c.value);
        EXPECT_EQ(f.editor.txtSysParam(c.spinner), QLatin1String(c.text));
        EXPECT_EQ(f.editor.SpinScale(c.spinner), c.scale);
        // Replacing a value that does not fit happens silently.
        EXPECT_TRUE(f.dialogs.messages.empty());
    }
}

TEST(SystemEditor, ToolingFilterAndOptionsRoundAndFallBack) {
    EditorFixture f({{P::Tool1, 10},
                     {P::Tool2, 399},
                     {P::Tool3, 500},
                     {P::Tool4, 9},
                     {P::Tool5, 150.5},
                     {P::Filter, 25},
                     {P::Simulate, 0.4},
                     {P::Display, 1},
                     {P::Resolution, 0.5},
                     {P::Etch, -1}});
    // 10 and 399 are the ends of the range and are kept. 500 and 9 lie outside it and are shown as
    // 100, while the sixth tool was not set and has its default.
    const int tools[] = {10, 399, 100, 100, 150, 100}; // 150.5 rounds to even
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(f.editor.spnXTool(k).value, tools[k - 1]) << k;
    EXPECT_EQ(f.editor.spnRateFilt().value, 4);
    // Options are rounded to even and then compared with 0: 0.4 and 0.5 become 0 and show as off,
    // while -1 shows as on. In the second editor 1.5 becomes 2, which is on as well.
    EXPECT_EQ(f.editor.option(SystemEditor::SimMode), 0);
    EXPECT_EQ(f.editor.option(SystemEditor::FreqDisp), 1);
    EXPECT_EQ(f.editor.option(SystemEditor::RateRes), 0);
    EXPECT_EQ(f.editor.option(SystemEditor::EtchMode), 1);

    EditorFixture g({{P::Filter, 3.5}, {P::Simulate, 1}, {P::Resolution, 1.5}});
    EXPECT_EQ(g.editor.spnRateFilt().value, 4);
    EXPECT_EQ(g.editor.option(SystemEditor::SimMode), 1);
    EXPECT_EQ(g.editor.option(SystemEditor::RateRes), 1);
}

TEST(SystemEditor, EqualFrequenciesArePushedBackByOneStep) {
    // Stepping the minimum up onto the maximum, and the maximum down onto the minimum.
    const struct { int spinner, to, pushedTo; } cases[] = {{1, 56, 55}, {2, 55, 56}};
    for (const auto& c : cases) {
        EditorFixture f({{P::FreqMin, 5.5}, {P::FreqMax, 5.6}});
        // 55 and 56 are neighbours, so one step makes the two equal. The spinner that was moved
        // goes back and the other stays where it is.
        f.editor.setSysParam(c.spinner, c.to);
        expectAppMessage(f.dialogs, TooClose);
        EXPECT_EQ(f.value(1), c.spinner == 1 ? c.pushedTo : 55);
        EXPECT_EQ(f.value(2), c.spinner == 2 ? c.pushedTo : 56);
        EXPECT_EQ(f.editor.txtSysParam(c.spinner), c.spinner == 1 ? "5.5" : "5.6");
    }
}

TEST(SystemEditor, FrequenciesAreComparedOnceBothAreShown) {
    // Stored equal: said once, and the maximum goes one step up.
    EditorFixture equal({{P::FreqMin, 5.5}, {P::FreqMax, 5.5}});
    // Both spinners stand at 55 after loading. The minimum is left alone and the maximum becomes
    // 56, which is 5.6.
    expectAppMessage(equal.dialogs, TooClose);
    EXPECT_EQ(equal.value(1), 55);
    EXPECT_EQ(equal.value(2), 56);

    // Read while the maximum spinner holds what the minimum is about to show: nothing to say,
    // and both show what is stored.
    EditorFixture f({{P::FreqMin, 5.5}, {P::FreqMax, 6.0}});
    // The minimum has to move away first: with it still at 55, setting the maximum to 55 would
    // itself bring up the message.
    f.editor.setSysParam(1, 50);
    f.editor.setSysParam(2, 55);
    // Read puts 55 back into the minimum while the maximum still shows 55. A comparison at that
    // moment would give a false message and push a value, so it has to wait until the maximum
    // shows 60.
    f.editor.cmdRead_Click();
    EXPECT_TRUE(f.dialogs.messages.empty()) << f.dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(f.value(1), 55);
    EXPECT_EQ(f.value(2), 60);
}

TEST(SystemEditor, ThicknessSpinnersSwitchRangeAtTenWithoutAJump) {
    const struct {
        double stored; // ThickMin
        int to;        // the spinner's new value
        int value;
        const char* text;
        int scale;
    } cases[] = {
        {9.999, 10000, 1000, "10", 100}, // up from the top of the fine range
        {10, 999, 9999, "9.999", 1000},  // down from the bottom of the coarse range
        {10.01, 1000, 1000, "10", 100},
        {9.998, 9999, 9999, "9.999", 1000},
        {99.99, 10000, 9999, "99.99", 100}, // above the coarse range: not taken
        {0, -1, 0, "0", 1000},
        // 999 switches range only in the coarse range: 0.999 in the fine one stays 0.999.
        {0.998, 999, 999, "0.999", 1000},
        {1, 999, 999, "0.999", 1000},
    };
    for (const auto& c : cases) {
        EditorFixture f({{P::ThickMin, c.stored}});
        SCOPED_TRACE(c.stored);
        // The number passed is read in the scale in force before the step. At scale 1000, 10000
        // means 10 and becomes 1000 at scale 100. Going down, 999 at scale 100 would be 9.99, but
        // the spinner goes to 9999 at scale 1000, so that the step leads to 9.999, the next value
        // below 10.
        f.editor.setSysParam(5, c.to);
        EXPECT_EQ(f.value(5), c.value);
        EXPECT_EQ(f.editor.txtSysParam(5), QLatin1String(c.text));
        EXPECT_EQ(f.editor.SpinScale(5), c.scale);
        // The fine range allows one number more than it can show: 10000 is the step that leads
        // over into the coarse range. The coarse range has nothing above it and stops at 9999.
        EXPECT_EQ(f.editor.spnSysParam(5).max, c.scale == 100 ? 9999 : 10000);
    }
}

TEST(SystemEditor, ParametersNoSpinnerCanShowAreKeptUntilMoved) {
    // ThickMax 100 is the instrument's own default; 10.000 and 99.99 are the ranges' tops.
    EditorFixture f({{P::ThickMax, 100}, {P::RateMax, 10000}, {P::ThickMin, -1}});
    EXPECT_EQ(f.editor.txtSysParam(6), "100");
    EXPECT_EQ(f.editor.txtSysParam(4), "10000");
    EXPECT_EQ(f.editor.txtSysParam(5), "-1");
    // A held spinner shows the stored number itself, because its own range cannot express it.
    // Replacing it at opening would change the instrument's setting at the next save without
    // anyone having touched it.
    EXPECT_TRUE(f.editor.spnSysParam(6).held);
    // Moving an unrelated spinner makes the save meaningful: the timebase changes to 0.33, and the
    // held 10000, -1 and 100 must still go out as they were stored.
    f.editor.setSysParam(0, 33);
    f.editor.cmdSave_Click();
    EXPECT_EQ(f.instrument.commands,
              (QByteArrayList{"B0.33 0 0 0 4 100 100 100 100 100 100 ", "C5 6 0 10000 -1 100 0 "}));

    // Away from the limits nothing happens; towards them the spinner lands on the limit.
    f.editor.setSysParam(6, 10001);
    EXPECT_EQ(f.editor.txtSysParam(6), "100");
    f.editor.setSysParam(6, 9999);
    EXPECT_EQ(f.editor.txtSysParam(6), "99.99");
    f.editor.setSysParam(4, 9999);
    // 9999 is below the held 10000, so the move is towards the range, but it is still above the
    // top of 9990, where the spinner stops.
    EXPECT_EQ(f.value(4), 9990);
    f.editor.cmdSave_Click();
    EXPECT_EQ(f.cmds.SysParam[P::ThickMax], 99.99);
    EXPECT_EQ(f.cmds.SysParam[P::RateMax], 9990);
    // The minimum thickness was not moved, so it stays held through the second save too.
    EXPECT_EQ(f.cmds.SysParam[P::ThickMin], -1);

    // Read shows the stored values again.
    f.editor.cmdRead_Click();
    EXPECT_EQ(f.editor.txtSysParam(6), "99.99");
    // The stored value is now 99.99, which the coarse range can show, so Read has no reason to
    // hold it any more.
    EXPECT_FALSE(f.editor.spnSysParam(6).held);
}

TEST(SystemEditor, TypedValuesGoToTheirSpinnersWhenTheyFit) {
    EditorFixture f({{P::ThickMin, 0.5}, {P::ThickMax, 20}});
    EXPECT_TRUE(f.editor.typeSysParam(5, 12.5)); // from the fine range to the coarse one
    EXPECT_EQ(f.value(5), 1250);
    EXPECT_EQ(f.editor.SpinScale(5), 100);
    EXPECT_TRUE(f.editor.typeSysParam(6, 0.25)); // and back
    EXPECT_EQ(f.value(6), 250);
    EXPECT_EQ(f.editor.SpinScale(6), 1000);
    EXPECT_FALSE(f.editor.typeSysParam(6, 100)); // fits neither: nothing changes
    EXPECT_EQ(f.editor.txtSysParam(6), "0.25");
    // 0.333 times 100 is 33.3, which is rounded to 33; the box then shows what the spinner holds
    // and not what was typed.
    EXPECT_TRUE(f.editor.typeSysParam(0, 0.333));
    EXPECT_EQ(f.editor.txtSysParam(0), "0.33");
    // 5 would be 500 on a spinner that ends at 200. Typed values that do not fit are refused,
    // unlike stored ones, which are replaced.
    EXPECT_FALSE(f.editor.typeSysParam(0, 5));
    // The maximum has its default of 6, so both are 60 and the minimum is pushed back to 59. The
    // call still returns true, since the value did fit its spinner.
    EXPECT_TRUE(f.editor.typeSysParam(1, 6.0)); // onto the maximum: the same push-back
    expectAppMessage(f.dialogs, TooClose);
    EXPECT_EQ(f.value(1), 59);
    EXPECT_TRUE(f.editor.typeXTool(2, 250));
    EXPECT_FALSE(f.editor.typeXTool(2, 400));
    EXPECT_EQ(f.editor.spnXTool(2).value, 250);
    EXPECT_FALSE(f.editor.typeRateFilt(0));
    EXPECT_TRUE(f.editor.typeRateFilt(20));
    EXPECT_EQ(f.editor.spnRateFilt().value, 20);
    // Typing changes the controls alone; nothing goes to the instrument before a save.
    EXPECT_TRUE(f.instrument.commands.isEmpty());
}

TEST(SystemEditor, SaveCopiesEveryControlAndWritesBothGroups) {
    EditorFixture f({{P::Tool3, 500}}); // shown as 100, and saved so
    f.editor.setSysParam(0, 50);
    // The minimum is set while the maximum is still 60, and then the maximum goes to 57, so the
    // two never meet and no message appears.
    f.editor.setSysParam(1, 55);
    f.editor.setSysParam(2, 57);
    f.editor.setSysParam(3, -5);
    f.editor.setSysParam(4, 100);
    f.editor.typeSysParam(5, 12.5);
    f.editor.typeSysParam(6, 9.999);
    f.editor.setXTool(2, 250);
    f.editor.setXTool(6, 10);
    f.editor.setRateFilt(7);
    f.editor.setOption(SystemEditor::SimMode, 1);
    f.editor.setOption(SystemEditor::RateRes, 1);
    f.editor.setOption(SystemEditor::EtchMode, 1);
    f.editor.cmdSave_Click();
    // The first command carries timebase, simulation, display, resolution, filter and the six
    // tools; the second carries the limits for frequency, rate and thickness and then etch.
    // Numbers are written as parameters, not as spinner counts: 1250 at scale 100 goes out as
    // 12.5, and 9999 at scale 1000 as 9.999.
    EXPECT_EQ(f.instrument.commands, (QByteArrayList{"B0.5 1 0 1 7 100 250 100 100 100 10 ",
                                                     "C5.5 5.7 -5 100 12.5 9.999 1 "}));
    EXPECT_EQ(f.cmds.SysParam[P::ThickMax], 9.999);
    EXPECT_EQ(f.cmds.SysParam[P::Timebase], 0.5);
    EXPECT_EQ(f.cmds.SysParam[P::Tool3], 100);

    // A write the instrument refuses is not reported here; the copy keeps the values.
    f.instrument.commands.clear();
    f.instrument.handler = [](const QByteArray&) { return FakeReply::refuse('C'); };
    f.editor.setOption(SystemEditor::FreqDisp, 1);
    f.editor.cmdSave_Click();
    // The first group is refused and the second is then not sent, so there is one command instead
    // of two.
    EXPECT_EQ(f.instrument.commands.size(), 1);
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusBadCommand);
    EXPECT_EQ(f.cmds.SysParam[P::Display], 1);
    EXPECT_TRUE(f.dialogs.messages.empty());
}

TEST(SystemEditor, ReadDiscardsChangesWithoutAskingTheInstrument) {
    EditorFixture f({{P::ThickMax, 12.5}, {P::Tool4, 80}, {P::Etch, 1}});
    // 12.5 is in the coarse range, so this switches the scale to 1000. Read therefore has to bring
    // back the scale along with the value; 1250 at the wrong scale would be 1.25.
    f.editor.setSysParam(6, 999); // into the fine range
    f.editor.setXTool(4, 90);
    f.editor.setOption(SystemEditor::EtchMode, 0);
    f.editor.cmdRead_Click();
    EXPECT_EQ(f.value(6), 1250);
    EXPECT_EQ(f.editor.SpinScale(6), 100);
    EXPECT_EQ(f.editor.spnXTool(4).value, 80);
    EXPECT_EQ(f.editor.option(SystemEditor::EtchMode), 1);
    // Read works from cmds.SysParam, the copy in memory, so what it brings back is the last stored
    // or saved state.
    EXPECT_TRUE(f.instrument.commands.isEmpty());
    EXPECT_EQ(f.cmds.SysParam[P::Tool4], 80);
}
