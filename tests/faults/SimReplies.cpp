// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimReplies.h"

#include <QFile>
#include <cmath>

namespace tamrix::faults {

namespace {

// Loads the simulator's log into hashes keyed by the raw bytes of each command. load() splits
// lines at tabs, undoes the escapes with unprintable() and files a reply as bytes and, where it
// parses, as a number; replies() and answered() search these. None gives replies() something to
// return by reference for an unknown command.
const QList<QByteArray> None;

// Here a is the shown value and b the full one. With 2 decimals the unit is 0.01, so 2.50 matches
// 2.504 but not 2.506, which is off by more than 0.005.
bool sameTo(double a, double b, int decimals) {
    if (decimals < 0) return a == b;
    // b as shown with that many decimals (a reply has at most 3, a box or log line as many or
    // fewer); a tiny margin for the binary form of decimal texts.
    const double unit = std::pow(10.0, -decimals);
    return std::abs(a - b) <= unit / 2 + 1e-9;
}

} // namespace

QByteArray SimReplies::unprintable(QByteArrayView text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            // Two hex digits become one byte; i then skips three characters and the loop's own
            // step passes the fourth.
            out += char(QByteArray(text.sliced(i + 2, 2).data(), 2).toInt(nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool SimReplies::load(const QString& logPath) {
    QFile file(logPath);
    if (!file.open(QIODevice::ReadOnly)) return false;
    m_replies.clear();
    m_numbers.clear();
    m_notes.clear();
    m_commands = m_answered = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() < 3) continue;
        ++m_commands;
        if (f.size() > 3)
            for (const QByteArray& note : f[3].split(' '))
                if (!note.isEmpty()) ++m_notes[note];
        // Notes are counted before this test, so those of unanswered commands count too.
        if (f[2] != "A" || f.size() < 5) continue;
        ++m_answered;
        const QByteArray command = unprintable(f[1]);
        const QByteArray reply = unprintable(f[4]);
        m_replies[command] << reply;
        bool ok = false;
        const double v = reply.trimmed().toDouble(&ok);
        // Replies that are not numbers are left out, so positions here need not match those in
        // m_replies.
        if (ok) m_numbers[command] << v;
    }
    return true;
}

const QList<QByteArray>& SimReplies::replies(const QByteArray& command) const {
    const auto it = m_replies.constFind(command);
    return it == m_replies.cend() ? None : *it;
}

bool SimReplies::answered(const QByteArray& command, double value, int decimals) const {
    const auto it = m_numbers.constFind(command);
    if (it == m_numbers.cend()) return false;
    for (double v : *it)
        if (sameTo(value, v, decimals)) return true;
    return false;
}

int decimalsOf(const QString& text) {
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(text.size() - dot - 1);
}

} // namespace tamrix::faults
