// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// Reader and writer of one profile (INI) file. Sections and keys match without regard to case;
// a write changes only the line of its key (or adds one), so comments, order, spelling and line
// endings of the rest of the file stay as the user left them. The file is never created: without
// an existing file every read gives its default and every write does nothing.
class cFile {
public:
    // Longest value a read returns; longer stored values are cut.
    static constexpr int MaxValue = 253;

    void setFileName(const QString& path);
    const QString& fileName() const { return m_fileName; }

    QString ReadIniStr(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // True when the file was rewritten. Line breaks in `value` end it (they would start a new
    // line in the file).
    bool WriteIniStr(const QString& section, const QString& key, const QString& value) const;

private:
    QString m_fileName;
};

} // namespace tamrix
