// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/usb/UsbXpress.h"

#include <QString>
#include <memory>

namespace tamrix {

// The USB library the settings choose: libusb for real devices, or the simulator's devices
// when [CommSettings] USBSimSocket names its socket. The link holds this one from the start;
// the choice follows each load of the settings.
class UsbLibraryChoice : public UsbXpress {
public:
    UsbLibraryChoice();
    ~UsbLibraryChoice() override;

    // An empty path means real devices. A new choice drops the old library and what it held.
    void choose(const QString& simulatorSocket);

    qint16 SI_GetNumDevices(qint32& count) override { return m_library->SI_GetNumDevices(count); }
    qint16 SI_GetProductString(qint32 device, StringBuffer& buffer, qint32 option) override {
        return m_library->SI_GetProductString(device, buffer, option);
    }
    qint16 SI_Open(qint32 device, Handle& handle) override {
        return m_library->SI_Open(device, handle);
    }
    qint16 SI_SetBaudRate(Handle handle, qint32 baud) override {
        return m_library->SI_SetBaudRate(handle, baud);
    }
    qint16 SI_Close(Handle handle) override { return m_library->SI_Close(handle); }
    qint16 SI_FlushBuffers(Handle handle, bool transmit, bool receive) override {
        return m_library->SI_FlushBuffers(handle, transmit, receive);
    }
    qint16 SI_Write(Handle handle, const char* bytes, qint32 length, qint32& written) override {
        return m_library->SI_Write(handle, bytes, length, written);
    }
    qint16 SI_Read(Handle handle, char* buffer, qint32 toRead, qint32& returned) override {
        return m_library->SI_Read(handle, buffer, toRead, returned);
    }

private:
    QString m_socket;
    std::unique_ptr<UsbXpress> m_library;
};

} // namespace tamrix
