// SPDX-License-Identifier: GPL-3.0-or-later
// The program with its real boxes, against the simulator: a message raised by the update cycle
// stays on screen while polling, reconnecting and logging go on.
#include "FakeShell.h"
#include "ScratchDir.h"
#include "ScratchFolders.h"
#include "SimProcess.h"
#include "app/Program.h"
#include "monitor/frmMain.h"
#include "platform/widgets/WidgetDialogs.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

QMessageBox* shownBox(const QString& text) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w);
            box && box->isVisible() && box->text() == text)
            return box;
    return nullptr;
}

bool spinUntil(const std::function<bool()>& done, int boundMs) {
    const QDeadlineTimer deadline(boundMs);
    while (!done() && !deadline.hasExpired()) QTest::qWait(20);
    return done();
}

} // namespace

// The instrument stops answering during a logged run and comes back: "Instrument not found."
// shows, naming where, and while it is still open the run's readings reach the log again.
TEST(ProgramNotice, TheInstrumentLostMidRunIsToldWhileTheRunGoesOn) {
    fakes::ScratchDir dir;
    sim::SimProcess sim;
    const QString first =
        sim.start({"--tcp", "127.0.0.1:0", "--drop-every", "1", "--control", "--seconds", "60"});
    const auto m = QRegularExpression(QStringLiteral("^tcp 127\\.0\\.0\\.1:(\\d+)$")).match(first);
    ASSERT_TRUE(m.hasMatch()) << first.toStdString();
    sim.process().write("faults off\n");
    ASSERT_FALSE(sim.readLine().isEmpty());
    // A log named with its folder keeps the folder only when it exists.
    const QString log = dir.write(QStringLiteral("run.txt"), {});
    const QString ini = dir.write(
        QStringLiteral("Monitor.ini"),
        QStringLiteral("[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=%1\r\n"
                       "AutoReconnect=1\r\n[DataLog]\r\nFile=%2\r\nType=1\r\nStart=0\r\n"
                       "End=86000\r\nInterval=0\r\n")
            .arg(m.captured(1), log)
            .toLatin1());
    WidgetDialogs dialogs;
    fakes::FakeShell shell;
    Program program(fakes::foldersBeside(ini), {dialogs, shell});
    dialogs.setParent(&program.window());
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.link().Comm_IsOnline());
    program.window().findChild<QPushButton*>(QStringLiteral("cmdStartStop"))->click();
    const auto lines = [&] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    };
    ASSERT_TRUE(spinUntil([&] { return lines() > 8; }, 10000))
        << program.window().windowTitle().toStdString() << " mode "
        << int(program.window().cycle().RunMode()) << " history " << program.history().HistIndex;

    sim.process().write("faults on\n");
    const QString text = QStringLiteral("Instrument not found.");
    ASSERT_TRUE(spinUntil([&] { return shownBox(text) != nullptr; }, 15000));
    EXPECT_EQ(shownBox(text)->informativeText(), program.link().where());
    sim.process().write("faults off\n");
    const qsizetype before = lines();
    // Back, and logging, with the box still up.
    EXPECT_TRUE(spinUntil([&] { return lines() > before + 8; }, 15000));
    EXPECT_NE(shownBox(text), nullptr);
    if (QMessageBox* box = shownBox(text)) box->accept();
    // Ended as a signal ends it: a close during the run would ask first, in a real box.
    program.window().closeUnasked();
}
