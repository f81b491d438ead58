// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cFile.h"

#include "support/FileUtil.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tamrix {

// Reads a whole INI file into memory, answers reads from that copy and writes it back whole. The
// loaded flag is set only after a complete read, and saving refuses without it, so a file that
// could not be read is not overwritten with an empty document. Saving goes through a replacing
// file first and writes in place only when that one cannot be opened.
void cFile::setFileName(const QString& path) {
    m_fileName = FileExists(path) ? path : QString();
    m_doc = IniDocument();
    m_loaded = false;
    m_error.clear();
    if (m_fileName.isEmpty()) return;

    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return;
    }
    const qint64 size = file.size();
    // Read no more than the limit even if the file grows meanwhile.
    const QByteArray bytes = size > MaxFileSize ? QByteArray() : file.read(MaxFileSize + 1);
    // Exactly 1048576 bytes still pass. The second test catches a file that grew after its size
    // was taken: the one extra byte requested reveals it.
    if (size > MaxFileSize || bytes.size() > MaxFileSize) {
        m_error = QStringLiteral("it is larger than 1 MB (%1 bytes)")
                      .arg(std::max(size, qint64(bytes.size())));
        return;
    }
    // A failing read can still return some bytes, so the error is checked before they are parsed.
    if (file.error() != QFileDevice::NoError) {
        m_error = file.errorString();
        return;
    }
    m_doc = IniDocument(bytes);
    m_loaded = true;
}

QString cFile::ReadIniStr(const QString& section, const QString& key,
                          const QString& defaultValue) const {
    // A missing key and a stored empty value both end as an empty text here, so both give the
    // default.
    const QString value = m_doc.value(section, key).value_or(QString()).left(MaxValue);
    return value.isEmpty() ? defaultValue : value;
}

bool cFile::WriteIniStr(const QString& section, const QString& key, const QString& value) {
    // The new value stays in memory even when the save fails, and a later save() includes it.
    setValue(section, key, value);
    return save();
}

bool cFile::save() {
    if (m_fileName.isEmpty() || !m_loaded) return false;
    m_error.clear();
    // Gone since it was read: it must not be created.
    if (!FileExists(m_fileName)) return false;
    const QByteArray bytes = m_doc.bytes();
    return replace(bytes);
}

bool cFile::replace(const QByteArray& bytes) {
    QSaveFile out(m_fileName);
    if (!out.open(QIODevice::WriteOnly)) return writeInPlace(bytes);
    out.write(bytes);
    // commit() also fails when an earlier write did, so the result of write() needs no check of
    // its own.
    if (out.commit()) return true;
    // The old file is still whole; writing over it now would risk it for nothing.
    m_error = out.errorString();
    return false;
}

bool cFile::writeInPlace(const QByteArray& bytes) {
    QFile out(m_fileName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly)) {
        m_error = out.errorString();
        return false;
    }
    // Flushing pushes out what QFile still buffers, so that a write error shows before success is
    // reported.
    const bool written = out.write(bytes) == bytes.size() && out.flush();
#ifdef Q_OS_UNIX
    if (written) ::fsync(out.handle());
#endif
    // Must come before close(), which resets the error text.
    if (!written) m_error = out.errorString();
    out.close();
    return written;
}

} // namespace tamrix
