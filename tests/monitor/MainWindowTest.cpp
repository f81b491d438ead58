// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonitorFixture.h"
#include "films/frmStatus.h"
#include "monitor/MenuWindows.h"
#include "monitor/core/NoLivePlot.h"
#include "monitor/frmMain.h"
#include "platform/HelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Stands in for the windows the menus open; notes whether the timer ran while each was open.
struct RecordingWindows : MenuWindows {
    // Has to be set before a window opens, since note calls it and an empty std::function throws.
    // WindowFixture does so in its constructor.
    std::function<bool()> timerActive;
    QStringList opened;
    Closed filmsClosed; // the film editor stays open until a test closes it
    // The bool is formatted as a number, so opening System with the timer stopped gives "System
    // timer=0".
    void note(const char* name) {
        opened << QStringLiteral("%1 timer=%2").arg(QLatin1String(name)).arg(timerActive());
    }
    // Reports the window closed before it returns. A single trigger thus covers opening and
    // closing: the note holds the timer's state while open, and what a test reads afterwards is
    // the state after closing.
    void show(const char* name, const Closed& closed) {
        note(name);
        closed();
    }
    void showDataLog(const Closed& c) override { show("DataLog", c); }
    // Keeps the callback instead of calling it, so a test can look at the main window while the
    // editor is open and then end it with filmsClosed().
    void showFilms(const Closed& c) override {
        note("Films");
        filmsClosed = c;
    }
    void showSystem(const Closed& c) override { show("System", c); }
    void showCommunications(const Closed& c) override { show("Comm", c); }
    void showGraphSettings(const Closed& c) override { show("Graph", c); }
    void showAbout(const Closed& c) override { show("About", c); }
};

struct RecordingHelp : HelpViewer {
    QStringList files;
    void showContents(const QString& f) override { files << f; }
};

// The real window over the fake instrument.
struct WindowFixture : MonitorFixture {
    // Members are built in the order they are declared and destroyed in reverse. What windowParts
    // and window refer to therefore stands above them, and the window goes first at the end.
    frmStatus status{pump};
    NoLivePlot livePlot;
    RecordingWindows windows;
    RecordingHelp help;
    // The last two parts only write their names to log.calls, so a test can see that settings were
    // loaded or saved without any being stored.
    MonitorParts windowParts{link,
                             cmds,
                             history,
                             dataLog,
                             viewSettings,
                             livePlot,
                             recorder,
                             status,
                             dialogs,
                             clock,
                             pump,
                             [this] { log.calls << "LoadSettings"; },
                             [this] { log.calls << "SaveSettings"; }};
    frmMain window{windowParts, windows, help};

    // The timer is looked up again at each call, by its name in the window, so the answer is the
    // state at that moment.
    WindowFixture() {
        windows.timerActive = [this] { return timer()->isActive(); };
    }
    // Uses EXPECT because gtest's ASSERT cannot stand in a function that returns a value. A
    // missing name is reported here together with the name, and the null pointer still goes back
    // to the caller.
    template <class T> T* find(const QString& name) const {
        T* w = window.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QTimer* timer() const { return find<QTimer>(QStringLiteral("tmrUpdate")); }
    // What the timer does when it fires.
    void tick() { QMetaObject::invokeMethod(timer(), "timeout"); }
    QAction* item(const char* name) const { return find<QAction>(QString::fromLatin1(name)); }
    // isVisibleTo leaves out whether the window itself is on screen: it tells whether the widget
    // would show if the window did.
    bool shown(const char* name) const {
        return find<QWidget>(QString::fromLatin1(name))->isVisibleTo(&window);
    }
    // Leaves every command without a reply from now on. Called before Form_Load it gives a start
    // without an instrument; called later it breaks a link that was working. Putting another
    // handler in place brings the instrument back.
    void goOffLine() {
        instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    }
};

} // namespace

TEST(MainWindow, ControlsAndMenusCarryTheirNamesAndCaptions) {
    // Form_Load is not called in this test, so the names, captions and menu states are those the
    // window has from its construction.
    WindowFixture f;
    // The sensor boxes name their unit also before a display is chosen (a first start).
    const char* labels[] = {
        nullptr,        "Avg. Rate (A/s)",  "Avg. Thick (kA)", "Rate 1 (A/s)",
        "Rate 2 (A/s)", "Rate 3 (A/s)",     "Rate 4 (A/s)",    "Rate 5 (A/s)",
        "Rate 6 (A/s)", "Final Thick (kA)", "Elapsed Time",    "Time Remaining"};
    // The boxes count from 1, so the table starts with a null entry to let box k read labels[k].
    for (int k = 1; k <= 11; ++k) {
        EXPECT_TRUE(f.find<QLineEdit>(QStringLiteral("TxtData_%1").arg(k))->isReadOnly());
        EXPECT_EQ(f.find<QLabel>(QStringLiteral("LblData_%1").arg(k))->text(),
                  QString::fromLatin1(labels[k]));
    }
    EXPECT_EQ(f.find<QLineEdit>("TxtData_11")->toolTip(),
              QStringLiteral("Estimtaed time to final thickness."));
    EXPECT_EQ(f.find<QLineEdit>("TxtData_5")->toolTip(), QStringLiteral("Rate of this sensor."));
    EXPECT_EQ(f.find<QPushButton>("cmdZero")->text(), QStringLiteral("Zero"));
    EXPECT_EQ(f.find<QPushButton>("cmdZero")->toolTip(), QStringLiteral("Zero Tamrix thickness."));
    EXPECT_EQ(f.find<QPushButton>("cmdShutter")->text(), QStringLiteral("Open Shutter"));
    EXPECT_EQ(f.find<QLabel>("lblFilm")->text(), QStringLiteral("Film"));
    EXPECT_EQ(f.find<QLabel>("lblNotFound")->text(), QStringLiteral("Tamrix Off Line"));
    // The results are dropped: find itself fails the test when the object does not exist.
    f.find<QComboBox>("cboFilms");
    f.find<QWidget>("chartArea");

    const std::pair<const char*, const char*> menus[] = {
        {"mnuFile", "&File"}, {"mnuSetup", "&Edit"}, {"mnuView", "&View"}, {"mnuHelp", "&Help"}};
    // Collected in the order of the menu bar, so a menu that is moved, added or left out fails the
    // comparison.
    QStringList bar;
    for (QAction* a : f.window.menuBar()->actions()) bar << a->menu()->objectName();
    EXPECT_EQ(bar, (QStringList{"mnuFile", "mnuSetup", "mnuView", "mnuHelp"}));
    for (const auto& [name, title] : menus)
        EXPECT_EQ(f.find<QMenu>(QString::fromLatin1(name))->title(), QString::fromLatin1(title));

    const std::pair<const char*, QStringList> items[] = {
        {"mnuFile",
         {"mnuFileLog &Data Log", "mnuFileRuns &Runs…", "mnuFileImport &Import Data Log…",
          "mnuFileSep1 ", "mnuFileExit E&xit"}},
        {"mnuSetup",
         {"mnuSetupFilms &Films", "mnuSetupSystem &System", "mnuSetupComm &Communcations",
          "mnuSetupMqtt &MQTT\u2026", "mnuSetupRunNotes Run &Notes\u2026",
          "mnuSetupAlarms &Alarms\u2026", "mnuSetupSep2 ", "mnuSetupGraphs &Graph"}},
        {"mnuView",
         {"mnuGraphAvgRate &Average Rate Graph", "mnuGraphChanRate &Sensor Rates Graph",
          "mnuGraphAvgThk A&verage Thickness Graph", "mnuGraphChanThk Se&nsor Thickness Graph",
          "mnuGraphSep1 ", "mnuSensorRate Sensor &Rates Display",
          "mnuSensorThick Sensor &Thickness Display", "mnuSensorFreq Sensor &Frequency Display"}},
        {"mnuHelp", {"mnuHelpHelp &Help", "mnuHelpSep1 ", "mnuHelpAbout &About"}},
    };
    for (const auto& [menu, expected] : items) {
        QStringList got;
        for (QAction* a : f.find<QMenu>(QString::fromLatin1(menu))->actions()) {
            // Joins object name and caption with a space. A separator has no caption, which is why
            // the expected lists hold entries with a space at the end, such as "mnuFileSep1 ".
            got << a->objectName() + QLatin1Char(' ') + a->text();
            EXPECT_TRUE(a->isEnabled());
            EXPECT_FALSE(a->isChecked());
        }
        EXPECT_EQ(got, expected);
    }
}

TEST(MainWindow, StartsOnlineWithTheVersionAndTheFilmList) {
    WindowFixture f;
    ASSERT_TRUE(f.window.cycle().Form_Load());
    EXPECT_TRUE(f.window.isVisible());
    EXPECT_EQ(f.window.windowTitle(), QStringLiteral("Tamrix Comm - [Ver. 4.08]"));
    auto* films = f.find<QComboBox>("cboFilms");
    ASSERT_EQ(films->count(), 9);
    EXPECT_EQ(films->itemText(8), QStringLiteral("FILM9___"));
    EXPECT_EQ(films->currentIndex(), 0);
    for (const char* name : {"cmdStartStop", "cmdZero", "cmdShutter", "cboFilms", "lblFilm"})
        EXPECT_TRUE(f.shown(name)) << name;
    EXPECT_FALSE(f.shown("lblNotFound"));
    EXPECT_FALSE(f.status.isVisible());
    EXPECT_TRUE(f.timer()->isActive());
    EXPECT_EQ(f.timer()->interval(), 250);
    auto* startStop = f.find<QPushButton>("cmdStartStop");
    EXPECT_EQ(startStop->text(), QStringLiteral("START"));
    EXPECT_EQ(startStop->palette().color(QPalette::Button), QColor(0, 255, 0));
    // The override cursor belongs to the whole application, so one left over from loading would
    // stay on in each window.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The first tick makes film 1 active; three Zero clicks before a tick zero once.
    f.forget();
    f.find<QPushButton>("cmdZero")->click();
    f.find<QPushButton>("cmdZero")->click();
    f.find<QPushButton>("cmdZero")->click();
    f.tick();
    EXPECT_EQ(f.countSent("D1"), 1);
    EXPECT_EQ(f.countSent("S"), 1);
    // The second tick shows that the first used up the request: the count of "S" stays at 1.
    f.tick();
    EXPECT_EQ(f.countSent("S"), 1);
    EXPECT_EQ(f.find<QLineEdit>("TxtData_1")->text(), QStringLiteral("2.50"));
    EXPECT_EQ(f.find<QLineEdit>("TxtData_6")->text(), QStringLiteral("OFF"));

    // A run locks the film selector and five menu items.
    f.find<QPushButton>("cmdStartStop")->click();
    f.tick();
    EXPECT_EQ(startStop->text(), QStringLiteral("STOP"));
    EXPECT_EQ(startStop->palette().color(QPalette::Button), QColor(255, 0, 0));
    EXPECT_FALSE(films->isEnabled());
    for (const char* name :
         {"mnuFileLog", "mnuSetupFilms", "mnuSetupComm", "mnuSetupSystem", "mnuHelpAbout"})
        EXPECT_FALSE(f.item(name)->isEnabled()) << name;
    // Graph settings stay open to the user during a run; this item is not one of the five.
    EXPECT_TRUE(f.item("mnuSetupGraphs")->isEnabled());
}

TEST(MainWindow, StartsOffLine) {
    WindowFixture f;
    f.goOffLine();
    // A missing instrument does not make loading fail. It shows in the title, the label and the
    // message, while the controls that need an instrument are hidden.
    ASSERT_TRUE(f.window.cycle().Form_Load());
    EXPECT_EQ(f.window.windowTitle(), QStringLiteral("Tamrix Comm - [Off Line]"));
    EXPECT_TRUE(f.shown("lblNotFound"));
    for (const char* name : {"cmdStartStop", "cmdZero", "cmdShutter", "cboFilms", "lblFilm"})
        EXPECT_FALSE(f.shown(name)) << name;
    EXPECT_EQ(f.dialogs.texts(), QStringList{QStringLiteral("Instrument not found.")});
    EXPECT_TRUE(f.timer()->isActive()); // to connect again
    EXPECT_TRUE(f.item("mnuSetupComm")->isEnabled());
    EXPECT_EQ(f.find<QLabel>("lblLinkState")->text(),
              QStringLiteral("Off line: no reply from 127.0.0.1:2101 \u2014 reconnecting in 2 s"));
    EXPECT_TRUE(f.find<QLabel>("lblLinkState")->isVisibleTo(&f.window));
}

// The recorded windows close at once, so "timer=0" tells that the timer stood still while they
// were open, and the check after it that closing started it again.
TEST(MainWindow, SystemAndCommunicationsStopTheTimerWhileOpen) {
    WindowFixture online;
    ASSERT_TRUE(online.window.cycle().Form_Load());
    online.item("mnuSetupSystem")->trigger();
    online.item("mnuSetupComm")->trigger();
    EXPECT_EQ(online.windows.opened, (QStringList{"System timer=0", "Comm timer=0"}));
    EXPECT_TRUE(online.timer()->isActive());

    // Off line, Communcations turns it on again only when the ticks are to reconnect.
    for (qint16 autoReconnect : {0, 1}) {
        WindowFixture off;
        // Set before loading, so that the setting already holds when the first attempt to connect
        // fails.
        off.link.comm.AutoReconnect = autoReconnect;
        off.goOffLine();
        ASSERT_TRUE(off.window.cycle().Form_Load());
        off.item("mnuSetupSystem")->trigger();
        EXPECT_TRUE(off.timer()->isActive()); // on again even off line
        off.item("mnuSetupComm")->trigger();
        // With 0 the timer stays off after the window closes, with 1 it runs. System, two lines
        // up, starts it in both cases.
        EXPECT_EQ(off.timer()->isActive(), autoReconnect == 1);
    }

    // The others open their windows and leave the timer running.
    for (const char* name : {"mnuFileLog", "mnuSetupGraphs", "mnuHelpAbout"})
        online.item(name)->trigger();
    // Skips the System and Comm entries recorded at the top of the test, since the same fixture is
    // used again.
    EXPECT_EQ(online.windows.opened.mid(2),
              (QStringList{"DataLog timer=1", "Graph timer=1", "About timer=1"}));
}

TEST(MainWindow, TheFilmEditorHoldsTheWindowAndItsTimerUntilItCloses) {
    for (const bool online : {true, false}) {
        WindowFixture f;
        if (!online) f.goOffLine();
        ASSERT_TRUE(f.window.cycle().Form_Load());
        // The editor stays open after this call, so the checks that follow see the window disabled
        // and the timer stopped until filmsClosed() is called.
        f.item("mnuSetupFilms")->trigger();
        EXPECT_EQ(f.windows.opened, QStringList{"Films timer=0"});
        EXPECT_FALSE(f.window.isEnabled()) << online;
        EXPECT_FALSE(f.timer()->isActive()) << online;
        ASSERT_TRUE(f.windows.filmsClosed);
        f.windows.filmsClosed();
        EXPECT_TRUE(f.window.isEnabled()) << online;
        EXPECT_TRUE(f.timer()->isActive()) << online; // whether or not online
    }

    // Closing the program closes the editor first; the timer stays off then.
    WindowFixture f;
    ASSERT_TRUE(f.window.cycle().Form_Load());
    f.item("mnuSetupFilms")->trigger();
    f.item("mnuFileExit")->trigger();
    // The same call turned the timer on in the loop above. After Exit it must not, or ticks would
    // go on in a window that is closing.
    f.windows.filmsClosed();
    EXPECT_FALSE(f.timer()->isActive());
}

TEST(MainWindow, ViewItemsActOnlyWhenNotAlreadyChecked) {
    WindowFixture f;
    ASSERT_TRUE(f.window.cycle().Form_Load());
    QAction* freq = f.item("mnuSensorFreq");
    freq->trigger();
    EXPECT_TRUE(freq->isChecked());
    EXPECT_EQ(f.window.cycle().readouts().Display(), 3);
    // Boxes 3 to 8 belong to sensors 1 to 6, so sensor n is in box n + 2: "Freq 1" is on label 3
    // and "Rate 6" on label 8.
    EXPECT_EQ(f.find<QLabel>("LblData_3")->text(), QStringLiteral("Freq 1 (Hz)"));
    f.window.cycle().readouts().setDisplay(9); // kept, nothing else changes
    // The 9 serves as a marker. If an item that is already checked acted again, Display() would go
    // back to 3, the value this item set above.
    freq->trigger();
    EXPECT_TRUE(freq->isChecked());
    EXPECT_EQ(f.window.cycle().readouts().Display(), 9);
    f.item("mnuSensorRate")->trigger();
    EXPECT_FALSE(freq->isChecked());
    EXPECT_EQ(f.find<QLabel>("LblData_8")->text(), QStringLiteral("Rate 6 (A/s)"));

    f.item("mnuGraphChanThk")->trigger();
    EXPECT_EQ(f.window.Graph(), 4);
    f.item("mnuGraphAvgRate")->trigger();
    EXPECT_EQ(f.window.Graph(), 1);
    EXPECT_FALSE(f.item("mnuGraphChanThk")->isChecked());
    // Stores the number without touching the menu, so the mark stays on the item chosen last. The
    // items themselves set 1 for the average rate and 4 for the sensor thickness.
    f.window.setGraph(0);
    EXPECT_EQ(f.window.Graph(), 0);
    EXPECT_TRUE(f.item("mnuGraphAvgRate")->isChecked());
}

TEST(MainWindow, ClosingSavesSettingsAndStopsTheTimer) {
    WindowFixture f;
    ASSERT_TRUE(f.window.cycle().Form_Load());
    // Drops what loading recorded, so the exact comparison below holds only what closing caused.
    f.forget();
    f.item("mnuFileExit")->trigger();
    EXPECT_FALSE(f.window.isVisible());
    EXPECT_EQ(f.log.calls, QStringList{"SaveSettings"});
    EXPECT_EQ(f.window.cycle().RunMode(), RunMode::Closing);
    EXPECT_FALSE(f.timer()->isActive());
}

// Exit during a run ends the run and its log: it asks first, and No keeps the window and the
// run. The signals to end and the end of the session close without asking.
TEST(MainWindow, ExitDuringARunAsksFirst) {
    WindowFixture f;
    ASSERT_TRUE(f.window.cycle().Form_Load());
    f.find<QPushButton>("cmdStartStop")->click();
    // The click is followed by a tick before the run is expected, as the run mode is checked only
    // after the cycle has had a turn.
    f.tick();
    ASSERT_EQ(f.window.cycle().RunMode(), RunMode::Running);
    f.forget();
    f.dialogs.answers = {MsgAnswer::No};
    f.item("mnuFileExit")->trigger();
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text,
              QStringLiteral("A run is in progress. Stop the run and exit?"));
    EXPECT_EQ(f.dialogs.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(f.dialogs.messages[0].icon, MsgIcon::Question);
    EXPECT_TRUE(f.window.isVisible());
    EXPECT_EQ(f.window.cycle().RunMode(), RunMode::Running);
    // After No nothing may have happened yet: settings are saved only once the closing is certain.
    EXPECT_TRUE(f.log.calls.isEmpty());

    f.dialogs.answers = {MsgAnswer::Yes};
    // Closes the window directly instead of through the Exit item, with Yes ready as the answer.
    f.window.close();
    EXPECT_FALSE(f.window.isVisible());
    EXPECT_EQ(f.window.cycle().RunMode(), RunMode::Closing);
    // Compares the first entry only, so ending a run may record more calls after the save, unlike
    // the exact list for closing without a run.
    EXPECT_EQ(f.log.calls.first(), QStringLiteral("SaveSettings"));

    // A second window with a run of its own, since the first has closed by now.
    WindowFixture g;
    ASSERT_TRUE(g.window.cycle().Form_Load());
    g.find<QPushButton>("cmdStartStop")->click();
    g.tick();
    g.forget();
    g.window.closeUnasked();
    EXPECT_FALSE(g.window.isVisible());
    EXPECT_TRUE(g.dialogs.messages.empty());
}

// F1 opens the manual and Ctrl+Q exits, from anywhere in the window.
TEST(MainWindow, F1OpensTheHelpAndCtrlQExits) {
    WindowFixture f;
    ASSERT_TRUE(f.window.cycle().Form_Load());
    f.window.activateWindow();
    // Shortcuts work only in an active window, and activation comes later from the window system,
    // so the test waits for it before it sends keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
    QWidget* inside = f.find<QComboBox>("cboFilms");
    // The keys go to a child widget, which shows that the shortcuts hold for the whole window and
    // not just when the window itself has the focus.
    inside->setFocus();
    QTest::keyClick(inside, Qt::Key_F1);
    EXPECT_EQ(f.help.files, QStringList{QStringLiteral("help/index.html")});
    QTest::keyClick(inside, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(f.window.isVisible());
    EXPECT_EQ(f.window.cycle().RunMode(), RunMode::Closing);
}

TEST(MainWindow, ReadoutsThatAreNotCurrentAreGreyedAndKeepTheirValues) {
    WindowFixture f;
    ASSERT_TRUE(f.window.cycle().Form_Load());
    f.window.show();
    // Fills the boxes from a working link first. The colour and value read next are what the later
    // checks compare with, so no colour has to be spelled out here.
    f.tick();
    auto* rate = f.find<QLineEdit>(QStringLiteral("TxtData_1"));
    const QColor live = rate->palette().color(QPalette::Text);
    const QString value = rate->text();
    ASSERT_FALSE(value.isEmpty());

    f.goOffLine();
    // A single tick without a reply is enough to mark the readouts, and the last value must stay
    // in the box.
    f.tick();
    EXPECT_EQ(rate->text(), value);
    const QColor grey = rate->palette().color(QPalette::Text);
    EXPECT_NE(grey, live);
    // QColor's saturation runs from 0 for pure grey to 255 for a full colour, so below 60 the text
    // has hardly any colour left.
    EXPECT_LT(grey.saturation(), 60); // grey, not the live green
    // Not the colour alone: slanted, and said to a screen reader.
    EXPECT_TRUE(rate->font().italic());
    EXPECT_EQ(rate->accessibleDescription(), QStringLiteral("not current"));
    for (int k = 1; k <= 11; ++k)
        EXPECT_FALSE(
            f.find<QLineEdit>(QStringLiteral("TxtData_%1").arg(k))->property("current").toBool())
            << k;

    // Back: one tick connects again, the next reads.
    f.instrument.handler = [&f](const QByteArray& c) { return f.tamrix.answer(c); };
    f.tick();
    f.tick();
    EXPECT_EQ(rate->palette().color(QPalette::Text), live);
    EXPECT_FALSE(rate->font().italic());
    EXPECT_TRUE(rate->accessibleDescription().isEmpty());
}

TEST(MainWindow, ReadoutsAreTabStopsNamedWithTheirQuantityAndUnit) {
    WindowFixture f;
    ASSERT_TRUE(f.window.cycle().Form_Load());
    // Checks the tab stop each time it fetches a name, so each box asked about below is tested for
    // both.
    auto name = [&f](int box) {
        auto* w = f.find<QLineEdit>(QStringLiteral("TxtData_%1").arg(box));
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << box;
        return w->accessibleName();
    };
    EXPECT_EQ(name(1), QStringLiteral("Average rate, ångströms per second"));
    EXPECT_EQ(name(2), QStringLiteral("Average thickness, kiloångströms"));
    EXPECT_EQ(name(9), QStringLiteral("Final thickness, kiloångströms"));
    EXPECT_EQ(name(10), QStringLiteral("Elapsed time, hours, minutes and seconds"));
    EXPECT_EQ(name(11), QStringLiteral("Time remaining, hours, minutes and seconds"));
    // The sensor boxes follow the view.
    const std::pair<const char*, QString> views[] = {
        {"mnuSensorThick", QStringLiteral("Thickness of sensor 6, kiloångströms")},
        {"mnuSensorFreq", QStringLiteral("Frequency of sensor 6, hertz")},
        {"mnuSensorRate", QStringLiteral("Rate of sensor 6, ångströms per second")}};
    for (const auto& [item, expected] : views) {
        f.item(item)->trigger();
        EXPECT_EQ(name(8), expected) << item;
    }
    // Holds because the rate view is the last in the table above; with another order sensor 1
    // would be named for another quantity.
    EXPECT_EQ(name(3), QStringLiteral("Rate of sensor 1, ångströms per second"));
}

// Counts the paint events of the objects it watches.
struct PaintCounter : QObject {
    // An object gets an entry with its first paint event. An empty map therefore means that
    // nothing was painted, and the keys are exactly the objects that were.
    QMap<QObject*, int> paints;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints[o];
        // Returning false passes the event on, so the watched widgets still paint as usual.
        return false;
    }
};

TEST(MainWindow, FirstTickRightAfterStartUpThenOnlyChangedReadoutsRepaint) {
    WindowFixture f;
    ASSERT_TRUE(f.window.cycle().Form_Load());
    f.forget();
    // Started before events are processed, so it covers all the time since the tick they bring.
    // With 20 ms gone, for instance, at least 250 - 20 - 13 = 217 ms of the period must remain.
    QElapsedTimer sinceLoad;
    sinceLoad.start();
    // The test has not called tick() yet, so the commands counted next can only come from a tick
    // that start-up itself arranged.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.countSent("D1"), 1); // the tick that makes film 1 active ran already
    EXPECT_GT(f.countSent("U?"), 0);
    EXPECT_TRUE(f.timer()->isActive());
    // That tick started the period again; a coarse timer may fire up to 5 % early.
    EXPECT_GE(f.timer()->remainingTime(), 250 - sinceLoad.elapsed() - 13);

    // Switching the view, showing the window and ticking once cause paints of their own. They are
    // processed before the counter is installed, so that it starts from a settled window.
    f.item("mnuSensorFreq")->trigger();
    f.window.show();
    f.tick();
    QCoreApplication::processEvents();
    PaintCounter counter;
    for (int k = 1; k <= 11; ++k)
        f.find<QLineEdit>(QStringLiteral("TxtData_%1").arg(k))->installEventFilter(&counter);
    // Nor is what lies behind a box painted again for its new value.
    f.window.installEventFilter(&counter);
    for (const char* behind : {"centralwidget", "fraAverages", "fraSensors"})
        f.find<QWidget>(QString::fromLatin1(behind))->installEventFilter(&counter);
    // The instrument's values are the same as at the last tick, so writing them again must cause
    // no paint at all.
    f.tick();
    QCoreApplication::processEvents();
    EXPECT_TRUE(counter.paints.isEmpty()) << counter.paints.size() << " boxes repainted";

    // Changes sensor 2 alone, which is box 4. Only that box may turn up in the counter, neither
    // the other boxes nor the window and frames behind them.
    f.tamrix.freq[2] = 5812345.6;
    f.tick();
    QCoreApplication::processEvents();
    auto* second = f.find<QLineEdit>(QStringLiteral("TxtData_4"));
    EXPECT_EQ(second->text(), QStringLiteral("5812345.6"));
    EXPECT_EQ(counter.paints.keys(), QList<QObject*>{second});
}

TEST(MainWindow, HelpAsksTheViewerForTheManualsContentsPage) {
    WindowFixture f;
    // Works without Form_Load, so the help can be reached before any link has been tried.
    f.item("mnuHelpHelp")->trigger();
    EXPECT_EQ(f.help.files, QStringList{QStringLiteral("help/index.html")});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(MainWindow, ReadoutsKeepTheirWidestTextInsideTheBoxAtAnySize) {
    WindowFixture f;
    // As at start-up: the display is chosen before the window is first shown, at its own size.
    f.window.cycle().readouts().setDisplay(3);
    f.window.show();
    // The empty QSize is not valid and skips the resize, so the first pass measures the window at
    // the size it chose itself.
    for (const QSize size : {QSize(), QSize(900, 600), QSize(1600, 1000)}) {
        if (size.isValid()) f.window.resize(size);
        // Lets the resize reach the boxes before their fonts and widths are measured.
        QApplication::processEvents();
        const std::pair<const char*, const char*> widest[] = {{"TxtData_1", "-999.99"},
                                                              {"TxtData_2", "-12.345"},
                                                              {"TxtData_9", "123.456"},
                                                              {"TxtData_11", "00:00:00"},
                                                              {"TxtData_8", "0000000.0"}};
        for (const auto& [name, text] : widest) {
            auto* box = f.find<QLineEdit>(QString::fromLatin1(name));
            // The text must leave 20 pixels of the box's width free, so that it does not run into
            // the edges.
            EXPECT_LE(box->fontMetrics().horizontalAdvance(QString::fromLatin1(text)),
                      box->width() - 20)
                << name << " at " << size.width();
            // Keeps the check above honest: a font shrunk far enough would always fit, but below
            // 12 points it fails here.
            EXPECT_GE(box->font().pointSizeF(), 12) << name << " at " << size.width();
        }
    }
}
