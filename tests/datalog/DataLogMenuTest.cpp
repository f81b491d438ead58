// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "ScratchDir.h"
#include "ScratchFolders.h"
#include "app/Program.h"
#include "datalog/frmDataLog.h"
#include "monitor/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Runs `act` on the modal window once it is up, then lets it close.
void whileModal(const std::function<void(QWidget*)>& act) {
    // The zero timer fires only when an event loop runs, here the one of the modal window, so this
    // must be called before the window is opened. `act` is captured by copy because this function
    // has returned by then. It must close the window itself, or the trigger never returns.
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        act(w);
    });
}

} // namespace

TEST(DataLogMenu, FileDataLogOpensTheWindowModallyOnTheProgramsSettings) {
    ScratchDir dir;
    FakeDialogs dialogs;
    FakeShell shell;
    Program program(fakes::foldersBeside(dir.path(QStringLiteral("Monitor.ini"))),
                    {dialogs, shell});
    QAction* item = program.window().findChild<QAction*>(QStringLiteral("mnuFileLog"));
    ASSERT_NE(item, nullptr);

    QString caption;
    // Capturing by reference is fine because the trigger below blocks until the window closes,
    // while these locals are still alive.
    whileModal([&](QWidget* w) {
        caption = w->windowTitle();
        EXPECT_NE(qobject_cast<frmDataLog*>(w), nullptr);
        EXPECT_EQ(w->parentWidget(), &program.window());
        w->findChild<QRadioButton*>(QStringLiteral("optLog_2"))->click();
        w->findChild<QPushButton*>(QStringLiteral("cmdView"))->click();
        // Comes last, as this click is what ends the modal window.
        w->findChild<QPushButton*>(QStringLiteral("cmdForm"))->click();
    });
    item->trigger(); // returns once the window has closed
    EXPECT_EQ(caption, QStringLiteral("Data Log - [ tamrix.txt ]"));
    EXPECT_EQ(shell.documents, QStringList{"tamrix.txt"});

    // The choice lives on in the program's settings: the next opening shows it.
    bool append = false;
    // `append` starts false, so the check below also fails if this callback never runs. The button
    // is read before the window closes.
    whileModal([&](QWidget* w) {
        append = w->findChild<QRadioButton*>(QStringLiteral("optLog_2"))->isChecked();
        w->close();
    });
    item->trigger();
    EXPECT_TRUE(append);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
