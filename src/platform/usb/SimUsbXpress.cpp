// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/usb/SimUsbXpress.h"

#include "platform/usb/UsbSimWire.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <algorithm>

namespace tamrix {

using usbsim::Op;

// A reply with its status read; the rest is read as the call expects it.
class SimUsbXpress::Reply {
public:
    // m_body is declared before m_in and so exists when the stream is built on it. The stream
    // version must be set before the first read, and the status is taken first because it leads
    // each reply.
    explicit Reply(QByteArray body) : m_body(std::move(body)), m_in(m_body) {
        usbsim::prepare(m_in);
        m_in >> m_status;
    }
    qint16 status() const { return m_status; }
    template <typename T> T take() {
        T v{};
        m_in >> v;
        return v;
    }
    // A stream error persists, so one check after the last take() also covers the status and the
    // values before it.
    bool intact() const { return m_in.status() == QDataStream::Ok; }

private:
    QByteArray m_body;
    QDataStream m_in;
    qint16 m_status = UsbSystemError;
};

namespace {

// Writes the operation byte, then the arguments in order, each encoded by its C++ type; the types
// passed must therefore match what the peer reads. request(Op::Open, 2) gives five bytes: 3, then
// 0 0 0 2.
template <typename... T> QByteArray request(Op op, const T&... args) {
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    usbsim::prepare(s);
    s << quint8(op);
    ((s << args), ...);
    return out;
}

} // namespace

// Absolute, as Qt would otherwise take a bare name as one in the temporary folder.
SimUsbXpress::SimUsbXpress(QString socketPath)
    : m_path(QFileInfo(socketPath).absoluteFilePath()), m_socket(std::make_unique<QLocalSocket>()) {
}

// Defined here because unique_ptr needs the complete QLocalSocket to delete it, and the header
// only declares that class.
SimUsbXpress::~SimUsbXpress() = default;

// Drops the connection and any partial input before throwing. The next call then connects afresh,
// and a late reply cannot be taken for the answer to another request.
void SimUsbXpress::broken(const QString& why) {
    m_socket->abort();
    m_input.clear();
    throw UsbXpressError(UsbXpressError::LibraryFailed,
                         QStringLiteral("The simulated USB devices at %1 stopped answering (%2).")
                             .arg(m_path, why)
                             .toStdString());
}

void SimUsbXpress::connectIfNeeded() {
    if (m_socket->state() == QLocalSocket::ConnectedState) return;
    m_socket->abort();
    // Leftover bytes of the former connection would otherwise be read as the start of the first
    // new reply.
    m_input.clear();
    m_socket->connectToServer(m_path);
    if (m_socket->waitForConnected(ReplyMs)) return;
    QString why;
    switch (m_socket->error()) {
    case QLocalSocket::ServerNotFoundError: why = QStringLiteral("no such socket"); break;
    case QLocalSocket::ConnectionRefusedError: why = QStringLiteral("nobody serves it"); break;
    case QLocalSocket::SocketAccessError: why = QStringLiteral("permission denied"); break;
    default: why = m_socket->errorString(); break;
    }
    m_socket->abort();
    throw UsbXpressError(UsbXpressError::LibraryNotLoaded,
                         QStringLiteral("The simulated USB devices at %1 cannot be reached (%2). "
                                        "Start tamrix-sim with --usb %1.")
                             .arg(m_path, why)
                             .toStdString());
}

// Sends one request and blocks until its whole reply is in. Replies carry no number that ties them
// to a request, so the strict alternation is what pairs them.
SimUsbXpress::Reply SimUsbXpress::call(const QByteArray& body) {
    connectIfNeeded();
    // Starts after connecting and covers both sending and waiting; a call that must connect first
    // can thus take about twice ReplyMs, 4 seconds.
    const QDeadlineTimer deadline(ReplyMs);
    m_socket->write(usbsim::frame(body));
    while (m_socket->bytesToWrite() > 0)
        if (!m_socket->waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
            broken(m_socket->errorString());
    for (;;) {
        bool garbled = false;
        // Tried before each wait, since a reply may arrive in pieces: takeFrame gives nothing
        // until the length and the whole body are in m_input.
        if (auto reply = usbsim::takeFrame(m_input, &garbled)) return Reply(std::move(*reply));
        if (garbled) broken(QStringLiteral("a reply that is not of this library"));
        if (deadline.hasExpired()) broken(QStringLiteral("no reply in time"));
        // Bytes that already arrived, perhaps during the write, are taken without waiting:
        // waitForReadyRead waits for new data and could time out with the reply already there.
        if (m_socket->bytesAvailable() == 0 &&
            !m_socket->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            broken(m_socket->state() == QLocalSocket::ConnectedState
                       ? QStringLiteral("no reply in time")
                       : m_socket->errorString());
        m_input += m_socket->readAll();
    }
}

qint16 SimUsbXpress::SI_GetNumDevices(qint32& count) {
    Reply r = call(request(Op::Count));
    const auto n = r.take<qint32>();
    // Checked whatever the status is, so a reply that reports a failure must still carry its
    // value.
    if (!r.intact()) broken(QStringLiteral("a short reply"));
    if (r.status() == UsbSuccess) count = n;
    return r.status();
}

qint16 SimUsbXpress::SI_GetProductString(qint32 device, StringBuffer& buffer, qint32 option) {
    Reply r = call(request(Op::ProductString, device, option));
    const auto text = r.take<QByteArray>();
    if (!r.intact()) broken(QStringLiteral("a short reply"));
    if (r.status() == UsbSuccess) {
        // Leaves the last byte for the terminator, so a text longer than 256 bytes is cut.
        const auto n = std::min<qsizetype>(text.size(), qsizetype(buffer.size()) - 1);
        std::copy_n(text.constData(), n, buffer.data());
        buffer[size_t(n)] = '\0';
    }
    return r.status();
}

qint16 SimUsbXpress::SI_Open(qint32 device, Handle& handle) {
    Reply r = call(request(Op::Open, device));
    const auto h = r.take<qint32>();
    if (!r.intact()) broken(QStringLiteral("a short reply"));
    if (r.status() == UsbSuccess) handle = h;
    return r.status();
}

qint16 SimUsbXpress::SI_SetBaudRate(Handle handle, qint32 baud) {
    return call(request(Op::SetBaudRate, handle, baud)).status();
}

qint16 SimUsbXpress::SI_Close(Handle handle) {
    return call(request(Op::Close, handle)).status();
}

qint16 SimUsbXpress::SI_FlushBuffers(Handle handle, bool transmit, bool receive) {
    return call(request(Op::Flush, handle, transmit, receive)).status();
}

qint16 SimUsbXpress::SI_Write(Handle handle, const char* bytes, qint32 length, qint32& written) {
    written = 0;
    // Half of MaxMessage, 32768 bytes, leaves ample room for the operation, the handle and the
    // array's length, 9 bytes together. The sign is tested first, as a negative length would turn
    // into a huge unsigned one.
    if (length < 0 || quint32(length) > usbsim::MaxMessage / 2) return UsbInvalidParameter;
    Reply r = call(request(Op::Write, handle, QByteArray(bytes, length)));
    const auto n = r.take<qint32>();
    if (!r.intact()) broken(QStringLiteral("a short reply"));
    // Passed on even with a failure status, so a partial write is visible to the caller.
    written = n;
    return r.status();
}

qint16 SimUsbXpress::SI_Read(Handle handle, char* buffer, qint32 toRead, qint32& returned) {
    returned = 0;
    if (toRead < 0) return UsbInvalidParameter;
    // A larger request is cut to what one reply may hold: for a toRead of 10000 at most 4096 bytes
    // are asked for, and the caller reads again for the rest.
    Reply r = call(request(Op::Read, handle, std::min(toRead, usbsim::MaxRead)));
    const auto bytes = r.take<QByteArray>();
    if (!r.intact()) broken(QStringLiteral("a short reply"));
    // Never more than asked for, whatever came.
    returned = qint32(std::min<qsizetype>(bytes.size(), toRead));
    std::copy_n(bytes.constData(), returned, buffer);
    return r.status();
}

} // namespace tamrix
