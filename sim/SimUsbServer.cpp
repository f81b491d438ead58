// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimUsbServer.h"

#include "platform/usb/UsbSimWire.h"
#include "platform/usb/UsbXpress.h"

#include <QDataStream>
#include <QFile>
#include <QLocalSocket>
#include <limits>
#include <sys/stat.h>

namespace tamrix::sim {

using usbsim::Op;

// Answers the requests of a USB library over a local socket, on behalf of a fixed set of simulated
// devices. Bytes from a connection collect in a buffer, are cut into frames, and each frame goes
// through handle(), whose reply is written back in the order the requests came. All connections
// share the devices, and the socket's address serves as the client's identity, so a handle works
// only for the connection that opened it. When a device is pulled, its handle moves to m_dead,
// where it stays until the client closes it or disconnects.
SimUsbServer::SimUsbServer(SimSession::Shared shared, const std::vector<DeviceSpec>& devices,
                           QObject* parent)
    : QObject(parent) {
    for (const DeviceSpec& d : devices)
        m_devices.push_back(std::make_unique<SimUsbDevice>(shared, d.serial, d.productId));
    connect(&m_server, &QLocalServer::newConnection, this, &SimUsbServer::onNewConnection);
}

// The server goes first, so no client is left that could still reach a device.
SimUsbServer::~SimUsbServer() {
    m_server.close();
}

bool SimUsbServer::listen(const QString& path, QString* error) {
    struct stat st {};
    // lstat() looks at the path itself, not at what a link points to: a symbolic link is refused
    // even when it leads to a socket.
    if (lstat(QFile::encodeName(path).constData(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) {
            *error = QStringLiteral("%1 exists and is not a socket; not replacing it").arg(path);
            return false;
        }
        // A socket file alone does not show whether anyone still listens. An answer within 500 ms
        // means a running server; without one the file counts as left over and is removed.
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(500)) {
            *error = QStringLiteral("another simulator serves USB devices at %1").arg(path);
            return false;
        }
        QLocalServer::removeServer(path);
    }
    // Must come before listen(), which applies the option as it creates the socket: only the user
    // running the simulator may connect.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(path)) return true;
    *error = QStringLiteral("cannot serve USB devices at %1: %2").arg(path, m_server.errorString());
    return false;
}

void SimUsbServer::onNewConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        // The handler owns this buffer through its capture, so an incomplete frame waits here for
        // the next readyRead, apart from those of other sockets.
        auto input = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, input] {
            *input += socket->readAll();
            for (;;) {
                bool broken = false;
                const auto request = usbsim::takeFrame(*input, &broken);
                if (broken) {
                    // Not our library on the other end: nothing it says can be trusted.
                    socket->abort();
                    return;
                }
                if (!request) return;
                socket->write(usbsim::frame(handle(*request, socket)));
            }
        });
        // Handles are released before the socket is deleted, because a later socket may get the
        // same address and would then pass for their owner. The deletion is deferred since abort()
        // above can bring us here while the read handler still runs.
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            release(socket);
            socket->deleteLater();
        });
    }
}

void SimUsbServer::release(const void* client) {
    for (auto& d : m_devices)
        if (d->handle() != 0 && d->owner() == client) d->close();
    std::erase_if(m_dead, [client](const auto& dead) { return dead.second == client; });
}

// Zero is turned away first: a device that nobody holds has handle 0 and would match.
SimUsbDevice* SimUsbServer::holding(qint32 handle) {
    if (handle == 0) return nullptr;
    for (auto& d : m_devices)
        if (d->handle() == handle) return d.get();
    return nullptr;
}

QByteArray SimUsbServer::handle(const QByteArray& request, const void* client) {
    QDataStream in(request);
    usbsim::prepare(in);
    quint8 op = 0;
    qint32 first = 0;
    in >> op;
    QByteArray reply;
    QDataStream out(&reply, QIODevice::WriteOnly);
    usbsim::prepare(out);

    if (Op(op) == Op::Count) {
        out << qint16(UsbSuccess) << qint32(m_devices.size());
        return reply;
    }
    in >> first;
    // The number after the operation is a device index for these two and a handle for the rest.
    const bool onDevice = Op(op) == Op::ProductString || Op(op) == Op::Open;
    SimUsbDevice* numbered =
        first >= 0 && size_t(first) < m_devices.size() ? m_devices[size_t(first)].get() : nullptr;
    SimUsbDevice* held = onDevice ? nullptr : holding(first);
    if (held && held->owner() != client) held = nullptr;
    qint16 status = UsbSuccess;
    if (onDevice && !numbered) status = UsbDeviceNotFound;
    if (!onDevice && !held) status = UsbInvalidHandle;
    // Reads go on while bytes are left. With 10 waiting, reads of 6 and 6 return 6 and 4 bytes;
    // the third finds none and ends the handle. Any other call ends it at once, dropping what was
    // unread.
    if (held && held->dying() && !(Op(op) == Op::Read && held->hasInput())) {
        // The cable is out: the handle fails, and the device is there afresh for a new open.
        m_dead[held->handle()] = client;
        // Resets the device's handle to 0, so the handle had to be noted in m_dead first.
        held->unplug();
        held = nullptr;
    }
    // Also catches the request that has just ended the handle. One close succeeds and forgets it;
    // a second close gets UsbInvalidHandle.
    if (!onDevice && !held) {
        const auto dead = m_dead.find(first);
        if (dead != m_dead.end() && dead->second == client) {
            status = Op(op) == Op::Close ? qint16(UsbSuccess) : qint16(UsbDeviceGone);
            if (Op(op) == Op::Close) m_dead.erase(dead);
        }
    }

    switch (Op(op)) {
    case Op::ProductString: {
        qint32 option = -1;
        in >> option;
        QByteArray text;
        if (status == UsbSuccess) {
            if (option == 0)
                text = numbered->serial();
            else if (option == 4)
                text = numbered->productId();
            else
                status = UsbInvalidParameter;
        }
        out << status << text;
        break;
    }
    case Op::Open: {
        qint32 h = 0;
        if (status == UsbSuccess && numbered->handle() != 0) status = UsbDeviceBusy;
        if (status == UsbSuccess) {
            // Wraps from 2147483647 to 1, which avoids signed overflow and skips 0, the mark for
            // no handle.
            m_lastHandle =
                m_lastHandle == std::numeric_limits<qint32>::max() ? 1 : m_lastHandle + 1;
            h = m_lastHandle;
            numbered->open(h, client);
        }
        out << status << h;
        break;
    }
    case Op::Close:
        if (held) held->close();
        out << status;
        break;
    case Op::SetBaudRate: {
        qint32 baud = 0;
        in >> baud;
        if (status == UsbSuccess && baud <= 0) status = UsbInvalidParameter;
        out << status;
        break;
    }
    case Op::Flush: {
        bool transmit = false, receive = false;
        in >> transmit >> receive;
        // Bytes written reach the instrument at once, so only the host's side has any waiting.
        if (held && receive) held->dropInput();
        out << status;
        break;
    }
    case Op::Write: {
        QByteArray bytes;
        in >> bytes;
        if (held) held->receive(bytes);
        out << status << qint32(held ? bytes.size() : 0);
        break;
    }
    case Op::Read: {
        qint32 most = 0;
        in >> most;
        // A negative size reads nothing, and a large one is cut to MaxRead. An idle device gives
        // success with no bytes.
        out << status << (held ? held->take(qBound(0, most, usbsim::MaxRead)) : QByteArray());
        break;
    }
    default: out << qint16(UsbInvalidParameter); break;
    }
    return reply;
}

} // namespace tamrix::sim
