// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace tamrix {

// The text of a profile (INI) file, held as its lines so that values can be read and changed
// in place and the whole given back byte for byte where nothing was changed. Lines end in CR LF,
// LF or a lone CR, each keeping its own. Sections and keys match without regard to case.
class IniDocument {
public:
    // Bytes are 8-bit (Latin-1) text.
    explicit IniDocument(const QByteArray& bytes = {});
    QByteArray bytes() const;

    // The text after the "=" of the first such key, blanks around it removed; nullopt when
    // no section of that name holds the key.
    std::optional<QString> value(const QString& section, const QString& key) const;

    // Replaces the value of the key and keeps its spelling and the spacing before the value;
    // a missing key is added at the end of its section, a missing section at the end of the
    // text. A line break in `value` ends it, so a value can never add lines.
    void setValue(const QString& section, const QString& key, const QString& value);

private:
    enum class Kind { Other, Section, Key };
    struct Line {
        QString text;
        QString eol; // "\r\n", "\n", "\r", or empty for a last line without one
        Kind kind = Kind::Other;
        QString name; // of the section or key, blanks removed
    };
    struct Place {
        int key = -1;           // line of the key, first match in a section of that name
        int section = -1;       // header of the first section of that name
        int lastInSection = -1; // last non-blank line of that first section
    };

    static Line parsed(QString text, QString eol);
    Place locate(const QString& section, const QString& key) const;
    QString newLineEnd() const;

    std::vector<Line> m_lines;
};

} // namespace tamrix
