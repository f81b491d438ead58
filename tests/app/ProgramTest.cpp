// SPDX-License-Identifier: GPL-3.0-or-later
// The program as main() builds it, over a Monitor.ini in a scratch folder: what it keeps from
// one start to the next.
#include "app/Program.h"
#include "FakeDialogs.h"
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

// A loopback port where nothing listens, so the program comes up off line without a box.
quint16 closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

QByteArray settingsFile() {
    return "; the lab's instrument\r\n"
           "[View]\r\nDisplay=0\r\n\r\n"
           "[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=" +
           QByteArray::number(closedPort()) + "\r\n";
}

// One run of the program, from its start to its window's close.
struct ProgramRun {
    fakes::FakeDialogs dialogs;
    Program program;

    explicit ProgramRun(const QString& ini) : program(ini, dialogs) {}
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
        ProgramRun first(ini);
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

    ProgramRun second(ini);
    ASSERT_TRUE(second.start());
    EXPECT_TRUE(second.item("mnuSensorThick")->isChecked());
    EXPECT_FALSE(second.item("mnuSensorRate")->isChecked());
    EXPECT_EQ(second.program.link().comm.EAddress, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(second.program.link().comm.CommType, CommEthernet);
    EXPECT_TRUE(second.dialogs.messages.empty());
    second.program.window().close();
}

// An installed program's folder where neither the folder nor the file may be changed.
TEST(Program, SettingsThatCannotBeSavedAreReportedOnce) {
    fakes::ScratchDir dir;
    const QByteArray file = settingsFile();
    const QString ini = dir.write(Ini, file);
    fakes::ModeBits bits;
    ASSERT_TRUE(bits.set(ini, fakes::ModeBits::ReadOnly));
    ASSERT_TRUE(bits.set(QFileInfo(ini).path(), fakes::ModeBits::ReadOnly));
    ASSERT_FALSE(QFile(ini).open(QIODevice::WriteOnly)); // else nothing here is tested

    ProgramRun run(ini);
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
    EXPECT_EQ(dir.read(Ini), file);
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
            ProgramRun run(ini);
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
