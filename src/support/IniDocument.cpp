// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/IniDocument.h"

namespace tamrix {

namespace {

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString firstLine(const QString& text) {
    qsizetype end = 0;
    while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
        ++end;
    return text.left(end);
}

} // namespace

IniDocument::IniDocument(const QByteArray& bytes) {
    // Latin-1 turns each byte into exactly one character and back, which is what lets bytes return
    // untouched lines unchanged.
    const QString text = QString::fromLatin1(bytes);
    const QString crlf = QStringLiteral("\r\n"), lf = QStringLiteral("\n"),
                  cr = QStringLiteral("\r");
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        const bool pair =
            c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n');
        m_lines.push_back(parsed(text.mid(start, i - start), pair                     ? crlf
                                                             : c == QLatin1Char('\n') ? lf
                                                                                      : cr));
        // Steps over the LF of a CR LF pair, which would otherwise count as an empty line of its
        // own.
        if (pair) ++i;
        start = i + 1;
    }
    // Only a last line without a line end is left here: "[A]\r\nx=1" gives "[A]" with CR LF and
    // "x=1" with an empty end. Text that ends in a line break adds no further line.
    if (start < text.size()) m_lines.push_back(parsed(text.mid(start), QString()));
}

IniDocument::Line IniDocument::parsed(QString text, QString eol) {
    Line l{std::move(text), std::move(eol), Kind::Other, QString()};
    // The trimmed copy serves only to recognise a header; the line's own text keeps its blanks.
    QString t = l.text.trimmed();
    // The byte order mark some editors write first would otherwise hide the first section.
    if (t.startsWith(QStringLiteral("\u00EF\u00BB\u00BF"))) t = t.mid(3).trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype end = t.indexOf(QLatin1Char(']'));
        // Text after the bracket is ignored for the name, so "[ A ] x" is section "A". Without a
        // closing bracket the line can still count as a key.
        if (end >= 0) {
            l.kind = Kind::Section;
            l.name = t.mid(1, end - 1).trimmed();
            return l;
        }
    }
    // The first "=" splits the line, so "a=b=c" is key "a". There is no comment syntax: ";x=1" is
    // a key named ";x" and does not match "x". A line with nothing before the "=" stays Other.
    const qsizetype eq = l.text.indexOf(QLatin1Char('='));
    if (eq >= 0) {
        l.name = l.text.left(eq).trimmed();
        if (!l.name.isEmpty()) l.kind = Kind::Key;
    }
    return l;
}

QByteArray IniDocument::bytes() const {
    QByteArray out;
    for (const Line& l : m_lines) {
        out += l.text.toLatin1();
        out += l.eol.toLatin1();
    }
    return out;
}

IniDocument::Place IniDocument::locate(const QString& section, const QString& key) const {
    Place p;
    bool inside = false, inFirst = false;
    for (int i = 0; i < int(m_lines.size()); ++i) {
        const Line& l = m_lines[size_t(i)];
        if (l.kind == Kind::Section) {
            inside = same(l.name, section);
            // A section name may occur more than once. Keys are looked for under each such header,
            // but the place for a new key is taken from the first one only.
            inFirst = inside && p.section < 0;
            if (inFirst) p.section = p.lastInSection = i;
            continue;
        }
        // Blank lines are not counted, so a new key goes above the blank lines that part its
        // section from the next.
        if (inFirst && !l.text.trimmed().isEmpty()) p.lastInSection = i;
        if (inside && l.kind == Kind::Key && same(l.name, key)) {
            // Returning here leaves lastInSection unfinished; setValue uses it only when no key
            // was found.
            p.key = i;
            return p;
        }
    }
    return p;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const {
    const Place p = locate(section, key);
    if (p.key < 0) return std::nullopt;
    const QString& text = m_lines[size_t(p.key)].text;
    // A key with nothing after the "=" gives an empty text, not nullopt.
    return text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
}

QString IniDocument::newLineEnd() const {
    for (const Line& l : m_lines)
        if (!l.eol.isEmpty()) return l.eol;
    return QStringLiteral("\r\n");
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value) {
    const QString v = firstLine(value);
    const Place p = locate(section, key);
    if (p.key >= 0) {
        Line& l = m_lines[size_t(p.key)];
        qsizetype start = l.text.indexOf(QLatin1Char('=')) + 1;
        while (start < l.text.size() &&
               (l.text[start] == QLatin1Char(' ') || l.text[start] == QLatin1Char('\t')))
            ++start;
        // Everything after the blanks is replaced: "Port =  80" set to 81 becomes "Port =  81".
        // The line keeps its own end.
        l = parsed(l.text.left(start) + v, l.eol);
        return;
    }
    const QString eol = newLineEnd();
    size_t at = m_lines.size();
    std::vector<Line> added;
    if (p.section >= 0) {
        at = size_t(p.lastInSection) + 1;
    } else {
        if (!m_lines.empty() && !m_lines.back().text.trimmed().isEmpty())
            added.push_back(parsed(QString(), eol));
        added.push_back(parsed(QLatin1Char('[') + section + QLatin1Char(']'), eol));
    }
    added.push_back(parsed(key + QLatin1Char('=') + v, eol));
    // A last line without an end gets one first; otherwise "x=1" and a new "y=2" would be written
    // as "x=1y=2".
    if (at > 0 && m_lines[at - 1].eol.isEmpty()) m_lines[at - 1].eol = eol;
    m_lines.insert(m_lines.begin() + qsizetype(at), added.begin(), added.end());
}

} // namespace tamrix
