// SPDX-License-Identifier: GPL-3.0-or-later
// The program as main() builds it, over a program folder in a scratch folder: what it keeps
// from one start to the next, beside itself or in the per-user folders.
#include "app/Program.h"
#include "ClosedPort.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "ModeBits.h"
#include "ScratchDir.h"
#include "monitor/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSessionManager>
#include <QTcpServer>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

const QString Ini = QStringLiteral("Monitor.ini");

QByteArray settingsFile() {
    return "; the lab's instrument\r\n"
           "[View]\r\nDisplay=0\r\n\r\n"
           "[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=" +
           QByteArray::number(fakes::closedPort()) + "\r\n";
}

// The per-user folders of the program in `dir`'s "bin" folder.
ProgramFolders::UserFolders userFolders(const fakes::ScratchDir& dir) {
    return {dir.path(QStringLiteral("config")), dir.path(QStringLiteral("data"))};
}

// The folders of the program whose Monitor.ini is `ini`, as main() decides them.
ProgramFolders foldersOf(const QString& ini, const fakes::ScratchDir& dir) {
    return ProgramFolders(QFileInfo(ini).path(), userFolders(dir));
}

// One run of the program, from its start to its window's close.
struct ProgramRun {
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    Program program;

    explicit ProgramRun(const ProgramFolders& folders) : program(folders, {dialogs, shell}) {}
    bool start() { return program.start(); }
    QAction* item(const char* name) {
        return program.window().findChild<QAction*>(QLatin1String(name));
    }
};

} // namespace

TEST(Program, ViewAndAddressChangedInOneRunAreThereInTheNext) {
    fakes::ScratchDir dir;
    const QString ini = dir.write(Ini, settingsFile());
    {
        ProgramRun first(foldersOf(ini, dir));
        EXPECT_FALSE(first.program.folders().perUser());
        EXPECT_EQ(first.program.dataLog().path(), QStringLiteral("tamrix.txt"));
        ASSERT_TRUE(first.start());
        EXPECT_FALSE(first.program.link().Comm_IsOnline());
        ASSERT_NE(first.item("mnuSensorThick"), nullptr);
        EXPECT_FALSE(first.item("mnuSensorThick")->isChecked());
        first.item("mnuSensorThick")->trigger();
        first.program.link().comm.EAddress = QStringLiteral("127.0.0.2");
        first.program.window().close();
        EXPECT_TRUE(first.dialogs.messages.empty())
            << first.dialogs.texts().join('\n').toStdString();
    }
    const QByteArray saved = dir.read(Ini);
    EXPECT_TRUE(saved.startsWith("; the lab's instrument\r\n[View]\r\nDisplay=2\r\n"))
        << saved.constData();
    EXPECT_TRUE(saved.contains("\r\nEAddress=127.0.0.2\r\n")) << saved.constData();

    ProgramRun second(foldersOf(ini, dir));
    ASSERT_TRUE(second.start());
    EXPECT_TRUE(second.item("mnuSensorThick")->isChecked());
    EXPECT_FALSE(second.item("mnuSensorRate")->isChecked());
    EXPECT_EQ(second.program.link().comm.EAddress, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(second.program.link().comm.CommType, CommEthernet);
    EXPECT_TRUE(second.dialogs.messages.empty());
    second.program.window().close();
}

// An installed program: neither its folder nor its Monitor.ini may be changed.
TEST(Program, AProgramInAReadOnlyFolderKeepsItsSettingsInThePerUserFolder) {
    fakes::ScratchDir dir;
    QDir().mkpath(dir.path(QStringLiteral("bin")));
    const QByteArray installed = settingsFile();
    const QString ini = dir.write(QStringLiteral("bin/Monitor.ini"), installed);
    fakes::ModeBits bits;
    ASSERT_TRUE(bits.set(ini, fakes::ModeBits::ReadOnly));
    ASSERT_TRUE(bits.set(QFileInfo(ini).path(), fakes::ModeBits::ReadOnly));
    ASSERT_FALSE(QFile(ini).open(QIODevice::WriteOnly)); // else nothing here is tested

    const QString kept = dir.path(QStringLiteral("config/Monitor.ini"));
    {
        ProgramRun first(foldersOf(ini, dir));
        EXPECT_TRUE(first.program.folders().perUser());
        EXPECT_EQ(first.program.folders().settingsFile(), kept);
        // A bare log name goes to the data folder, not wherever the desktop started us.
        EXPECT_EQ(first.program.dataLog().path(), dir.path(QStringLiteral("data/tamrix.txt")));
        ASSERT_TRUE(first.start());
        // The installed settings are the starting point: the address is the installed one.
        EXPECT_EQ(first.program.link().comm.CommType, CommEthernet);
        first.item("mnuSensorThick")->trigger();
        first.program.link().comm.EAddress = QStringLiteral("127.0.0.2");
        first.program.window().close();
        EXPECT_TRUE(first.dialogs.messages.empty())
            << first.dialogs.texts().join('\n').toStdString();
    }
    EXPECT_EQ(dir.read(QStringLiteral("bin/Monitor.ini")), installed);
    EXPECT_TRUE(
        dir.read(QStringLiteral("config/Monitor.ini")).contains("\r\nEAddress=127.0.0.2\r\n"));

    ProgramRun second(foldersOf(ini, dir));
    ASSERT_TRUE(second.start());
    EXPECT_TRUE(second.item("mnuSensorThick")->isChecked());
    EXPECT_EQ(second.program.link().comm.EAddress, QStringLiteral("127.0.0.2"));
    EXPECT_TRUE(second.dialogs.messages.empty());
    second.program.window().close();
}

// A settings file named on the command line in a place where it cannot be written.
TEST(Program, SettingsThatCannotBeSavedAreReportedOnce) {
    fakes::ScratchDir dir;
    const QByteArray file = settingsFile();
    const QString ini = dir.write(QStringLiteral("lab.ini"), file);
    fakes::ModeBits bits;
    ASSERT_TRUE(bits.set(ini, fakes::ModeBits::ReadOnly));
    ASSERT_TRUE(bits.set(QFileInfo(ini).path(), fakes::ModeBits::ReadOnly));
    ASSERT_FALSE(QFile(ini).open(QIODevice::WriteOnly)); // else nothing here is tested

    fakes::ScratchDir programDir;
    ProgramFolders folders(programDir.path(QStringLiteral(".")), userFolders(programDir));
    folders.setSettingsFile(ini);
    ProgramRun run(folders);
    ASSERT_TRUE(run.start());
    EXPECT_TRUE(run.dialogs.messages.empty());
    run.item("mnuSensorThick")->trigger();
    run.program.link().comm.EAddress = QStringLiteral("127.0.0.2");
    run.program.window().close();

    ASSERT_EQ(run.dialogs.messages.size(), 1u) << run.dialogs.texts().join('\n').toStdString();
    const fakes::ShownMessage& m = run.dialogs.messages[0];
    EXPECT_EQ(m.text.toStdString(), QStringLiteral("The settings could not be saved to \"%1\": "
                                                   "Permission denied.")
                                        .arg(QDir::toNativeSeparators(ini))
                                        .toStdString());
    EXPECT_EQ(m.title, QStringLiteral("Tamrix Comm"));
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
    EXPECT_EQ(m.icon, MsgIcon::Exclamation);
    EXPECT_EQ(dir.read(QStringLiteral("lab.ini")), file);
    EXPECT_FALSE(programDir.exists(Ini)); // nothing went to the usual place instead
}

// The per-user folder cannot be made: the user is told before the window loads, and the
// program still comes up (here with settings of its own, so that it connects nowhere else).
TEST(Program, PerUserFoldersThatCannotBeMadeAreReportedAndTheProgramRuns) {
    fakes::ScratchDir dir;
    QDir().mkpath(dir.path(QStringLiteral("bin")));
    QDir().mkpath(dir.path(QStringLiteral("home")));
    const QString ini = dir.write(QStringLiteral("lab.ini"), settingsFile());
    fakes::ModeBits bits;
    ASSERT_TRUE(bits.set(dir.path(QStringLiteral("bin")), fakes::ModeBits::ReadOnly));
    ASSERT_TRUE(bits.set(dir.path(QStringLiteral("home")), fakes::ModeBits::ReadOnly));
    ProgramFolders folders(
        dir.path(QStringLiteral("bin")),
        {dir.path(QStringLiteral("home/config")), dir.path(QStringLiteral("home/data"))});
    folders.setSettingsFile(ini);
    ProgramRun run(folders);
    ASSERT_TRUE(run.start());
    EXPECT_FALSE(run.program.link().Comm_IsOnline());
    run.program.window().close();
    ASSERT_EQ(run.dialogs.messages.size(), 1u) << run.dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(run.dialogs.messages[0].text,
              QStringLiteral("The folder \"%1\" could not be created, so the settings, charts "
                             "and films of this run cannot be kept.")
                  .arg(dir.path(QStringLiteral("home/config"))));
    EXPECT_EQ(run.dialogs.messages[0].title, QStringLiteral("Tamrix Comm"));
}

// A signal to end, or the end of the desktop session, closes the window as File, Exit does.
TEST(Program, ShutdownRequestsCloseTheWindowAndSaveTheSettings) {
    const std::pair<const char*, std::function<void()>> requests[] = {
        {"SIGTERM", [] { std::raise(SIGTERM); }},
        {"SIGINT", [] { std::raise(SIGINT); }},
        {"SIGHUP", [] { std::raise(SIGHUP); }},
        {"end of session",
         [] {
             // The window never looks at the session manager, which only Qt can make.
             alignas(QSessionManager) char storage[sizeof(QSessionManager)];
             emit qApp->commitDataRequest(*reinterpret_cast<QSessionManager*>(storage));
         }},
    };
    for (const auto& [name, request] : requests) {
        SCOPED_TRACE(name);
        fakes::ScratchDir dir;
        const QString ini = dir.write(Ini, settingsFile());
        {
            ProgramRun run(foldersOf(ini, dir));
            ASSERT_TRUE(run.start());
            run.item("mnuSensorThick")->trigger();
            request();
            QElapsedTimer t;
            t.start();
            while (run.program.window().isVisible() && t.elapsed() < 5000)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            EXPECT_FALSE(run.program.window().isVisible());
            EXPECT_EQ(run.program.window().cycle().RunMode(), RunMode::Closing);
        }
        EXPECT_TRUE(dir.read(Ini).contains("\r\nDisplay=2\r\n")) << dir.read(Ini).constData();
    }
    // Gone with the program: the signals end a process again as they did before.
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}
