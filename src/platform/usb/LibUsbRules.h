// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <vector>

// The parts of the libusb library that need no device: which devices count, which endpoints
// carry the frames, how ids and errors read, and how bulk reads are cut to the caller's size.
namespace tamrix::libusbrules {

constexpr quint16 SiliconLabsVendor = 0x10C4;

struct Endpoint {
    quint8 address = 0;    // bit 7 set: IN (device to host)
    quint8 attributes = 0; // bits 0-1: transfer type, 2 is bulk
    quint16 maxPacketSize = 0;
};

struct Interface {
    quint8 number = 0;
    quint8 alternate = 0;
    std::vector<Endpoint> endpoints;
};

// The interface that carries the frames and its two bulk endpoints.
struct BulkPipe {
    quint8 interface = 0;
    quint8 in = 0, out = 0;
    quint16 inPacketSize = 0;
};

struct DeviceInfo {
    quint16 vendor = 0, product = 0;
    quint8 bus = 0;
    std::vector<quint8> ports; // path from the root hub
    std::optional<BulkPipe> pipe;
};

// The first interface (in its default setting) with a bulk IN and a bulk OUT endpoint.
std::optional<BulkPipe> findBulkPipe(const std::vector<Interface>& interfaces);

// Positions in `devices` of those that count as USBXpress devices (the vendor's, with a bulk
// pipe), in the order the library numbers them: by bus, then by port path, so the numbers do
// not depend on the order the system lists devices in.
std::vector<size_t> usbXpressDevices(const std::vector<DeviceInfo>& devices);

// The product ID as the library reports it: four lower-case hexadecimal digits.
QByteArray productIdText(quint16 product);

// A libusb error code (negative) as a status of the library calls; 0 and above is success.
qint16 statusOfLibusbError(int error);

// Bytes to ask for in one bulk read: at least `wanted`, in whole packets, so that a device
// never sends more than the transfer holds.
int readChunkSize(int wanted, int packetSize);

// Moves up to `most` bytes from the front of `pending` to `out`; how many moved.
qint32 takeInput(QByteArray& pending, char* out, qint32 most);

} // namespace tamrix::libusbrules
