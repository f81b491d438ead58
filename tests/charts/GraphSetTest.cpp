// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartFixtures.h"
#include "ScratchDir.h"
#include "charts/frmGraphSet.h"
#include "support/widgets/UpDown.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

using enum ChartAxisId;

// Opens frmGraphSet over four recording charts and checks what it shows, applies, saves and leaves
// alone. The fixture selects chart 1; a test sets chart values through live first and then calls
// open(), because the dialog takes its readings as it opens. After that the test works the widgets
// by object name and looks at the charts and at the four files in the scratch folder. The order of
// the members matters: f needs the path of dir, live refers into f, and dialog comes last so that
// it is destroyed before the charts it works on.
struct GraphSet : ::testing::Test {
    ScratchDir dir;
    LiveChartsFixture f{dir.path({})};
    LiveCharts& live = *f.live;
    std::unique_ptr<frmGraphSet> dialog;

    GraphSet() { live.setGraph(1); }
    frmGraphSet& open() {
        // Each call replaces the dialog of the call before, so widget pointers found earlier are
        // no longer valid.
        dialog = std::make_unique<frmGraphSet>(live);
        dialog->show();
        return *dialog;
    }
    template <class T> T* find(const QString& name) {
        // The type is part of the search: a widget with the right name but of another class counts
        // as missing.
        T* w = dialog->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    UpDown* spn(int k) { return find<UpDown>(QStringLiteral("spnSetup_%1").arg(k)); }
    QString reading(int k) { return find<QLabel>(QStringLiteral("lblReading_%1").arg(k))->text(); }
    QCheckBox* check(const char* name) { return find<QCheckBox>(QString::fromLatin1(name)); }
    void click(const char* name) { find<QPushButton>(QString::fromLatin1(name))->click(); }
    bool anyFile() {
        for (const char* n : {"avg_dep.oc2", "ch_dep.oc2", "avg_thk.oc2", "ch_thk.oc2"})
            if (dir.exists(n)) return true;
        return false;
    }
};

} // namespace

TEST_F(GraphSet, ControlsCarryTheirNamesCaptionsRangesAndTips) {
    open();
    EXPECT_EQ(dialog->windowTitle(), "Configure Graph");
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(find<QGroupBox>("fraCurrent")->title(), "Current Graph");
    EXPECT_EQ(find<QGroupBox>("fraAll")->title(), "All Graphs");
    struct Range {
        // k is the number at the end of the spinner's name. There is no 1, which is checked
        // separately below.
        int k, lo, hi;
    } ranges[] = {{0, 0, 59}, {2, 0, 99}, {3, 0, 100}, {4, -100, 100}, {5, 0, 100}, {6, 0, 100}};
    for (auto [k, lo, hi] : ranges) {
        EXPECT_EQ(spn(k)->minimum(), lo) << k;
        EXPECT_EQ(spn(k)->maximum(), hi) << k;
    }
    EXPECT_EQ(dialog->findChild<UpDown*>("spnSetup_1"), nullptr);
    EXPECT_EQ(find<QLabel>("lblReading_3")->toolTip(), "Show an axis tic at this X spacing.");
    EXPECT_EQ(find<QLabel>("lblReading_6")->toolTip(), "Show an axis tic at this Y spacing.");
    EXPECT_EQ(check("chkXDiv")->text(), "Visible");
    EXPECT_EQ(check("chkXDiv")->toolTip(), "Show X grid lines.");
    EXPECT_EQ(check("chkYDiv")->toolTip(), "Show Y grid lines.");
    QStringList labels;
    // The readings change with the chart, so they are left out and only the fixed captions are
    // compared.
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (!l->objectName().startsWith("lblReading")) labels << l->text();
    for (const char* t : {"Y Axis Min.", "Y Axis Max.", "X Grid", "Y Grid", "Spacing", "min.",
                          "sec.", ":", "X Axis Width"})
        EXPECT_TRUE(labels.contains(t)) << t;
    EXPECT_EQ(find<QPushButton>("cmdOK")->text(), "&OK");
    EXPECT_EQ(find<QPushButton>("cmdCancel")->text(), "&Cancel");
    EXPECT_EQ(find<QPushButton>("CmdAdvanced")->text(), "&Advanced...");
}

TEST_F(GraphSet, ShowsTheChartsValuesAndTheWidthAsMinutesAndSeconds) {
    cGraph& w = live.Graphs(1);
    // The width is rounded to whole seconds before it is split: 299.6 becomes 300 and shows 5 and
    // 0, where cutting it off would give 4 and 59. 6030 gives 100 minutes and 30 seconds, although
    // the minute spinner normally ends at 99.
    for (auto [wide, min, sec] : {std::tuple{330.f, "5", "30"},
                                  {299.6f, "5", "0"},
                                  {59.4f, "0", "59"},
                                  {6030.f, "100", "30"}}) {
        w.setXwide(wide);
        open();
        EXPECT_EQ(reading(2), min) << wide;
        EXPECT_EQ(reading(0), sec) << wide;
    }
    // A spacing of 2.5 is shown as 2, not as 3.
    w.setXDiv(2.5);
    w.setYMin(-3);
    w.setYMax(12);
    w.setYDiv(4);
    // The check box takes 2 as no grid, so this value must not be treated as a flag that is on
    // whenever it is not zero.
    w.setXGrid_Enable(2);
    open();
    EXPECT_EQ(reading(3), "2");
    EXPECT_EQ(reading(4), "-3");
    EXPECT_EQ(reading(5), "12");
    EXPECT_EQ(reading(6), "4");
    EXPECT_FALSE(check("chkXDiv")->isChecked());
    EXPECT_TRUE(check("chkYDiv")->isChecked());
    // The spinners step the readings.
    spn(5)->findChild<QToolButton*>("up")->click();
    EXPECT_EQ(reading(5), "13");
}

TEST_F(GraphSet, OkAppliesToTheChartShownNowAndTheWidthToAllFourAndSavesThem) {
    live.Graphs(1).setXMin(400);
    live.Graphs(1).setXwide(330);
    open();
    spn(2)->setValue(2);
    spn(0)->setValue(0);
    spn(3)->setValue(10);
    spn(4)->setValue(-5);
    spn(5)->setValue(20);
    spn(6)->setValue(4);
    check("chkXDiv")->setChecked(false);
    // The dialog was opened on chart 1, but OK looks up the chart at the moment of the click. The
    // limits, spacings and grids therefore go to chart 3, and chart 1 keeps its Y maximum of 10
    // and its grid.
    live.setGraph(3); // the operator switched charts meanwhile
    click("cmdOK");

    EXPECT_FALSE(dialog->isVisible());
    const RecordingChart& c3 = f.chart(3);
    EXPECT_EQ(c3.axis(X).GridSpacing, 10);
    EXPECT_EQ(c3.axis(Y).Min, -5);
    EXPECT_EQ(c3.axis(Y).Max, 20);
    EXPECT_EQ(c3.axis(Y).GridSpacing, 4);
    EXPECT_EQ(c3.axis(X).GridPattern, GridNone);
    EXPECT_EQ(c3.axis(Y).GridPattern, GridDrawn);
    EXPECT_EQ(f.chart(1).axis(Y).Max, 10);
    EXPECT_EQ(f.chart(1).axis(X).GridPattern, GridDrawn);
    // 2 minutes and 0 seconds make 120, and the width is the one value that goes to all four
    // charts.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(live.Graphs(k).Xwide(), 120) << k;
    EXPECT_EQ(f.chart(1).axis(X).Min, 400);
    // The start of the axis stays at 400 and only the end moves, to 400 + 120.
    EXPECT_EQ(f.chart(1).axis(X).Max, 520);
    // The file of chart 1 says 120 too, although its axis now ends at 520: where the chart had
    // moved to is not saved, just the width.
    for (const char* n : {"avg_dep.oc2", "ch_dep.oc2", "avg_thk.oc2", "ch_thk.oc2"})
        EXPECT_TRUE(dir.read(n).contains("\nX.Max=120\n")) << n;
    // The files hold the pattern as a number, 1 for GridNone and 4 for GridDrawn.
    EXPECT_TRUE(dir.read("avg_thk.oc2").contains("\nX.GridPattern=1\n"));
    EXPECT_TRUE(dir.read("avg_dep.oc2").contains("\nX.GridPattern=4\n"));
}

TEST_F(GraphSet, ASpacingOfZeroBecomesOneAndIsShownSoNextTime) {
    open();
    // The spinner accepts 0, so the change to 1 has to come from applying the value.
    spn(3)->setValue(0);
    click("cmdOK");
    EXPECT_EQ(f.chart(1).axis(X).GridSpacing, 1);
    open();
    EXPECT_EQ(reading(3), "1");
}

TEST_F(GraphSet, CancelLeavesEveryChartAndFileAsItWas) {
    open();
    spn(5)->setValue(55);
    spn(2)->setValue(9);
    check("chkYDiv")->setChecked(false);
    click("cmdCancel");
    EXPECT_FALSE(dialog->isVisible());
    // The edits live in the widgets until OK, so after Cancel the chart still has its first value,
    // not 55.
    EXPECT_EQ(f.chart(1).axis(Y).Max, 10);
    EXPECT_EQ(f.chart(1).axis(Y).GridPattern, GridDrawn);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(live.Graphs(k).Xwide(), 300);
    EXPECT_FALSE(anyFile());
}

TEST_F(GraphSet, ValuesOutsideASpinnersRangeAreShownAndKept) {
    cGraph& w = live.Graphs(1);
    w.setYMax(500);
    w.setYMin(-150);
    w.setXwide(6030);
    open();
    EXPECT_EQ(reading(5), "500");
    EXPECT_EQ(reading(4), "-150");
    EXPECT_EQ(reading(2), "100");
    // The spinner's range is widened to take in the value. With the usual limit of 100 the 500
    // would be cut, and OK would then write the cut value to the chart.
    EXPECT_EQ(spn(5)->maximum(), 500);
    EXPECT_EQ(w.YMax(), 500); // opening changes nothing
    EXPECT_FALSE(anyFile());
    click("cmdOK");
    EXPECT_EQ(w.YMax(), 500);
    EXPECT_EQ(w.YMin(), -150);
    // 100 minutes and 30 seconds add up to 6030 again, and chart 4 gets it although the width was
    // set on chart 1.
    EXPECT_EQ(live.Graphs(4).Xwide(), 6030);
}

TEST_F(GraphSet, WithoutAChartInGraphItWorksOnTheChartOnScreenAndAdvancedDoesNothing) {
    live.setGraph(0);
    live.Graphs(1).setYMax(7); // chart 1 is the one still on screen
    // Charts 1 and 2 get different maxima so that the reading tells which of them the dialog works
    // on.
    live.Graphs(2).setYMax(9);
    open();
    EXPECT_EQ(reading(5), "7");
    EXPECT_FALSE(find<QPushButton>("CmdAdvanced")->isEnabled());
    // A disabled button passes on no clicks, so the handler is called directly to show that it
    // does nothing by itself either.
    dialog->CmdAdvanced_Click();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(f.chart(k).editorCalls, 0);

    // With a chart selected again, a newly opened dialog has Advanced enabled, and the click
    // reaches the editor of chart 2.
    live.setGraph(2);
    open();
    click("CmdAdvanced");
    EXPECT_EQ(f.chart(2).editorCalls, 1);
    EXPECT_TRUE(dialog->isVisible()); // Advanced leaves the dialog open
}
