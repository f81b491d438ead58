// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/UsbTransport.h"
#include "link/LinkReason.h"

#include "link/CommSettings.h"
#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "support/CErrHandler.h"
#include "support/RoutineError.h"
#include "support/TimeUtil.h"

#include <algorithm>
#include <new>

namespace tamrix {

namespace {

const QString TamrixProductId = QStringLiteral("83F5");

// Reports the error being handled, as the library or the language raised it.
void reportRaised(CErrHandler& errors, const QString& about) {
    try {
        throw;
    } catch (const UsbXpressError& e) {
        errors.HandleError(e.number(), QString::fromStdString(e.what()), 0, about);
    } catch (const std::bad_alloc&) {
        errors.HandleError(OutOfMemoryError, QStringLiteral("Out of memory"), 0, about);
    } catch (const std::exception& e) {
        errors.HandleError(InternalError, QString::fromLocal8Bit(e.what()), 0, about);
    } catch (...) {
        errors.HandleError(InternalError, QStringLiteral("Unknown error"), 0, about);
    }
}

} // namespace

UsbTransport::UsbTransport(UsbXpress& library, CErrHandler& errors, EventPump& pump,
                           const Clock& clock)
    : m_library(library), m_errors(errors), m_pump(pump), m_clock(clock),
      m_reply(ReplyBufferSize, '\0') {}

QString UsbTransport::USB_BytesToText(const UsbXpress::StringBuffer& buffer) {
    const auto end = std::find(buffer.begin(), buffer.end(), '\0');
    const auto n = std::min<qsizetype>(end - buffer.begin(), 255);
    return QString::fromLatin1(buffer.data(), n);
}

qint32 UsbTransport::USB_GetNumDevices() {
    qint32 count = 0;
    m_state.USBStatus = m_library.SI_GetNumDevices(count);
    return m_state.USBStatus == UsbSuccess ? count : 0;
}

QString UsbTransport::USB_GetSerialNumber(qint32 device) {
    UsbXpress::StringBuffer buffer{};
    m_state.USBStatus = m_library.SI_GetProductString(device, buffer, UsbXpress::SerialNumber);
    return m_state.USBStatus == UsbSuccess ? USB_BytesToText(buffer) : QString();
}

QString UsbTransport::USB_GetProductID(qint32 device) {
    UsbXpress::StringBuffer buffer{};
    m_state.USBStatus = m_library.SI_GetProductString(device, buffer, UsbXpress::ProductId);
    return m_state.USBStatus == UsbSuccess ? USB_BytesToText(buffer) : QString();
}

qint16 UsbTransport::USB_Open(qint32 device, qint32& handle) {
    handle = 1;
    m_state.USBStatus = m_library.SI_Open(device, handle);
    if (m_state.USBStatus != UsbSuccess) return m_state.USBStatus;
    m_state.USBStatus = m_library.SI_SetBaudRate(handle, Baud);
    // A device left open here would be busy for every later search.
    if (m_state.USBStatus != UsbSuccess) m_library.SI_Close(handle);
    return m_state.USBStatus;
}

qint16 UsbTransport::USB_Close(qint32 handle) {
    m_state.USBStatus = m_library.SI_Close(handle);
    return m_state.USBStatus;
}

qint16 UsbTransport::USB_Read(qint32 handle, QByteArray& buffer, qint32* received) {
    if (received) *received = 0;
    try {
        std::array<char, 257> own;
        qint32 returned = 0;
        m_state.USBStatus = m_library.SI_Read(handle, own.data(), ReadSize, returned);
        // Never more than was asked for, whatever the library says.
        returned = std::clamp<qint32>(returned, 0, std::min<qint32>(ReadSize, buffer.size()));
        std::copy_n(own.data(), returned, buffer.data());
        if (received) *received = returned;
    } catch (...) {
        // An error inside the read ends it quietly.
    }
    return m_state.USBStatus;
}

qint16 UsbTransport::USB_Write(qint32 handle, const QByteArray& frame) {
    try {
        m_state.USBStatus = m_library.SI_FlushBuffers(handle, true, true);
        if (m_state.USBStatus != UsbSuccess) {
            m_state.USBStatus = FlushFailed;
            return FlushFailed;
        }
        qint32 written = 0;
        m_state.USBStatus =
            m_library.SI_Write(handle, frame.constData(), qint32(frame.size()), written);
    } catch (...) {
        // An error inside the write ends it quietly.
    }
    return m_state.USBStatus;
}

bool UsbTransport::Comm_FindUSBTamrix(const QString& serial) {
    m_errors.Push(QStringLiteral("Comm_FindUSBTamrix"));
    bool result = false;
    qint32 probe = 0; // open while its serial number is read
    try {
        if (m_state.USBHandle > 0) {
            m_open = false;
            USB_Close(m_state.USBHandle);
            m_state.USBHandle = 0;
        }
        m_state.USBCount = 0;
        for (QString& s : m_state.USBSerList) s.clear();
        const double start = m_clock.secondsSinceMidnight();
        const qint32 n = std::min(USB_GetNumDevices(), MaxDevices);
        for (qint32 i = 0; i < n; ++i) {
            if (ElapsedSeconds(start, m_clock.secondsSinceMidnight()) > SearchLimit) break;
            qint32 h = 0;
            if (USB_GetProductID(i).toUpper() == TamrixProductId && USB_Open(i, h) == UsbSuccess) {
                probe = h;
                // Counted once its number is known: a failing read lists no empty number that
                // the connect could take for the one instrument attached.
                const QString found = USB_GetSerialNumber(i);
                ++m_state.USBCount;
                m_state.USBSerList[size_t(m_state.USBCount - 1)] = found;
                if (found.compare(serial, Qt::CaseInsensitive) == 0) {
                    m_state.USBHandle = h;
                    m_state.USBDevIndex = i;
                    result = true;
                }
                // Only probed here; the chosen one is opened again to be used.
                probe = 0;
                USB_Close(h);
            }
            if (m_state.USBCount == MaxInstruments) break;
        }
    } catch (...) {
        // Told once per loss like the link's other failures, but logged every time.
        const bool shows = m_errors.DisplayMsgOnError;
        m_errors.DisplayMsgOnError = shows && m_report;
        reportRaised(m_errors, QStringLiteral("USB %1").arg(serial));
        m_errors.DisplayMsgOnError = shows;
        // A probe left open would keep its instrument busy for every later search.
        if (probe != 0) {
            try {
                USB_Close(probe);
            } catch (...) {
            }
        }
    }
    m_errors.Pop();
    return result;
}

bool UsbTransport::openChosen() {
    try {
        return USB_Open(m_state.USBDevIndex, m_state.USBHandle) == UsbSuccess;
    } catch (...) {
        // Like any failing step of a connect: this one just did not succeed.
        return false;
    }
}

bool UsbTransport::open(CommSettings& settings) {
    bool found = Comm_FindUSBTamrix(settings.USBSerNum);
    if (!found && m_state.USBCount == 1) {
        // The stored instrument is not attached, but exactly one is: take that one.
        settings.USBSerNum = m_state.USBSerList[0];
        found = Comm_FindUSBTamrix(settings.USBSerNum);
    }
    m_open = found && openChosen();
    if (m_open) {
        m_failure.clear();
    } else if (m_state.USBCount == 0) {
        m_failure = linkReason(LinkReasonId::UsbNone);
    } else if (!found) {
        QStringList seen;
        for (int i = 0; i < m_state.USBCount; ++i) seen << m_state.USBSerList[size_t(i)];
        m_failure = linkReason(LinkReasonId::UsbNotFound)
                        .arg(settings.USBSerNum, seen.join(QStringLiteral(", ")));
    } else {
        m_failure = linkReason(LinkReasonId::UsbCannotOpen).arg(settings.USBSerNum);
    }
    return m_open;
}

QString UsbTransport::where(const CommSettings& settings) const {
    return QStringLiteral("USB %1").arg(settings.USBSerNum);
}

void UsbTransport::close() {
    if (!m_open) return;
    m_open = false;
    try {
        USB_Close(m_state.USBHandle);
    } catch (...) {
    }
}

bool UsbTransport::write(const QByteArray& frame) {
    if (USB_Write(m_state.USBHandle, frame) == UsbSuccess) return true;
    close();
    return false;
}

QByteArrayView UsbTransport::read() {
    // Zero again where the last read placed bytes, so the buffer is as a fresh one.
    std::fill_n(m_reply.data(), m_dirty, '\0');
    m_dirty = 0;
    qint32 received = 0;
    USB_Read(m_state.USBHandle, m_reply, &received);
    m_dirty = received;
    if (received == 0) return {}; // only zeros, which the receiver ignores
    return QByteArrayView(m_reply.constData(), FedBytes);
}

void UsbTransport::waitForInput(int msLeft) {
    m_pump.waitForEvents(std::min(msLeft, PollMs));
}

} // namespace tamrix
