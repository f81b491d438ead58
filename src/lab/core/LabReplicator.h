// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/LabArchiveSettings.h"

#include <QObject>
#include <QString>
#include <memory>

class QThread;

namespace tamrix {

class LabInterrupt;
class LabReplicatorWorker;

// Keeps the lab's database up with the run archive from a thread of its own, so that nothing
// of it ever runs in the window thread's tick: a pass every second while there is nothing to
// send, back to back while there is, and a growing wait (up to `maxBackoffMs`) while the
// server is away. A refused login, a certificate that fails its check or any other fault that
// needs someone to act is told once per outage through `told`, a queued signal for the
// window's non-blocking notice; it is told again only after the server has been used again.
class LabReplicator : public QObject {
    Q_OBJECT
public:
    struct Timing {
        int idleMs = 1000; // between passes once everything has gone
        int firstBackoffMs = 1000;
        int maxBackoffMs = 10000; // a server back is found within this
        int batchesPerPass = 20;  // then the thread's events get their turn
    };

    LabReplicator(LabArchiveSettings settings, QString instrumentId, QString archivePath,
                  Timing timing, QObject* parent = nullptr);
    LabReplicator(LabArchiveSettings settings, QString instrumentId, QString archivePath,
                  QObject* parent = nullptr);
    ~LabReplicator() override;

    // How long stop() waits for the thread.
    static constexpr int StopWaitMs = 1500;

    void start();
    // Breaks off the batch in flight (it was not committed, so the archive's cursor had not
    // moved and it is sent again at the next start), closes both connections and ends the
    // thread, within StopWaitMs however the server hangs. A thread still making its
    // connection then (the connect timeout, 5 s, bounds all but a slow name lookup) is left
    // to end by itself, and stop() returns false.
    bool stop();
    bool running() const;

signals:
    void told(const QString& message);
    // After each pass: readings sent by it, and whether nothing is left to send.
    void passed(qint64 readings, bool done, bool connected);

private:
    LabArchiveSettings m_settings;
    QString m_instrument, m_archive;
    Timing m_timing;
    QThread* m_thread = nullptr;
    LabReplicatorWorker* m_worker = nullptr;
    std::shared_ptr<LabInterrupt> m_interrupt;
};

} // namespace tamrix
