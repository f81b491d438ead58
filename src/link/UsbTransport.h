// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/Transport.h"
#include "platform/usb/UsbXpress.h"

#include <QString>
#include <array>

namespace tamrix {

class CErrHandler;
class Clock;
class EventPump;

// The USB link's state: the last library status, the device in use and the instruments the
// last search found.
struct UsbState {
    qint16 USBStatus = 0;
    qint32 USBHandle = 0;              // 0 when none was opened
    qint32 USBDevIndex = 0;            // library number of the instrument the last search chose
    qint16 USBCount = 0;               // instruments found by the last search, 0 to MaxInstruments
    std::array<QString, 8> USBSerList; // their serial numbers, in the order found
};

// The instrument on USB as the link's transport, over the USBXpress library: finds it among the
// attached devices by product ID and serial number, opens it at 115200 baud, and moves the
// frames. The communications window lists state().USBCount and USBSerList after a connect.
// A search looks at no more than MaxDevices devices and takes no longer than SearchLimit: a
// library (or a peer behind it) that reports absurd counts or answers slowly cannot hold up a
// connect.
class UsbTransport : public Transport {
public:
    UsbTransport(UsbXpress& library, CErrHandler& errors, EventPump& pump, const Clock& clock);

    const UsbState& state() const { return m_state; }

    // The library's text buffers as text: up to the first zero byte, at most 255 characters.
    static QString USB_BytesToText(const UsbXpress::StringBuffer& buffer);
    qint32 USB_GetNumDevices();
    QString USB_GetSerialNumber(qint32 device);
    QString USB_GetProductID(qint32 device);
    qint16 USB_Open(qint32 device, qint32& handle);
    qint16 USB_Close(qint32 handle);
    // Places up to ReadSize received bytes at the start of `buffer` (which must hold them);
    // *received, when given, says how many.
    qint16 USB_Read(qint32 handle, QByteArray& buffer, qint32* received = nullptr);
    // Flushes both directions, then sends the whole frame; 255 when the flush failed.
    qint16 USB_Write(qint32 handle, const QByteArray& frame);
    // Searches the attached devices for instruments; true when one with that serial number
    // (letter case ignored) is among them. Closes the device in use first. An error of the
    // library goes to the error log, and to a message box unless the link keeps quiet.
    bool Comm_FindUSBTamrix(const QString& serial);

    // Transport: open is Comm_Connect's USB branch, which takes the one instrument attached
    // (and keeps its serial number in USBSerNum) when the stored one is not found.
    bool open(CommSettings& settings) override;
    void setReportFailures(bool report) override { m_report = report; }
    QString where(const CommSettings& settings) const override;
    QString openFailure() const override { return m_failure; }
    void close() override;
    bool isOpen() const override { return m_open; }
    // USB_Write flushes both directions before each frame: nothing to do here.
    void discardInput() override {}
    // A frame that cannot be written closes the device (USBHandle keeps its value).
    bool write(const QByteArray& frame) override;
    // The reply wait's zero-filled buffer of 1025 bytes with what arrived at its start, as far
    // as it is fed (offsets 0 to 1023); empty when nothing arrived.
    QByteArrayView read() override;
    // The library tells nobody when bytes arrive: sleep a moment and look again.
    void waitForInput(int msLeft) override;
    bool stopsAtReply() const override { return true; }

    static constexpr qint32 Baud = 115200;
    static constexpr qint32 ReadSize = 252;
    static constexpr qint32 MaxInstruments = 8;
    // Devices looked at in one search (a count above it is cut to it), and the time it may take.
    static constexpr qint32 MaxDevices = 32;
    static constexpr double SearchLimit = 5.0; // seconds
    static constexpr qint16 FlushFailed = 255;
    static constexpr int ReplyBufferSize = 1025, FedBytes = 1024;
    static constexpr int PollMs = 1;

private:
    // USB_Open of the instrument the last search chose.
    bool openChosen();

    UsbXpress& m_library;
    CErrHandler& m_errors;
    EventPump& m_pump;
    const Clock& m_clock;
    UsbState m_state;
    bool m_open = false;
    bool m_report = true; // errors of the search shown in a box
    QString m_failure;    // why the last open failed, for the status bar
    QByteArray m_reply;   // the reply wait's buffer, zero beyond m_dirty
    qint32 m_dirty = 0;
};

} // namespace tamrix
