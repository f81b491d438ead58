// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/core/ChartFiles.h"
#include "ScratchDir.h"
#include "charts/core/GraphKind.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Writes and reads chart settings and chart data through ChartFiles, with files in a scratch
// folder that each test makes for itself. The settings tests pass graphKind(2).Initial as the
// base: it supplies the values a file leaves out and fixes the series count the file has to match.
// The data tests pass the expected series count, 2, directly. Both readers give a result that
// tests false when a file does not fit, and the refusal tests rely on that.
const ChartSettings& six() {
    return graphKind(2).Initial;
}

} // namespace

TEST(ChartSettingsFile, KeepsEverySettingThroughWriteAndRead) {
    ScratchDir dir;
    ChartSettings s = six();
    // The text holds the separator itself, letters outside ASCII and a trailing blank. The value
    // therefore has to begin after the first "=" and must not be trimmed, or the comparison with s
    // fails.
    s.Header = "Rates = fast, Å/s ";
    // An empty text has to come back empty, not as whatever the base holds.
    s.Footer.clear();
    s.Legend = false;
    s.LineWidth = 1.5;
    s.Series[4] = {"Quartz #5", 0x0a0b0c};
    ChartAxisSettings& y = s.axis(ChartAxisId::Y);
    y = {"Rate", -2.5, 1e6, 0.125, GridNone, 3, 0.3, 1, 0, 0, "%M"};
    // So small a number is lost if it is written with a fixed count of decimals: it would read
    // back as 0.
    s.axis(ChartAxisId::X).Min = 1e-300;
    const QString path = dir.path("ch_dep.oc2");
    ASSERT_TRUE(ChartFiles::writeSettings(path, s));
    const auto back = ChartFiles::readSettings(path, six());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, s);
    EXPECT_TRUE(dir.read("ch_dep.oc2").startsWith("Tamrix Chart Settings 1\nHeader=Rates = fast"));
    // Line breaks cannot end up in the file.
    s.Header = "two\nlines";
    ASSERT_TRUE(ChartFiles::writeSettings(path, s));
    EXPECT_EQ(ChartFiles::readSettings(path, six())->Header, "two lines");
    // A folder that does not exist makes the write report false.
    EXPECT_FALSE(ChartFiles::writeSettings(dir.path("no/such/folder.oc2"), s));
    // A carriage return inside a line of a hand-made file reads as the blank a write would
    // make of it, so that what was read is what a save writes.
    const QString made = dir.write("made.oc2", "Tamrix Chart Settings 1\r\nHeader=a\rb\r\n");
    const auto read = ChartFiles::readSettings(made, six());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Header, "a b");
    ASSERT_TRUE(ChartFiles::writeSettings(path, *read));
    EXPECT_EQ(*ChartFiles::readSettings(path, six()), *read);
}

TEST(ChartSettingsFile, MissingKeysKeepTheBaseAndKeysMatchWithoutCase) {
    ScratchDir dir;
    // The line ends are CR LF here. The note, the empty line and the unknown key are passed over
    // without the file being refused.
    const QString path = dir.write("a.oc2", "Tamrix Chart Settings 1\r\n# note\r\n\r\n"
                                            "header=Mine\r\nY.MAX=40\r\nunknown=1\r\n");
    const auto s = ChartFiles::readSettings(path, six());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Header, "Mine");
    EXPECT_EQ(s->axis(ChartAxisId::Y).Max, 40);
    EXPECT_EQ(s->Series, six().Series);
    EXPECT_EQ(s->axis(ChartAxisId::X), six().axis(ChartAxisId::X));
}

// The initial title once lacked its unit, and every save kept it so: such a file reads with
// the unit; a title of the user's own is kept as it is.
TEST(ChartSettingsFile, TheOldElapsedTimeTitleGetsItsUnit) {
    ScratchDir dir;
    const std::pair<const char*, const char*> cases[] = {
        {"Elapsed Time ()", "Elapsed Time (h:mm:ss)"},
        {"Elapsed Time (min)", "Elapsed Time (min)"},
        {"", ""},
        {"Run ()", "Run ()"}};
    for (const auto& [footer, read] : cases) {
        const QString path =
            dir.write("old.oc2", QByteArray("Tamrix Chart Settings 1\nFooter=") + footer + "\n");
        const auto s = ChartFiles::readSettings(path, six());
        ASSERT_TRUE(s) << footer;
        EXPECT_EQ(s->Footer, QLatin1String(read)) << footer;
    }
    EXPECT_EQ(six().Footer, "Elapsed Time (h:mm:ss)");
}

TEST(ChartSettingsFile, DamagedOrUnfittingFilesAreRefused) {
    ScratchDir dir;
    // From the third body on, the first line is valid, so the refusal has to come from the line
    // after it.
    const char* bodies[] = {
        "",
        "Some other file\nHeader=x\n",
        "Tamrix Chart Settings 1\nSeries=1\n",    // this chart has six
        "Tamrix Chart Settings 1\nX.Max=abc\n",   // not a number
        "Tamrix Chart Settings 1\nX.Max=nan\n",   // not finite
        "Tamrix Chart Settings 1\nX.Max=1e999\n", // not finite
        "Tamrix Chart Settings 1\nX.GridPattern=4.5\n",
        "Tamrix Chart Settings 1\nLegend=70000\n",
        "Tamrix Chart Settings 1\nSeries2.Colour=red\n",
        "Tamrix Chart Settings 1\nSeries2.Colour=#12345\n",
        "Tamrix Chart Settings 1\njust a line\n",
        "Tamrix Chart Settings 1\nLineWidth=-1\n",
        "Tamrix Chart Settings 1\nLineWidth=21\n",
    };
    for (const char* body : bodies)
        EXPECT_FALSE(ChartFiles::readSettings(dir.write("x.oc2", body), six())) << body;
    EXPECT_FALSE(ChartFiles::readSettings(dir.path("none.oc2"), six()));
}

TEST(ChartDataFile, ReadsXAndYPerPoint) {
    ScratchDir dir;
    // The first column is X and the next ones are the series, counted from 0 in Y. The row 0.25,
    // 2.5, -2 gives X[1] = 0.25, Y[0][1] = 2.5 and Y[1][1] = -2. The empty line at the end does
    // not count as a point.
    const auto d = ChartFiles::readData(
        dir.write("a.dat", "Tamrix Chart Data 1\r\nSeries=2\r\nPoints=2\r\n0\t1\t-1\r\n"
                           "0.25\t2.5\t-2\r\n\r\n"),
        2);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->X, (std::vector<double>{0, 0.25}));
    EXPECT_EQ(d->Y[0], (std::vector<double>{1, 2.5}));
    EXPECT_EQ(d->Y[1], (std::vector<double>{-1, -2}));
    // A file without points is valid and must not be taken for a failed read.
    EXPECT_TRUE(
        ChartFiles::readData(dir.write("e.dat", "Tamrix Chart Data 1\nSeries=2\nPoints=0\n"), 2));
}

TEST(ChartDataFile, DamagedOrUnfittingFilesAreRefused) {
    ScratchDir dir;
    const char* bodies[] = {
        "Tamrix Chart Data 1\nSeries=1\nPoints=1\n0\t1\n",    // one series, not two
        "Tamrix Chart Data 1\nSeries=2\nPoints=2\n0\t1\t2\n", // a point short
        "Tamrix Chart Data 1\nSeries=2\nPoints=1\n0\t1\n",    // a value short
        "Tamrix Chart Data 1\nSeries=2\nPoints=1\n0\tx\t2\n", // not a number
        "Tamrix Chart Data 1\nPoints=1\nSeries=2\n0\t1\t2\n", // headers swapped
        "Tamrix Chart Data 1\nSeries=2\nPoints=100001\n",     // too many points
        "Tamrix Chart Data 2\nSeries=2\nPoints=0\n",
    };
    for (const char* body : bodies)
        EXPECT_FALSE(ChartFiles::readData(dir.write("x.dat", body), 2)) << body;
}
