// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program for a keyboard and a screen reader: the Tab order follows the
// window's rows, every control has a name a screen reader can speak, and Escape closes the
// dialogs.
#include "AccessWalk.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "ScratchDir.h"
#include "ScratchFolders.h"
#include "SimProcess.h"
#include "alarms/frmAlarms.h"
#include "app/Program.h"
#include "films/frmFilm.h"
#include "monitor/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Looks at one window as it shows; `problems` gathers what is wrong with it.
void inspect(QWidget* w, QStringList& problems) {
    QApplication::processEvents();
    const QString order = fakes::focusOrderProblem(w);
    if (!order.isEmpty()) problems << order;
    for (const QString& p : fakes::unnamedControls(w))
        problems << fakes::describe(w) + QStringLiteral(": ") + p;
}

// Escape as the operator gives it, to whatever has the focus in the window.
void pressEscape(QWidget* window, QStringList& problems) {
    // A window that deletes itself when it closes is gone after the key.
    const QPointer<QWidget> w = window;
    w->activateWindow();
    QApplication::processEvents();
    QWidget* target = w->focusWidget() ? w->focusWidget() : w.data();
    QTest::keyClick(target, Qt::Key_Escape);
    QApplication::processEvents();
    if (w && w->isVisible()) {
        problems << fakes::describe(w) + QStringLiteral(": Escape left it open");
        w->close();
    }
}

class ProgramAccess : public ::testing::Test {
protected:
    void SetUp() override {
        const QString line = m_sim.start({"--tcp", "127.0.0.1:0", "--seconds", "120"});
        ASSERT_TRUE(line.startsWith("tcp 127.0.0.1:")) << line.toStdString();
        m_ini = m_dir.write("Monitor.ini", "[CommSettings]\r\nCommType=2\r\n"
                                           "EAddress=127.0.0.1\r\nEPort=" +
                                               line.section(':', -1).toLatin1() + "\r\n");
    }
    void TearDown() override { m_sim.stop(); }

    fakes::ScratchDir m_dir;
    sim::SimProcess m_sim;
    QString m_ini;
};

TEST_F(ProgramAccess, EveryWindowHasTabOrderInRowsNamedControlsAndClosesOnEscape) {
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    Program program(fakes::foldersBeside(m_ini), {dialogs, shell});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.link().Comm_IsOnline());
    frmMain& main = program.window();
    main.resize(1100, 800);
    QApplication::processEvents();
    QStringList problems;
    inspect(&main, problems);

    // The dialogs the menus open and wait for.
    for (const char* item :
         {"mnuFileLog", "mnuSetupSystem", "mnuSetupComm", "mnuSetupMqtt", "mnuHelpAbout"}) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            seen = true;
            inspect(w, problems);
            pressEscape(w, problems);
        });
        main.findChild<QAction*>(QLatin1String(item))->trigger();
        EXPECT_TRUE(seen) << item;
    }

    // The windows the menus leave open beside the main window.
    for (const char* item : {"mnuSetupGraphs", "mnuFileRuns", "mnuSetupFilms"}) {
        const QWidgetList before = QApplication::topLevelWidgets();
        main.findChild<QAction*>(QLatin1String(item))->trigger();
        QApplication::processEvents();
        QWidget* opened = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w)) opened = w;
        ASSERT_NE(opened, nullptr) << item;
        inspect(opened, problems);
        // The run browser is a window to work in beside the main window, not a dialog.
        if (qobject_cast<QDialog*>(opened) || qobject_cast<frmFilm*>(opened))
            pressEscape(opened, problems);
        else
            opened->close();
        QApplication::processEvents();
    }

    frmAlarms alarms(AlarmSettings{}, &main);
    alarms.show();
    inspect(&alarms, problems);
    pressEscape(&alarms, problems);

    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('|').toStdString();
    main.close();
}

} // namespace
