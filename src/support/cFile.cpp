// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cFile.h"

#include "support/FileUtil.h"

#include <QFile>
#include <QSaveFile>
#include <vector>

namespace tamrix {

namespace {

struct Line {
    QString text;
    QString eol; // "\r\n", "\n", or empty for a last line without one
};

// The file as 8-bit text, one entry per line with its own line end, so a rewrite gives back
// every byte it did not mean to change.
std::vector<Line> readLines(const QString& path, bool* ok = nullptr) {
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok) *ok = opened;
    std::vector<Line> lines;
    if (!opened) return lines;
    const QString text = QString::fromLatin1(file.readAll());
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype nl = text.indexOf(QLatin1Char('\n'), pos);
        if (nl < 0) {
            lines.push_back({text.mid(pos), QString()});
            break;
        }
        const bool crlf = nl > pos && text[nl - 1] == QLatin1Char('\r');
        lines.push_back({text.mid(pos, nl - pos - (crlf ? 1 : 0)),
                         crlf ? QStringLiteral("\r\n") : QStringLiteral("\n")});
        pos = nl + 1;
    }
    return lines;
}

bool sectionOf(const QString& line, QString* name) {
    QString t = line.trimmed();
    // The byte order mark some editors write first would otherwise hide the first section.
    if (t.startsWith(QStringLiteral("\u00EF\u00BB\u00BF"))) t = t.mid(3).trimmed();
    if (!t.startsWith(QLatin1Char('['))) return false;
    const qsizetype end = t.indexOf(QLatin1Char(']'));
    if (end < 0) return false;
    *name = t.mid(1, end - 1).trimmed();
    return true;
}

bool keyOf(const QString& line, QString* key) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    *key = line.left(eq).trimmed();
    return !key->isEmpty();
}

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString firstLine(const QString& text) {
    qsizetype end = 0;
    while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
        ++end;
    return text.left(end);
}

struct Place {
    int key = -1;           // line of the key, first match in a section of that name
    int section = -1;       // header of the first section of that name
    int lastInSection = -1; // last non-blank line of that first section
};

Place locate(const std::vector<Line>& lines, const QString& section, const QString& key) {
    Place p;
    bool inside = false, inFirst = false;
    for (int i = 0; i < int(lines.size()); ++i) {
        QString name;
        if (sectionOf(lines[size_t(i)].text, &name)) {
            inside = same(name, section);
            inFirst = inside && p.section < 0;
            if (inFirst) p.section = p.lastInSection = i;
            continue;
        }
        if (inFirst && !lines[size_t(i)].text.trimmed().isEmpty()) p.lastInSection = i;
        if (inside && keyOf(lines[size_t(i)].text, &name) && same(name, key)) {
            p.key = i;
            return p;
        }
    }
    return p;
}

} // namespace

void cFile::setFileName(const QString& path) {
    m_fileName = FileExists(path) ? path : QString();
}

QString cFile::ReadIniStr(const QString& section, const QString& key,
                          const QString& defaultValue) const {
    if (m_fileName.isEmpty()) return defaultValue;
    const std::vector<Line> lines = readLines(m_fileName);
    const Place p = locate(lines, section, key);
    if (p.key < 0) return defaultValue;
    const QString& text = lines[size_t(p.key)].text;
    const QString value = text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed().left(MaxValue);
    return value.isEmpty() ? defaultValue : value;
}

bool cFile::WriteIniStr(const QString& section, const QString& key, const QString& value) const {
    if (m_fileName.isEmpty()) return false;
    bool ok = false;
    std::vector<Line> lines = readLines(m_fileName, &ok);
    if (!ok) return false; // gone since setFileName: it must not be created

    QString eol = QStringLiteral("\r\n");
    for (const Line& l : lines)
        if (!l.eol.isEmpty()) {
            eol = l.eol;
            break;
        }
    const QString v = firstLine(value);
    const Place p = locate(lines, section, key);
    if (p.key >= 0) {
        // Keep the key's spelling and its spacing around "=", change only the value.
        QString& text = lines[size_t(p.key)].text;
        qsizetype start = text.indexOf(QLatin1Char('=')) + 1;
        while (start < text.size() &&
               (text[start] == QLatin1Char(' ') || text[start] == QLatin1Char('\t')))
            ++start;
        text = text.left(start) + v;
    } else {
        size_t at = lines.size();
        std::vector<Line> added;
        if (p.section >= 0) {
            at = size_t(p.lastInSection) + 1;
        } else {
            if (!lines.empty() && !lines.back().text.trimmed().isEmpty())
                added.push_back({QString(), eol});
            added.push_back({QLatin1Char('[') + section + QLatin1Char(']'), eol});
        }
        added.push_back({key + QLatin1Char('=') + v, eol});
        if (at > 0 && lines[at - 1].eol.isEmpty()) lines[at - 1].eol = eol;
        lines.insert(lines.begin() + qsizetype(at), added.begin(), added.end());
    }

    QByteArray bytes;
    for (const Line& l : lines) bytes += (l.text + l.eol).toLatin1();
    // Written beside the file and renamed over it, so a crash never leaves half a file.
    QSaveFile out(m_fileName);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(bytes);
    return out.commit();
}

} // namespace tamrix
