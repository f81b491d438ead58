// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cFile.h"

#include "support/FileUtil.h"
#include "support/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tamrix {

void cFile::setFileName(const QString& path) {
    m_doc = IniDocument();
    m_loaded = false;
    m_error.clear();
    // A FIFO, device or folder of that name is no missing file: it is named, and refused.
    if (const auto e = notRegularFile(path)) {
        m_fileName = path;
        m_error = e->description;
        return;
    }
    m_fileName = FileExists(path) ? path : QString();
    if (m_fileName.isEmpty()) return;

    FileError e;
    const auto bytes = readRegularFile(m_fileName, MaxFileSize, &e);
    if (!bytes) {
        m_error = e.number == EFBIG ? QStringLiteral("it is larger than 1 MB (%1 bytes)")
                                          .arg(QFileInfo(m_fileName).size())
                                    : e.description;
        return;
    }
    m_doc = IniDocument(*bytes);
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
    // A FIFO or a device put in its place since it was read is neither replaced nor written.
    if (const auto e = notRegularFile(m_fileName)) {
        m_error = e->description;
        return false;
    }
    QSaveFile out(m_fileName);
    if (!out.open(QIODevice::WriteOnly)) return writeInPlace(bytes);
    out.write(bytes);
    if (out.commit()) return true;
    // The old file is still whole; writing over it now would risk it for nothing.
    m_error = out.errorString();
    return false;
}

bool cFile::writeInPlace(const QByteArray& bytes) {
    RegularFile out = RegularFile::open(m_fileName, O_WRONLY | O_TRUNC);
    if (!out.isOpen()) {
        m_error = out.error()->description;
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(out.fd(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    const bool written = done == bytes.size() && ::fsync(out.fd()) == 0 && out.close() == 0;
    if (!written) m_error = QString::fromLocal8Bit(std::strerror(errno));
    return written;
}

} // namespace tamrix
