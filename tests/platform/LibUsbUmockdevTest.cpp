// SPDX-License-Identifier: GPL-3.0-or-later
// The libusb library over devices the system sees: umockdev plays the kernel's side (sysfs,
// udev and the usbdevfs device node), so libusb itself enumerates, reads the descriptors, opens
// the node and moves the frames in URBs. The test runs itself again under umockdev-wrapper,
// which preloads that emulation.
#ifdef TAMRIX_HAVE_UMOCKDEV
#include "UsbdevfsInstrument.h" // before Qt: GLib names a member "signals"
#endif
#include "FakeDialogs.h"
#include "ScratchDir.h"
#include "link/Checksum.h"
#include "link/Link.h"
#include "link/UsbTransport.h"
#include "platform/QtEventPump.h"
#include "platform/SystemClock.h"
#include "platform/usb/LibUsbXpress.h"
#include "support/CErrHandler.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace tamrix;

#ifdef TAMRIX_HAVE_UMOCKDEV

namespace {

// A full-speed device of one configuration with one interface of the given endpoints
// (address, attributes).
std::vector<guint8> descriptors(quint16 vendor, quint16 product,
                                std::vector<std::pair<quint8, quint8>> endpoints) {
    std::vector<guint8> d = {0x12,
                             1,
                             0x00,
                             0x02,
                             0,
                             0,
                             0,
                             64,
                             quint8(vendor),
                             quint8(vendor >> 8),
                             quint8(product),
                             quint8(product >> 8),
                             0x00,
                             0x01,
                             1,
                             2,
                             3,
                             1};
    const int total = 9 + 9 + 7 * int(endpoints.size());
    const std::vector<guint8> config = {9,
                                        2,
                                        quint8(total),
                                        quint8(total >> 8),
                                        1,
                                        1,
                                        0,
                                        0x80,
                                        50,
                                        9,
                                        4,
                                        0,
                                        0,
                                        quint8(endpoints.size()),
                                        0xFF,
                                        0,
                                        0,
                                        0};
    d.insert(d.end(), config.begin(), config.end());
    for (const auto& [address, attributes] : endpoints)
        d.insert(d.end(), {7, 5, address, attributes, 64, 0, 0});
    return d;
}

struct Testbed : ::testing::Test {
    UMockdevTestbed* bed = umockdev_testbed_new();
    int next = 2;
    ~Testbed() override { g_object_unref(bed); }
    void SetUp() override {
        // Without the preloaded emulation libusb would look at the machine's own devices.
        if (!umockdev_in_mock_environment())
            GTEST_SKIP() << "umockdev-wrapper (Debian's umockdev) could not be run";
    }

    struct Added {
        QByteArray sys, node;
    };
    // A device on port `port` of bus 1 (by default a port of its own), with the next address.
    Added add(quint16 vendor, quint16 product, std::vector<std::pair<quint8, quint8>> endpoints,
              int port = 0) {
        const int devnum = next++;
        const QByteArray name = "1-" + QByteArray::number(port ? port : devnum - 1);
        const QByteArray node =
            "/dev/bus/usb/001/" + QByteArray::number(devnum).rightJustified(3, '0');
        const QByteArray num = QByteArray::number(devnum);
        // usbdevfs nodes are character devices of major 189, as sysfs tells in "dev".
        const QByteArray dev = "189:" + QByteArray::number(devnum - 1);
        gchar* sys = umockdev_testbed_add_device(
            bed, "usb", name.constData(), nullptr, "busnum", "1", "devnum", num.constData(),
            "speed", "12", "bConfigurationValue", "1", "dev", dev.constData(), nullptr, "DEVNAME",
            node.constData(), "DEVTYPE", "usb_device", "BUSNUM", "001", "DEVNUM", num.constData(),
            nullptr);
        if (!sys) throw std::runtime_error("umockdev did not add " + name.toStdString());
        std::vector<guint8> d = descriptors(vendor, product, std::move(endpoints));
        umockdev_testbed_set_attribute_binary(bed, sys, "descriptors", d.data(), gssize(d.size()));
        // umockdev notes the node's number but makes no file for it, and libusb opens it.
        gchar* root = umockdev_testbed_get_root_dir(bed);
        const std::filesystem::path file = std::string(root) + node.toStdString();
        g_free(root);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream{file};
        // umockdev announced the device before its descriptors were there, and libusb, when it
        // was listening, may have read too early and passed it over; now the device is whole.
        umockdev_testbed_uevent(bed, sys, "add");
        Added out{sys, node};
        g_free(sys);
        return out;
    }
};

constexpr std::pair<quint8, quint8> BulkIn{0x81, 2}, BulkOut{0x01, 2}, InterruptIn{0x82, 3};

} // namespace

TEST_F(Testbed, LibusbListsTheVendorsDevicesWithABulkPipeAndTellsTheirProductIds) {
    add(0x10C4, 0x83F5, {BulkIn, BulkOut});      // the instrument
    add(0x046D, 0xC077, {InterruptIn});          // a mouse
    add(0x10C4, 0xEA60, {InterruptIn, BulkOut}); // the vendor's, without a bulk IN
    add(0x10C4, 0xEA61, {BulkOut, BulkIn});      // another of the vendor's devices

    LibUsbXpress usb;
    qint32 count = -1;
    ASSERT_EQ(usb.SI_GetNumDevices(count), UsbSuccess);
    ASSERT_EQ(count, 2);
    const char* ids[] = {"83f5", "ea61"};
    for (qint32 i = 0; i < count; ++i) {
        UsbXpress::StringBuffer text{};
        ASSERT_EQ(usb.SI_GetProductString(i, text, UsbXpress::ProductId), UsbSuccess);
        EXPECT_STREQ(text.data(), ids[i]);
    }
    UsbXpress::StringBuffer text{};
    EXPECT_EQ(usb.SI_GetProductString(2, text, UsbXpress::ProductId), UsbDeviceNotFound);
}

namespace {

// The program's USB link over libusb, against instruments that umockdev puts on the bus.
struct UsbdevfsSession : Testbed {
    fakes::ScratchDir dir;
    QtEventPump pump;
    SystemClock clock;
    fakes::FakeDialogs dialogs;
    LibUsbXpress library;
    CErrHandler errors{dialogs, clock, ProgramInfo{"Tamrix Comm", "", "Tamrix Comm", 0, 1, 0, ""},
                       dir.path("ERRORS.TXT")};
    Link link{pump, clock, dialogs};
    UsbTransport* usb = nullptr;
    // Every instrument plugged in, the last one on the bus now (unless pulled out); the older
    // ones stay until the handles on them are closed.
    std::vector<std::unique_ptr<fakes::UsbdevfsInstrument>> plugged;
    QByteArray onBus; // its sysfs path

    UsbdevfsSession() {
        auto t = std::make_unique<UsbTransport>(library, errors, pump, clock);
        usb = t.get();
        link.setUsbTransport(std::move(t));
        link.comm.CommType = CommUsb;
    }
    // The handle goes before the devices that answer on it.
    ~UsbdevfsSession() override { usb->close(); }
    // Into the same port every time, with a new address as the kernel gives it.
    fakes::UsbdevfsInstrument& plugIn(const QByteArray& serial) {
        const Added a = add(0x10C4, 0x83F5, {BulkIn, BulkOut}, 7);
        plugged.push_back(std::make_unique<fakes::UsbdevfsInstrument>(bed, a.node, serial));
        onBus = a.sys;
        return *plugged.back();
    }
    // As the kernel tells it: a "remove" event, then the device is gone from sysfs and /dev.
    void pullOut() {
        umockdev_testbed_uevent(bed, onBus.constData(), "remove");
        umockdev_testbed_remove_device(bed, onBus.constData());
        onBus.clear();
    }
    // libusb hears of devices coming and going from udev, a moment after the fact: true once it
    // lists `count` of the vendor's devices, false after a few seconds.
    bool listed(qint32 count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        qint32 n = -1;
        while (library.SI_GetNumDevices(n) == UsbSuccess && n != count &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return n == count;
    }
    QByteArray replyTo(const fakes::UsbdevfsInstrument& instrument, QByteArrayView command) {
        for (const auto& e : instrument.exchanges())
            if (e.command == command) return e.reply;
        return "(not received)";
    }
};

} // namespace

TEST_F(UsbdevfsSession, FindsTheInstrumentReadsItsSerialNumberIdentifiesAndReadsAMeasurement) {
    add(0x10C4, 0xEA61, {BulkOut, BulkIn}); // the vendor's, not an instrument: never opened
    fakes::UsbdevfsInstrument& tx = plugIn("TX0042");
    link.comm.USBSerNum = QStringLiteral("tx0042");

    ASSERT_TRUE(link.Comm_Connect()) << usb->openFailure().toStdString();
    ASSERT_EQ(usb->state().USBCount, 1);
    EXPECT_EQ(usb->state().USBSerList[0], QStringLiteral("TX0042"));
    EXPECT_EQ(usb->state().USBDevIndex, 1);
    EXPECT_EQ(tx.claimed(), std::vector<unsigned>{0});

    EXPECT_EQ(link.Comm_GetVersion(), QByteArray("4.10"));
    EXPECT_EQ(replyTo(tx, "@"), buildReplyFrame('A', "TAMRIX 4.10"));
    const QByteArray frequency = link.Comm_Send("P1");
    EXPECT_EQ(link.Comm_GetStatus(), StatusOk);
    EXPECT_GT(frequency.toDouble(), 5.0e6);
    // What the host took out of the IN transfers is the frame the instrument sent.
    EXPECT_EQ(replyTo(tx, "P1"), buildReplyFrame('A', frequency));

    usb->close();
    EXPECT_TRUE(tx.claimed().empty());
    EXPECT_TRUE(tx.unknownRequests().empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(UsbdevfsSession, AStalledReplyPipeIsClearedAndTheReplyReadAfterIt) {
    fakes::UsbdevfsInstrument& tx = plugIn("TX0042");
    link.comm.USBSerNum = QStringLiteral("TX0042");
    ASSERT_TRUE(link.Comm_Connect()) << usb->openFailure().toStdString();
    tx.stallInTheNextTransaction();
    const QByteArray frequency = link.Comm_Send("P1");
    EXPECT_EQ(link.Comm_GetStatus(), StatusOk);
    EXPECT_EQ(replyTo(tx, "P1"), buildReplyFrame('A', frequency));
    EXPECT_EQ(tx.haltsCleared(), 1);
}

TEST_F(UsbdevfsSession, AnUnplugMidTransactionFailsTheHandleAndTheInstrumentIsFoundWhenBack) {
    fakes::UsbdevfsInstrument& first = plugIn("TX0042");
    link.comm.USBSerNum = QStringLiteral("TX0042");
    ASSERT_TRUE(link.Comm_Connect()) << usb->openFailure().toStdString();

    // The command goes out, then the device leaves the bus while the host waits for the reply.
    first.unplugInTheNextTransaction();
    EXPECT_EQ(link.Comm_Send("P1"), QByteArray());
    EXPECT_NE(link.Comm_GetStatus(), StatusOk);
    EXPECT_TRUE(first.unplugged());
    EXPECT_EQ(usb->state().USBStatus, UsbDeviceGone);
    // Every later call on the handle says so at once.
    qint32 written = 0;
    EXPECT_EQ(library.SI_Write(usb->state().USBHandle, "@", 1, written), UsbDeviceGone);
    pullOut();
    ASSERT_TRUE(listed(0));
    EXPECT_FALSE(link.Comm_Connect());
    EXPECT_EQ(usb->state().USBCount, 0);

    fakes::UsbdevfsInstrument& back = plugIn("TX0042");
    ASSERT_TRUE(listed(1));
    ASSERT_TRUE(link.Comm_Connect()) << usb->openFailure().toStdString();
    EXPECT_EQ(usb->state().USBCount, 1);
    EXPECT_EQ(link.Comm_GetVersion(), QByteArray("4.10"));
    EXPECT_EQ(replyTo(back, "@"), buildReplyFrame('A', "TAMRIX 4.10"));
    EXPECT_GT(link.Comm_Send("P1").toDouble(), 5.0e6);
    EXPECT_EQ(link.Comm_GetStatus(), StatusOk);
}

int main(int argc, char** argv) {
    const char* preload = std::getenv("LD_PRELOAD");
    if (!preload || !std::strstr(preload, "libumockdev-preload")) {
        // Once more with the emulation preloaded.
        std::vector<char*> args{const_cast<char*>("umockdev-wrapper")};
        args.insert(args.end(), argv, argv + argc);
        args.push_back(nullptr);
        execvp("umockdev-wrapper", args.data());
        std::perror("umockdev-wrapper"); // not there: the tests skip below
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#else

TEST(Testbed, LibusbOverAnEmulatedDevice) {
    GTEST_SKIP() << "umockdev (libumockdev-dev) was not found when this was built";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#endif
