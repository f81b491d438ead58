// SPDX-License-Identifier: GPL-3.0-or-later
// The program as main() builds it, on USB: the simulated devices named in Monitor.ini, and the
// error log the settings name.
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "ScratchDir.h"
#include "ScratchFolders.h"
#include "SimProcess.h"
#include "app/Program.h"
#include "monitor/frmMain.h"

#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Starts the whole program on a Monitor.ini in a scratch folder, with fake dialogs and a fake
// shell, and checks the USB link with a simulator process running and with none. The settings
// written by iniWith are shared by both tests, and the extra text goes in behind them, so it must
// consist of complete lines. A simulator has to be up before Program::start(), because the link's
// state is checked as soon as that returns.
QString iniWith(const fakes::ScratchDir& dir, const QByteArray& extra) {
    return dir.write("Monitor.ini", "[CommSettings]\r\nCommType=1\r\nUSBSerNum=0\r\n"
                                    "EAddress=127.0.0.1\r\nUSBSimSocket=usb\r\n" +
                                        extra);
}

} // namespace

TEST(ProgramOnUsb, ConnectsToTheSimulatedDeviceTheSettingsName) {
    fakes::ScratchDir dir;
    sim::SimProcess sim;
    ASSERT_EQ(sim.start({"--usb", dir.path("usb"), "--usb-device", "TX-42", "--seconds", "60"}),
              "usb " + dir.path("usb"));
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    Program program(fakes::foldersBeside(iniWith(dir, {})), {dialogs, shell});
    ASSERT_TRUE(program.start());
    EXPECT_TRUE(program.link().Comm_IsOnline());
    // The settings give 0 as the serial number, so TX-42 can only have come from the device that
    // was found.
    EXPECT_EQ(program.link().comm.USBSerNum, QStringLiteral("TX-42"));
    EXPECT_EQ(program.usb().state().USBCount, 1);
    EXPECT_EQ(program.usb().state().USBSerList[0], QStringLiteral("TX-42"));
    EXPECT_EQ(program.window().windowTitle(), QStringLiteral("Tamrix Comm - [Ver. 4.10]"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('|').toStdString();
    sim.stop();
}

TEST(ProgramOnUsb, ReportsAMissingSimulatorToTheErrorLogOfTheSettings) {
    fakes::ScratchDir dir;
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    {
        // The inner block destroys the program before its messages and its log are read, so what
        // it reports while closing is checked too. The fakes stand outside the block because they
        // are read afterwards.
        Program program(
            fakes::foldersBeside(
                iniWith(dir, "[ErrorLog]\r\nFile=" + dir.path("log.txt").toLocal8Bit() + "\r\n")),
            {dialogs, shell});
        // Finding no device does not fail the start: the program carries on off line.
        ASSERT_TRUE(program.start());
        EXPECT_FALSE(program.link().Comm_IsOnline());
        EXPECT_EQ(program.errors().Destination, dir.path("log.txt"));
    }
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        "The following error has occurred in procedure: \nComm_FindUSBTamrix"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Critical);
    const QByteArray log = dir.read("log.txt");
    EXPECT_TRUE(log.startsWith("Tamrix Comm Application Error Information\r\n"));
    EXPECT_TRUE(log.contains("\r\nApp Path: ")) << log.toStdString();
    EXPECT_TRUE(log.contains("\r\nApp Major: 0\r\nApp Minor: 1\r\nApp Revision: 0\r\n"));
    // The reporter's stack is empty at the end: no message came after the program.
    for (const auto& m : dialogs.messages) EXPECT_FALSE(m.text.contains("Error Trace Stack"));
}
