// SPDX-License-Identifier: GPL-3.0-or-later
// The profile file: the whole input is a Monitor.ini. It is parsed, every key the program knows
// and the first keys the text names are read, values are set and the text written back, in memory
// (IniDocument) and through a file (cFile, then the settings store's load and save).
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "monitor/core/SettingsStore.h"
#include "support/IniDocument.h"
#include "support/cFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <utility>
#include <vector>

using namespace tamrix;

namespace {

using Name = std::pair<QString, QString>; // section, key

// The keys of Monitor.ini that the program reads and writes.
std::vector<Name> programKeys() {
    std::vector<Name> names = {
        {"DBFile", "Name"},
        {"View", "Display"},
        {"View", "Graph"},
        {"CommSettings", "CommType"},
        {"CommSettings", "Baud"},
        {"CommSettings", "Port"},
        {"CommSettings", "USBSerNum"},
        {"CommSettings", "EPort"},
        {"CommSettings", "EAddress"},
        {"DataLog", "File"},
        {"DataLog", "Type"},
        {"DataLog", "Start"},
        {"DataLog", "End"},
        {"DataLog", "Interval"},
    };
    for (int port = 1; port <= 9; ++port)
        names.push_back({"CommSettings", QStringLiteral("Device%1").arg(port)});
    for (int i = 0; i < SysParams::Count; ++i) names.push_back({"System", SysParams::key(i)});
    return names;
}

bool isLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The lines of a text, without their ends (CR LF, LF or CR).
QStringList linesOf(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i])) continue;
        lines << text.mid(start, i - start);
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

// Sections and keys as a quick reading of the text names them, at most 8 (more cost time
// and find nothing new).
std::vector<Name> namedKeys(const QString& text) {
    std::vector<Name> names;
    QString section;
    for (const QString& line : linesOf(text)) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            section = t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
        } else if (line.contains(QLatin1Char('='))) {
            names.push_back({section, line.left(line.indexOf(QLatin1Char('='))).trimmed()});
            if (names.size() == 8) break;
        }
    }
    return names;
}

// A name that a section header or a key line holds as it stands: printable ASCII, no
// brackets or "=", no blank at either end.
bool plain(const QString& name) {
    if (name.isEmpty() || name != name.trimmed()) return false;
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char('[') ||
            c == QLatin1Char(']') || c == QLatin1Char('='))
            return false;
    return true;
}

QString firstLine(const QString& v) {
    qsizetype end = 0;
    while (end < v.size() && !isLineBreak(v[end])) ++end;
    return v.left(end);
}

QString nameKey(const Name& n) {
    return n.first.toLower() + QLatin1Char('\x01') + n.second.toLower();
}

// Sets every plain name (as the program's own are) to a value made from the text's own lines,
// line breaks and blanks included, some longer than a read returns. Gives the value each must
// read back.
template <class Profile>
QMap<QString, QString> edit(Profile& profile, const std::vector<Name>& names, const QString& text) {
    const QStringList lines = linesOf(text);
    QMap<QString, QString> expected;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!plain(names[i].first) || !plain(names[i].second)) continue;
        QString value = lines[qsizetype(i) % lines.size()];
        if (i % 5 == 1) value = QLatin1Char(' ') + value + QStringLiteral("\r\nnext=line");
        if (i % 7 == 3) value = value.repeated(300 / (value.size() + 1) + 2);
        profile.setValue(names[i].first, names[i].second, value);
        expected[nameKey(names[i])] = firstLine(value).trimmed();
    }
    return expected;
}

void checkValues(const IniDocument& doc, const std::vector<Name>& names,
                 const QMap<QString, QString>& expected) {
    for (const Name& n : names) {
        const auto it = expected.find(nameKey(n));
        if (it != expected.end()) FUZZ_CHECK(doc.value(n.first, n.second) == *it);
    }
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes) == bytes.size());
}

// The program's objects that Monitor.ini fills.
struct Settings {
    CommSettings comm;
    SerialDeviceMap devices;
    DataLogSettings dataLog;
    SysParams sys;
    QString dbFile;
    ViewSettings view;
    ServiceSettings services;
    MqttSettings mqtt;
    ProgramSettings refs{comm, devices, dataLog, sys, dbFile, view, services, mqtt};
};

// Loads the file and saves it again; gives what the save wrote.
QByteArray loadAndSave(const QString& path) {
    Settings s;
    FUZZ_CHECK(LoadSettings(path, s.refs).isEmpty());
    FUZZ_CHECK(SaveSettings(path, s.refs).isEmpty());
    return fileBytes(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Saves sync the file; on a memory file system that costs nothing.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/tamrix-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/tamrix-fuzz-XXXXXX"));
    FUZZ_CHECK(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Monitor.ini"));
    const QByteArray input = tamrix::fuzz::FuzzInput(data, size).rest();
    const QString text = QString::fromLatin1(input);

    // In memory: an unedited document gives back its bytes; edits read back, also after the
    // edited text is parsed anew.
    IniDocument doc(input);
    FUZZ_CHECK(doc.bytes() == input);
    std::vector<Name> names = programKeys();
    const std::vector<Name> named = namedKeys(text);
    names.insert(names.end(), named.begin(), named.end());
    for (const Name& n : names)
        if (const auto v = doc.value(n.first, n.second)) {
            FUZZ_CHECK(!v->contains(QLatin1Char('\r')) && !v->contains(QLatin1Char('\n')));
            FUZZ_CHECK(*v == v->trimmed());
        }
    IniDocument edited(input);
    const QMap<QString, QString> expected = edit(edited, names, text);
    checkValues(edited, names, expected);
    const IniDocument reread(edited.bytes());
    FUZZ_CHECK(reread.bytes() == edited.bytes());
    checkValues(reread, names, expected);

    // Through the file: reads are cut to 253 characters, and a save writes exactly the
    // edited text.
    writeFile(path, input);
    cFile file;
    file.setFileName(path);
    FUZZ_CHECK(file.loaded());
    for (const Name& n : names) {
        const QString v = file.ReadIniStr(n.first, n.second, QStringLiteral("default"));
        const QString stored = doc.value(n.first, n.second).value_or(QString()).left(253);
        FUZZ_CHECK(v == (stored.isEmpty() ? QStringLiteral("default") : stored));
    }
    edit(file, names, text);
    FUZZ_CHECK(file.save());
    FUZZ_CHECK(fileBytes(path) == edited.bytes());

    // The settings store: what one load and save make of the file, a second one keeps.
    writeFile(path, input);
    const QByteArray once = loadAndSave(path);
    FUZZ_CHECK(loadAndSave(path) == once);
    return 0;
}
