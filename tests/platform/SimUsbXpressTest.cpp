// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated USB library against tamrix-sim's simulated devices.
#include "platform/usb/SimUsbXpress.h"
#include "ScratchDir.h"
#include "SimProcess.h"
#include "link/Checksum.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tamrix;

namespace {

// Gives each test a scratch directory and a simulator process of its own. The order of the members
// matters: socket is built from dir, so dir has to be declared first.
struct SimUsb : ::testing::Test {
    fakes::ScratchDir dir;
    sim::SimProcess sim;
    QString socket = dir.path("usb");

    void start(QStringList extra = {}) {
        const QString line = sim.start(QStringList{"--usb", socket, "--seconds", "60"} + extra);
        // The simulator's first line names the socket it serves, and clients connect only after it
        // has come. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(line, "usb " + socket);
    }
    // googletest runs this after a failed assertion too, so a test that ends early still stops its
    // simulator.
    void TearDown() override { sim.stop(); }

    static QByteArray text(const UsbXpress::StringBuffer& b) { return QByteArray(b.data()); }

    // Reads until a whole reply frame is in, at most two seconds.
    static QByteArray reply(UsbXpress& usb, UsbXpress::Handle h, qint16* status = nullptr) {
        QByteArray got;
        const QDeadlineTimer bound(2000);
        while (!bound.hasExpired()) {
            char buffer[252];
            qint32 n = 0;
            // The status is stored on each round, so the caller sees that of the last read. A
            // failing read ends the loop with whatever had come in by then.
            const qint16 s = usb.SI_Read(h, buffer, 252, n);
            if (status) *status = s;
            if (s != UsbSuccess) break;
            EXPECT_LE(n, 252);
            // A read may bring nothing or part of a frame, so the pieces are gathered. With a
            // length character of 42 the loop ends once 42 - 31 = 11 bytes are in.
            got.append(buffer, n);
            // A reply frame is its length character less 31 bytes long.
            if (got.size() >= 2 && got.size() >= quint8(got[1]) - 31) break;
            QThread::msleep(1);
        }
        return got;
    }
};

} // namespace

TEST_F(SimUsb, ListsOpensAndCarriesFramesLikeTheLibrary) {
    // The second device gives a product id after its colon, ea61, with gadget as its serial
    // number. The first gives none and is expected to report 83F5.
    start({"--usb-device", "TX-A", "--usb-device", "gadget:ea61"});
    SimUsbXpress usb(socket);
    qint32 count = 0;
    ASSERT_EQ(usb.SI_GetNumDevices(count), UsbSuccess);
    ASSERT_EQ(count, 2);
    UsbXpress::StringBuffer b{};
    ASSERT_EQ(usb.SI_GetProductString(0, b, UsbXpress::ProductId), UsbSuccess);
    EXPECT_EQ(text(b), "83F5");
    ASSERT_EQ(usb.SI_GetProductString(1, b, UsbXpress::SerialNumber), UsbSuccess);
    EXPECT_EQ(text(b), "gadget");
    ASSERT_EQ(usb.SI_GetProductString(1, b, UsbXpress::ProductId), UsbSuccess);
    EXPECT_EQ(text(b), "ea61");
    EXPECT_EQ(usb.SI_GetProductString(2, b, UsbXpress::ProductId), UsbDeviceNotFound);

    UsbXpress::Handle h = 0, other = 0;
    ASSERT_EQ(usb.SI_Open(0, h), UsbSuccess);
    EXPECT_EQ(usb.SI_Open(0, other), UsbDeviceBusy); // one holder at a time
    EXPECT_EQ(usb.SI_SetBaudRate(h, 115200), UsbSuccess);

    const QByteArray frame = buildCommandFrame("@");
    qint32 written = 0;
    ASSERT_EQ(usb.SI_Write(h, frame.constData(), qint32(frame.size()), written), UsbSuccess);
    EXPECT_EQ(written, frame.size());
    EXPECT_EQ(reply(usb, h), buildReplyFrame('A', "TAMRIX 4.10"));

    // A flush drops the reply that was not read yet.
    ASSERT_EQ(usb.SI_Write(h, frame.constData(), qint32(frame.size()), written), UsbSuccess);
    // Gives the simulator time to answer. A reply that came after the flush would still be there
    // for the read below.
    QThread::msleep(50);
    EXPECT_EQ(usb.SI_FlushBuffers(h, true, true), UsbSuccess);
    char buffer[252];
    qint32 n = -1;
    // Having nothing to read is a success with a count of 0, not an error; n starts at -1 to show
    // that the count is written.
    EXPECT_EQ(usb.SI_Read(h, buffer, 252, n), UsbSuccess);
    EXPECT_EQ(n, 0);

    EXPECT_EQ(usb.SI_Close(h), UsbSuccess);
    EXPECT_EQ(usb.SI_Close(h), UsbInvalidHandle);
    EXPECT_EQ(usb.SI_Read(h, buffer, 252, n), UsbInvalidHandle);
    EXPECT_EQ(usb.SI_Open(0, other), UsbSuccess);
    // The device is the same but the handle is new, so a caller still holding the closed handle
    // cannot reach the new opening by mistake.
    EXPECT_NE(other, h);

    // Another client's handles are not this one's, and go when it goes.
    {
        // This client goes out of scope with device 1 still open, so only the end of its
        // connection can release the device.
        SimUsbXpress second(socket);
        UsbXpress::Handle theirs = 0;
        EXPECT_EQ(second.SI_Close(other), UsbInvalidHandle);
        EXPECT_EQ(second.SI_Open(1, theirs), UsbSuccess);
    }
    // The simulator learns of the closed connection in its own process. Without a pause, device 1
    // could still count as busy in the next call.
    QThread::msleep(100);
    EXPECT_EQ(usb.SI_Open(1, h), UsbSuccess);
}

TEST_F(SimUsb, ThePulledCableLetsTheLastReplyBeReadThenFailsTheHandle) {
    // The device goes away after one answered command, so the reply to J is the last thing this
    // handle delivers.
    start({"--disconnect-after", "1"});
    SimUsbXpress usb(socket);
    UsbXpress::Handle h = 0;
    ASSERT_EQ(usb.SI_Open(0, h), UsbSuccess);
    const QByteArray frame = buildCommandFrame("J");
    qint32 written = 0;
    ASSERT_EQ(usb.SI_Write(h, frame.constData(), qint32(frame.size()), written), UsbSuccess);
    EXPECT_EQ(reply(usb, h), buildReplyFrame('A', "6"));
    // The loss shows only now: the waiting reply could still be read, and the calls after it
    // report that the device is gone.
    EXPECT_EQ(usb.SI_FlushBuffers(h, true, true), UsbDeviceGone);
    EXPECT_EQ(usb.SI_Write(h, frame.constData(), qint32(frame.size()), written), UsbDeviceGone);
    EXPECT_EQ(usb.SI_Close(h), UsbSuccess); // the handle is freed
    EXPECT_EQ(usb.SI_Close(h), UsbInvalidHandle);
    UsbXpress::Handle again = 0;
    ASSERT_EQ(usb.SI_Open(0, again), UsbSuccess); // plugged in again
    ASSERT_EQ(usb.SI_Write(again, frame.constData(), qint32(frame.size()), written), UsbSuccess);
    EXPECT_EQ(reply(usb, again), buildReplyFrame('A', "6"));
}

TEST_F(SimUsb, ASimulatorThatIsNotThereIsAnErrorOfTheLibrary) {
    // No simulator runs yet, and the constructor stands outside the try block: a missing simulator
    // is expected to show at the first call, not here.
    SimUsbXpress usb(socket);
    qint32 count = 0;
    try {
        usb.SI_GetNumDevices(count);
        ADD_FAILURE() << "no error raised";
    } catch (const UsbXpressError& e) {
        EXPECT_EQ(e.number(), UsbXpressError::LibraryNotLoaded);
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(socket)) << e.what();
    }

    // One that goes away while in use raises an error too, and is found again when back.
    start();
    ASSERT_EQ(usb.SI_GetNumDevices(count), UsbSuccess);
    EXPECT_EQ(count, 1);
    // The same client object is used before, during and after the gap, so it has to connect again
    // by itself once the simulator is back.
    sim.stop();
    EXPECT_THROW(usb.SI_GetNumDevices(count), UsbXpressError);
    start();
    EXPECT_EQ(usb.SI_GetNumDevices(count), UsbSuccess);
}

TEST_F(SimUsb, TheSocketIsTheUsersReplacesAStaleOneAndRefusesAnyOtherFile) {
    start();
    // A mask of the read and write bits of group and others; the result is 0 only if none of them
    // is set on the socket.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFile::permissions(socket) & others, 0);
    sim::SimProcess second;
    // A simulator that refuses to start prints no line, so start returns an empty string, and the
    // reason is read from standard error after it has exited.
    EXPECT_TRUE(second.start({"--usb", socket}).isEmpty());
    ASSERT_TRUE(second.waitForExit(10000));
    EXPECT_EQ(second.process().exitCode(), 1);
    EXPECT_TRUE(second.process().readAllStandardError().contains("another simulator serves"));
    ASSERT_TRUE(sim.stop());
    // A proper stop removes the socket file, which also clears the path for the bind below.
    EXPECT_FALSE(QFile::exists(socket));

    // A socket nobody serves any more, as a killed simulator leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // qstrncpy cuts a path that is too long and still ends it with a zero, so the scratch path has
    // to fit into sun_path for the file to get the expected name.
    qstrncpy(address.sun_path, QFile::encodeName(socket).constData(), sizeof address.sun_path);
    // bind creates the socket file, and closing the descriptor does not remove it. What stays is a
    // socket with no listener, which the next start has to replace.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(socket));
    start();
    ASSERT_TRUE(sim.stop());

    dir.write("usb", "not a socket");
    EXPECT_TRUE(sim.start({"--usb", socket}).isEmpty());
    ASSERT_TRUE(sim.waitForExit(10000));
    EXPECT_TRUE(sim.process().readAllStandardError().contains("exists and is not a socket"));
    // Refusing is not enough: the file that was in the way must keep its contents.
    EXPECT_EQ(dir.read("usb"), "not a socket");
}
