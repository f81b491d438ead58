// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimUsbDevice.h"

namespace tamrix::sim {

SimUsbDevice::SimUsbDevice(SimSession::Shared shared, QByteArray serial, QByteArray productId)
    : m_shared(shared), m_serial(std::move(serial)), m_productId(std::move(productId)) {
    newSession();
}

SimUsbDevice::~SimUsbDevice() = default;

void SimUsbDevice::newSession() {
    if (m_session) {
        // The old session may be the caller (its disconnect fault ends here): it goes later.
        m_session.release()->deleteLater();
    }
    // Replies still queued in an old session belong to a handle that is gone.
    const quint64 generation = ++m_generation;
    m_session = std::make_unique<SimSession>(
        m_shared,
        [this, generation](const QByteArray& b) {
            if (generation == m_generation && m_toHost.size() + b.size() <= MaxPending)
                m_toHost += b;
        },
        [this, generation] {
            if (generation == m_generation) m_dying = m_handle != 0;
        });
}

void SimUsbDevice::open(qint32 handle, const void* owner) {
    m_handle = handle;
    m_owner = owner;
    m_dying = false;
    m_toHost.clear();
    // Every open starts a fresh line: no half frame, and the disconnect count begins again.
    newSession();
}

void SimUsbDevice::close() {
    m_handle = 0;
    m_owner = nullptr;
}

void SimUsbDevice::unplug() {
    close();
    m_dying = false;
    m_toHost.clear();
    newSession();
}

void SimUsbDevice::receive(QByteArrayView bytes) {
    m_session->receive(bytes);
}

QByteArray SimUsbDevice::take(qint32 most) {
    QByteArray out = m_toHost.left(most);
    m_toHost.remove(0, out.size());
    return out;
}

} // namespace tamrix::sim
