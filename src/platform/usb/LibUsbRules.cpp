// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/usb/LibUsbRules.h"

#include "platform/usb/UsbXpress.h"

#include <algorithm>
#include <libusb.h>

namespace tamrix::libusbrules {

namespace {

// Works on plain descriptions of USB devices and on byte counts; nothing here opens a device or
// keeps state. The pipe that findBulkPipe picks is the kind a DeviceInfo must carry for
// usbXpressDevices to count it. readChunkSize may ask for more than the caller wanted, and
// takeInput hands bytes on from a pending buffer in the caller's portions.
constexpr quint8 DirectionIn = 0x80;
constexpr quint8 TransferTypeMask = 0x03;
constexpr quint8 TransferBulk = 0x02;

bool isBulk(const Endpoint& e) {
    return (e.attributes & TransferTypeMask) == TransferBulk;
}

} // namespace

std::optional<BulkPipe> findBulkPipe(const std::vector<Interface>& interfaces) {
    for (const Interface& i : interfaces) {
        if (i.alternate != 0) continue;
        const Endpoint* in = nullptr;
        const Endpoint* out = nullptr;
        for (const Endpoint& e : i.endpoints) {
            if (!isBulk(e)) continue;
            const bool isIn = (e.address & DirectionIn) != 0;
            if (isIn && !in) in = &e;
            if (!isIn && !out) out = &e;
        }
        // Both directions must come from the same interface; a lone IN or OUT endpoint is not
        // paired with one from the next.
        if (in && out) return BulkPipe{i.number, in->address, out->address, in->maxPacketSize};
    }
    return std::nullopt;
}

std::vector<size_t> usbXpressDevices(const std::vector<DeviceInfo>& devices) {
    std::vector<size_t> found;
    for (size_t i = 0; i < devices.size(); ++i)
        if (devices[i].vendor == SiliconLabsVendor && devices[i].pipe) found.push_back(i);
    std::stable_sort(found.begin(), found.end(), [&](size_t a, size_t b) {
        const DeviceInfo& x = devices[a];
        const DeviceInfo& y = devices[b];
        if (x.bus != y.bus) return x.bus < y.bus;
        // Port paths compare element by element, a shorter one before its extensions: {1}, {1, 2},
        // {2}.
        return x.ports < y.ports;
    });
    return found;
}

QByteArray productIdText(quint16 product) {
    return QByteArray::number(product, 16).rightJustified(4, '0');
}

qint16 statusOfLibusbError(int error) {
    if (error >= 0) return UsbSuccess;
    switch (error) {
    case LIBUSB_ERROR_NO_DEVICE:
    case LIBUSB_ERROR_NOT_FOUND: return UsbDeviceNotFound;
    case LIBUSB_ERROR_ACCESS: return UsbAccessDenied;
    case LIBUSB_ERROR_BUSY: return UsbDeviceBusy;
    case LIBUSB_ERROR_INVALID_PARAM: return UsbInvalidParameter;
    case LIBUSB_ERROR_IO:
    case LIBUSB_ERROR_TIMEOUT:
    case LIBUSB_ERROR_PIPE:
    case LIBUSB_ERROR_OVERFLOW:
    case LIBUSB_ERROR_INTERRUPTED: return UsbTransferFailed;
    default: return UsbSystemError;
    }
}

int readChunkSize(int wanted, int packetSize) {
    // A descriptor that names no size gets the full-speed bulk size.
    const int packet = packetSize > 0 ? packetSize : 64;
    // Rounds up to whole packets, at least one: with packets of 64, wanting 65 gives 2 packets or
    // 128 bytes, and wanting 0 gives 64.
    const int packets = std::max(1, (std::max(wanted, 1) + packet - 1) / packet);
    return packets * packet;
}

qint32 takeInput(QByteArray& pending, char* out, qint32 most) {
    // A negative `most` counts as 0 and moves nothing; otherwise `out` needs room for the smaller
    // of `most` and the pending size.
    const qint32 n = qint32(std::min<qsizetype>(pending.size(), std::max(most, 0)));
    std::copy_n(pending.constData(), n, out);
    pending.remove(0, n);
    return n;
}

} // namespace tamrix::libusbrules
