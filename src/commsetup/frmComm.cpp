// SPDX-License-Identifier: GPL-3.0-or-later
#include "commsetup/frmComm.h"
#include "support/ScopedFlag.h"

#include "commsetup/core/CommandHistory.h"
#include "commsetup/core/PortDevices.h"
#include "link/Link.h"
#include "link/UsbTransport.h"
#include "monitor/core/LinkStateText.h"
#include "monitor/core/SettingsStore.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "support/TextRoutines.h"
#include "support/cShellExecute.h"
#include "support/widgets/FindStringComboBox.h"
#include "ui_frmComm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSerialPortInfo>
#include <algorithm>

namespace tamrix {

namespace {

constexpr qint32 BaudRates[] = {2400, 4800, 9600, 19200, 38400, 57600, 115200};

// Wide enough for "COM9: /dev/ttyUSB10 (no port found)" and most device paths.
constexpr int PortTextLength = 36;
constexpr int SerialNumberLength = 16;

// The serial ports the system reports now, by path and by name.
QStringList listedSerialPorts() {
    // Both forms are listed so that PortDevices finds a device whether it is set as "/dev/ttyS0"
    // or as "ttyS0".
    QStringList out;
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        out << p.systemLocation() << p.portName();
    return out;
}

} // namespace

// While Find or Send waits for the instrument: the hourglass, no second command, no input
// that would change the link under the transaction, and a close waits until it is done.
class frmComm::Busy {
public:
    // The flag comes before the filter because eventFilter swallows input on the strength of
    // m_busy. Installed on the application, the filter sees an event before the widget it is meant
    // for, so one filter covers every control of the window.
    explicit Busy(frmComm& w) : m_w(w) {
        m_w.m_busy = true;
        m_w.ui->cmdSend->setEnabled(false);
        m_w.ui->cmdFind->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        qApp->installEventFilter(&m_w);
    }
    // Must have run before a postponed close is carried out, since done() refuses while m_busy is
    // set. That is why cmdFind_Click and cmdSend_Click hold the guard in an inner block and look
    // at m_closeWanted after it.
    ~Busy() {
        qApp->removeEventFilter(&m_w);
        QApplication::restoreOverrideCursor();
        m_w.ui->cmdSend->setEnabled(true);
        m_w.ui->cmdFind->setEnabled(true);
        m_w.m_busy = false;
    }

private:
    frmComm& m_w;
};

frmComm::frmComm(const CommSetupParts& parts, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmComm>()), m_p(parts) {
    ui->setupUi(this);
    // The position in this array is the link type: optComm_Click stores it as CommType, and
    // Form_Load checks the button found at CommType. The order must therefore stay serial, USB,
    // Ethernet.
    optComm = {ui->optComm_0, ui->optComm_1, ui->optComm_2};
    ui->txtEAddr->setToolTip(
        QCoreApplication::translate("frmComm", "Ludorex Ethernet address, typically ") +
        defaultEthernetAddress());
    for (qint32 rate : BaudRates) ui->cboBaud->addItem(QString::number(rate), rate);
    // These nine entries have to exist before refreshPorts, which rewrites their texts in place.
    // Port n sits at index n - 1, and selectedPort() counts on that.
    for (int port = PortDevices::FirstPort; port <= PortDevices::LastPort; ++port)
        ui->cboRS232->addItem(PortDevices::portName(port));
    for (QComboBox* box : {static_cast<QComboBox*>(ui->cboRS232),
                           static_cast<QComboBox*>(ui->cboDevice), ui->cboUSB}) {
        // Keeps a box's width from following its longest entry, as device paths come and go with
        // each refresh.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(box == ui->cboUSB ? SerialNumberLength : PortTextLength);
    }
    // A command is 8-bit text on the wire: what cannot be sent as typed cannot be typed.
    ui->txtSend->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x{1}-\\x{ff}]*")), ui->txtSend));
    // For the Up and Down keys, which eventFilter turns into steps through the history.
    ui->txtSend->installEventFilter(this);
    refreshPorts();
    keepLinkAreaSteady();
    bindControls();
    auto* intro = new QLabel(this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    intro->setWordWrap(true);
    intro->setTextFormat(Qt::PlainText);
    intro->setVisible(false);
    ui->layoutMain->insertWidget(0, intro);
    // Comes last, as it selects entries in the lists and buttons prepared above and shows the
    // state in controls that must already be there.
    Form_Load();
}

frmComm::~frmComm() = default;

void frmComm::keepLinkAreaSteady() {
    // The controls of the three links share one place; it keeps the size of the largest, so
    // that the window neither jumps nor moves its buttons when the link changes.
    QSize size;
    // Width and height are each the largest of their own: pages of 300 x 80 and 200 x 120 give 300
    // x 120.
    for (QWidget* page : {static_cast<QWidget*>(ui->fraCommPort), static_cast<QWidget*>(ui->fraUSB),
                          static_cast<QWidget*>(ui->fraEthernet)})
        size = size.expandedTo(page->sizeHint());
    ui->linkArea->setMinimumSize(size);
}

// The combo boxes and buttons are bound by activated and clicked, which stay silent when code sets
// a control. Form_Load and refreshPorts can thus fill the window without each change being written
// back as the operator's choice.
void frmComm::bindControls() {
    for (int i = 0; i < int(optComm.size()); ++i)
        connect(optComm[size_t(i)], &QRadioButton::clicked, this, [this, i] { optComm_Click(i); });
    connect(ui->cboRS232, &QComboBox::activated, this, &frmComm::cboRS232_Click);
    connect(ui->cboBaud, &QComboBox::activated, this, &frmComm::cboBaud_Click);
    connect(ui->cboUSB, &QComboBox::activated, this, &frmComm::cboUSB_Click);
    connect(ui->txtEport, &QLineEdit::editingFinished, this, &frmComm::txtEPort_LostFocus);
    connect(ui->txtEAddr, &QLineEdit::editingFinished, this, &frmComm::txtEAddr_LostFocus);
    connect(ui->cmdFind, &QPushButton::clicked, this, &frmComm::cmdFind_Click);
    connect(ui->cmdSend, &QPushButton::clicked, this, &frmComm::cmdSend_Click);
    connect(ui->txtSend, &QLineEdit::returnPressed, this, &frmComm::cmdSend_Click);
    connect(ui->cmdESetup, &QPushButton::clicked, this, &frmComm::cmdESetup_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmComm::cmdOK_Click);
    // Which devices exist is looked at again each time a list opens.
    connect(ui->cboRS232, &PortComboBox::aboutToShowPopup, this, &frmComm::refreshPorts);
    connect(ui->cboDevice, &PortComboBox::aboutToShowPopup, this, &frmComm::refreshPorts);
    connect(ui->cboDevice, &QComboBox::activated, this,
            [this](int i) { deviceChosen(ui->cboDevice->itemText(i)); });
    // Also comes when the focus leaves the box with nothing changed. PortDevices::choose then
    // returns false, and the open port is left alone.
    connect(ui->cboDevice->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { deviceChosen(ui->cboDevice->currentText()); });
    connect(ui->chkAutoReconnect, &QCheckBox::clicked, this,
            [this](bool on) { m_p.link.comm.AutoReconnect = on ? 1 : 0; });
}

// Carries the link settings into the controls. The run mode is Off from here until Form_Unload
// sets it to Ready. While m_loading is set, the handlers called on the way neither reopen the
// serial port nor store the USB entry the list falls back on.
void frmComm::Form_Load() {
    m_p.setRunMode(RunMode::Off);
    ScopedFlag loading(m_loading);
    const CommSettings& c = m_p.link.comm;
    if (c.Port >= PortDevices::FirstPort && c.Port <= PortDevices::LastPort)
        ui->cboRS232->setCurrentIndex(c.Port - 1);
    else
        ui->cboRS232->setCurrentIndex(-1);
    // Exact: a rate the list lacks (1920, say) must not pass for one it has (19200).
    ui->cboBaud->setCurrentIndex(
        FindStringComboBox(m_p.dialogs, ui->cboBaud, QString::number(c.Baud), true));
    ui->txtEport->setText(c.EPort);
    ui->txtEAddr->setText(c.EAddress);
    ui->chkAutoReconnect->setChecked(c.AutoReconnect != 0);
    showDevice();
    // The range test also guards the index into optComm, as the stored type may be any number.
    if (c.CommType >= CommSerial && c.CommType <= CommEthernet) {
        optComm[size_t(c.CommType)]->setChecked(true);
        // Called by hand, because setChecked does not emit clicked.
        optComm_Click(c.CommType);
    } else {
        // A link type the window does not offer: no option and no link controls.
        showLinkControls(c.CommType);
    }
    m_p.history.rewind();
    showLinkState();
}

// The choice is written to the link's settings at once, not on OK; closing the window in whatever
// way does not take it back.
void frmComm::optComm_Click(int index) {
    m_p.link.comm.CommType = qint16(index);
    showLinkControls(qint16(index));
    if (index == CommSerial && !m_loading)
        reopenSelectedPort();
    else if (index == CommUsb)
        FillUSBList();
    // For a serial link reopenSelectedPort has just written its result to the status line, and
    // while loading Form_Load fills the line at its end. Clearing it here would wipe the first.
    if (index == CommSerial || m_loading) return;
    // What the line said of another link no longer applies.
    ui->lblStatus->setText(
        index == CommUsb && ui->cboUSB->count() == 0
            ? QCoreApplication::translate("frmComm", "No instrument on USB found so far: Find "
                                                     "searches for them.")
            : QString());
}

// The three conditions exclude each other, and a type that is none of them hides all the controls.
void frmComm::showLinkControls(qint16 commType) {
    const bool rs232 = commType == CommSerial, usb = commType == CommUsb,
               ethernet = commType == CommEthernet;
    for (QWidget* w : {static_cast<QWidget*>(ui->fraCommPort), static_cast<QWidget*>(ui->lblRS232),
                       static_cast<QWidget*>(ui->cboRS232), static_cast<QWidget*>(ui->lblDevice),
                       static_cast<QWidget*>(ui->cboDevice), static_cast<QWidget*>(ui->lblBaud),
                       static_cast<QWidget*>(ui->cboBaud)})
        w->setVisible(rs232);
    for (QWidget* w : {static_cast<QWidget*>(ui->fraUSB), static_cast<QWidget*>(ui->lblUSB),
                       static_cast<QWidget*>(ui->cboUSB)})
        w->setVisible(usb);
    for (QWidget* w : {static_cast<QWidget*>(ui->fraEthernet), static_cast<QWidget*>(ui->txtEport),
                       static_cast<QWidget*>(ui->txtEAddr), static_cast<QWidget*>(ui->cmdESetup),
                       static_cast<QWidget*>(ui->lblPort), static_cast<QWidget*>(ui->lblEAddress)})
        w->setVisible(ethernet);
}

// Gives 0 when no entry is selected (index -1), so callers compare it with FirstPort before using
// it as a port.
int frmComm::selectedPort() const {
    return ui->cboRS232->currentIndex() + 1;
}

// Closes the port in use before opening the selected one, then puts the outcome on the status
// line: the reason for a failure, or for example "COM1 open: /dev/ttyS0".
void frmComm::reopenSelectedPort() {
    Link& link = m_p.link;
    const int port = selectedPort();
    link.Comm_ClosePort();
    link.Comm_OpenPort(qint16(port));
    // With no port selected there is no name or device to report, so the status line stays as it
    // was.
    if (port < PortDevices::FirstPort) return;
    const QString failure = link.portFailure();
    ui->lblStatus->setText(failure.isEmpty()
                               ? QCoreApplication::translate("frmComm", "%1 open: %2")
                                     .arg(PortDevices::portName(port), link.devices().device(port))
                               : failure);
}

// The signal comes even when the entry already shown is picked again, so picking it closes and
// reopens the same port.
void frmComm::cboRS232_Click() {
    if (m_loading) return;
    reopenSelectedPort();
    m_p.link.comm.Port = qint16(selectedPort());
    showDevice();
}

// A new rate is stored without reopening the port, unlike a new port or device. If the link is
// online when the window closes, Form_Unload connects again with the settings as they then stand.
void frmComm::cboBaud_Click() {
    if (m_loading || ui->cboBaud->currentIndex() < 0) return;
    m_p.link.comm.Baud = ui->cboBaud->currentData().toInt();
}

void frmComm::cboUSB_Click() {
    if (m_loading || ui->cboUSB->currentIndex() < 0) return;
    m_p.link.comm.USBSerNum = ui->cboUSB->currentText();
}

void frmComm::txtEPort_LostFocus() {
    m_p.link.comm.EPort = ui->txtEport->text();
}

void frmComm::txtEAddr_LostFocus() {
    m_p.link.comm.EAddress = ui->txtEAddr->text();
}

// Find and closing may come while the cursor is still in one of these fields, before its
// editingFinished; without this they would go on with the older text.
void frmComm::takeTypedSettings() {
    txtEPort_LostFocus();
    txtEAddr_LostFocus();
}

// Rebuilds the list from the serial numbers in UsbState and selects the one in the settings. When
// there are none it returns early, so the stored number survives an instrument being unplugged.
void frmComm::FillUSBList() {
    ui->cboUSB->clear();
    const UsbState& usb = m_p.usb;
    // The count is held apart from the list, so it is limited to the entries the list really has.
    const int count = std::clamp<int>(usb.USBCount, 0, int(usb.USBSerList.size()));
    if (count == 0) return;
    for (int i = 0; i < count; ++i) ui->cboUSB->addItem(usb.USBSerList[size_t(i)]);
    const int found = FindStringComboBox(m_p.dialogs, ui->cboUSB, m_p.link.comm.USBSerNum, false);
    // A negative result means the stored number is not in the list; the first instrument is then
    // selected, and the call below makes it the setting.
    ui->cboUSB->setCurrentIndex(std::max(found, 0));
    // The entry the list chose counts as chosen, except while the window loads.
    cboUSB_Click();
}

// The label was made hidden in the constructor and is found again by its object name, so the two
// names must match. An empty text hides it.
void frmComm::setIntroduction(const QString& text) {
    auto* intro = findChild<QLabel*>(QStringLiteral("lblIntro"));
    intro->setText(text);
    // As wide as the window's controls, however long the text.
    intro->setMaximumWidth(std::max(ui->linkArea->sizeHint().width(), 360));
    intro->setVisible(!text.isEmpty());
}

// Texts of cboRS232 are replaced in place, which keeps the selected port, whereas cboDevice is
// cleared and filled anew. It runs just before either list opens, so what the operator has typed
// must survive it.
void frmComm::refreshPorts() {
    const QStringList listed = listedSerialPorts();
    const PortDevices devices(listed);
    const SerialDeviceMap& map = m_p.link.devices();
    for (int port = PortDevices::FirstPort; port <= PortDevices::LastPort; ++port)
        ui->cboRS232->setItemText(port - 1, devices.entryText(port, map.device(port)));
    // The devices to point a port at: those the system lists now.
    const QString shown = ui->cboDevice->currentText();
    // Clearing, filling and setting the text would otherwise send change signals for something the
    // operator did not do.
    const QSignalBlocker quiet(ui->cboDevice);
    ui->cboDevice->clear();
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        ui->cboDevice->addItem(p.systemLocation());
    // The first item added to an empty box becomes its current one. The selection is taken off and
    // the earlier text put back, or opening the list would swap the device shown for the first one
    // listed.
    ui->cboDevice->setCurrentIndex(-1);
    ui->cboDevice->setEditText(shown);
    // Long device paths (/dev/serial/by-id/...) are shown whole when a list is open.
    for (QComboBox* box :
         {static_cast<QComboBox*>(ui->cboRS232), static_cast<QComboBox*>(ui->cboDevice)})
        box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) +
                                     2 * box->view()->frameWidth());
}

// Shows the device the map holds for the selected port, replacing whatever was typed. With no port
// selected the box is empty and disabled, since there is nothing to point at a device.
void frmComm::showDevice() {
    const int port = selectedPort();
    const bool inRange = port >= PortDevices::FirstPort && port <= PortDevices::LastPort;
    ui->cboDevice->setEnabled(inRange);
    const QSignalBlocker quiet(ui->cboDevice);
    ui->cboDevice->setEditText(inRange ? m_p.link.devices().device(port) : QString());
}

// The map is changed first, because both refreshes read it: the port list gets the new device and
// its presence, then showDevice puts the map's text in the box. Blanks around a typed path vanish
// that way, and an emptied box shows the port's default device.
void frmComm::deviceChosen(const QString& device) {
    const int port = selectedPort();
    if (port < PortDevices::FirstPort || port > PortDevices::LastPort) return;
    const bool changed = PortDevices::choose(m_p.link.devices(), port, device);
    refreshPorts();
    showDevice();
    // Another device is another port: it is opened at once, as a port chosen from the list.
    if (changed && !m_loading && m_p.link.comm.CommType == CommSerial) reopenSelectedPort();
}

void frmComm::showLinkState() {
    ui->lblStatus->setText(linkStateText(linkStateOf(m_p.link)));
}

// Connects with the settings as typed. The result box, the USB list and the status line come after
// the inner block, when the window takes input again.
void frmComm::cmdFind_Click() {
    ui->txtRcv->clear();
    ui->txtSend->clear();
    takeTypedSettings();
    Link& link = m_p.link;
    bool found = false;
    {
        Busy busy(*this);
        // The operator asked: a failure is told even when the loss was told before.
        link.reportNextFailure();
        found = link.Comm_Connect();
    }
    if (found)
        m_p.dialogs.messageBox(QCoreApplication::translate("frmComm", "Found Tamrix Ver. ") +
                                   QString::fromLatin1(link.Comm_GetVersion()),
                               applicationTitle(), MsgButtons::Ok, MsgIcon::None);
    // The search may have changed which instruments are known, so the list is built again when USB
    // is the chosen link.
    if (ui->optComm_1->isChecked()) FillUSBList();
    showLinkState();
    if (m_closeWanted) close();
}

void frmComm::cmdSend_Click() {
    // Return in the command box leads here as well as the button, so disabling the button alone
    // would not keep a second command out.
    if (m_busy) return;
    Link& link = m_p.link;
    const QString command = ui->txtSend->text();
    // Noted before it is sent, so a command that fails can be recalled with Up and corrected.
    m_p.history.add(command);
    {
        Busy busy(*this);
        ui->txtRcv->clear();
        // Lets the emptied reply box be painted before the wait. Busy is already in place, so
        // input handled here cannot start another command.
        m_p.pump.processPending();
        // The validator admits the characters 1 to 255, so toLatin1 loses nothing and each
        // character typed is one byte sent.
        const QByteArray reply = link.Comm_Send(command.toLatin1(), Link::Replies::AsTyped);
        const qint16 status = link.Comm_GetStatus();
        // The reply is shown when the status is StatusOk; otherwise the text of the status code
        // takes its place.
        ui->txtRcv->setText(status == StatusOk ? QString::fromLatin1(reply)
                                               : Comm_StatusText(status));
    }
    // The next command typed replaces this one rather than being appended to it.
    ui->txtSend->setFocus();
    ui->txtSend->selectAll();
    if (m_closeWanted) close();
}

void frmComm::cmdESetup_Click() {
    // Where the program is missing, nothing happens; nothing is reported either way.
    cShellExecute(m_p.dialogs, m_p.shell).LaunchProgram(m_p.setupProgram, {}, {});
}

void frmComm::cmdOK_Click() {
    close();
}

// OK, Escape and the title bar's button all end here, as QDialog turns a close into reject().
// Returning without QDialog::done leaves the window open during a transaction; m_closeWanted makes
// the Find or Send under way close it afterwards.
void frmComm::done(int result) {
    if (m_busy) {
        m_closeWanted = true;
        return;
    }
    if (!m_unloaded) {
        // Set before the call, so that a second done() arriving while Form_Unload runs does not
        // unload again.
        m_unloaded = true;
        Form_Unload();
    }
    QDialog::done(result);
}

// The window is hidden first so that it does not stand there unusable while the link reconnects.
// The typed address and port must be taken before Comm_Connect, which is to use them.
void frmComm::Form_Unload() {
    hide();
    takeTypedSettings();
    // The link follows the settings chosen here, if it was up.
    if (m_p.link.Comm_IsOnline()) m_p.link.Comm_Connect();
    m_p.setRunMode(RunMode::Ready);
}

// Blocks mouse, wheel and key events for widgets of this window. Painting and timers pass, and so
// does a close event, which done() then postpones. A message box is a window of its own and can
// still be answered.
bool frmComm::inputBlocked(QObject* watched, QEvent* event) const {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride: {
        auto* w = qobject_cast<QWidget*>(watched);
        return w && w->window() == this;
    }
    default: return false;
    }
}

// Serves two installations: on the command box for the window's whole life, and on the application
// while a Busy exists. Returning true swallows the event.
bool frmComm::eventFilter(QObject* watched, QEvent* event) {
    if (m_busy) return inputBlocked(watched, event);
    if (watched == ui->txtSend && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        std::optional<QString> recalled;
        if (key == Qt::Key_Up)
            recalled = m_p.history.older(ui->txtSend->text());
        else if (key == Qt::Key_Down)
            recalled = m_p.history.newer();
        else
            return QDialog::eventFilter(watched, event);
        if (recalled) ui->txtSend->setText(*recalled);
        // Up and Down are used up even when the history has nothing to give, and the box then
        // keeps its text.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tamrix
