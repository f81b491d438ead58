// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultPlan.h"

namespace tamrix::sim {

int FaultPlan::replyDelayMs(bool* late) {
    *late = false;
    if (m_paused) return 0;
    if (hits(m_settings.lateEvery, ++m_delayed)) {
        *late = true;
        return m_settings.lateMs;
    }
    return m_settings.delayMs;
}

QByteArray FaultPlan::spoil(const QByteArray& frame, QByteArray* note) {
    note->clear();
    QByteArray out = frame;
    if (m_paused) return out;
    ++m_replies;
    if (hits(m_settings.corruptEvery, m_replies)) {
        // Move the high checksum character to another value of its range 34..161.
        const auto hi = static_cast<quint8>(out.back());
        out.back() = static_cast<char>((hi - 34 + 1) % 128 + 34);
        *note = "corrupted";
    }
    if (hits(m_settings.garbageEvery, m_replies)) {
        // Noise never holds a sync character or a byte that could pass for part of a frame
        // (every length and checksum character is 34 or more), nor the zero byte that
        // receivers skip.
        std::uniform_int_distribution<int> length(3, 8), byte(1, 32);
        QByteArray noise;
        for (int i = length(m_random); i > 0; --i) noise += static_cast<char>(byte(m_random));
        out.prepend(noise);
        *note += note->isEmpty() ? "noise" : " noise";
    }
    return out;
}

} // namespace tamrix::sim
