// SPDX-License-Identifier: GPL-3.0-or-later
// The program with its real boxes, against the simulator: a message raised by the update cycle
// stays on screen while polling, reconnecting and logging go on.
#include "FakeShell.h"
#include "ScratchDir.h"
#include "ScratchFolders.h"
#include "SimProcess.h"
#include "SmallDisk.h"
#include "SpinUntil.h"
#include "app/Program.h"
#include "monitor/core/History.h"
#include "monitor/frmMain.h"
#include "platform/widgets/WidgetDialogs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tamrix;
using fakes::spinUntil;

namespace {

QMessageBox* shownBox(const QString& text) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w);
            box && box->isVisible() && box->text() == text)
            return box;
    return nullptr;
}

int boxesTitled(const QString& title) {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w);
            box && box->isVisible() && box->windowTitle() == title)
            ++n;
    return n;
}

// Closes every box that waits for its answer and keeps its text: a box of the update cycle that
// waited would stop the very polling the tests watch (and the test with it).
class WaitingBoxes {
public:
    WaitingBoxes() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_texts << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        m_timer.start(100);
    }
    const QStringList& texts() const { return m_texts; }

private:
    QTimer m_timer;
    QStringList m_texts;
};

// The port in the simulator's first line ("tcp 127.0.0.1:PORT"), or none.
QString tcpPort(const QString& first) {
    const auto m = QRegularExpression(QStringLiteral("^tcp 127\\.0\\.0\\.1:(\\d+)$")).match(first);
    return m.hasMatch() ? m.captured(1) : QString();
}

// What the file holds so far; nothing while it cannot be read.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The program with its real boxes on the settings in `ini`, those that wait closed by `waited`;
// start() asserts it starts and finds the instrument.
struct BoxedProgram {
    explicit BoxedProgram(const QString& ini)
        : program(fakes::foldersBeside(ini), {dialogs, shell}) {
        dialogs.setParent(&program.window());
    }
    void start() {
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.link().Comm_IsOnline());
    }
    void clickStartStop() {
        program.window().findChild<QPushButton*>(QStringLiteral("cmdStartStop"))->click();
    }

    WaitingBoxes waited;
    WidgetDialogs dialogs;
    fakes::FakeShell shell;
    Program program;
};

} // namespace

// The instrument stops answering during a logged run and comes back: "Instrument not found."
// shows, naming where, and closes by itself once the instrument is back and the run's readings
// reach the log again.
TEST(ProgramNotice, TheInstrumentLostMidRunIsToldWhileTheRunGoesOn) {
    fakes::ScratchDir dir;
    sim::SimProcess sim;
    const QString first =
        sim.start({"--tcp", "127.0.0.1:0", "--drop-every", "1", "--control", "--seconds", "60"});
    const QString port = tcpPort(first);
    ASSERT_FALSE(port.isEmpty()) << first.toStdString();
    sim.process().write("faults off\n");
    ASSERT_FALSE(sim.readLine().isEmpty());
    // A log named with its folder keeps the folder only when it exists.
    const QString log = dir.write(QStringLiteral("run.txt"), {});
    const QString ini = dir.write(
        QStringLiteral("Monitor.ini"),
        QStringLiteral("[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=%1\r\n"
                       "AutoReconnect=1\r\n[DataLog]\r\nFile=%2\r\nType=1\r\nStart=0\r\n"
                       "End=86000\r\nInterval=0\r\n")
            .arg(port, log)
            .toLatin1());
    BoxedProgram boxed(ini);
    ASSERT_NO_FATAL_FAILURE(boxed.start());
    Program& program = boxed.program;
    const WaitingBoxes& waited = boxed.waited;
    boxed.clickStartStop();
    const auto lines = [&] { return fileBytes(log).count('\n'); };
    ASSERT_TRUE(spinUntil([&] { return lines() > 8; }, 10000))
        << program.window().windowTitle().toStdString() << " mode "
        << int(program.window().cycle().RunMode()) << " history " << program.history().HistIndex;

    sim.process().write("faults on\n");
    const QString text = QStringLiteral("Instrument not found.");
    ASSERT_TRUE(spinUntil([&] { return shownBox(text) != nullptr; }, 15000));
    EXPECT_EQ(shownBox(text)->informativeText(), program.link().where());
    sim.process().write("faults off\n");
    const qsizetype before = lines();
    // Back, and logging; the loss is over, so its box went by itself.
    EXPECT_TRUE(spinUntil([&] { return lines() > before + 8; }, 15000));
    EXPECT_TRUE(spinUntil([&] { return shownBox(text) == nullptr; }, 5000));
    EXPECT_TRUE(waited.texts().isEmpty()) << waited.texts().join(" | ").toStdString();
    // Ended as a signal ends it: a close during the run would ask first, in a real box.
    program.window().closeUnasked();
}

// The log's disk fills during a run: "Error: 28. No space left on device" shows, naming the
// log, and while it stays open the readings go on reaching the history, and the log again once
// there is room. A disk that fills again is told in the same box, not a second one.
TEST(ProgramNotice, AFullDiskIsToldWhileTheRunGoesOn) {
    fakes::ScratchDir dir;
    const QString folder = dir.path(QStringLiteral("logs"));
    fakes::SmallDisk disk(folder, 64);
    if (!disk.mounted())
        GTEST_SKIP() << "a 64 KiB tmpfs cannot be mounted here (" << qPrintable(disk.why())
                     << "): run as root to test a full disk";
    const QString filler = folder + QStringLiteral("/filler");
    // A log named with its folder keeps the folder only when the file exists.
    const QString log = dir.write(QStringLiteral("logs/run.txt"), {});
    // A few lines fit, then none.
    ASSERT_TRUE(fakes::SmallDisk::fillLeaving(filler, 4096));
    sim::SimProcess sim;
    const QString first = sim.start({"--tcp", "127.0.0.1:0", "--seconds", "90"});
    const QString port = tcpPort(first);
    ASSERT_FALSE(port.isEmpty()) << first.toStdString();
    const QString ini = dir.write(
        QStringLiteral("Monitor.ini"),
        QStringLiteral("[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=%1\r\n"
                       "[DataLog]\r\nFile=%2\r\nType=1\r\nStart=0\r\nEnd=86000\r\n"
                       "Interval=0\r\n")
            .arg(port, log)
            .toLatin1());
    BoxedProgram boxed(ini);
    ASSERT_NO_FATAL_FAILURE(boxed.start());
    Program& program = boxed.program;
    const WaitingBoxes& waited = boxed.waited;
    const History& h = program.history();
    const auto filed = [&h] { return (h.HistWrapped ? History::Slots : 0) + h.HistIndex; };
    const auto lines = [&] { return fileBytes(log).count('\n'); };
    boxed.clickStartStop();

    const QString text = QStringLiteral("Error: 28. No space left on device");
    const QString title = QStringLiteral("AppendToTextFile");
    ASSERT_TRUE(spinUntil([&] { return shownBox(text) != nullptr; }, 20000)) << lines();
    EXPECT_EQ(shownBox(text)->windowTitle(), title);
    EXPECT_EQ(shownBox(text)->informativeText(), QDir::toNativeSeparators(log));
    EXPECT_GT(lines(), 3); // the run's start and some of its lines went in
    const int before = filed();
    EXPECT_TRUE(spinUntil([&] { return filed() > before + 8; }, 10000));
    EXPECT_EQ(boxesTitled(title), 1);

    // Room again: the lines come again, the box still open.
    ASSERT_TRUE(QFile::remove(filler));
    const qsizetype full = lines();
    EXPECT_TRUE(spinUntil([&] { return lines() > full + 8; }, 10000));
    EXPECT_NE(shownBox(text), nullptr);

    // Full again: told in the box that is open.
    ASSERT_TRUE(fakes::SmallDisk::fillLeaving(filler, 0));
    const int refilled = filed();
    EXPECT_TRUE(spinUntil([&] { return filed() > refilled + 8; }, 10000));
    EXPECT_EQ(boxesTitled(title), 1);
    EXPECT_EQ(program.window().cycle().RunMode(), RunMode::Running);

    if (QMessageBox* box = shownBox(text)) box->accept();
    EXPECT_TRUE(waited.texts().isEmpty()) << waited.texts().join(" | ").toStdString();
    program.window().closeUnasked();
}

// SIGTERM during a logged run whose instrument answers late, so that the signal comes while a
// reply is awaited: the run's end block is written, the settings saved and the window closed.
TEST(ProgramNotice, ASignalInTheReplyWaitEndsTheRunAndTheProgram) {
    fakes::ScratchDir dir;
    sim::SimProcess sim;
    const QString first =
        sim.start({"--tcp", "127.0.0.1:0", "--delay-ms", "400", "--sensors", "1", "--seconds", "60",
                   "--version", "TAMRIX 4.08"}); // 9 films to read at start
    const QString port = tcpPort(first);
    ASSERT_FALSE(port.isEmpty()) << first.toStdString();
    const QString log = dir.write(QStringLiteral("run.txt"), {});
    // The simulator's time base is 0.25; the file says 2,5 until the settings are saved.
    const QString ini = dir.write(
        QStringLiteral("Monitor.ini"),
        QStringLiteral("[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=%1\r\n"
                       "[DataLog]\r\nFile=%2\r\nType=1\r\nStart=0\r\nEnd=86000\r\nInterval=0\r\n"
                       "[System]\r\nTimebase=2,5\r\n")
            .arg(port, log)
            .toLatin1());
    BoxedProgram boxed(ini);
    ASSERT_NO_FATAL_FAILURE(boxed.start());
    Program& program = boxed.program;
    const WaitingBoxes& waited = boxed.waited;
    boxed.clickStartStop();
    const auto logged = [&] { return fileBytes(log); };
    ASSERT_TRUE(spinUntil([&] { return logged().count('\n') > 3; }, 20000));
    ASSERT_EQ(program.window().cycle().RunMode(), RunMode::Running);

    ::kill(::getpid(), SIGTERM);
    EXPECT_TRUE(spinUntil([&] { return !program.window().isVisible(); }, 10000));
    EXPECT_EQ(program.window().cycle().RunMode(), RunMode::Closing);
    const QByteArray text = logged();
    EXPECT_TRUE(text.contains("\r\nEnd:     Date: ")) << text.right(200).constData();
    EXPECT_TRUE(text.endsWith("\r\n\r\n\r\n")) << text.right(200).constData();
    QFile settings(ini);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("\r\nTimebase=.25\r\n"));
    EXPECT_TRUE(waited.texts().isEmpty()) << waited.texts().join(" | ").toStdString();
    // The program is still there, and a second signal would end the process at once.
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}
