// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace tamrix::sim {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the event loop, so that the simulator
// ends through its normal clean-up (the pty symlink is removed) when it is killed politely.
class SignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit SignalWatcher(QObject* parent = nullptr);
    ~SignalWatcher() override;

    bool install(QString* error);

signals:
    void stopRequested(int signalNumber);

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace tamrix::sim
