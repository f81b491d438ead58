// SPDX-License-Identifier: GPL-3.0-or-later
// The program as main() builds it: Edit, Communcations against the simulator over TCP, a pty
// and simulated USB, and against an instrument that never answers.
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "ScratchDir.h"
#include "ScratchFolders.h"
#include "SimProcess.h"
#include "app/Program.h"
#include "commsetup/frmComm.h"
#include "monitor/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTcpServer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Runs `act` on the communications window once it is up; the menu item returns when it closes.
void withCommWindow(Program& program, const std::function<void(QWidget*)>& act) {
    // The timer is set before the menu item is triggered, because trigger() stays in the window's
    // own event loop until the window closes. The shot fires from inside that loop, when the
    // window is already the active modal widget. Set afterwards, it would come too late to act on
    // the window. The lambda holds its own copy of `act`.
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        // A fatal failure returns from this lambda alone, before `act` could be given a null
        // pointer or some other window.
        ASSERT_NE(qobject_cast<frmComm*>(w), nullptr);
        act(w);
        // Ends the modal loop and with it trigger(), so the locals that callers capture by
        // reference are still alive whenever `act` uses them.
        w->close();
    });
    program.window().findChild<QAction*>("mnuSetupComm")->trigger();
}

// Types the command, clicks Send and reads the reply field at once. This relies on click() running
// its slots before it returns, so a reply, an error text or "Timeout" must already be shown by
// then.
QString send(QWidget* w, const QString& command) {
    w->findChild<QLineEdit*>("txtSend")->setText(command);
    w->findChild<QPushButton*>("cmdSend")->click();
    return w->findChild<QLineEdit*>("txtRcv")->text();
}

// How often the simulator's log shows the identify command.
int identifies(const fakes::ScratchDir& dir) {
    int n = 0;
    // Log lines are split at tabs, with the command in the second field. value(1) gives an empty
    // array for a line without a tab, such as the empty piece after the last newline, so that one
    // is not counted.
    for (const QByteArray& line : dir.read("sim.log").split('\n'))
        if (line.split('\t').value(1) == "@") ++n;
    return n;
}

// `comm` continues the [CommSettings] section, so it must consist of whole key lines, each ending
// in CRLF.
QByteArray ini(const QByteArray& comm) {
    return "[CommSettings]\r\nEAddress=127.0.0.1\r\n" + comm;
}

} // namespace

// A first start (no settings saved yet) that finds no instrument where the defaults look opens
// the communications window once the main window shows, saying why, with the ports and
// whether each is there. Settings the program has saved once start as they say.
TEST(ProgramComm, AFirstStartWithoutAnInstrumentOpensTheCommunicationsWindow) {
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved settings" : "first start");
        fakes::ScratchDir dir;
        // Port 1 on a device that is not there, so that nothing real is opened.
        const QString settings =
            dir.write("Monitor.ini", "[CommSettings]\r\nEAddress=127.0.0.1\r\nDevice1=" +
                                         dir.path("no-tty").toLatin1() + "\r\n" +
                                         (saved ? "CommType=0\r\nPort=1\r\n" : ""));
        fakes::FakeDialogs dialogs;
        fakes::FakeShell shell;
        Program program(fakes::foldersBeside(settings), {dialogs, shell});
        ASSERT_TRUE(program.start());
        EXPECT_FALSE(program.link().Comm_IsOnline());
        QString intro, status, caption;
        QStringList ports;
        bool opened = false, mainShown = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmComm*>(QApplication::activeModalWidget());
            if (!w) return;
            opened = true;
            mainShown = program.window().isVisible();
            auto* label = w->findChild<QLabel*>("lblIntro");
            intro = label && label->isVisible() ? label->text() : QString();
            status = w->findChild<QLabel*>("lblStatus")->text();
            auto* list = w->findChild<QComboBox*>("cboRS232");
            for (int i = 0; i < 2; ++i) ports << list->itemText(i);
            w->close();
        });
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(opened, !saved);
        if (!saved) {
            EXPECT_TRUE(mainShown);
            EXPECT_TRUE(intro.startsWith("Tamrix Comm has no settings yet")) << intro.toStdString();
            EXPECT_TRUE(status.startsWith("Off line: ")) << status.toStdString();
            ASSERT_EQ(ports.size(), 2);
            EXPECT_EQ(ports[0], "COM1: " + dir.path("no-tty") + " (missing)");
            EXPECT_TRUE(ports[1].startsWith("COM2: ")) << ports[1].toStdString();
        }
        program.window().close();
    }
}

TEST(ProgramComm, OverTcpFindsSendsAndConnectsAgainWhenItCloses) {
    fakes::ScratchDir dir;
    sim::SimProcess sim;
    // Port 0 lets the system choose a free port, so runs side by side do not collide; the
    // simulator's first line tells which one it got.
    const QString line = sim.start({"--tcp", "127.0.0.1:0", "--log", dir.path("sim.log"), "--state",
                                    dir.path("sim.state"), "--seconds", "60"});
    ASSERT_TRUE(line.startsWith("tcp 127.0.0.1:")) << line.toStdString();
    const QString settings =
        dir.write("Monitor.ini", ini("CommType=2\r\nEPort=" + line.section(':', -1).toLatin1() +
                                     "\r\nSetupProgram=/opt/ludorex/discover\r\n"));
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    Program program(fakes::foldersBeside(settings), {dialogs, shell});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.link().Comm_IsOnline());
    auto* timer = program.window().findChild<QTimer*>("tmrUpdate");
    ASSERT_TRUE(timer->isActive());
    // Taken after the start, so identify commands sent while connecting do not count against the
    // window.
    const int before = identifies(dir);

    QStringList replies;
    withCommWindow(program, [&](QWidget* w) {
        EXPECT_EQ(w->parentWidget(), &program.window());
        EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        // The cycle is off and its timer stopped while the window is up; otherwise polling would
        // put its own commands on the link between those sent here.
        EXPECT_EQ(program.window().cycle().RunMode(), RunMode::Off);
        EXPECT_FALSE(timer->isActive());
        w->findChild<QPushButton*>("cmdFind")->click();
        // The left side of << is evaluated first, so U? is sent before X and the replies are
        // collected in that order.
        replies << send(w, "U?") << send(w, "X");
        w->findChild<QPushButton*>("cmdESetup")->click();
    });
    // The whole list is compared: the start, the refused command and the closing of the window
    // must not have added a message.
    EXPECT_EQ(dialogs.texts(), QStringList{"Found Tamrix Ver. 4.10"});
    EXPECT_EQ(replies, (QStringList{"0", "Bad Command"}));
    // Guards the index below. The shell is a fake that records the call, so the path from
    // SetupProgram need not exist.
    ASSERT_EQ(shell.programs.size(), 1u);
    EXPECT_EQ(shell.programs[0].program, "/opt/ludorex/discover");
    // Find identified it once, the close once more; polling goes on.
    EXPECT_EQ(identifies(dir), before + 2);
    EXPECT_TRUE(program.link().Comm_IsOnline());
    EXPECT_EQ(program.window().cycle().RunMode(), RunMode::Ready);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(program.window()
                    .statusBar()
                    ->findChild<QLabel*>("lblLinkState")
                    ->text()
                    .startsWith("Connected: TCP 127.0.0.1:"));
    // Closed while the simulator still runs, so that the program does not see its link break.
    program.window().close();
    sim.stop();
}

TEST(ProgramComm, AnInstrumentThatNeverAnswersGivesTimeoutAndIsNotFound) {
    fakes::ScratchDir dir;
    QTcpServer silent; // takes the connection and never answers
    // The system completes the TCP connection for a listening socket by itself, so connecting
    // succeeds and only the answer is missing.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    // AutoReconnect=0 is what the last timer check depends on: without it the program could go on
    // trying by itself.
    const QString settings =
        dir.write("Monitor.ini", ini("CommType=2\r\nAutoReconnect=0\r\nEPort=" +
                                     QByteArray::number(silent.serverPort()) + "\r\n"));
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    Program program(fakes::foldersBeside(settings), {dialogs, shell});
    ASSERT_TRUE(program.start());
    ASSERT_FALSE(program.link().Comm_IsOnline());
    // Drops whatever the failed start reported, leaving just the window's messages for the
    // comparison below.
    dialogs.messages.clear();

    QString reply;
    withCommWindow(program, [&](QWidget* w) {
        reply = send(w, "U?");
        w->findChild<QPushButton*>("cmdFind")->click();
    });
    EXPECT_EQ(reply, "Timeout");
    // One message, from Find: the timeout of Send appears in the reply field and not in a dialog.
    EXPECT_EQ(dialogs.texts(), QStringList{"Instrument not found."});
    EXPECT_FALSE(program.link().Comm_IsOnline());
    EXPECT_EQ(program.window().cycle().RunMode(), RunMode::Ready);
    EXPECT_EQ(program.window().windowTitle(), "Tamrix Comm - [Off Line]");
    // Off line without reconnecting by itself: the timer stays off.
    EXPECT_FALSE(program.window().findChild<QTimer*>("tmrUpdate")->isActive());
    program.window().close();
}

TEST(ProgramComm, OverAPtyTheBaudAndPortShowAndAPortPointedElsewhereIsSaved) {
    fakes::ScratchDir dir;
    sim::SimProcess sim;
    const QString pty = dir.path("tamrix.pty");
    // The simulator repeats the path it was given, so the same path can serve as Device1 and later
    // as the device of port 2.
    ASSERT_EQ(sim.start({"--pty", pty, "--seconds", "60"}), "pty " + pty);
    const QString settings = dir.write(
        "Monitor.ini",
        ini("CommType=0\r\nPort=1\r\nBaud=19200\r\nDevice1=" + pty.toLocal8Bit() + "\r\n"));
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    Program program(fakes::foldersBeside(settings), {dialogs, shell});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.link().Comm_IsOnline()) << dialogs.texts().join('|').toStdString();

    QStringList shown;
    withCommWindow(program, [&](QWidget* w) {
        auto* ports = w->findChild<QComboBox*>("cboRS232");
        // Read before anything is touched: this is what the window shows on opening.
        shown << w->findChild<QComboBox*>("cboBaud")->currentText() << ports->currentText();
        w->findChild<QPushButton*>("cmdFind")->click();
        shown << send(w, "U?");
        // Port 2 pointed at the simulator's line: chosen, then its device typed.
        ports->setCurrentIndex(1);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so
        // the test emits it. Index 1 is port 2.
        emit ports->activated(1);
        auto* device = w->findChild<QComboBox*>("cboDevice");
        device->setEditText(pty);
        // Setting the text does not emit editingFinished() either; that takes Return or the loss
        // of focus.
        emit device->lineEdit()->editingFinished();
        shown << ports->currentText() << send(w, "U?");
    });
    // In order: baud, port 1, its reply, port 2, its reply. Both ports name the same line, hence
    // the same "0".
    EXPECT_EQ(shown, (QStringList{"19200", "COM1: " + pty + " (present)", "0",
                                  "COM2: " + pty + " (present)", "0"}));
    // (Port 2's own device, opened when the port is chosen, may be missing here: its message.)
    EXPECT_TRUE(dialogs.texts().contains("Found Tamrix Ver. 4.10"))
        << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(program.link().Comm_IsOnline()); // connected again, on port 2
    program.saveSettings();
    const QByteArray saved = dir.read("Monitor.ini");
    // The leading line break ties the match to the start of a line, so EPort= cannot satisfy it.
    EXPECT_TRUE(saved.contains("\r\nPort=2\r\n")) << saved.constData();
    EXPECT_TRUE(saved.contains("\r\nDevice2=" + pty.toLocal8Bit() + "\r\n")) << saved.constData();
    EXPECT_FALSE(saved.contains("SetupProgram")); // read, never written
    program.window().close();
    sim.stop();
}

TEST(ProgramComm, TwoUsbInstrumentsAreListedWithTheStoredOneSelected) {
    // The stored serial number in full connects at start; its beginning only finds nothing
    // (two instruments, neither of that number), yet the list selects the one it begins.
    for (const char* stored : {"TX-B7", "tx-b"}) {
        SCOPED_TRACE(stored);
        fakes::ScratchDir dir;
        sim::SimProcess sim;
        ASSERT_EQ(sim.start({"--usb", dir.path("usb"), "--usb-device", "TX-A1", "--usb-device",
                             "TX-B7", "--seconds", "60"}),
                  "usb " + dir.path("usb"));
        // The socket is a relative name here and a full path for the simulator; both must lead to
        // "usb" in the scratch folder, beside the settings file.
        const QString settings = dir.write(
            "Monitor.ini",
            ini("CommType=1\r\nUSBSimSocket=usb\r\nUSBSerNum=" + QByteArray(stored) + "\r\n"));
        fakes::FakeDialogs dialogs;
        fakes::FakeShell shell;
        Program program(fakes::foldersBeside(settings), {dialogs, shell});
        ASSERT_TRUE(program.start());
        // "TX-B7" is a whole serial number and connects; "tx-b" is merely the beginning of one, in
        // other case, and stays off line.
        const bool exact = QByteArray(stored) == "TX-B7";
        EXPECT_EQ(program.link().Comm_IsOnline(), exact);

        QStringList listed;
        withCommWindow(program, [&](QWidget* w) {
            auto* list = w->findChild<QComboBox*>("cboUSB");
            EXPECT_FALSE(list->isHidden());
            for (int i = 0; i < list->count(); ++i) listed << list->itemText(i);
            // The selected entry goes last, so the expected list reads: the two devices, then the
            // selection.
            listed << list->currentText();
        });
        EXPECT_EQ(listed, (QStringList{"TX-A1", "TX-B7", "TX-B7"}));
        // Opening and closing the window without a choice leaves the stored number as it was:
        // "tx-b" is not completed to "TX-B7".
        EXPECT_EQ(program.link().comm.USBSerNum, QLatin1String(stored));
        program.window().close();
        sim.stop();
    }
}
