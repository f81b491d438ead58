// SPDX-License-Identifier: GPL-3.0-or-later
// The libusb library over devices the system sees: umockdev plays the kernel's side (sysfs and
// udev), so libusb itself enumerates and reads the descriptors. The test runs itself again
// under umockdev-wrapper, which preloads that emulation.
#ifdef TAMRIX_HAVE_UMOCKDEV
#include <umockdev.h> // before Qt: GLib names a member "signals"
#endif
#include "platform/usb/LibUsbXpress.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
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

    void add(quint16 vendor, quint16 product, std::vector<std::pair<quint8, quint8>> endpoints) {
        const int devnum = next++;
        const QByteArray name = "1-" + QByteArray::number(devnum - 1);
        const QByteArray node =
            "/dev/bus/usb/001/" + QByteArray::number(devnum).rightJustified(3, '0');
        const QByteArray num = QByteArray::number(devnum);
        gchar* sys = umockdev_testbed_add_device(
            bed, "usb", name.constData(), nullptr, "busnum", "1", "devnum", num.constData(),
            "speed", "12", "bConfigurationValue", "1", nullptr, "DEVNAME", node.constData(),
            "DEVTYPE", "usb_device", "BUSNUM", "001", "DEVNUM", num.constData(), nullptr);
        ASSERT_NE(sys, nullptr);
        std::vector<guint8> d = descriptors(vendor, product, std::move(endpoints));
        umockdev_testbed_set_attribute_binary(bed, sys, "descriptors", d.data(), gssize(d.size()));
        g_free(sys);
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
