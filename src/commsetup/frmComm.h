// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/RunMode.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QRadioButton;

namespace Ui {
class frmComm;
}

namespace tamrix {

class CommandHistory;
class Dialogs;
class EventPump;
class Link;
class Shell;
struct UsbState;

// What the communications window works on; the program hands in its own.
struct CommSetupParts {
    Link& link;
    const UsbState& usb; // the instruments the last USB search found
    Dialogs& dialogs;
    Shell& shell;
    EventPump& pump;
    CommandHistory& history;                 // kept from one opening of the window to the next
    QString setupProgram;                    // what Setup starts
    std::function<void(RunMode)> setRunMode; // the main window's
};

// The communications window: how the program reaches the instrument (RS-232 port and baud
// rate, a USB instrument, an Ethernet address and port), a search for the instrument there, and
// a console that sends one command and shows the reply. It holds the main window's polling off
// while it is open and connects again as chosen when it closes.
class frmComm : public QDialog {
    Q_OBJECT
public:
    explicit frmComm(const CommSetupParts& parts, QWidget* parent = nullptr);
    ~frmComm() override;

    void optComm_Click(int index);
    void cboRS232_Click();
    void cboBaud_Click();
    void cboUSB_Click();
    void txtEPort_LostFocus();
    void txtEAddr_LostFocus();
    void cmdFind_Click();
    void cmdSend_Click();
    void cmdESetup_Click();
    void cmdOK_Click();
    // Refills the USB list from the last search (the last connect or Find).
    void FillUSBList();
    // A line at the top of the window saying why it opened by itself; empty: none.
    void setIntroduction(const QString& text);

public slots:
    // Every close comes here: Form_Unload, once. Refused while Find or Send waits for the
    // instrument; the window closes when it is done.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Busy;

    void Form_Load();
    void Form_Unload();
    void bindControls();
    void keepLinkAreaSteady();
    void showLinkControls(qint16 commType);
    // The port list and the device box as things stand now.
    void refreshPorts();
    void showDevice();
    void deviceChosen(const QString& device);
    // Closes the serial port and opens the selected one, telling how that went.
    void reopenSelectedPort();
    void showLinkState();
    // The Ethernet boxes as leaving them would take them: a typed address counts also when
    // the window closes or Find is pressed before the box was left.
    void takeTypedSettings();
    int selectedPort() const;
    bool inputBlocked(QObject* watched, QEvent* event) const;

    std::unique_ptr<Ui::frmComm> ui;
    CommSetupParts m_p;
    std::array<QRadioButton*, 3> optComm{};
    bool m_loading = false;
    bool m_busy = false; // Find or Send waits for the instrument
    bool m_closeWanted = false;
    bool m_unloaded = false;
};

} // namespace tamrix
