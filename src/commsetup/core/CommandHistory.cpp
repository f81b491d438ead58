// SPDX-License-Identifier: GPL-3.0-or-later
#include "commsetup/core/CommandHistory.h"

namespace tamrix {

// Holds the sent commands and a position among them: with A and B sent the position is 2, older
// gives B, then A, and newer gives B, then the draft.
void CommandHistory::add(const QString& command) {
    if (!command.isEmpty() && (m_entries.isEmpty() || m_entries.back() != command)) {
        m_entries << command;
        if (m_entries.size() > Limit) m_entries.removeFirst();
    }
    rewind();
}

std::optional<QString> CommandHistory::older(const QString& shown) {
    if (m_at == 0) return std::nullopt;
    // Saved on the first step up only; a later save would replace the draft with a recalled
    // command.
    if (m_at == m_entries.size()) m_draft = shown;
    return m_entries[--m_at];
}

std::optional<QString> CommandHistory::newer() {
    if (m_at >= m_entries.size()) return std::nullopt;
    return ++m_at == m_entries.size() ? m_draft : m_entries[m_at];
}

void CommandHistory::rewind() {
    m_at = m_entries.size();
    m_draft.clear();
}

} // namespace tamrix
