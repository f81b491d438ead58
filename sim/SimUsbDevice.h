// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SimSession.h"

#include <QByteArray>
#include <memory>

namespace tamrix::sim {

// One simulated USB instrument: its product ID and serial number, whoever holds it open, and
// the bytes it has for the host. Every device answers for the simulator's one instrument,
// through a session of its own.
class SimUsbDevice {
public:
    SimUsbDevice(SimSession::Shared shared, QByteArray serial, QByteArray productId);
    ~SimUsbDevice();

    const QByteArray& serial() const { return m_serial; }
    const QByteArray& productId() const { return m_productId; }

    // The handle that holds it (0 when none) and the client it belongs to.
    qint32 handle() const { return m_handle; }
    const void* owner() const { return m_owner; }
    void open(qint32 handle, const void* owner);
    void close();

    // The disconnect fault pulled its cable after a reply: the host may still read what it
    // had, then the handle fails. unplug() ends the handle and plugs the device in afresh.
    bool dying() const { return m_dying; }
    void unplug();

    void receive(QByteArrayView bytes);
    QByteArray take(qint32 most);
    bool hasInput() const { return !m_toHost.isEmpty(); }
    void dropInput() { m_toHost.clear(); }

    // What the device keeps for a host that does not read; more is lost, like on a real one.
    static constexpr qsizetype MaxPending = 64 * 1024;

private:
    void newSession();

    SimSession::Shared m_shared;
    QByteArray m_serial, m_productId;
    std::unique_ptr<SimSession> m_session;
    QByteArray m_toHost;
    qint32 m_handle = 0;
    const void* m_owner = nullptr;
    bool m_dying = false;
    quint64 m_generation = 0;
};

} // namespace tamrix::sim
