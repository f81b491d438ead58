// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tamrix::sim {

// The simulator's log: one line per command received, with tab-separated fields
//   time, command as printable text, status letter answered or "-", and a note when a fault or
//   a bad checksum was involved. With replies on, every line has the note field (empty when
//   there is none) and then the reply's data as printable text, so that a test can tell every
//   value the instrument sent.
class CommandLog {
public:
    // Opens (appends to) the file; false with the reason in *error.
    bool open(const QString& path, QString* error);
    bool isOpen() const { return m_file.isOpen(); }
    void setReplies(bool on) { m_replies = on; }

    void record(QByteArrayView command, char status, QByteArrayView note = {},
                QByteArrayView reply = {});

    // Printable bytes stay; every other byte (and the backslash) becomes \xHH.
    static QByteArray printable(QByteArrayView bytes);

private:
    QFile m_file;
    bool m_replies = false;
};

} // namespace tamrix::sim
