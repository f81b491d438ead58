// SPDX-License-Identifier: GPL-3.0-or-later
// The communications window over a link to a fake instrument: which controls each link shows,
// what opening and closing it does to the link and the run mode, the ports and their devices,
// the USB list, Find, the console with its history, and Setup.
#include "commsetup/frmComm.h"
#include "AccessKeys.h"
#include "FakeShell.h"
#include "LinkFixture.h"
#include "ScratchDir.h"
#include "commsetup/core/CommandHistory.h"
#include "link/UsbTransport.h"
#include "support/widgets/FindStringComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

using namespace tamrix;

namespace {

// The window over a LinkFixture, with the run modes it sets recorded.
struct CommWindow {
    fakes::LinkFixture f;
    UsbState usb;
    fakes::FakeShell shell;
    CommandHistory history;
    // Filled by the callback that open() hands to the window, in the order of the calls, so a test
    // can check both which modes were set and how often.
    std::vector<RunMode> modes;
    // Declared after the link, the lists and the history that the window refers to, so it is
    // destroyed before them.
    std::unique_ptr<frmComm> w;
    // Set from inside a running command, where the cursor can be seen, and checked once the
    // command is over.
    bool waitCursor = false;

    CommWindow() {
        // The devices the fake serial side can open. COM4's /dev/ttyS3 is left out on purpose, for
        // the case of a missing device.
        f.serial.available = {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1"),
                              QStringLiteral("/dev/ttyUSB0")};
    }
    // The settings in f.link.comm have to be in place before this call, since the window loads
    // them when it opens. A second call builds a new window over the same link and history.
    frmComm& open() {
        w = std::make_unique<frmComm>(CommSetupParts{f.link, usb, f.dialogs, shell, f.pump, history,
                                                     QStringLiteral("dgdiscvr.exe"),
                                                     [this](RunMode m) { modes.push_back(m); }});
        w->show();
        return *w;
    }
    // T may be a base class: asking for QWidget finds a control of whatever kind by its object
    // name. A name that is not found is reported together with the name.
    template <class T> T* find(const char* name) const {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString text(const char* box) const { return find<QLineEdit>(box)->text(); }
    // As the operator picks an entry of a list.
    void pick(const char* list, int index) const {
        auto* box = find<QComboBox>(list);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the signal is sent by hand afterwards.
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Goes through the button as the operator would. The click returns once the transaction is
    // over, so the reply can be read from txtRcv directly afterwards.
    void send(const QString& command) const {
        find<QLineEdit>("txtSend")->setText(command);
        find<QPushButton>("cmdSend")->click();
    }
};

// Each list names the controls that belong to one link type, in the order 0, 1, 2; the label texts
// beside the Ethernet boxes count as well.
const char* const Rs232Controls[] = {"cboRS232", "cboBaud"};
const char* const UsbControls[] = {"cboUSB"};
const char* const EthernetControls[] = {"txtEport", "txtEAddr", "cmdESetup", "lblPort",
                                        "lblEAddress"};

} // namespace

TEST(frmComm, ShowsTheControlsOfTheChosenLinkOnly) {
    // 7 stands for no link type: no radio button is checked and the controls of all three groups
    // stay hidden.
    for (qint16 type : {0, 1, 2, 7}) {
        SCOPED_TRACE(type);
        CommWindow c;
        c.f.link.comm.CommType = type;
        c.open();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(
                c.find<QRadioButton>(qPrintable(QStringLiteral("optComm_%1").arg(i)))->isChecked(),
                i == type);
        for (const char* name : Rs232Controls)
            EXPECT_EQ(c.find<QWidget>(name)->isHidden(), type != 0) << name;
        for (const char* name : UsbControls)
            EXPECT_EQ(c.find<QWidget>(name)->isHidden(), type != 1) << name;
        for (const char* name : EthernetControls)
            EXPECT_EQ(c.find<QWidget>(name)->isHidden(), type != 2) << name;
        // Opening the window does not correct the stored type, so the 7 is still there afterwards.
        EXPECT_EQ(c.f.link.comm.CommType, type);
    }
    // Choosing another link shows its controls and makes it the link.
    CommWindow c;
    c.open();
    c.find<QRadioButton>("optComm_2")->click();
    EXPECT_EQ(c.f.link.comm.CommType, CommEthernet);
    EXPECT_TRUE(c.find<QWidget>("cboRS232")->isHidden());
    EXPECT_FALSE(c.find<QWidget>("txtEAddr")->isHidden());
    EXPECT_EQ(c.w->windowTitle(), "Tamrix Comm Setup");
    EXPECT_EQ(c.find<QWidget>("optComm_0")->toolTip(), "Select RS-242 communications.");
    EXPECT_EQ(c.find<QWidget>("txtEAddr")->toolTip(),
              "Ludorex Ethernet address, typically 192.168.1.200");
    EXPECT_EQ(c.find<QWidget>("txtEport")->toolTip(), "Ludorex Ethernet port, typically 2101.");
    EXPECT_EQ(c.find<QGroupBox>("fraCommPort")->title(), "Comm Port");
    // With Ethernet, Setup and Send both show: each key reaches one of them.
    EXPECT_EQ(fakes::sharedAccessKeys(c.w.get()), QStringList());
    EXPECT_EQ(fakes::shownCaption(c.find<QPushButton>("cmdESetup")->text()), "Setup");
}

TEST(frmComm, OpensWithTheSettingsAndPollingOffWithoutTouchingThePort) {
    // Baud rates as stored and the entry shown: a rate the list lacks shows none, also when
    // it is the beginning of one the list has.
    const std::pair<qint32, const char*> bauds[] = {
        {19200, "19200"}, {115200, "115200"}, {2400, "2400"}, {1920, ""}, {1200, ""}, {0, ""}};
    for (const auto& [baud, shown] : bauds) {
        SCOPED_TRACE(baud);
        CommWindow c;
        c.f.link.comm.CommType = CommSerial;
        c.f.link.comm.Baud = baud;
        // Ports count from 1 and list entries from 0, so port 3 is entry 2, whose default device
        // is /dev/ttyS2.
        c.f.link.comm.Port = 3;
        c.f.link.comm.EPort = QStringLiteral("2199");
        c.f.link.comm.AutoReconnect = 0;
        c.open();
        EXPECT_EQ(c.find<QComboBox>("cboBaud")->currentText(), QLatin1String(shown));
        EXPECT_EQ(c.find<QComboBox>("cboRS232")->currentIndex(), 2);
        EXPECT_TRUE(c.find<QComboBox>("cboRS232")->currentText().startsWith("COM3: /dev/ttyS2 ("));
        EXPECT_EQ(c.find<QComboBox>("cboDevice")->currentText(), "/dev/ttyS2");
        EXPECT_EQ(c.text("txtEport"), "2199");
        EXPECT_EQ(c.text("txtEAddr"), "127.0.0.1");
        EXPECT_FALSE(c.find<QCheckBox>("chkAutoReconnect")->isChecked());
        // Exactly one call: opening turns the run mode off and does nothing more to it.
        EXPECT_EQ(c.modes, std::vector<RunMode>{RunMode::Off});
        // Filling the lists changes their current entries, yet this must not count as a choice, or
        // opening the window would open the port.
        EXPECT_TRUE(c.f.serial.log.isEmpty()) << c.f.serial.log.join(' ').toStdString();
        // A rate that the list cannot show stays in the settings as it was.
        EXPECT_EQ(c.f.link.comm.Baud, baud);
    }
    // A port number outside the list selects none.
    CommWindow c;
    c.f.link.comm.Port = 12;
    c.open();
    // With no port selected there is nothing to which a device could be assigned, hence the
    // disabled device box.
    EXPECT_EQ(c.find<QComboBox>("cboRS232")->currentIndex(), -1);
    EXPECT_FALSE(c.find<QComboBox>("cboDevice")->isEnabled());
}

TEST(frmComm, APortChosenOpensAtOnceAndAPortThatCannotOpenSaysWhy) {
    CommWindow c;
    c.f.link.comm.CommType = CommSerial;
    c.open();
    // Entry 1 is COM2. Unlike loading, a pick stores the port and opens its device in the same
    // step.
    c.pick("cboRS232", 1);
    EXPECT_EQ(c.f.link.comm.Port, 2);
    EXPECT_EQ(c.f.serial.log.last(), "open /dev/ttyS1");
    EXPECT_TRUE(c.f.serial.opened);
    EXPECT_EQ(c.find<QLabel>("lblStatus")->text(), "COM2 open: /dev/ttyS1");
    c.pick("cboBaud", 6);
    EXPECT_EQ(c.f.link.comm.Baud, 115200);

    // No such device, then one this user may not open: the message, and the reason beside it.
    c.pick("cboRS232", 3);
    // Entry 3 is COM4, whose /dev/ttyS3 is not among the available devices. The box names only the
    // port; the reason stands in the status line.
    EXPECT_EQ(c.f.dialogs.texts(), QStringList{"Comm Port 4 not available."});
    EXPECT_EQ(c.find<QLabel>("lblStatus")->text(),
              "cannot open /dev/ttyS3: no such file or directory");
    // /dev/ttyS0 exists, so this failure must give another reason than the missing device did.
    c.f.serial.denied = true;
    c.pick("cboRS232", 0);
    EXPECT_EQ(c.f.link.comm.Port, 1); // the settings keep the port chosen
    EXPECT_EQ(c.find<QLabel>("lblStatus")->text(),
              "cannot open /dev/ttyS0: permission denied \u2014 is the user in the dialout group?");

    // Choosing RS-232 again opens the selected port again.
    c.f.serial.denied = false;
    // Leaves serial first, so the click on RS-232 is a real change. With the log cleared in
    // between, the open found below can come only from that click.
    c.find<QRadioButton>("optComm_2")->click();
    c.f.serial.log.clear();
    c.find<QRadioButton>("optComm_0")->click();
    EXPECT_EQ(c.f.serial.log.last(), "open /dev/ttyS0");
}

TEST(frmComm, APortPointedAtAnotherDeviceOpensThatOne) {
    CommWindow c;
    c.f.link.comm.CommType = CommSerial;
    c.open();
    auto* device = c.find<QComboBox>("cboDevice");
    // Setting the text from code does not emit editingFinished; the signal stands for Enter or for
    // leaving the box.
    device->setEditText(QStringLiteral("/dev/ttyUSB0"));
    emit device->lineEdit()->editingFinished();
    EXPECT_EQ(c.f.link.devices().device(1), "/dev/ttyUSB0");
    EXPECT_TRUE(c.f.link.devices().hasOverride(1));
    // The selected port is opened again at once, now through the new device, and its entry in the
    // port list changes too.
    EXPECT_EQ(c.f.serial.log.last(), "open /dev/ttyUSB0");
    EXPECT_TRUE(c.find<QComboBox>("cboRS232")->itemText(0).startsWith("COM1: /dev/ttyUSB0 ("));
    // Leaving the box again without a change opens nothing again.
    c.f.serial.log.clear();
    emit device->lineEdit()->editingFinished();
    EXPECT_TRUE(c.f.serial.log.isEmpty());
    // Another port shows its own device; an empty box means the default.
    c.pick("cboRS232", 1);
    // The device box follows the selected port, so COM2 shows its own default and not the device
    // just given to COM1.
    EXPECT_EQ(device->currentText(), "/dev/ttyS1");
    c.pick("cboRS232", 0);
    device->setEditText(QString());
    emit device->lineEdit()->editingFinished();
    EXPECT_EQ(c.f.link.devices().device(1), "/dev/ttyS0");
    EXPECT_EQ(device->currentText(), "/dev/ttyS0");
}

TEST(frmComm, ThePortListLooksAgainAtTheDevicesEachTimeItOpens) {
    fakes::ScratchDir dir;
    CommWindow c;
    // Nothing exists at this path yet, so the list first shows the device as missing.
    c.f.link.devices().setDevice(2, dir.path("adapter"));
    c.open();
    auto* ports = c.find<QComboBox>("cboRS232");
    EXPECT_EQ(ports->itemText(1), "COM2: " + dir.path("adapter") + " (missing)");
    // Plugged in meanwhile (a link to a pseudo-terminal, as a simulator makes one).
    int master = -1, slave = -1;
    char name[128] = {};
    // A pseudo-terminal is a real terminal line that needs no hardware, so the link to it counts
    // as a device that is present.
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(name), dir.path("adapter")));
    // The entry still has its old text: the list does not watch the devices, and only opening it
    // makes it look again.
    EXPECT_TRUE(ports->itemText(1).endsWith("(missing)"));
    ports->showPopup();
    EXPECT_EQ(ports->itemText(1), "COM2: " + dir.path("adapter") + " (present)");
    ports->hidePopup();
    ::close(master);
    ::close(slave);
}

TEST(frmComm, TheUsbListShowsTheLastSearchWithTheStoredInstrumentSelected) {
    struct Case {
        const char* stored;
        int count;
        const char* selected;
    };
    // The serial number matches the start of an entry, letter case ignored; with none, the first.
    for (const Case& k : {Case{"tx-b", 2, "TX-B7"}, Case{"TX-A1", 2, "TX-A1"},
                          Case{"Z", 2, "TX-A1"}, Case{"TX-B7", 0, ""}}) {
        SCOPED_TRACE(k.stored);
        CommWindow c;
        // Both names are stored in each case, so the one with count 0 shows that USBCount decides
        // how many entries are listed, not the names in the array.
        c.usb.USBCount = qint16(k.count);
        c.usb.USBSerList[0] = QStringLiteral("TX-A1");
        c.usb.USBSerList[1] = QStringLiteral("TX-B7");
        c.f.link.comm.CommType = CommUsb;
        c.f.link.comm.USBSerNum = QLatin1String(k.stored);
        c.open();
        auto* list = c.find<QComboBox>("cboUSB");
        EXPECT_EQ(list->count(), k.count);
        EXPECT_EQ(list->currentText(), QLatin1String(k.selected));
        EXPECT_EQ(c.f.link.comm.USBSerNum, QLatin1String(k.stored)); // loading chooses nothing
    }
    // Outside loading, the entry the list selects is the one chosen, as is one picked.
    CommWindow c;
    c.usb.USBCount = 2;
    c.usb.USBSerList = {QStringLiteral("TX-A1"), QStringLiteral("TX-B7")};
    c.f.link.comm.USBSerNum = QStringLiteral("tx-b");
    c.open();
    // "tx-b" selects TX-B7 by its beginning, and choosing USB then stores the full serial number
    // in place of the short one.
    c.find<QRadioButton>("optComm_1")->click();
    EXPECT_EQ(c.f.link.comm.USBSerNum, "TX-B7");
    EXPECT_EQ(c.find<QLabel>("lblStatus")->text(), "");
    c.pick("cboUSB", 0);
    EXPECT_EQ(c.f.link.comm.USBSerNum, "TX-A1");
    // Find searches (here: the search finds one) and the list shows what it found.
    c.usb.USBCount = 1;
    c.usb.USBSerList[0] = QStringLiteral("TX-C3");
    // TX-A1, chosen just before, is no longer in the list, so the first entry is selected and
    // becomes the stored serial number.
    c.find<QPushButton>("cmdFind")->click();
    EXPECT_EQ(c.find<QComboBox>("cboUSB")->count(), 1);
    EXPECT_EQ(c.f.link.comm.USBSerNum, "TX-C3");
    // Without a search that found any, the window says how to get some.
    c.usb.USBCount = 0;
    // Going to Ethernet and back makes the window load the USB list again, now with nothing in it.
    c.find<QRadioButton>("optComm_2")->click();
    c.find<QRadioButton>("optComm_1")->click();
    EXPECT_EQ(c.find<QComboBox>("cboUSB")->count(), 0);
    EXPECT_EQ(c.find<QLabel>("lblStatus")->text(),
              "No instrument on USB found so far: Find searches for them.");
}

TEST(frmComm, SendShowsTheReplyOrTheTextOfWhatWentWrong) {
    CommWindow c;
    ASSERT_TRUE(c.f.connect());
    c.f.instrument.replies["U?"] = "1";
    // "R" followed by one character makes the instrument refuse with that character as the code.
    // An empty optional passes the command on to the replies set above, which is how "U?" gets its
    // "1".
    c.f.instrument.handler = [](const QByteArray& cmd) -> std::optional<fakes::FakeReply> {
        if (cmd.size() == 2 && cmd[0] == 'R') return fakes::FakeReply::refuse(cmd[1]);
        if (cmd == "CRC") {
            fakes::FakeReply r;
            // A raw reply is sent without a checksum being worked out for it, which gives the
            // Checksum Error expected below.
            r.raw = QByteArray("!%A1\x22\x22");
            return r;
        }
        if (cmd == "quiet") return fakes::FakeReply::none();
        return std::nullopt;
    };
    c.open();
    // B, D and E have texts of their own; the unknown code Z is shown as Bad Data, and so is an
    // empty command.
    const std::pair<const char*, const char*> cases[] = {
        {"U?", "1"},        {"X", "Bad Command"}, {"RB", "Not Ready"},       {"RD", "Bad Data"},
        {"RE", "Bad Mode"}, {"RZ", "Bad Data"},   {"CRC", "Checksum Error"}, {"quiet", "Timeout"},
        {"", "Bad Data"},
    };
    for (const auto& [command, shown] : cases) {
        c.send(QLatin1String(command));
        EXPECT_EQ(c.text("txtRcv"), QLatin1String(shown)) << command;
        // Send has to be usable again after every outcome, a timeout included.
        EXPECT_TRUE(c.find<QPushButton>("cmdSend")->isEnabled());
    }
    // The command goes out as typed, blanks and all; what the wire cannot carry cannot be typed.
    c.f.instrument.commands.clear();
    c.send(QStringLiteral(" U? "));
    EXPECT_EQ(c.f.instrument.commands, QByteArrayList{" U? "});
    auto* box = c.find<QLineEdit>("txtSend");
    box->clear();
    for (QChar typed : QStringLiteral("A1\u00e9\u20ac")) {
        // Single key presses take the way of real typing, where the box can turn a character away.
        // U+00E9 fits into one Latin-1 byte and is accepted; the euro sign U+20AC does not fit.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(typed));
        QApplication::sendEvent(box, &key);
    }
    EXPECT_EQ(box->text(), QStringLiteral("A1\u00e9"));
    // A failed command is reported in the reply box alone, without a message box to dismiss.
    EXPECT_TRUE(c.f.dialogs.messages.empty()) << c.f.dialogs.texts().join('|').toStdString();
}

TEST(frmComm, UpAndDownInTheCommandBoxRecallTheCommandsSent) {
    CommWindow c;
    ASSERT_TRUE(c.f.connect());
    c.f.instrument.replies["U?"] = "1";
    c.open();
    auto* box = c.find<QLineEdit>("txtSend");
    for (const char* command : {"U?", "J", "X"}) c.send(QLatin1String(command));
    // "P" is typed but not sent. Three times Up gives X, J, U? and a fourth stays there; three
    // times Down gives J, X and then P again, where a fourth stays too.
    box->setText(QStringLiteral("P"));
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_Up, "X"},   {Qt::Key_Up, "J"},   {Qt::Key_Up, "U?"},  {Qt::Key_Up, "U?"},
        {Qt::Key_Down, "J"}, {Qt::Key_Down, "X"}, {Qt::Key_Down, "P"}, {Qt::Key_Down, "P"}};
    for (const auto& [key, shown] : keys) {
        QTest::keyClick(box, key);
        EXPECT_EQ(box->text(), QLatin1String(shown));
    }
    // Enter sends what the box holds, which then comes first going back.
    box->setText(QStringLiteral("U?"));
    // Return must reach Send and not the button that closes the window, which is why the window is
    // checked to be still visible.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(c.text("txtRcv"), "1");
    EXPECT_TRUE(c.w->isVisible());
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->text(), "U?");
    // The history outlives the window.
    c.w->close();
    // A new window object, which knows the earlier command only through the history that both
    // share.
    c.open();
    QTest::keyClick(c.find<QLineEdit>("txtSend"), Qt::Key_Up);
    EXPECT_EQ(c.text("txtSend"), "U?");
}

// After Send the command stays in the box, selected: what the operator types next replaces it.
TEST(frmComm, TheCommandTypedAfterASendReplacesTheOneSent) {
    CommWindow c;
    ASSERT_TRUE(c.f.connect());
    c.f.instrument.replies["U?"] = "1";
    c.open();
    c.w->activateWindow();
    // Keyboard focus exists only in an active window; without this wait focusWidget() below could
    // be null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(c.w.get()));
    auto* box = c.find<QLineEdit>("txtSend");
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("@"));
    auto* send = c.find<QPushButton>("cmdSend");
    // A real mouse click, because click() would leave the focus where it is. An operator's click
    // can move it to the button, and the next keys would then miss the command box.
    QTest::mouseClick(send, Qt::LeftButton, {}, send->rect().center());
    EXPECT_EQ(box->text(), QStringLiteral("@"));
    c.f.instrument.commands.clear();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The keys go to whatever has the focus, not to the box by name. If the focus were elsewhere
    // or the old text not selected, the instrument would not get exactly "U?"; with the text
    // merely kept, it would get "@U?".
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("U?"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(c.f.instrument.commands, QByteArrayList{"U?"});
    EXPECT_EQ(c.text("txtRcv"), QStringLiteral("1"));
}

TEST(frmComm, FindConnectsAndNamesTheVersionOrSaysThatNothingWasFound) {
    CommWindow c;
    c.open();
    // Both boxes are filled beforehand so that the checks for empty ones show that Find clears
    // them.
    c.find<QLineEdit>("txtSend")->setText(QStringLiteral("U?"));
    c.find<QLineEdit>("txtRcv")->setText(QStringLiteral("0"));
    c.find<QPushButton>("cmdFind")->click();
    ASSERT_EQ(c.f.dialogs.messages.size(), 1u);
    EXPECT_EQ(c.f.dialogs.messages[0].text, "Found Tamrix Ver. 4.10");
    EXPECT_EQ(c.f.dialogs.messages[0].title, "Tamrix Comm");
    EXPECT_EQ(c.f.dialogs.messages[0].icon, MsgIcon::None);
    EXPECT_EQ(c.text("txtSend"), "");
    EXPECT_EQ(c.text("txtRcv"), "");
    EXPECT_TRUE(c.f.link.Comm_IsOnline());
    EXPECT_EQ(c.find<QLabel>("lblStatus")->text(), "Connected: TCP 127.0.0.1:2101, Ver. 4.10");

    // Twice silent: the first failure after a loss was told already, yet Find tells again.
    c.f.instrument.handler = [](const QByteArray&) { return fakes::FakeReply::none(); };
    c.f.dialogs.messages.clear();
    // The first click finds the link on line and loses it, the second starts off line. Both have
    // to show the box, because the operator asked each time.
    for (int i = 0; i < 2; ++i) c.find<QPushButton>("cmdFind")->click();
    EXPECT_EQ(c.f.dialogs.texts(), (QStringList{"Instrument not found.", "Instrument not found."}));
    EXPECT_FALSE(c.f.link.Comm_IsOnline());
    EXPECT_EQ(c.find<QLabel>("lblStatus")->text(), "Off line: no reply from 127.0.0.1:2101");

    // A connection that cannot be made has no message of its own; the line tells why.
    c.f.tcp.close();
    // With the old connection closed and new ones refused, Find fails before a command can be
    // sent, which is a different case from an instrument that stays silent.
    c.f.tcp.reachable = false;
    c.f.dialogs.messages.clear();
    c.find<QPushButton>("cmdFind")->click();
    EXPECT_TRUE(c.f.dialogs.messages.empty()) << c.f.dialogs.texts().join('|').toStdString();
    EXPECT_EQ(c.find<QLabel>("lblStatus")->text(),
              "Off line: connection refused by 127.0.0.1:2101");
}

TEST(frmComm, ClosingConnectsAgainWhenOnlineAndMakesTheMainWindowReady) {
    // The two runs also cover two ways to close: the OK button when on line, Escape when off line.
    // Either one has to store the address and set the mode.
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        CommWindow c;
        if (online) {
            ASSERT_TRUE(c.f.connect());
        }
        c.open();
        // Typed but not left: the address counts all the same.
        c.find<QLineEdit>("txtEAddr")->setText(QStringLiteral("127.0.0.2"));
        // Forgets the commands of the first connect, so an "@" found below was sent by closing the
        // window.
        c.f.instrument.commands.clear();
        if (online)
            c.find<QPushButton>("cmdOK")->click();
        else
            QTest::keyClick(c.w.get(), Qt::Key_Escape);
        EXPECT_FALSE(c.w->isVisible());
        EXPECT_EQ(c.f.link.comm.EAddress, "127.0.0.2");
        EXPECT_EQ(c.modes, (std::vector<RunMode>{RunMode::Off, RunMode::Ready}));
        EXPECT_EQ(c.f.instrument.commands.contains("@"), online);
        // On line there is the connect of the test itself and a second one on closing; off line,
        // closing does not try to connect.
        EXPECT_EQ(c.f.tcp.connects.size(), online ? 2 : 0);
    }
}

TEST(frmComm, AWindowClosedWhileTheInstrumentIsAskedClosesOnceTheReplyIsIn) {
    CommWindow c;
    ASSERT_TRUE(c.f.connect());
    // Runs while the click on Send is still waiting for its reply, so what it sets going happens
    // in the middle of a transaction.
    c.f.instrument.handler = [&c](const QByteArray& cmd) -> std::optional<fakes::FakeReply> {
        if (cmd != "U?") return std::nullopt;
        // While the reply is on its way, another link is clicked and the close box pressed.
        c.f.pump.duringProcessing([&c] {
            // overrideCursor() is null while no cursor is set, so the pointer is tested before its
            // shape.
            c.waitCursor = QApplication::overrideCursor() &&
                           QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            QTest::mouseClick(c.find<QRadioButton>("optComm_0"), Qt::LeftButton);
            c.w->close();
        });
        fakes::FakeReply r = fakes::FakeReply::ok("1");
        // The reply is half a second late, so there is a wait in which the window processes
        // events.
        r.delay = 0.5;
        return r;
    };
    c.open();
    c.send(QStringLiteral("U?"));
    // The reply is still written to the box although the close was asked for earlier: the window
    // finishes the command first and closes afterwards.
    EXPECT_EQ(c.text("txtRcv"), "1");
    EXPECT_TRUE(c.waitCursor);
    // The wait cursor is taken back, also when the window closes on the way out.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(c.f.link.comm.CommType, CommEthernet); // the click did not reach the window
    EXPECT_FALSE(c.w->isVisible());
    // Ready appears once, so the postponed close ran a single time.
    EXPECT_EQ(c.modes, (std::vector<RunMode>{RunMode::Off, RunMode::Ready}));
}

TEST(frmComm, SetupStartsTheSetupProgramAndSaysNothingWhenItIsMissing) {
    CommWindow c;
    // The shell reports a missing program. The test expects the start to be tried all the same and
    // no message to follow.
    c.shell.result = Shell::FileNotFound;
    c.open();
    c.find<QPushButton>("cmdESetup")->click();
    ASSERT_EQ(c.shell.programs.size(), 1u);
    // The name is the one handed over in open(), passed on without arguments or a folder.
    EXPECT_EQ(c.shell.programs[0].program, "dgdiscvr.exe");
    EXPECT_TRUE(c.shell.programs[0].arguments.isEmpty());
    EXPECT_TRUE(c.shell.programs[0].folder.isEmpty());
    EXPECT_TRUE(c.f.dialogs.messages.empty());
}

TEST(frmComm, TheCheckBoxTurnsReconnectingByItselfOnAndOff) {
    CommWindow c;
    c.open();
    auto* box = c.find<QCheckBox>("chkAutoReconnect");
    // Checked without a setting made here, so reconnecting is on by default.
    EXPECT_TRUE(box->isChecked());
    box->click();
    // Each click is written to the settings at once, as 0 or 1, without waiting for the window to
    // close.
    EXPECT_EQ(c.f.link.comm.AutoReconnect, 0);
    box->click();
    EXPECT_EQ(c.f.link.comm.AutoReconnect, 1);
}

TEST(FindStringComboBox, FindsTheFirstEntryThatBeginsWithOrEqualsTheTextInAnyCase) {
    QComboBox box;
    // The longer entry comes before its own beginning in both pairs, so a search by beginning and
    // an exact one give different entries.
    box.addItems({"19200", "1920", "TX-B7", "tx-b"});
    struct Case {
        const char* text;
        bool exact;
        int found;
    };
    // "1920" finds entry 0 by its beginning but entry 1 when it must be equal. Empty text begins
    // every entry, so it finds the first, yet equals none. The blank in "19200 " is not trimmed,
    // hence -1.
    const Case cases[] = {{"1920", false, 0}, {"1920", true, 1},  {"TX-B", false, 2},
                          {"TX-B", true, 3},  {"tx-b7", true, 2}, {"9600", false, -1},
                          {"", false, 0},     {"", true, -1},     {"19200 ", false, -1}};
    fakes::FakeDialogs dialogs;
    for (const Case& k : cases)
        EXPECT_EQ(FindStringComboBox(dialogs, &box, QLatin1String(k.text), k.exact), k.found)
            << k.text << " " << k.exact;
    QComboBox empty;
    // A box without entries gives -1 even for empty text, and this is no error, so no message is
    // shown.
    EXPECT_EQ(FindStringComboBox(dialogs, &empty, QString(), false), -1);
    EXPECT_TRUE(dialogs.messages.empty());

    // Without a box the result is -1 as well, but here a message titled with the function's name
    // tells of it.
    EXPECT_EQ(FindStringComboBox(dialogs, nullptr, QStringLiteral("1"), false), -1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Error: 5. Invalid procedure call or argument");
    EXPECT_EQ(dialogs.messages[0].title, "FindStringComboBox");
}
