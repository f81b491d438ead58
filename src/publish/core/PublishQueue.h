// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <deque>
#include <vector>

namespace tamrix {

// One message for the broker.
struct OutgoingMessage {
    QByteArray topic;
    QByteArray payload;
    bool retained = false;
    // Readings may be dropped when too many wait; run events, films and the link state never.
    bool droppable = false;
    // A reading of a recorded run (its run and n), whose confirmation moves the run's cursor.
    qint64 run = 0, n = -1;
    double elapsed = 0;
    // Sent from the backlog (and then from the outbox when `outbox` is not 0).
    bool backlog = false;
    qint64 outbox = 0;
};

// The messages that wait for the broker, oldest first. At most `readingLimit` readings wait:
// one more drops the oldest reading, which is counted. Messages that may not be dropped always
// stay, in their place among the readings.
class PublishQueue {
public:
    explicit PublishQueue(int readingLimit) : m_limit(readingLimit) {}

    void push(OutgoingMessage m);
    // A retained message (a state) in place of any older one of its topic still waiting.
    void pushLatest(OutgoingMessage m);
    // Messages that went out but were not confirmed when the connection ended: they go first
    // again, in their order (readings among them count against the limit again).
    void putBack(std::vector<OutgoingMessage> messages);
    bool empty() const { return m_messages.empty(); }
    int size() const { return int(m_messages.size()); }
    int readings() const { return m_readings; }
    OutgoingMessage takeFirst();
    // Readings dropped since the queue was made.
    qint64 dropped() const { return m_dropped; }
    void clear();

private:
    void dropOverLimit();

    int m_limit;
    std::deque<OutgoingMessage> m_messages;
    int m_readings = 0;
    qint64 m_dropped = 0;
};

} // namespace tamrix
