// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SimSession.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <memory>

namespace tamrix::sim {

// Serves the instrument on a pseudo-terminal in raw mode, reachable through a symlink to its
// slave side. The symlink goes away with this object.
class SimPty : public QObject {
    Q_OBJECT
public:
    explicit SimPty(SimSession::Shared shared, QObject* parent = nullptr);
    ~SimPty() override;

    // Creates the pty and the symlink linkPath to it. An existing symlink at linkPath (left by
    // an earlier run) is replaced; any other file there is refused.
    bool open(const QString& linkPath, QString* error);
    QString slavePath() const { return m_slavePath; }
    // Like a serial adapter pulled out: the pty goes (its client sees a hang-up) and so does
    // the symlink. open() makes a new one again.
    void hangUp();
    const QString& linkPath() const { return m_linkPath; }

private:
    void onReadable();
    void write(const QByteArray& bytes);

    SimSession::Shared m_shared;
    int m_master = -1;
    // Held open so the master never sees a hang-up while no client has the line open.
    int m_slave = -1;
    QString m_slavePath;
    QString m_linkPath;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<SimSession> m_session;
};

} // namespace tamrix::sim
