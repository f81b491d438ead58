// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

namespace tamrix::sim {

// Sends replies on their way: each one after the configured delay, and at most baud / 10 bytes
// a second when a baud rate is set, like a serial line would. Replies leave in order.
class OutputQueue : public QObject {
    Q_OBJECT
public:
    using Sink = std::function<void(const QByteArray&)>;

    OutputQueue(Sink sink, int delayMs, int baud, QObject* parent = nullptr);

    // Queues bytes; afterSent runs once their last byte has gone to the sink. Bytes sent
    // `alone` reach the sink by themselves: what waited behind them follows a moment later.
    void send(QByteArray bytes, std::function<void()> afterSent = {}, bool alone = false);
    // The delay of replies queued from now on.
    void setDelayMs(int delayMs) { m_delayMs = delayMs; }
    bool isIdle() const { return m_items.empty(); }
    // Bytes queued and not yet handed to the sink.
    qsizetype pendingBytes() const;

private:
    struct Item {
        double due; // ms on m_clock
        QByteArray bytes;
        std::function<void()> afterSent;
        qsizetype sent = 0;
        bool alone = false;
    };

    double nowMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }
    void pump();

    Sink m_sink;
    int m_delayMs;
    double m_msPerByte; // 0: as fast as the transport goes
    double m_lineFreeAt = 0;
    double m_heldUntil = 0; // ms on m_clock: nothing leaves before (after bytes sent alone)
    std::deque<Item> m_items;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

} // namespace tamrix::sim
