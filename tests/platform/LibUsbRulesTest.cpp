// SPDX-License-Identifier: GPL-3.0-or-later
// The libusb library's rules that need no device, and its answers when no device is involved.
#include "platform/usb/LibUsbRules.h"
#include "platform/usb/LibUsbXpress.h"

#include <gtest/gtest.h>
#include <libusb.h>

using namespace tamrix;
using namespace tamrix::libusbrules;

namespace {

constexpr quint8 Bulk = 2, Interrupt = 3;

// The alternate setting comes last here so that it can default to 0, though it is the second
// member of Interface.
Interface interface(quint8 number, std::vector<Endpoint> endpoints, quint8 alternate = 0) {
    return Interface{number, alternate, std::move(endpoints)};
}

// With pipe false the device keeps an empty d.pipe, as one without a usable pair of bulk
// endpoints.
DeviceInfo device(quint16 vendor, quint8 bus, std::vector<quint8> ports, bool pipe = true) {
    DeviceInfo d;
    d.vendor = vendor;
    d.product = 0x83F5;
    d.bus = bus;
    d.ports = std::move(ports);
    // Bit 7 of an endpoint address marks the direction to the host, so 0x81 is the IN side and
    // 0x01 the OUT side.
    if (pipe) d.pipe = BulkPipe{0, 0x81, 0x01, 64};
    return d;
}

} // namespace

TEST(LibUsbRules, TheFirstInterfaceWithABulkPairCarriesTheFrames) {
    // An interrupt endpoint and an alternate setting do not count; the second interface does.
    const std::vector<Interface> interfaces = {
        interface(0, {{0x82, Interrupt, 16}, {0x02, Bulk, 64}}),
        interface(0, {{0x81, Bulk, 64}, {0x01, Bulk, 64}}, 1),
        interface(1, {{0x03, Bulk, 64}, {0x84, Bulk, 512}, {0x85, Bulk, 64}}),
    };
    // Interface 0 has a bulk OUT but only an interrupt IN, and its bulk pair belongs to alternate
    // setting 1. In interface 1 the first bulk IN, 0x84, wins over 0x85, and the packet size of
    // 512 is taken from it.
    const auto pipe = findBulkPipe(interfaces);
    ASSERT_TRUE(pipe);
    EXPECT_EQ(pipe->interface, 1);
    EXPECT_EQ(pipe->in, 0x84);
    EXPECT_EQ(pipe->out, 0x03);
    EXPECT_EQ(pipe->inPacketSize, 512);
    EXPECT_FALSE(findBulkPipe({interfaces[0], interfaces[1]}));
    EXPECT_FALSE(findBulkPipe({}));
}

TEST(LibUsbRules, OnlyTheVendorsDevicesWithAPipeCountInBusAndPortOrder) {
    const std::vector<DeviceInfo> devices = {
        device(0x10C4, 2, {1}),        device(0x0403, 1, {1}),    // another maker
        device(0x10C4, 1, {3, 2}),     device(0x10C4, 1, {3, 1}), //
        device(0x10C4, 1, {1}, false),                            // no bulk pipe
        device(0x10C4, 1, {2}),
    };
    // The results are indexes into the given list, sorted by bus and then port path: bus 1 port 2
    // (5), port 3.1 (3), port 3.2 (2), then bus 2 port 1 (0). Entries 1 and 4 drop out.
    EXPECT_EQ(usbXpressDevices(devices), (std::vector<size_t>{5, 3, 2, 0}));
    EXPECT_TRUE(usbXpressDevices({}).empty());
}

TEST(LibUsbRules, TextsStatusesAndReadSizes) {
    // Four lowercase hex digits, padded with zeros.
    EXPECT_EQ(productIdText(0x83F5), QByteArray("83f5"));
    EXPECT_EQ(productIdText(0x000A), QByteArray("000a"));

    // libusb reports errors as negative numbers, so zero and positive values both count as
    // success.
    const std::pair<int, qint16> statuses[] = {
        {0, UsbSuccess},
        {5, UsbSuccess}, // a count of bytes
        {LIBUSB_ERROR_NO_DEVICE, UsbDeviceNotFound},
        {LIBUSB_ERROR_ACCESS, UsbAccessDenied},
        {LIBUSB_ERROR_BUSY, UsbDeviceBusy},
        {LIBUSB_ERROR_TIMEOUT, UsbTransferFailed},
        {LIBUSB_ERROR_PIPE, UsbTransferFailed},
        {LIBUSB_ERROR_INVALID_PARAM, UsbInvalidParameter},
        {LIBUSB_ERROR_NO_MEM, UsbSystemError},
        {LIBUSB_ERROR_OTHER, UsbSystemError},
    };
    for (const auto& [error, status] : statuses)
        EXPECT_EQ(statusOfLibusbError(error), status) << libusb_error_name(error);

    // The wanted size is rounded up to whole packets, because a bulk read into a buffer that ends
    // within a packet can overflow: 252 bytes at 64 a packet need 4, so 256. Asking for 0 still
    // gives one packet.
    EXPECT_EQ(readChunkSize(252, 64), 256);  // full speed: four packets
    EXPECT_EQ(readChunkSize(252, 512), 512); // high speed: one
    EXPECT_EQ(readChunkSize(252, 0), 256);   // a descriptor without a size
    EXPECT_EQ(readChunkSize(0, 64), 64);

    // The 'b' marks the first byte beyond one read. Taking 252 of 300 leaves 48 with 'b' in front;
    // the next call gives those 48, and an empty buffer gives 0.
    QByteArray pending(300, 'a');
    pending[252] = 'b';
    char out[252];
    EXPECT_EQ(takeInput(pending, out, 252), 252);
    EXPECT_EQ(pending.size(), 48);
    EXPECT_EQ(pending[0], 'b');
    EXPECT_EQ(takeInput(pending, out, 252), 48);
    EXPECT_EQ(takeInput(pending, out, 252), 0);
}

TEST(LibUsbXpress, AnswersForDevicesAndHandlesItDoesNotHave) {
    LibUsbXpress usb;
    // Starts at -1 so that the check below proves the call wrote a count.
    qint32 count = -1;
    try {
        EXPECT_EQ(usb.SI_GetNumDevices(count), UsbSuccess);
        EXPECT_GE(count, 0);
    } catch (const UsbXpressError& e) {
        // Where libusb cannot be loaded or started at all, that is what the library says.
        EXPECT_EQ(e.number(), UsbXpressError::LibraryNotLoaded);
        const QByteArray what = e.what();
        EXPECT_TRUE(what.startsWith("libusb-1.0 could not be started") ||
                    what.startsWith("libusb-1.0 could not be loaded"))
            << what.constData();
    }
    // Reached also after the exception above, so these calls must give the same answers whether
    // libusb started or not.
    UsbXpress::Handle h = 0;
    UsbXpress::StringBuffer text{};
    // An index past the end and a negative one are both answered as not found, and the handle
    // keeps its 0.
    EXPECT_EQ(usb.SI_Open(1000, h), UsbDeviceNotFound);
    EXPECT_EQ(usb.SI_Open(-1, h), UsbDeviceNotFound);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(usb.SI_GetProductString(1000, text, UsbXpress::ProductId), UsbDeviceNotFound);
    char bytes[252];
    qint32 n = -1;
    // No handle 77 was ever opened. The count goes from -1 to 0, so a failed read leaves no stale
    // number for the caller.
    EXPECT_EQ(usb.SI_Read(77, bytes, 252, n), UsbInvalidHandle);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(usb.SI_Write(77, bytes, 6, n), UsbInvalidHandle);
    EXPECT_EQ(usb.SI_FlushBuffers(77, true, true), UsbInvalidHandle);
    EXPECT_EQ(usb.SI_SetBaudRate(77, 115200), UsbInvalidHandle);
    EXPECT_EQ(usb.SI_Close(77), UsbInvalidHandle);
}
