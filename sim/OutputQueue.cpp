// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutputQueue.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace tamrix::sim {

// Hands queued bytes to the sink in order, each item no earlier than its due time. Both send and
// the single-shot timer run pump, which works on the front item until it must wait, then sets the
// timer for the next possible moment. All times are milliseconds on one clock.
OutputQueue::OutputQueue(Sink sink, int delayMs, int baud, QObject* parent)
    : QObject(parent), m_sink(std::move(sink)), m_delayMs(delayMs),
      m_msPerByte(baud > 0 ? 10000.0 / baud : 0) {
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &OutputQueue::pump);
}

void OutputQueue::send(QByteArray bytes, std::function<void()> afterSent, bool alone) {
    // The due time is fixed here; an item given a shorter delay later still waits behind those
    // ahead.
    m_items.push_back({nowMs() + m_delayMs, std::move(bytes), std::move(afterSent), 0, alone});
    pump();
}

qsizetype OutputQueue::pendingBytes() const {
    qsizetype n = 0;
    for (const Item& item : m_items) n += item.bytes.size() - item.sent;
    return n;
}

void OutputQueue::pump() {
    const double now = nowMs();
    while (!m_items.empty()) {
        Item& head = m_items.front();
        if (head.due > now || m_heldUntil > now) break;
        QByteArray chunk;
        if (m_msPerByte == 0) {
            chunk = head.bytes.mid(head.sent);
        } else {
            // An idle line starts at once; a busy one carries on where it is.
            if (head.sent == 0) m_lineFreeAt = std::max(m_lineFreeAt, head.due);
            qsizetype n = 0;
            // At 9600 baud a byte takes about 1.04 ms, so a wake 3 ms after the line came free
            // sends three bytes at once and keeps the pace.
            while (head.sent + n < head.bytes.size() && m_lineFreeAt <= now) {
                ++n;
                m_lineFreeAt += m_msPerByte;
            }
            chunk = head.bytes.mid(head.sent, n);
        }
        head.sent += chunk.size();
        if (!chunk.isEmpty()) m_sink(chunk);
        if (head.sent < head.bytes.size()) break;
        // Moved out first because pop_front destroys the item; the callback then sees a queue
        // without it.
        auto after = std::move(head.afterSent);
        if (head.alone) m_heldUntil = now + 5;
        m_items.pop_front();
        if (after) {
            // It may close the connection and with it destroy this queue.
            const QPointer<OutputQueue> self(this);
            after();
            if (!self) return;
        }
    }
    if (m_items.empty()) return;
    const Item& head = m_items.front();
    const double wake =
        std::max(m_heldUntil, m_msPerByte == 0 ? head.due : std::max(head.due, m_lineFreeAt));
    // Rounded up, as a wake a fraction early would find nothing due.
    m_timer.start(std::max(0, int(std::ceil(wake - now))));
}

} // namespace tamrix::sim
