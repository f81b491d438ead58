// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLog.h"

#include <QDateTime>

namespace tamrix::sim {

// Appends one line per recorded command to a file. The file must be opened first, as recording
// does nothing while it is closed. Commands and replies pass through printable() on the way, so
// their bytes cannot add a tab or line break that would upset the fields.
bool CommandLog::open(const QString& path, QString* error) {
    m_file.setFileName(path);
    if (m_file.open(QIODevice::WriteOnly | QIODevice::Append)) return true;
    *error = QStringLiteral("cannot open log file %1: %2").arg(path, m_file.errorString());
    return false;
}

QByteArray CommandLog::printable(QByteArrayView bytes) {
    QByteArray out;
    for (char c : bytes) {
        const auto b = static_cast<quint8>(c);
        // The backslash is escaped too, so that \x in the output marks an escaped byte: a line
        // feed gives \x0A, a backslash \x5C.
        if (b >= 0x20 && b < 0x7F && b != '\\')
            out += c;
        else
            out += "\\x" + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
    }
    return out;
}

void CommandLog::record(QByteArrayView command, char status, QByteArrayView note,
                        QByteArrayView reply) {
    if (!m_file.isOpen()) return;
    QByteArray line =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toLatin1();
    line += '\t' + printable(command) + '\t' + (status ? QByteArray(1, status) : "-");
    if (!note.isEmpty() || m_replies) line += '\t' + note.toByteArray();
    if (m_replies) line += '\t' + printable(reply);
    line += '\n';
    m_file.write(line);
    // Flushed line by line, so the log can be read while the simulator runs.
    m_file.flush();
}

} // namespace tamrix::sim
