// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/core/ChartFiles.h"

#include "support/NumberText.h"
#include "support/RegularFile.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <charconv>
#include <cmath>

namespace tamrix::ChartFiles {

namespace {

// Reads and writes a chart's settings as "key=value" lines, and reads its points as tab-separated
// rows. Both kinds start with a magic line, and both readers go through the same steps: load the
// bytes, split them into lines, check the magic line, then parse the rest. A reader builds its
// result in a local value and returns it only when the whole file has passed, so a caller never
// sees half a file. The key names appear once in the reading code and once in settingsText, and
// the two must stay in step.
const QByteArray SettingsMagic = "Tamrix Chart Settings 1";
const QByteArray DataMagic = "Tamrix Chart Data 1";
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

std::optional<QByteArray> readFile(const QString& path) {
    return readRegularFile(path, MaxFileSize, nullptr);
}

// Splits at line feeds and drops a carriage return at a line's end. Blank lines at the end are
// removed because readData compares the number of lines left with the stated point count; blank
// lines further up stay.
QList<QByteArray> lines(const QByteArray& text) {
    QList<QByteArray> out = text.split('\n');
    for (QByteArray& l : out)
        if (l.endsWith('\r')) l.chop(1);
    while (!out.isEmpty() && out.last().trimmed().isEmpty()) out.removeLast();
    return out;
}

// The whole text (blanks around allowed) as a finite number, "." as decimal point. A number
// too large for a double is refused rather than read as something else.
std::optional<double> finiteNumber(QByteArrayView text) {
    const QByteArray t = text.toByteArray().trimmed();
    const char* begin = t.constData();
    const char* end = begin + t.size();
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is skipped here.
    if (begin != end && *begin == '+') ++begin;
    double v = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, v);
    // The ptr test refuses trailing text, as in "1.5x". The finite test is needed because
    // from_chars also reads "inf" and "nan".
    if (begin == end || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A value on one line: line breaks in a title become blanks.
QString oneLine(QString s) {
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

// Keys matched without case; the last of a repeated key counts.
class KeyValues {
public:
    // One line without a key before its "=" refuses the whole file. Only the first "=" splits, and
    // the value is not trimmed: "Header= a=b" gives " a=b". A comment needs its "#" in the first
    // column.
    bool parse(const QList<QByteArray>& body) {
        for (const QByteArray& line : body) {
            if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
            const qsizetype eq = line.indexOf('=');
            if (eq <= 0) return false;
            m_values.insert(QString::fromUtf8(line.left(eq).trimmed()).toLower(),
                            QString::fromUtf8(line.mid(eq + 1)));
        }
        return true;
    }
    bool has(const QString& key) const { return m_values.contains(key.toLower()); }

    // Returns true even for a missing key, so that it can stand in the same && chains as the
    // readers that can fail.
    bool text(const QString& key, QString& out) const {
        // A carriage return inside a line is kept from nothing: read as the blank a write
        // makes of it, so that what is read is what would be written.
        if (has(key)) out = oneLine(m_values.value(key.toLower()));
        return true;
    }
    // A missing key is no failure: `out` keeps the value it came with, which is how defaults get
    // through. Only a value that is present and malformed gives false, again with `out` unchanged.
    bool number(const QString& key, double& out) const {
        if (!has(key)) return true;
        const auto v = finiteNumber(m_values.value(key.toLower()).toUtf8());
        if (!v) return false;
        out = *v;
        return true;
    }
    bool whole(const QString& key, qint16& out) const {
        // Starting from `out` lets a missing key pass the checks below with its old value.
        double v = out;
        // The range is tested while the value is still a double, because converting one that does
        // not fit qint16 is undefined.
        if (!number(key, v) || v != std::trunc(v) || v < -32768 || v > 32767) return false;
        out = qint16(v);
        return true;
    }
    // Any whole number other than 0 counts as true, so "2" reads as true, while "yes" fails.
    bool flag(const QString& key, bool& out) const {
        qint16 v = out ? 1 : 0;
        if (!whole(key, v)) return false;
        out = v != 0;
        return true;
    }
    bool colour(const QString& key, quint32& out) const {
        if (!has(key)) return true;
        const QString t = m_values.value(key.toLower()).trimmed();
        bool ok = false;
        const uint v = t.mid(1).toUInt(&ok, 16);
        // The length test refuses short forms such as "#fff"; "#ff8000" gives 0xff8000.
        if (!t.startsWith(QLatin1Char('#')) || t.size() != 7 || !ok) return false;
        out = v;
        return true;
    }

private:
    // Stored under the lowercase key, so a lookup has to lowercase its key as well.
    QHash<QString, QString> m_values;
};

// Stops at the first bad value, with the fields before it already changed in `a`. The caller must
// therefore pass a copy it can throw away, as readSettings does.
bool readAxis(const KeyValues& kv, const QString& p, ChartAxisSettings& a) {
    return kv.text(p + "Title", a.Title) && kv.number(p + "Min", a.Min) &&
           kv.number(p + "Max", a.Max) && kv.number(p + "GridSpacing", a.GridSpacing) &&
           kv.whole(p + "GridPattern", a.GridPattern) &&
           kv.number(p + "LabelSpacing", a.LabelSpacing) &&
           kv.number(p + "TickSpacing", a.TickSpacing) &&
           kv.whole(p + "AutoSpacing", a.AutoSpacing) &&
           kv.whole(p + "LabelMethod", a.LabelMethod) && kv.whole(p + "Annotation", a.Annotation) &&
           kv.text(p + "TimeFormat", a.TimeFormat);
}

QString numberText(double v) {
    return shortestText(v);
}

QString colourText(quint32 rgb) {
    // The mask drops bits above the 24 of the colour, and the padding keeps six digits, which
    // KeyValues::colour needs: 0xff becomes "#0000ff".
    return QStringLiteral("#%1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0'));
}

} // namespace

std::optional<ChartSettings> readSettings(const QString& path, const ChartSettings& base) {
    const auto bytes = readFile(path);
    if (!bytes) return std::nullopt;
    QList<QByteArray> body = lines(*bytes);
    if (body.isEmpty() || body.takeFirst().trimmed() != SettingsMagic) return std::nullopt;
    KeyValues kv;
    if (!kv.parse(body)) return std::nullopt;

    ChartSettings s = base;
    double series = double(s.Series.size());
    // The count starts as that of `base`, so a file without a "Series" line passes, while one that
    // states another count is refused.
    if (!kv.number("Series", series) || series != double(s.Series.size())) return std::nullopt;
    if (!kv.text("Header", s.Header) || !kv.text("Footer", s.Footer) ||
        !kv.flag("Legend", s.Legend) || !kv.number("LineWidth", s.LineWidth) || s.LineWidth < 0 ||
        s.LineWidth > MaxLineWidth)
        return std::nullopt;
    // Files saved while the initial title lacked its unit carry it with empty brackets, which
    // every later save wrote back.
    if (s.Footer == QLatin1String("Elapsed Time ()")) s.Footer = elapsedTimeTitle();
    for (size_t k = 0; k < s.Series.size(); ++k) {
        // Keys count series from 1, the vector from 0: "Series1.Name" goes to Series[0].
        const QString p = QStringLiteral("Series%1.").arg(k + 1);
        if (!kv.text(p + "Name", s.Series[k].Name) || !kv.colour(p + "Colour", s.Series[k].Colour))
            return std::nullopt;
    }
    if (!readAxis(kv, QStringLiteral("X."), s.axis(ChartAxisId::X)) ||
        !readAxis(kv, QStringLiteral("Y."), s.axis(ChartAxisId::Y)))
        return std::nullopt;
    return s;
}

QByteArray settingsText(const ChartSettings& s) {
    QStringList out{QString::fromLatin1(SettingsMagic)};
    // Texts go through oneLine because a line break inside a title would start a new line, which
    // parse would refuse or take for another key.
    out << "Header=" + oneLine(s.Header) << "Footer=" + oneLine(s.Footer)
        << QStringLiteral("Legend=%1").arg(s.Legend ? 1 : 0)
        << "LineWidth=" + numberText(s.LineWidth)
        << QStringLiteral("Series=%1").arg(s.Series.size());
    for (size_t k = 0; k < s.Series.size(); ++k) {
        const QString p = QStringLiteral("Series%1.").arg(k + 1);
        out << p + "Name=" + oneLine(s.Series[k].Name)
            << p + "Colour=" + colourText(s.Series[k].Colour);
    }
    for (const auto& [p, a] : {std::pair{QStringLiteral("X."), s.axis(ChartAxisId::X)},
                               std::pair{QStringLiteral("Y."), s.axis(ChartAxisId::Y)}}) {
        out << p + "Title=" + oneLine(a.Title) << p + "Min=" + numberText(a.Min)
            << p + "Max=" + numberText(a.Max) << p + "GridSpacing=" + numberText(a.GridSpacing)
            << p + "GridPattern=" + QString::number(a.GridPattern)
            << p + "LabelSpacing=" + numberText(a.LabelSpacing)
            << p + "TickSpacing=" + numberText(a.TickSpacing)
            << p + "AutoSpacing=" + QString::number(a.AutoSpacing)
            << p + "LabelMethod=" + QString::number(a.LabelMethod)
            << p + "Annotation=" + QString::number(a.Annotation)
            << p + "TimeFormat=" + oneLine(a.TimeFormat);
    }
    // UTF-8 to match parse, which decodes keys and values as UTF-8.
    return (out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

bool writeSettings(const QString& path, const ChartSettings& settings) {
    // A FIFO or device in the file's place is left as it is, not renamed over.
    if (notRegularFile(path)) return false;
    // QSaveFile leaves the old file in place until commit, so a failure before that loses nothing.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray text = settingsText(settings);
    if (f.write(text) != text.size()) {
        // After a short write the temporary file is given up, and the settings saved earlier stay
        // as they were.
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

std::optional<ChartPoints> readData(const QString& path, int seriesCount) {
    const auto bytes = readFile(path);
    if (!bytes) return std::nullopt;
    QList<QByteArray> body = lines(*bytes);
    // Three lines are the least a file can have: the magic line, "Series" and "Points". The check
    // also keeps the takeFirst calls below from running on an empty list.
    if (body.size() < 3 || body.takeFirst().trimmed() != DataMagic) return std::nullopt;
    // Takes the next line off `body` and returns its whole number if the line has the wanted key.
    // The calls must follow the order of the lines in the file, "Series" before "Points". The
    // upper limit is tested before the conversion to int.
    auto header = [&](const QByteArray& key) -> std::optional<int> {
        const QByteArray line = body.takeFirst().trimmed();
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0 || line.left(eq).trimmed().toLower() != key.toLower()) return std::nullopt;
        const auto v = finiteNumber(line.mid(eq + 1));
        if (!v || *v != std::trunc(*v) || *v < 0 || *v > MaxDataPoints) return std::nullopt;
        return int(*v);
    };
    const auto series = header("Series");
    if (!series || *series != seriesCount) return std::nullopt;
    const auto points = header("Points");
    // With the three heading lines taken off, only points are left, so "Points=2" needs exactly
    // two more lines. "Points=0" with none is valid and gives empty vectors.
    if (!points || body.size() != *points) return std::nullopt;

    ChartPoints out;
    out.X.reserve(size_t(*points));
    // One vector per series even when there are no points, so callers can index Y by series.
    out.Y.assign(size_t(seriesCount), {});
    for (const QByteArray& line : body) {
        const QList<QByteArray> cells = line.split('\t');
        // X comes first, then one cell per series: two series need three cells, as in 0, 1.5 and
        // 2.5. An empty cell or "nan" is refused below, so a file cannot hold a gap in a series.
        if (cells.size() != seriesCount + 1) return std::nullopt;
        for (int c = 0; c <= seriesCount; ++c) {
            const auto v = finiteNumber(cells[c]);
            if (!v) return std::nullopt;
            (c == 0 ? out.X : out.Y[size_t(c - 1)]).push_back(*v);
        }
    }
    return out;
}

} // namespace tamrix::ChartFiles
