// SPDX-License-Identifier: GPL-3.0-or-later
// QtSerialPort on a pseudo-terminal, with the instrument's end written by the test.
#include "platform/QtSerialPort.h"
#include "Responders.h"
#include "platform/QtEventPump.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

TEST(QtSerialPort, DiscardDropsWhatQtHasReadIn) {
    PtyResponder pty(false);
    ASSERT_FALSE(pty.slavePath().isEmpty());
    QtEventPump pump;
    QtSerialPort port;
    port.setDevice(pty.slavePath());
    ASSERT_TRUE(port.open()) << port.errorString().toStdString();

    // Qt moves bytes from the port into its own buffer while events are handled, so the wait has
    // to run the pump. It gives up after five seconds and returns whether n bytes came.
    const auto qtHolds = [&](qint64 n) {
        QElapsedTimer t;
        t.start();
        while (port.bytesAvailable() < n && t.elapsed() < 5000) pump.waitForEvents(20);
        return port.bytesAvailable() >= n;
    };
    pty.writeRaw("stale reply");
    // "stale reply" is 11 bytes long. Without this wait the discard could run before they arrive
    // and have nothing to drop.
    ASSERT_TRUE(qtHolds(11));
    port.discardInput();
    EXPECT_EQ(port.bytesAvailable(), 0);

    pty.writeRaw("fresh");
    ASSERT_TRUE(qtHolds(5));
    char got[32];
    // The read is an argument of the constructor, so it fills the array before QByteArray copies
    // from it.
    EXPECT_EQ(QByteArray(got, int(port.read(got, sizeof got))), QByteArray("fresh"));
    EXPECT_TRUE(port.isOpen());
}

TEST(QtSerialPort, InputItHasNotBeenAskedForIsCappedAndReadingGoesOn) {
    // A full buffer can be emptied in two ways, and input has to flow again after either.
    for (bool discard : {false, true}) {
        SCOPED_TRACE(discard ? "dropped at once" : "read down");
        PtyResponder pty(false);
        ASSERT_FALSE(pty.slavePath().isEmpty());
        QtEventPump pump;
        QtSerialPort port;
        port.setDevice(pty.slavePath());
        ASSERT_TRUE(port.open()) << port.errorString().toStdString();
        // Far more than the cap, with the event loop running and nobody reading.
        for (int n = 0; n < 50; ++n) {
            pty.writeRaw(QByteArray(1000, 'x'));
            pump.waitForEvents(5);
        }
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 200) pump.waitForEvents(20);
        // Without this check, a port that read nothing at all would also keep within the cap.
        EXPECT_GT(port.bytesAvailable(), 0);
        EXPECT_LE(port.bytesAvailable(), SerialPort::ReadBufferBytes);

        if (discard) {
            port.discardInput();
        } else {
            // A byte at a time as the link reads, down to empty: reading goes on from the OS.
            char c;
            t.restart();
            while (t.elapsed() < 500)
                if (port.bytesAvailable() == 0 || port.read(&c, 1) != 1) pump.waitForEvents(20);
        }
        // Any x left over from either branch would stand in front of these bytes and fail the
        // comparison below.
        pty.writeRaw("fresh");
        t.restart();
        while (port.bytesAvailable() < 5 && t.elapsed() < 3000) pump.waitForEvents(20);
        char got[32];
        EXPECT_EQ(QByteArray(got, int(port.read(got, sizeof got))), QByteArray("fresh"));
    }
}
