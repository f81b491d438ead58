// SPDX-License-Identifier: GPL-3.0-or-later
// The program as main() builds it: the Films menu opens the editor on the database beside the
// settings file, and closing the editor gives the main window back.
#include "ClosedPort.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "ScratchDir.h"
#include "ScratchFolders.h"
#include "app/Program.h"
#include "films/frmFilm.h"
#include "films/store/FilmConnection.h"
#include "films/store/FilmStore.h"
#include "monitor/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace tamrix;

// Walks one round trip: trigger the menu action, check that the main window is disabled and its
// timer stopped while the editor is up, then close the editor and check that both come back.
TEST(ProgramFilms, TheEditorOpensFromTheMenuAndGivesTheWindowBack) {
    fakes::ScratchDir dir;
    const QString ini = dir.write(
        QStringLiteral("Monitor.ini"),
        QStringLiteral("[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=%1\r\n")
            .arg(fakes::closedPort())
            .toLatin1());
    const QString db = dir.path(QStringLiteral("Monitor.mdb"));
    // An empty string means the database was created; anything else fails the test here, before
    // the program starts.
    ASSERT_EQ(FilmStore::create(db), QString());
    // This single row is what the editor's list must show below, where rowCount() is expected to
    // be 1.
    FilmConnection(db).run(QStringLiteral("INSERT INTO Film (FilmName) VALUES ('AU1')"));

    // Declared before the program, so they are destroyed after it.
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    Program program(fakes::foldersBeside(ini), {dialogs, shell});
    ASSERT_TRUE(program.start());
    auto* timer = program.window().findChild<QTimer*>(QStringLiteral("tmrUpdate"));
    ASSERT_FALSE(program.link().Comm_IsOnline());
    program.window().findChild<QAction*>(QStringLiteral("mnuSetupFilms"))->trigger();

    frmFilm* editor = program.filmEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Films - [Monitor.mdb]"));
    EXPECT_EQ(editor->findChild<QTreeView*>(QStringLiteral("lstDBFilms"))->model()->rowCount(), 1);
    EXPECT_FALSE(program.window().isEnabled());
    EXPECT_FALSE(timer->isActive());

    editor->close();
    // Closing the editor only posts its deletion, and no event loop runs here to deliver it, so
    // the deferred delete is sent by hand before filmEditor() is expected to be null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(program.filmEditor(), nullptr);
    EXPECT_TRUE(program.window().isEnabled());
    EXPECT_TRUE(timer->isActive()); // also off line
    program.window().close();
}

TEST(ProgramFilms, TheProgramCanEndWithTheEditorOpen) {
    fakes::ScratchDir dir;
    const QString ini = dir.write(
        QStringLiteral("Monitor.ini"),
        QStringLiteral("[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=%1\r\n")
            .arg(fakes::closedPort())
            .toLatin1());
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    // Held by pointer so that reset() can end the program while the test still has the editor to
    // look at.
    auto program =
        std::make_unique<Program>(fakes::foldersBeside(ini), ProgramServices{dialogs, shell});
    ASSERT_TRUE(program->start());
    program->window().findChild<QAction*>(QStringLiteral("mnuSetupFilms"))->trigger();
    // A QPointer turns null when its object is destroyed, which lets the last check tell a deleted
    // editor from a hidden one.
    QPointer<frmFilm> editor = program->filmEditor();
    ASSERT_TRUE(editor);
    // Exit closes every window; the editor's deletion is still pending when the program ends.
    program->window().close();
    EXPECT_FALSE(editor->isVisible());
    // No deferred deletes are sent before this, so the editor has to go during the program's own
    // destruction.
    program.reset();
    EXPECT_FALSE(editor);
}
