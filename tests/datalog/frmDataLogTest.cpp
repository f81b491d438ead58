// SPDX-License-Identifier: GPL-3.0-or-later
#include "datalog/frmDataLog.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "monitor/core/DataLogSettings.h"
#include "support/FileUtil.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Drives a frmDataLog window through its widgets and checks what reaches the DataLogSettings
// behind it. A test fills the settings, wraps them in a DataLogWindow, changes spinners, buttons
// or text boxes, then reads the settings back from that wrapper. There is no separate save step:
// an edit is expected in the settings as soon as it counts, before the window closes. Widgets are
// looked up by object name, so those names are part of what is tested. The comparison over five
// settings fields lets a test show that merely opening a window alters none of them.
bool operator==(const DataLogSettings& a, const DataLogSettings& b) {
    return a.File == b.File && a.Type == b.Type && a.Start == b.Start && a.End == b.End &&
           a.Interval == b.Interval;
}

// The window edits `log` itself, which is why tests read `w.log` after touching a widget. `window`
// is declared last so that it is destroyed first, while the settings and the fakes handed to it
// still exist.
struct DataLogWindow {
    DataLogSettings log;
    FakeDialogs dialogs;
    FakeShell shell;
    std::unique_ptr<frmDataLog> window;

    // The settings are copied, so the caller's own object keeps the starting values and can be
    // compared with `log` afterwards.
    explicit DataLogWindow(const DataLogSettings& settings = {}) : log(settings) { open(); }
    // Calling it again builds a second window on the same `log` and then destroys the first, so
    // earlier changes carry over but widget pointers taken before it dangle.
    void open() { window = std::make_unique<frmDataLog>(log, dialogs, shell); }

    // The lookup needs both the name and the widget class to match. A miss is reported with the
    // name, but EXPECT_NE does not end the test, so the null pointer still goes back to the
    // caller.
    template <class T> T* find(const QString& name) const {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QSpinBox* spin(const char* name) const { return find<QSpinBox>(QLatin1String(name)); }
    // The start or end spinners as "h:m:s", checked against the texts of their boxes.
    QString shown(const QString& which) const {
        QStringList values, texts;
        for (const char* part : {"Hour", "Min", "Sec"}) {
            // Numbers are not padded, so 3725 seconds reads "1:2:5", and a text box showing "02"
            // would fail the comparison below.
            values << QString::number(find<QSpinBox>("spn" + which + part)->value());
            texts << find<QLineEdit>("txt" + which + part)->text();
        }
        EXPECT_EQ(values, texts);
        return values.join(QLatin1Char(':'));
    }
    QString start() const { return shown(QStringLiteral("Start")); }
    QString end() const { return shown(QStringLiteral("End")); }
};

} // namespace

TEST(frmDataLog, ControlsCarryTheirNamesCaptionsAndTips) {
    DataLogWindow w;
    EXPECT_EQ(w.find<QGroupBox>("fraLog")->title(), QStringLiteral("Log File"));
    const struct {
        const char *name, *text, *tip;
    } buttons[] = {{"cmdNew", "&New", "Open a new log file."},
                   {"cmdView", "View", "View the log file."},
                   {"cmdForm", "&OK", ""}};
    for (const auto& b : buttons) {
        EXPECT_EQ(w.find<QPushButton>(QLatin1String(b.name))->text(), QLatin1String(b.text));
        EXPECT_EQ(w.find<QPushButton>(QLatin1String(b.name))->toolTip(), QLatin1String(b.tip));
    }
    const struct {
        const char *text, *tip;
    } options[] = {{"None", "Do not log data."},
                   {"Overwrite", "Overwrite the log file at start of each run."},
                   {"Append", "Append each run to the log file."}};
    for (int k = 0; k < 3; ++k) {
        auto* o = w.find<QRadioButton>(QStringLiteral("optLog_%1").arg(k));
        EXPECT_EQ(o->text(), QLatin1String(options[k].text));
        EXPECT_EQ(o->toolTip(), QLatin1String(options[k].tip));
    }
    const std::pair<const char*, const char*> labels[] = {
        {"lblDatStart", "Start Time"}, {"lblEnd", "End Time"}, {"Label1", "Log Interval"},
        {"Label2_0", "Hr."},           {"Label2_1", "Min."},   {"Label2_2", "Sec."},
        {"lblColon_0", ":"},           {"lblColon_4", ":"}};
    for (const auto& [name, text] : labels)
        EXPECT_EQ(w.find<QLabel>(QLatin1String(name))->text(), QLatin1String(text));
    // Hours run to 99 because they are not a time of day; minutes and seconds stop at 59.
    const std::pair<const char*, int> ranges[] = {
        {"spnStartHour", 99}, {"spnStartMin", 59}, {"spnStartSec", 59}, {"spnEndHour", 99},
        {"spnEndMin", 59},    {"spnEndSec", 59},   {"spnIntMin", 59},   {"spnIntSec", 59}};
    for (const auto& [name, max] : ranges) {
        EXPECT_EQ(w.spin(name)->minimum(), 0) << name;
        EXPECT_EQ(w.spin(name)->maximum(), max) << name;
        EXPECT_EQ(w.spin(name)->singleStep(), 1) << name;
    }
    EXPECT_TRUE(w.find<QPushButton>("cmdForm")->isDefault());
}

TEST(frmDataLog, OpeningShowsTheSettingsAndChangesNone) {
    DataLogSettings s;
    s.File = QStringLiteral("/var/lab/logs/run 7.txt");
    s.Type = 2;
    s.Start = 3725; // 1:02:05
    // 2 * 3600 + 3 * 60 + 4, shown as 2:3:4.
    s.End = 7384;
    // The interval has no hour spinner: 125 seconds is 2 minutes and 5 seconds.
    s.Interval = 125;
    DataLogWindow w(s);
    EXPECT_EQ(w.start(), QStringLiteral("1:2:5"));
    EXPECT_EQ(w.end(), QStringLiteral("2:3:4"));
    EXPECT_EQ(w.spin("spnIntMin")->value(), 2);
    EXPECT_EQ(w.spin("spnIntSec")->value(), 5);
    EXPECT_TRUE(w.find<QRadioButton>("optLog_2")->isChecked());
    // Only the name part of the path appears in the title, spaces included.
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("Data Log - [ run 7.txt ]"));
    // Filling the spinners one after another must not write half-filled times back into the
    // settings.
    EXPECT_TRUE(w.log == s);
}

// Values no spinner range holds (a hand-edited file) are shown on a widened range and kept.
TEST(frmDataLog, ValuesOutsideTheRangesAreShownAndKept) {
    DataLogSettings s;
    // Matches none of the options 0 to 2, so no button may be checked, yet the 7 must survive.
    s.Type = 7;
    s.Start = 400000;  // 111:06:40
    s.End = 500000;    // 138:53:20
    s.Interval = 4000; // 66:40
    DataLogWindow w(s);
    EXPECT_EQ(w.start(), QStringLiteral("111:6:40"));
    EXPECT_EQ(w.end(), QStringLiteral("138:53:20"));
    EXPECT_EQ(w.spin("spnIntMin")->value(), 66);
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(w.find<QRadioButton>(QStringLiteral("optLog_%1").arg(k))->isChecked());
    EXPECT_TRUE(w.log == s);

    // Touching one spinner stores what the spinners show.
    w.spin("spnIntSec")->setValue(41);
    // 66 * 60 + 41: the minutes stay at 66, beyond the usual 59, when the seconds change.
    EXPECT_EQ(w.log.Interval, 4001);
    EXPECT_EQ(w.log.Start, 400000);
}

TEST(frmDataLog, StartAndEndPullEachOtherAlong) {
    DataLogSettings s;
    s.End = 300; // 0:05:00
    DataLogWindow w(s);
    // Start becomes 600, past the end of 300, so the end is raised to 600 as well.
    w.spin("spnStartMin")->setValue(10);
    EXPECT_EQ(w.log.Start, 600);
    EXPECT_EQ(w.log.End, 600);
    EXPECT_EQ(w.end(), QStringLiteral("0:10:0"));

    // The end is set part by part; on the way it passes 2:10:00, below the new start, which
    // must not pull the start back down.
    w.spin("spnStartMin")->setValue(50);
    // The end was pulled to 0:50:00 by the line above, so this makes it 1:50:00. Hours go first:
    // setting the minutes to 10 first would give 0:10:00, below the start, and drag the start
    // down.
    w.spin("spnEndHour")->setValue(1);
    w.spin("spnEndMin")->setValue(10); // start 0:50:00, end 1:10:00
    w.spin("spnStartHour")->setValue(2);
    EXPECT_EQ(w.log.Start, 2 * 3600 + 50 * 60);
    EXPECT_EQ(w.log.End, w.log.Start);
    EXPECT_EQ(w.start(), QStringLiteral("2:50:0"));
    EXPECT_EQ(w.end(), QStringLiteral("2:50:0"));

    // Lowering the end below the start moves the start down with it.
    w.spin("spnEndHour")->setValue(0);
    // Dropping the hour turns 2:50:00 into 0:50:00, which is 3000 seconds and below the start of
    // 10200.
    EXPECT_EQ(w.log.End, 50 * 60);
    EXPECT_EQ(w.log.Start, 50 * 60);
    EXPECT_EQ(w.start(), QStringLiteral("0:50:0"));
    // Raising the end leaves the start.
    w.spin("spnEndSec")->setValue(30);
    EXPECT_EQ(w.log.End, 50 * 60 + 30);
    EXPECT_EQ(w.log.Start, 50 * 60);
}

// A time typed into a box counts when its editing ends (Enter, leaving the box, closing the
// window), not digit by digit: the "4" of "45" must not pull the start down to 0:04:00.
TEST(frmDataLog, ATypedTimeCountsWhenItsEditingEnds) {
    DataLogSettings s;
    s.Start = 30 * 60;
    s.End = 50 * 60;
    DataLogWindow w(s);
    w.window->show();
    auto* box = w.find<QLineEdit>(QStringLiteral("txtEndMin"));
    // Selecting everything first makes the first digit replace the old text instead of being added
    // to it.
    const auto type = [&](const char* digits) {
        box->selectAll();
        QTest::keyClicks(box, QLatin1String(digits));
    };
    type("45");
    EXPECT_EQ(w.log.End, 50 * 60); // still being typed
    QTest::keyClick(box, Qt::Key_Return);
    // Return commits 2700, still above the start of 1800, so the start stays. A committed "4"
    // would have meant 240 and moved it.
    EXPECT_EQ(w.log.End, 45 * 60);
    EXPECT_EQ(w.log.Start, 30 * 60);
    EXPECT_EQ(w.start(), QStringLiteral("0:30:0"));

    // Closed with a value still in the box, the value counts: there is no Cancel.
    w.open();
    w.window->show();
    // The earlier `box` went away with the first window, so the field is looked up in the new one.
    auto* interval = w.find<QLineEdit>(QStringLiteral("txtIntSec"));
    interval->selectAll();
    QTest::keyClicks(interval, QStringLiteral("15"));
    // No Return is sent, so closing alone has to commit the typed 15.
    w.window->close();
    EXPECT_EQ(w.log.Interval, 15);
}

TEST(frmDataLog, TypeAndIntervalTakeEffectAtOnce) {
    DataLogSettings s;
    // Starts away from 0 so that the first click is a real change.
    s.Type = 1;
    s.File = QStringLiteral("kept.txt");
    DataLogWindow w(s);
    w.find<QRadioButton>("optLog_0")->click();
    EXPECT_EQ(w.log.Type, 0);
    EXPECT_FALSE(w.log.loggingOn());
    w.find<QRadioButton>("optLog_2")->click();
    EXPECT_EQ(w.log.Type, 2);
    w.find<QRadioButton>("optLog_0")->click();
    w.spin("spnIntSec")->setValue(0);
    EXPECT_EQ(w.log.Interval, 0); // a line on every reading
    // 2 * 60 plus the 0 seconds set just before.
    w.spin("spnIntMin")->setValue(2);
    EXPECT_EQ(w.log.Interval, 120);

    w.window->show();
    // OK only closes the window with Accepted; the checks below show the settings as the earlier
    // edits left them.
    w.find<QPushButton>("cmdForm")->click();
    EXPECT_FALSE(w.window->isVisible());
    EXPECT_EQ(w.window->result(), QDialog::Accepted);
    EXPECT_EQ(w.log.Type, 0);
    EXPECT_EQ(w.log.File, QStringLiteral("kept.txt"));
    EXPECT_TRUE(w.shell.documents.isEmpty());
    w.open(); // opened again, None is still chosen
    EXPECT_TRUE(w.find<QRadioButton>("optLog_0")->isChecked());
}

TEST(frmDataLog, NewOffersTheLogFileAndTakesTheChosenOne) {
    // A name with no dot is offered with ".xls" added. A dot anywhere in the path prevents that,
    // even in a folder name, as "/data/run.5/log" shows.
    const struct {
        const char *file, *offered;
    } cases[] = {
        {"datalog", "datalog.xls"}, {"run.txt", "run.txt"}, {"/data/run.5/log", "/data/run.5/log"}};
    for (const auto& c : cases) {
        DataLogSettings s;
        s.File = QLatin1String(c.file);
        DataLogWindow w(s);
        w.find<QPushButton>("cmdNew")->click(); // cancelled
        // ASSERT rather than EXPECT, because the next line indexes the first request.
        ASSERT_EQ(w.dialogs.fileRequests.size(), 1u);
        const FileRequest& r = w.dialogs.fileRequests[0];
        EXPECT_EQ(r.startPath, QLatin1String(c.offered));
        EXPECT_EQ(r.title, QStringLiteral("New Log File"));
        EXPECT_EQ(r.filter, QStringLiteral("Data Files (*.txt)"));
        EXPECT_EQ(r.defaultSuffix, QStringLiteral("txt"));
        EXPECT_TRUE(r.open);
        EXPECT_FALSE(r.mustExist);
        EXPECT_EQ(r.owner, w.window.get());
        // Cancelling keeps the stored name as it was: "datalog", not the offered "datalog.xls".
        EXPECT_EQ(w.log.File, QLatin1String(c.file));
        EXPECT_EQ(w.window->windowTitle(),
                  QStringLiteral("Data Log - [ %1 ]").arg(GetNamePart(QLatin1String(c.file))));
    }

    DataLogWindow w;
    // Queued before the click, as the answer the fake dialog gives.
    w.dialogs.files.push_back(QStringLiteral("/data/new run.xls"));
    w.find<QPushButton>("cmdNew")->click();
    EXPECT_EQ(w.log.File, QStringLiteral("/data/new run.xls"));
    // After a choice the brackets hug the name, whereas the title set on opening has spaces inside
    // them.
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("Data Log - [new run.xls]"));
}

TEST(frmDataLog, ViewOpensTheLogAndIgnoresAFailure) {
    DataLogSettings s;
    s.File = QStringLiteral("tamrix.txt");
    DataLogWindow w(s);
    // Set before the click so that opening the document fails; the attempt is still recorded, and
    // no message may follow.
    w.shell.result = Shell::FileNotFound;
    w.find<QPushButton>("cmdView")->click();
    EXPECT_EQ(w.shell.documents, QStringList{"tamrix.txt"});
    EXPECT_TRUE(w.shell.programs.empty());
    EXPECT_TRUE(w.dialogs.messages.empty());
}
