// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeInstrument.h"
#include "platform/usb/UsbXpress.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace tamrix::fakes {

// One attached device of the scripted library.
struct FakeUsbDevice {
    QByteArray productId = "83F5";
    QByteArray serial;
    bool openable = true;                 // false: in use by another program
    // When null, writes to the device succeed and nothing comes back.
    FakeInstrument* instrument = nullptr; // answers the frames written to it
    QByteArray inbox;                     // what it has for the host
};

// A scripted USBXpress library: devices as the test lists them, every call logged ("open 1",
// "close 3", ...), chosen calls failing or raising an error.
class FakeUsbXpress : public UsbXpress {
public:
    std::vector<FakeUsbDevice> devices;
    QStringList calls;
    // Runs first in every call with its log entry; may throw to play a failing library.
    std::function<void(const QString& call)> before;
    qint16 flushStatus = UsbSuccess, writeStatus = UsbSuccess, baudStatus = UsbSuccess;
    // When not negative, the count told in place of the devices listed (the others are not
    // there when asked about).
    qint32 toldCount = -1;

    // Leaves the product ID at its default, so only the serial tells such devices apart.
    static FakeUsbDevice tamrix(QByteArray serial, FakeInstrument* instrument = nullptr) {
        FakeUsbDevice d;
        d.serial = std::move(serial);
        d.instrument = instrument;
        return d;
    }
    // Handles open now.
    size_t openCount() const { return m_open.size(); }
    bool isOpen(Handle h) const { return m_open.count(h) != 0; }

    qint16 SI_GetNumDevices(qint32& count) override {
        log(QStringLiteral("count"));
        count = toldCount >= 0 ? toldCount : qint32(devices.size());
        return UsbSuccess;
    }
    qint16 SI_GetProductString(qint32 device, StringBuffer& buffer, qint32 option) override {
        log(QStringLiteral("%1 %2").arg(option == ProductId ? "pid" : "serial").arg(device));
        if (device < 0 || size_t(device) >= devices.size()) return UsbDeviceNotFound;
        const QByteArray& text = option == ProductId ? devices[size_t(device)].productId
                                                     : devices[size_t(device)].serial;
        std::fill(buffer.begin(), buffer.end(), 'x'); // nothing may rely on more than the zero
        const auto n = std::min<qsizetype>(text.size(), 256);
        std::copy_n(text.constData(), n, buffer.data());
        buffer[size_t(n)] = '\0';
        return UsbSuccess;
    }
    qint16 SI_Open(qint32 device, Handle& handle) override {
        log(QStringLiteral("open %1").arg(device));
        if (device < 0 || size_t(device) >= devices.size()) return UsbDeviceNotFound;
        if (!devices[size_t(device)].openable) return UsbDeviceBusy;
        handle = ++m_lastHandle;
        m_open[handle] = size_t(device);
        return UsbSuccess;
    }
    qint16 SI_SetBaudRate(Handle handle, qint32 baud) override {
        log(QStringLiteral("baud %1 %2").arg(handle).arg(baud));
        return isOpen(handle) ? baudStatus : qint16(UsbInvalidHandle);
    }
    qint16 SI_Close(Handle handle) override {
        log(QStringLiteral("close %1").arg(handle));
        return m_open.erase(handle) ? UsbSuccess : UsbInvalidHandle;
    }
    qint16 SI_FlushBuffers(Handle handle, bool transmit, bool receive) override {
        log(QStringLiteral("flush %1 %2 %3").arg(handle).arg(transmit).arg(receive));
        if (!isOpen(handle)) return UsbInvalidHandle;
        if (flushStatus == UsbSuccess && receive) device(handle).inbox.clear();
        return flushStatus;
    }
    qint16 SI_Write(Handle handle, const char* bytes, qint32 length, qint32& written) override {
        log(QStringLiteral("write %1 %2").arg(handle).arg(length));
        if (!isOpen(handle)) return UsbInvalidHandle;
        if (writeStatus != UsbSuccess) return writeStatus;
        written = length;
        const size_t index = m_open[handle];
        if (FakeInstrument* instrument = devices[index].instrument)
            instrument->receive(QByteArray(bytes, length),
                                [this, index](QByteArray b) { devices[index].inbox += b; });
        return UsbSuccess;
    }
    qint16 SI_Read(Handle handle, char* buffer, qint32 toRead, qint32& returned) override {
        ++reads; // not logged: the reply wait polls
        if (before) before(QStringLiteral("read %1").arg(handle));
        returned = 0;
        if (!isOpen(handle)) return UsbInvalidHandle;
        QByteArray& inbox = device(handle).inbox;
        returned = qint32(std::min<qsizetype>(toRead, inbox.size()));
        std::copy_n(inbox.constData(), returned, buffer);
        inbox.remove(0, returned);
        return UsbSuccess;
    }

    int reads = 0;

private:
    void log(const QString& call) {
        // Appended before the hook runs, so a call that throws is still on record.
        calls << call;
        if (before) before(call);
    }
    // at() throws for a handle that is not open, so callers check isOpen first.
    FakeUsbDevice& device(Handle h) { return devices[m_open.at(h)]; }

    std::map<Handle, size_t> m_open;
    Handle m_lastHandle = 0;
};

} // namespace tamrix::fakes
