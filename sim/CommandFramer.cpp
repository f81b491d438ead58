// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandFramer.h"

#include "link/Checksum.h"

namespace tamrix::sim {

std::vector<ReceivedCommand> CommandFramer::feed(QByteArrayView bytes) {
    std::vector<ReceivedCommand> out;
    for (char c : bytes) {
        const auto b = static_cast<quint8>(c);
        // Zero bytes are line filler on every transport; they never belong to a frame.
        if (b == 0) continue;
        if (b == '!') {
            m_state = State::Length;
            m_frame.clear();
            continue;
        }
        switch (m_state) {
        case State::Idle: break;
        case State::Length:
            if (b < 34) {
                // Cannot be a length character: wait for the next sync.
                m_state = State::Idle;
                break;
            }
            m_frame = QByteArray(1, c);
            m_expected = b - 34 + 2;
            m_state = State::Body;
            break;
        case State::Body:
            m_frame.append(c);
            if (--m_expected > 0) break;
            {
                const qsizetype n = m_frame.size() - 3;
                const QByteArrayView covered = QByteArrayView(m_frame).first(n + 1);
                out.push_back({m_frame.mid(1, n), Comm_CRCText(covered) == m_frame.right(2)});
            }
            m_state = State::Idle;
            break;
        }
    }
    return out;
}

} // namespace tamrix::sim
