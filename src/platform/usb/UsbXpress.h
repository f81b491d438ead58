// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <array>
#include <stdexcept>
#include <string>

namespace tamrix {

// Statuses of the library calls. 0 is success; the others say what kept a call from it.
enum UsbXpressStatus : qint16 {
    UsbSuccess = 0,
    UsbDeviceNotFound = 1, // no device of that number (the list changed, or it was unplugged)
    UsbAccessDenied = 2,   // the system does not let this user open the device
    UsbDeviceBusy = 3,     // another program (or another handle) holds the device
    UsbInvalidHandle = 4,  // not a handle this library handed out, or closed already
    UsbInvalidParameter = 5,
    UsbTransferFailed = 6, // a read or write did not go through
    UsbDeviceGone = 7,     // the device went away while open; only closing the handle is left
    UsbSystemError = 8,
};

// The library itself cannot work (it cannot be started, or stopped answering), as opposed to
// a device's status. Raised as an error, which the device search reports with `number`.
class UsbXpressError : public std::runtime_error {
public:
    enum Number { LibraryNotLoaded = 48, LibraryFailed = 57 };

    UsbXpressError(int number, const std::string& text)
        : std::runtime_error(text), m_number(number) {}
    int number() const { return m_number; }

private:
    int m_number;
};

// The vendor library's calls for USBXpress devices, as the USB transport relies on them.
// Devices are numbered 0 to count - 1 as the last SI_GetNumDevices found them; a handle stays
// valid until SI_Close, even when the list is taken again.
class UsbXpress {
public:
    using Handle = qint32;
    // Texts come back zero-terminated in a buffer of this size.
    using StringBuffer = std::array<char, 257>;
    enum ProductString : qint32 { SerialNumber = 0, ProductId = 4 };

    virtual ~UsbXpress() = default;

    virtual qint16 SI_GetNumDevices(qint32& count) = 0;
    // The device's serial number or its product ID (four hexadecimal digits), as text.
    virtual qint16 SI_GetProductString(qint32 device, StringBuffer& buffer, qint32 option) = 0;
    virtual qint16 SI_Open(qint32 device, Handle& handle) = 0;
    virtual qint16 SI_SetBaudRate(Handle handle, qint32 baud) = 0;
    virtual qint16 SI_Close(Handle handle) = 0;
    // Drops what waits to go to the device (transmit) and what came from it unread (receive).
    virtual qint16 SI_FlushBuffers(Handle handle, bool transmit, bool receive) = 0;
    // Sends all `length` bytes; `written` says how many went.
    virtual qint16 SI_Write(Handle handle, const char* bytes, qint32 length, qint32& written) = 0;
    // Returns at once with what has arrived, at most `toRead` bytes (none is no failure).
    virtual qint16 SI_Read(Handle handle, char* buffer, qint32 toRead, qint32& returned) = 0;
};

} // namespace tamrix
