// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/core/PublishQueue.h"

#include <algorithm>

namespace tamrix {

// Keeps the messages for the broker in one deque, oldest in front, with a running count of the
// droppable ones. Whatever adds or removes a message must adjust that count, because dropOverLimit
// trusts it to mean that a droppable message can be found. Over the limit the oldest reading goes,
// wherever it stands among the others.
void PublishQueue::push(OutgoingMessage m) {
    m_readings += m.droppable;
    m_messages.push_back(std::move(m));
    dropOverLimit();
}

void PublishQueue::pushLatest(OutgoingMessage m) {
    const auto older = std::find_if(m_messages.begin(), m_messages.end(), [&](const auto& o) {
        return o.retained && o.topic == m.topic;
    });
    if (older != m_messages.end()) {
        m_readings -= older->droppable;
        m_messages.erase(older);
    }
    push(std::move(m));
}

void PublishQueue::putBack(std::vector<OutgoingMessage> messages) {
    // Goes backwards because each push_front lands before the last one: C, B, A put in front stand
    // as A, B, C.
    for (auto it = messages.rbegin(); it != messages.rend(); ++it) {
        m_readings += it->droppable;
        m_messages.push_front(std::move(*it));
    }
    dropOverLimit();
}

OutgoingMessage PublishQueue::takeFirst() {
    // The caller makes sure that the queue is not empty; front() of an empty deque is undefined.
    OutgoingMessage m = std::move(m_messages.front());
    m_messages.pop_front();
    m_readings -= m.droppable;
    return m;
}

void PublishQueue::clear() {
    m_messages.clear();
    m_readings = 0;
}

void PublishQueue::dropOverLimit() {
    while (m_readings > std::max(m_limit, 0)) {
        const auto oldest = std::find_if(m_messages.begin(), m_messages.end(),
                                         [](const OutgoingMessage& m) { return m.droppable; });
        m_messages.erase(oldest);
        --m_readings;
        ++m_dropped;
    }
}

} // namespace tamrix
