// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace tamrix::faults {

// What the simulator answered, read from its log (--log FILE --log-replies): for each command
// every reply it sent with status "A", in order. The measure of what the instrument sent.
class SimReplies {
public:
    // Reads the whole log again; false when it cannot be read.
    bool load(const QString& logPath);

    // The replies to one command (as sent, e.g. "M", "P3", "A\x05?"), oldest first.
    const QList<QByteArray>& replies(const QByteArray& command) const;
    // Whether `value` is the number of one of the replies to `command`, to the `decimals` a
    // text showed (-1: exactly).
    bool answered(const QByteArray& command, double value, int decimals = -1) const;
    // Commands received, answered or not (a fault's dropped ones too).
    int commandCount() const { return m_commands; }
    int answeredCount() const { return m_answered; }
    // Lines whose note names this fault ("disconnect", "dropped", ...).
    int noted(const QByteArray& note) const { return m_notes.value(note); }

    // Command bytes back from the log's form, where only printable ASCII other than "\" stands
    // as it is and every other byte is \xHH.
    static QByteArray unprintable(QByteArrayView text);

private:
    QHash<QByteArray, QList<QByteArray>> m_replies;
    QHash<QByteArray, QList<double>> m_numbers;
    QHash<QByteArray, int> m_notes;
    int m_commands = 0;
    int m_answered = 0;
};

// Decimals of a number as shown ("2.50" has 2, "7" none).
int decimalsOf(const QString& text);

} // namespace tamrix::faults
