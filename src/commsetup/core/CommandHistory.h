// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tamrix {

// The commands sent from the communications window, oldest first, for the Up and Down keys of
// its command box as a terminal has them. What the operator was typing when looking back began
// is kept and comes back below the newest command.
class CommandHistory {
public:
    static constexpr int Limit = 100;

    // Notes a command that was sent; looking back starts again below the newest. Empty
    // commands and a repeat of the newest are not kept; beyond Limit the oldest goes.
    void add(const QString& command);
    // Up: the command before the one shown, `shown` being the box's text, which is kept when
    // looking back begins. nullopt at the oldest or when nothing was sent: the box stays.
    std::optional<QString> older(const QString& shown);
    // Down: the command after the one shown, and below the newest what was being typed;
    // nullopt when not looking back.
    std::optional<QString> newer();
    // Below the newest again (the window opens there), the typed text forgotten.
    void rewind();

    const QStringList& entries() const { return m_entries; }

private:
    QStringList m_entries;
    qsizetype m_at = 0; // the entry shown; m_entries.size() while not looking back
    QString m_draft;
};

} // namespace tamrix
