// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/core/DataLogImport.h"

#include "archive/core/RunStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <charconv>

namespace tamrix {

namespace {

// Bytes read between two calls of the progress function, 1 MiB; a cancel is noticed at these
// points too.
constexpr qint64 ProgressStep = 1 << 20;

// A local date as a log's start line may write it: the system's short format (the one the
// program writes), else a few common ones.
QDate dateOf(const QString& text) {
    QDate d = QLocale().toDate(text, QLocale::ShortFormat);
    // Tried in order until one fits. With slashes the month comes first and with dots the day, so
    // 3/4/25 is 4 March unless the system's format has already read it otherwise.
    for (const char* f : {"yyyy-MM-dd", "M/d/yy", "M/d/yyyy", "d.M.yy", "d.M.yyyy"}) {
        if (d.isValid()) break;
        d = QDate::fromString(text, QString::fromLatin1(f));
    }
    // Two-digit years are read as 19xx; no log is that old.
    if (d.isValid() && d.year() < 1970) d = d.addYears(100);
    return d;
}

// "Date: D   Time: T   Film: NAME" after "Start:" or "End:"; the film name as stored.
bool parseWhen(const QString& line, QDateTime& when, QString& film) {
    const qsizetype date = line.indexOf(QLatin1String("Date: "));
    const qsizetype time = line.indexOf(QLatin1String("   Time: "));
    const qsizetype name = line.indexOf(QLatin1String("   Film: "));
    // Also catches a missing mark: indexOf gives -1 for it, which is less than the position
    // before. Neither output is touched unless the whole line can be read.
    if (date < 0 || time < date || name < time) return false;
    // 6 and 9 are the lengths of the marks, with the three blanks before Time and Film counted in.
    // "Start: Date: 3/14/26   Time: 9:05:00   Film: AU" gives the texts 3/14/26, 9:05:00 and AU.
    const QDate d = dateOf(line.mid(date + 6, time - date - 6).trimmed());
    const QTime t =
        QTime::fromString(line.mid(time + 9, name - time - 9).trimmed(), QStringLiteral("H:mm:ss"));
    if (!d.isValid() || !t.isValid()) return false;
    // The log has local time; the conversion makes the start comparable with those in the archive.
    when = QDateTime(d, t).toUTC();
    film = line.mid(name + 9);
    return true;
}

// A number of a log field, with "." or, as the program writes under such a locale, "," as
// its decimal separator.
bool numberOf(QByteArrayView field, double& v) {
    char comma[64];
    if (field.contains(',')) {
        // A number of this length is refused rather than cut to fit the buffer.
        if (field.size() >= qsizetype(sizeof comma)) return false;
        for (qsizetype i = 0; i < field.size(); ++i) comma[i] = field[i] == ',' ? '.' : field[i];
        // The view now points into the local buffer, which lasts until the function returns.
        field = QByteArrayView(comma, field.size());
    }
    const char* end = field.data() + field.size();
    // from_chars ignores the locale and needs no terminating zero, so it can read straight from a
    // slice of the file.
    const auto [p, ec] = std::from_chars(field.data(), end, v);
    // The whole field has to be used up: 1.5 passes, while 1.5x and an empty field do not.
    return ec == std::errc() && p == end;
}

// A data line: time, average thickness and rate, then thickness, rate and frequency of each
// sensor; an empty thickness is one of 1000 kA or more.
std::optional<ReadingRow> readingOf(QByteArrayView line, QString& why) {
    std::array<QByteArrayView, 3 + 3 * ReadingRow::Sensors> f;
    qsizetype count = 0, from = 0;
    while (true) {
        const qsizetype tab = line.indexOf('\t', from);
        const qsizetype to = tab < 0 ? line.size() : tab;
        // Tested before the store below, so a line with too many tabs cannot write past the array.
        if (count == qsizetype(f.size())) {
            why = QStringLiteral("more fields than six sensors have");
            return std::nullopt;
        }
        f[size_t(count++)] = line.sliced(from, to - from);
        if (tab < 0) break;
        from = tab + 1;
    }
    // Nine fields are two sensors; eight would leave one incomplete, and the line is refused.
    if (count < 3 || (count - 3) % 3 != 0) {
        why = QStringLiteral("%1 fields; a data line has 3 and 3 for each sensor").arg(count);
        return std::nullopt;
    }
    ReadingRow r;
    // Gives no value just for an empty field where that is allowed. A bad number throws instead,
    // so the two cannot be confused, and the results for fields 0 and 2 can be dereferenced
    // without a test.
    auto value = [&](qsizetype i, bool emptyAllowed) -> std::optional<double> {
        if (emptyAllowed && f[size_t(i)].isEmpty()) return std::nullopt;
        double v = 0;
        if (!numberOf(f[size_t(i)], v)) {
            why = QStringLiteral("field %1 \"%2\" is no number")
                      .arg(i + 1)
                      .arg(QString::fromLatin1(
                          f[size_t(i)].first(std::min<qsizetype>(40, f[size_t(i)].size()))));
            throw std::invalid_argument("field");
        }
        return v;
    };
    try {
        r.elapsed = *value(0, false);
        r.avgThick = value(1, true);
        r.avgRate = *value(2, false);
        for (qsizetype j = 0; j < (count - 3) / 3; ++j) {
            // Sensor j counts from 0, so the second one has fields 6, 7 and 8.
            r.thick[size_t(j)] = value(3 + 3 * j, true);
            r.rate[size_t(j)] = value(4 + 3 * j, false);
            r.freq[size_t(j)] = value(5 + 3 * j, false);
        }
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    return r;
}

// The reading of one file into the store.
class FileImport {
public:
    // Store and result are held by reference and have to outlive the object. Each file gets its
    // own object, so a run left open in one file cannot take up lines of the next.
    FileImport(RunStore& store, const QString& path, DataLogImport::Result& result)
        : m_store(store), m_path(path), m_result(result) {}

    // False when the archive failed or the import was cancelled.
    bool run(QByteArrayView bytes, const std::function<bool(qint64)>& progress) {
        qsizetype from = 0, nextReport = ProgressStep;
        qint64 lineNo = 0;
        while (from < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', from);
            const bool whole = end >= 0;
            if (!whole) end = bytes.size();
            QByteArrayView line = bytes.sliced(from, end - from);
            // Logs with Windows line ends leave a carriage return, which would spoil the last
            // number.
            if (line.endsWith('\r')) line.chop(1);
            ++lineNo;
            from = end + 1;
            if (!whole) {
                // A line the writer did not finish (a crash, a copy cut off) may hold half a
                // number.
                if (!line.trimmed().isEmpty())
                    problem(lineNo, QStringLiteral("the last line is cut off"));
                // The run still ends below with the readings before this line. That holds for an
                // end line without its line break too, which is not read.
                break;
            }
            if (!takeLine(line, lineNo)) return false;
            if (from >= nextReport) {
                nextReport = from + ProgressStep;
                // Asked between lines, so the abort may also reach the store when no run is open.
                if (progress && !progress(from)) {
                    m_store.importAbort();
                    m_result.cancelled = true;
                    return false;
                }
            }
        }
        // A file that ends within a run closes it without an end time, and finish works one out.
        return finish(QDateTime());
    }

private:
    // False means that the archive failed. A line that cannot be read is noted as a problem and
    // the reading goes on, so one bad line does not cost the run.
    bool takeLine(QByteArrayView line, qint64 lineNo) {
        if (line.startsWith("Start:")) {
            // A run without an end line, as after a crash, is closed by the next start line.
            if (!finish(QDateTime())) return false;
            return begin(QString::fromLatin1(line), lineNo);
        }
        if (line.startsWith("End:")) {
            QDateTime when;
            QString film;
            if (!parseWhen(QString::fromLatin1(line), when, film)) {
                problem(lineNo, QStringLiteral("an end line without a date and time"));
                // An invalid time makes finish take the end from the last reading.
                when = QDateTime();
            }
            // Has to come before m_skipping is cleared, or the end line of a run left out would be
            // reported as a stray one.
            if (!m_open && !m_skipping)
                problem(lineNo, QStringLiteral("an end line without a start line"));
            m_skipping = false;
            return finish(when);
        }
        if (line.trimmed().isEmpty() || line.startsWith("Time\t")) return true;
        // Comes after the tests for start and end lines, which are what ends the skipping.
        if (m_skipping) return true;
        if (!m_open) {
            problem(lineNo, QStringLiteral("a data line before any start line"));
            return true;
        }
        QString why;
        const auto r = readingOf(line, why);
        if (!r) {
            problem(lineNo, why);
            return true;
        }
        // The largest count of any reading stands for the run, as lines may differ.
        m_sensors = std::max(m_sensors, r->sensorCount());
        // finish needs the last reading for the duration and the final thickness.
        m_last = *r;
        m_store.importReading(*r);
        ++m_readings;
        return true;
    }

    bool begin(const QString& line, qint64 lineNo) {
        RunInfo run;
        if (!parseWhen(line, run.started, run.film.FilmName)) {
            problem(lineNo,
                    QStringLiteral("a start line without a date and time; its run is left out"));
            m_skipping = true;
            return true;
        }
        // A run counts as the same when start and film name match, so importing a log again adds
        // nothing and a log that has grown adds its new runs.
        if (m_store.hasRun(run.started, run.film.FilmName)) {
            ++m_result.skipped;
            m_skipping = true;
            return true;
        }
        run.source = QFileInfo(m_path).absoluteFilePath();
        const QString error = m_store.importBegin(run);
        if (!error.isEmpty()) {
            m_result.error = error;
            return false;
        }
        m_open = true;
        m_started = run.started;
        // What is left of the previous run is cleared before the first data line of this one.
        m_readings = 0;
        m_sensors = 0;
        m_last.reset();
        return true;
    }

    bool finish(const QDateTime& ended) {
        m_skipping = false;
        // Does nothing when no run is open, so callers need not check first.
        if (!m_open) return true;
        m_open = false;
        const double last = m_last ? m_last->elapsed : 0;
        // Without an end line, a run started at 12:00:00 with its last reading at 90.5 s ends at
        // 12:01:30.500 and lasts 90.5 s. Without readings it ends when it started.
        const QDateTime end = ended.isValid() ? ended : m_started.addMSecs(qint64(last * 1000));
        const double duration =
            ended.isValid() ? std::max(0.0, m_started.msecsTo(ended) / 1000.0) : last;
        const QString error =
            m_store.importEnd(end, duration, m_last ? m_last->avgThick : std::nullopt, m_sensors);
        if (!error.isEmpty()) {
            m_result.error = error;
            return false;
        }
        // Counted once the store has accepted the end, so a failed run does not appear in the
        // totals.
        ++m_result.imported;
        m_result.readings += m_readings;
        return true;
    }

    void problem(qint64 lineNo, const QString& what) {
        m_result.problems << QStringLiteral("%1:%2: %3")
                                 .arg(QDir::toNativeSeparators(m_path))
                                 .arg(lineNo)
                                 .arg(what);
    }

    RunStore& m_store;
    QString m_path;
    DataLogImport::Result& m_result;
    bool m_open = false;
    bool m_skipping = false; // the lines of a run left out, up to its end
    QDateTime m_started;
    qint64 m_readings = 0;
    int m_sensors = 0;
    std::optional<ReadingRow> m_last;
};

} // namespace

DataLogImport::Result DataLogImport::import(RunStore& store, const QStringList& files,
                                            const Progress& progress) {
    Result result;
    qint64 total = 0, before = 0;
    // The sizes are added up beforehand so that progress can cover all files together.
    for (const QString& f : files) total += std::max<qint64>(QFileInfo(f).size(), 0);
    for (const QString& path : files) {
        QFile file(path);
        const QFileInfo info(path);
        // A file that cannot be opened is noted and the next one is tried.
        if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
            result.problems << QStringLiteral("%1: cannot be read: %2")
                                   .arg(QDir::toNativeSeparators(path),
                                        info.exists() && !info.isFile()
                                            ? QStringLiteral("no regular file")
                                            : file.errorString());
            continue;
        }
        const qint64 size = file.size();
        QByteArray copy;
        // An empty file cannot be mapped, and where mapping fails otherwise the file is read into
        // memory. The view below owns nothing, so file and copy have to live until the import of
        // this file is done.
        const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
        if (!mapped && size > 0) copy = file.readAll();
        const QByteArrayView bytes =
            mapped ? QByteArrayView(reinterpret_cast<const char*>(mapped), size)
                   : QByteArrayView(copy);
        FileImport one(store, path, result);
        const bool goOn = one.run(
            bytes, [&](qint64 done) { return !progress || progress(before + done, total); });
        before += size;
        // A cancel or an archive failure ends the whole import; what earlier files brought stays
        // counted in the result.
        if (!goOn) break;
    }
    // Reports the full total once at the end, since the last stretch of a file may be shorter than
    // a progress step. The answer no longer matters here.
    if (progress && !result.cancelled && result.error.isEmpty()) progress(total, total);
    return result;
}

} // namespace tamrix
