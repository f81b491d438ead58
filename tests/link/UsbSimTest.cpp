// SPDX-License-Identifier: GPL-3.0-or-later
// A session over USB against tamrix-sim's simulated devices: the whole path from the search
// to the replies, on the real event loop and clock.
#include "FakeDialogs.h"
#include "ScratchDir.h"
#include "SimProcess.h"
#include "commands/Instrument.h"
#include "link/Link.h"
#include "link/UsbTransport.h"
#include "platform/QtEventPump.h"
#include "platform/SystemClock.h"
#include "platform/usb/SimUsbXpress.h"
#include "support/CErrHandler.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

using namespace tamrix;

namespace {

// Runs the whole USB path on a real event loop and clock against a simulator in another process:
// search, connect, commands, readings and error reports. start() launches the simulator on a
// socket in the scratch directory, the simulated library is built on the same path, and the test
// then connects through the link, which owns the transport; the raw pointer only looks into it.
// Members are built in the order declared, so those handed to a later constructor must stay above
// it. A test must call start() before it connects, unless the absent simulator is its subject.
struct UsbSession : ::testing::Test {
    fakes::ScratchDir dir;
    sim::SimProcess sim;
    QString socket = dir.path("usb");
    QtEventPump pump;
    SystemClock clock;
    fakes::FakeDialogs dialogs;
    SimUsbXpress library{socket};
    CErrHandler errors{dialogs, clock, ProgramInfo{"Tamrix Comm", "", "Tamrix Comm", 0, 1, 0, ""},
                       dir.path("ERRORS.TXT")};
    Link link{pump, clock, dialogs};
    FilmTable films;
    Instrument cmds{link, films, dialogs, clock};
    UsbTransport* usb = nullptr;

    UsbSession() {
        auto t = std::make_unique<UsbTransport>(library, errors, pump, clock);
        usb = t.get();
        link.setUsbTransport(std::move(t));
        link.comm.CommType = CommUsb;
    }
    void start(QStringList extra) {
        // The simulator's first line names the socket and has to match before the test connects.
        // ASSERT_EQ leaves only this helper, not the test that called it.
        const QString line = sim.start(QStringList{"--usb", socket, "--seconds", "60"} + extra);
        ASSERT_EQ(line, "usb " + socket);
    }
    // Runs after a failed assertion too, so a simulator does not outlive its test.
    void TearDown() override { sim.stop(); }
};

} // namespace

TEST_F(UsbSession, FindsTheStoredInstrumentThenIdentifiesReadsAndReadsAFilm) {
    start({"--usb-device", "TX-A", "--usb-device", "gadget:EA61", "--usb-device", "TX-B",
           "--version", "TAMRIX 4.08", "--sensors", "3", "--rate", "20"});
    // Stored in lower case on purpose: the device says TX-B, and the search ignores case.
    link.comm.USBSerNum = QStringLiteral("tx-b");
    ASSERT_TRUE(link.Comm_Connect()) << Comm_StatusText(link.Comm_GetStatus()).toStdString();
    EXPECT_EQ(link.Comm_GetVersion(), QByteArray("4.08"));
    EXPECT_EQ(link.Comm_GetFilmCount(), 9);
    EXPECT_EQ(link.Comm_GetSensorCount(), 3);
    const UsbState& s = usb->state();
    EXPECT_EQ(s.USBCount, 2);
    EXPECT_EQ(s.USBSerList[0], QStringLiteral("TX-A"));
    EXPECT_EQ(s.USBSerList[1], QStringLiteral("TX-B"));
    // Counts the attached devices from 0, the gadget included: TX-A is 0, the gadget 1, TX-B 2. In
    // the list of serial numbers TX-B is entry 1.
    EXPECT_EQ(s.USBDevIndex, 2);

    // False means success here. With three sensors, entries 1 to 3 are filled and entry 4 stays 0.
    ASSERT_FALSE(cmds.ReadData());
    EXPECT_GT(cmds.readings.Freq[1], 5.0e6);
    EXPECT_GT(cmds.readings.Freq[3], 5.0e6);
    EXPECT_EQ(cmds.readings.Freq[4], 0);
    ASSERT_FALSE(cmds.ReadFilm(3, 3));
    EXPECT_EQ(films[3].FilmName, QStringLiteral("FILM_3__"));
    EXPECT_EQ(films[3].Density, 1.0);

    // The shutter opens and the thickness grows, read over the same device.
    cmds.SetShutter(1);
    EXPECT_EQ(link.Comm_GetStatus(), StatusOk);
    EXPECT_EQ(cmds.GetShutter(), 1);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(QFile::exists(dir.path("ERRORS.TXT")));
}

TEST_F(UsbSession, APulledDeviceEndsTheTransactionAndTheNextConnectFindsItAgain) {
    // The connect itself spends two of the three commands, so the first U? is answered and the
    // second finds the device gone.
    start({"--disconnect-after", "3"}); // "@", "J", then one command
    link.comm.USBSerNum = QStringLiteral("0");
    ASSERT_TRUE(link.Comm_Connect());
    EXPECT_EQ(link.comm.USBSerNum, QStringLiteral("TX0001")); // the one attached
    EXPECT_EQ(link.Comm_Send("U?"), QByteArray("0"));
    link.Comm_Send("U?");
    EXPECT_EQ(link.Comm_GetStatus(), StatusTimeout);
    EXPECT_FALSE(usb->isOpen());
    EXPECT_EQ(usb->state().USBStatus, UsbSuccess); // of the close after the failed flush
    // This search goes by TX0001, which the first connect stored in place of "0".
    ASSERT_TRUE(link.Comm_Connect());
    EXPECT_EQ(link.Comm_Send("U?"), QByteArray("0"));
}

// start() is not called, so nothing listens on the socket. The one failure must reach the message
// box and the log, and leave the handler at level 0 for the next error.
TEST_F(UsbSession, NoSimulatorIsReportedThroughTheErrorLogAndTheConnectFails) {
    link.comm.USBSerNum = QStringLiteral("TX0001");
    EXPECT_FALSE(link.Comm_Connect());
    EXPECT_EQ(link.Comm_GetStatus(), StatusLost);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains("Comm_FindUSBTamrix on line 0\nError (48) "))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dir.read("ERRORS.TXT").contains("Error Number   : 48\r\n"));
    EXPECT_EQ(errors.level(), 0);
}

int main(int argc, char** argv) {
    // The event pump and Qt's sockets need the application object, so it is made before the tests
    // run.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
