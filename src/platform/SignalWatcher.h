// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace tamrix {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the event loop, so that a program that
// is asked politely to end (kill, Ctrl+C, a closed terminal, the system shutting down) ends
// through its normal clean-up. One at a time per process; it puts the default handling back
// when it goes.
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

} // namespace tamrix
