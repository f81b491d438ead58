// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/core/LabReplicator.h"

#include "lab/core/LabSender.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <QTimer>

namespace tamrix {

// Lives on the replicator's thread; the sender and its connections are made there.
class LabReplicatorWorker : public QObject {
    Q_OBJECT
public:
    LabReplicatorWorker(const LabArchiveSettings& s, const QString& instrument,
                        const QString& archive, LabReplicator::Timing timing,
                        std::shared_ptr<LabInterrupt> interrupt)
        : m_settings(s), m_instrument(instrument), m_archive(archive), m_timing(timing),
          m_backoff(timing.firstBackoffMs), m_interrupt(std::move(interrupt)) {}

    // Called through QThread::started once the worker has been moved, so the sender and the timer
    // belong to the thread that uses them.
    void begin() {
        m_sender = std::make_unique<LabSender>(m_settings, m_instrument, m_archive, m_interrupt);
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &LabReplicatorWorker::pass);
        m_timer->start(0);
    }
    // Queued by stop(), so it runs between passes, never inside one. The sender goes before the
    // event loop quits, while its thread is still this one; m_timer is null until begin() has run.
    void end() {
        if (m_timer) m_timer->stop();
        m_sender.reset();
        QThread::currentThread()->quit();
    }

signals:
    void told(const QString& message);
    void passed(qint64 readings, bool done, bool connected);

private:
    // The timer is single-shot and armed again only at the end of a pass, so passes never overlap
    // and queued events get their turn in between.
    void pass() {
        const LabSender::Pass p = m_sender->send(m_timing.batchesPerPass);
        // Neither signals nor arms the timer again, so no further pass starts before end() runs.
        if (m_interrupt->interrupted()) return; // end() is on its way
        if (p.failure == LabFailure::None) {
            m_backoff = m_timing.firstBackoffMs;
            // Only a pass that moved something or found everything sent ends the outage; a later
            // fault is then told anew.
            if (p.readings || p.events || p.runs || p.done) m_told = false;
            emit passed(p.readings, p.done, true);
            // A zero wait still goes through the event loop, which lets a queued end() in between
            // two full passes.
            m_timer->start(p.done ? m_timing.idleMs : 0);
            return;
        }
        // Away is never told, and does not set m_told either, so a refused login that follows it
        // is still told.
        if (p.failure != LabFailure::Away && !m_told) {
            m_told = true;
            emit told(message(p));
        }
        // The readings count is passed on after a failure too, since batches may have gone before
        // it.
        emit passed(p.readings, false, p.connected);
        m_timer->start(m_backoff);
        // Doubled after the wait has been armed, so the first wait is the unchanged one: with the
        // default timing 1000, 2000, 4000, 8000, then 10000 ms for each further failure.
        m_backoff = std::min(m_backoff * 2, m_timing.maxBackoffMs);
    }

    // Whole sentences for the translators, each with what happens to the runs meanwhile.
    QString message(const LabSender::Pass& p) const {
        const QString place = labPlace(m_settings);
        const QString reason = p.reason.trimmed();
        switch (p.failure) {
        case LabFailure::LoginRefused:
            // The one arg() call with several strings fills all places at once, so a %1 inside the
            // server's own words is not replaced.
            return QCoreApplication::translate(
                       "LabArchive",
                       "The %1 refused the login of \"%2\": %3. The runs wait in the run archive "
                       "and are sent once it can be used; it is tried again meanwhile.")
                .arg(place, m_settings.User, reason);
        case LabFailure::Certificate:
            return QCoreApplication::translate(
                       "LabArchive",
                       "The %1 could not be reached over TLS, as its certificate did not pass the "
                       "check against the system's certificate authorities: %2. The runs wait in "
                       "the run archive and are sent once it can be used; it is tried again "
                       "meanwhile.")
                .arg(place, reason);
        // Takes LabFailure::Other; pass() does not ask for a message on None or Away.
        default:
            return QCoreApplication::translate(
                       "LabArchive",
                       "The runs could not be sent to the %1: %2. The runs wait in the run "
                       "archive and are sent once it can be used; it is tried again meanwhile.")
                .arg(place, reason);
        }
    }

    // The worker has its own copies and no pointer to the replicator, as it may outlive it when
    // stop() gives up waiting.
    LabArchiveSettings m_settings;
    QString m_instrument, m_archive;
    LabReplicator::Timing m_timing;
    int m_backoff;
    bool m_told = false;
    // Shared with the replicator, so that whichever of the two goes last frees it.
    std::shared_ptr<LabInterrupt> m_interrupt;
    std::unique_ptr<LabSender> m_sender;
    QTimer* m_timer = nullptr;
};

LabReplicator::LabReplicator(LabArchiveSettings settings, QString instrumentId, QString archivePath,
                             Timing timing, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_instrument(std::move(instrumentId)),
      m_archive(std::move(archivePath)), m_timing(timing) {}

LabReplicator::LabReplicator(LabArchiveSettings settings, QString instrumentId, QString archivePath,
                             QObject* parent)
    : LabReplicator(std::move(settings), std::move(instrumentId), std::move(archivePath), Timing{},
                    parent) {}

LabReplicator::~LabReplicator() {
    stop();
}

// False as soon as stop() has been called, even when it left a thread behind to end by itself.
bool LabReplicator::running() const {
    return m_thread && m_thread->isRunning();
}

void LabReplicator::start() {
    if (m_thread) return;
    // Has no parent, so that destroying the replicator cannot destroy a thread that still runs.
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("lab archive"));
    // A new one for each start, because an interrupt lasts for good and the old one would break
    // off every new pass.
    m_interrupt = std::make_shared<LabInterrupt>();
    m_worker = new LabReplicatorWorker(m_settings, m_instrument, m_archive, m_timing, m_interrupt);
    m_worker->moveToThread(m_thread);
    // Deleted by its own thread as that ends, which may be after stop() has returned.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &LabReplicatorWorker::told, this, &LabReplicator::told, Qt::QueuedConnection);
    connect(m_worker, &LabReplicatorWorker::passed, this, &LabReplicator::passed,
            Qt::QueuedConnection);
    connect(m_thread, &QThread::started, m_worker, &LabReplicatorWorker::begin);
    m_thread->start();
}

bool LabReplicator::stop() {
    if (!m_thread) return true;
    // Both members are cleared first, so start() can be called again whatever becomes of the old
    // thread.
    QThread* thread = std::exchange(m_thread, nullptr);
    LabReplicatorWorker* worker = std::exchange(m_worker, nullptr);
    // Nothing more of it reaches the window; the worker lives until its thread has ended.
    QObject::disconnect(worker, nullptr, this, nullptr);
    // Has to come before the wait: a pass blocked on the server keeps the event loop from reaching
    // end(), and shutting its socket makes that call return.
    m_interrupt->interrupt();
    // The connections are closed on the thread that made them.
    QMetaObject::invokeMethod(worker, &LabReplicatorWorker::end, Qt::QueuedConnection);
    if (thread->wait(StopWaitMs)) {
        delete thread;
        return true;
    }
    // Only a connect still under way (its name being looked up, or the connect timeout not
    // yet run out) gets here: the thread is left to end by itself and then goes.
    qWarning("lab archive: the connection being made is left to give up by itself");
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The thread may have finished between the wait and the connect, and its signal would then
    // have been missed. If the signal did arrive, deleting the thread here also removes the
    // pending deleteLater.
    if (thread->isFinished()) delete thread;
    return false;
}

} // namespace tamrix

#include "LabReplicator.moc"
