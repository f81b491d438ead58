// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/IniDocument.h"

#include <QString>

namespace tamrix {

// One profile (INI) file, read once when it is named and written back whole by save(). The
// file is never created: without an existing file every read gives its default and every
// write does nothing. A file larger than MaxFileSize is neither read nor written.
class cFile {
public:
    // Longest value a read returns; longer stored values are cut.
    static constexpr int MaxValue = 253;
    // No settings file is near this; a larger one is damaged, and reading it would hold up
    // the start for seconds.
    static constexpr qint64 MaxFileSize = 1024 * 1024;

    // Keeps the path only when a file of that name exists, and reads that file. A FIFO, device
    // or folder of that name is kept too, but neither read nor written: error() names it.
    void setFileName(const QString& path);
    const QString& fileName() const { return m_fileName; }

    // False when a named file could not be read (or is too large): error() says why.
    bool loaded() const { return m_loaded; }

    QString ReadIniStr(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // Changes the value and writes the file at once; true when it was written.
    bool WriteIniStr(const QString& section, const QString& key, const QString& value);

    // Changes the value in memory only; save() writes all changes in one go.
    void setValue(const QString& section, const QString& key, const QString& value) {
        m_doc.setValue(section, key, value);
    }
    // Writes the file: to a temporary file beside it that then replaces it, so that a crash
    // never leaves half a file, or in place when the folder takes no new file (a program
    // folder the user may not change, holding a settings file they may). False when nothing
    // was written: no file, a file that was not read, or an error that error() names.
    bool save();

    // Why the last read or save of a named file failed, as a phrase ("Permission denied");
    // empty when it did not.
    const QString& error() const { return m_error; }

private:
    bool replace(const QByteArray& bytes);
    bool writeInPlace(const QByteArray& bytes);

    QString m_fileName;
    IniDocument m_doc;
    bool m_loaded = false;
    QString m_error;
};

} // namespace tamrix
