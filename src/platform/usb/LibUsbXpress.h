// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/usb/LibUsbRules.h"
#include "platform/usb/UsbXpress.h"

#include <QByteArray>
#include <map>
#include <vector>

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

namespace tamrix {

struct LibUsb;

// The library over libusb-1.0: the vendor's USBXpress-class devices, found by vendor ID and a
// bulk pipe, reached through the interface that holds the pipe. libusb is loaded and started
// at the first call; when it cannot be, that call raises UsbXpressError.
class LibUsbXpress : public UsbXpress {
public:
    LibUsbXpress() = default;
    ~LibUsbXpress() override;
    LibUsbXpress(const LibUsbXpress&) = delete;
    LibUsbXpress& operator=(const LibUsbXpress&) = delete;

    qint16 SI_GetNumDevices(qint32& count) override;
    qint16 SI_GetProductString(qint32 device, StringBuffer& buffer, qint32 option) override;
    qint16 SI_Open(qint32 device, Handle& handle) override;
    qint16 SI_SetBaudRate(Handle handle, qint32 baud) override;
    qint16 SI_Close(Handle handle) override;
    qint16 SI_FlushBuffers(Handle handle, bool transmit, bool receive) override;
    qint16 SI_Write(Handle handle, const char* bytes, qint32 length, qint32& written) override;
    qint16 SI_Read(Handle handle, char* buffer, qint32 toRead, qint32& returned) override;

    // Time-outs of one bulk transfer: a read that finds nothing gives up after ReadTimeoutMs,
    // so it returns at once for the link's purposes; a frame that cannot leave in
    // WriteTimeoutMs counts as not written.
    static constexpr unsigned ReadTimeoutMs = 1, WriteTimeoutMs = 500;
    // Reads of what the device still had ready, at most, when the receive side is flushed.
    static constexpr int FlushRounds = 8;

private:
    struct Listed {
        libusb_device* device;
        libusbrules::DeviceInfo info;
    };
    struct Open {
        libusb_device_handle* handle;
        libusb_device* device;
        libusbrules::BulkPipe pipe;
        QByteArray pending; // read from the device, not yet handed over
        QByteArray chunk;   // one bulk read
        bool gone = false;
    };

    libusb_context* context();
    void forgetList();
    const Listed* listed(qint32 device) const;
    Open* find(Handle handle);
    qint16 serialNumber(const Listed& d, QByteArray& text);
    // One bulk read into o.pending; the status of the transfer.
    qint16 readChunk(Open& o, int wanted);
    qint16 failed(Open& o, int error, quint8 endpoint);

    const LibUsb* m_usb = nullptr; // the library's functions, once loaded
    libusb_context* m_context = nullptr;
    std::vector<Listed> m_listed;
    std::map<Handle, Open> m_open;
    Handle m_next = 0; // the last handle handed out
};

} // namespace tamrix
