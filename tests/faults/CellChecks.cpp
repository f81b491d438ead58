// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellChecks.h"

#include "charts/core/ChartModel.h"
#include "films/store/FilmConnection.h"
#include "films/store/FilmStore.h"
#include "monitor/core/History.h"

#include <QFile>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>

namespace tamrix::faults {

namespace {

// Builds the key under which a sensor's replies are looked up, the letter followed by the decimal
// number: sensorCommand('L', 3) gives "L3". The average rate and thickness have no number and are
// looked up as plain "M" and "O".
QByteArray sensorCommand(char letter, int sensor) {
    return QByteArray(1, letter) + QByteArray::number(sensor);
}

// The film number travels as one byte, 48 + n, not as decimal digits: film 1 is '1', film 10 is
// ':' (58) and film 99 is byte 147, which lies outside ASCII. The command therefore has to stay a
// byte array.
QByteArray filmCommand(int n) {
    return "A" + QByteArray(1, char(48 + n)) + "?";
}

QString never(const char* what, double v, double t) {
    return QStringLiteral("%1 %2 (at %3 s) was never sent").arg(QLatin1String(what)).arg(v).arg(t);
}

// One film as the instrument answers it: the name, then density, tooling, Z-factor, final
// thickness, thickness setpoint, time setpoint, sensor set.
struct WireFilm {
    QString name;
    std::array<double, 7> values{};
};

// The name is the first 8 bytes, padding included, and the rest must be exactly seven numbers. A
// reply of 8 bytes or fewer, a different word count or a word that is not a number gives nullopt,
// so a cut or garbled reply cannot match a film.
std::optional<WireFilm> parseFilm(const QByteArray& reply) {
    if (reply.size() <= 8) return std::nullopt;
    WireFilm f;
    f.name = QString::fromLatin1(reply.left(8));
    // simplified() folds runs of blanks into one; otherwise two blanks between numbers would give
    // an empty word and the count would no longer be 7.
    const QList<QByteArray> words = reply.mid(8).simplified().split(' ');
    if (words.size() != 7) return std::nullopt;
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        f.values[size_t(i)] = words[i].toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    return f;
}

// Half a unit of the third decimal: 0.5013 still equals 0.501, but 0.502 does not.
bool sameNumber(double a, double b) {
    return std::abs(a - b) <= 5e-4;
}

// The values stay QVariant so that a NULL in the database can be told from a stored 0; matches()
// refuses the first.
struct DbFilm {
    int number = 0;
    QString name;
    std::array<QVariant, 7> values; // in the wire's order
};

// Rows come in rowid order, which checkDownloadedFilms() relies on, since it takes a row's
// position as the instrument's film number. A failed query gives an empty list just as an empty
// table does, so callers must look at *error, which is left untouched on success.
std::vector<DbFilm> dbFilms(const QString& path, QString* error) {
    std::vector<DbFilm> out;
    FilmConnection db(path, true);
    // The LEFT JOIN keeps a film whose material is missing: it arrives with NULL density and
    // Z-factor and is reported as a mismatch instead of vanishing from the check. From the third
    // column on, the order must be that of WireFilm::values.
    auto q = db.run(QStringLiteral(
        "SELECT f.FilmNum, f.FilmName, m.Density, f.Tooling, m.ZFactor, f.EndThick, f.ThickSet, "
        "f.TimeSet, f.SensorAvg FROM Film f LEFT JOIN Material m ON m.Material = f.Material "
        "ORDER BY f.rowid"));
    if (!q) {
        *error = db.error();
        return out;
    }
    while (q->next()) {
        DbFilm f;
        f.number = q->value(0).toInt();
        f.name = q->value(1).toString();
        for (int i = 0; i < 7; ++i) f.values[size_t(i)] = q->value(2 + i);
        out.push_back(f);
    }
    return out;
}

// With `nameAsWritten` the stored name is trimmed and upper-cased and the wire's trailing
// underscores are dropped, so "dl07" in the database equals "DL07____" from the instrument.
// Without it the names must be identical, padding included. A NULL among the seven values is a
// mismatch in both cases.
bool matches(const DbFilm& row, const WireFilm& wire, bool nameAsWritten) {
    const QString stored = nameAsWritten ? row.name.trimmed().toUpper() : row.name;
    QString sent = wire.name;
    if (nameAsWritten) {
        while (sent.endsWith(QLatin1Char('_'))) sent.chop(1);
        sent = sent.trimmed();
    }
    if (stored != sent) return false;
    for (size_t i = 0; i < 7; ++i)
        if (row.values[i].isNull() || !sameNumber(row.values[i].toDouble(), wire.values[i]))
            return false;
    return true;
}

QString describe(const DbFilm& f) {
    QStringList v;
    for (const QVariant& x : f.values) v << (x.isNull() ? QStringLiteral("NULL") : x.toString());
    // The two-string arg() fills both places in one pass, so a percent sign followed by a digit in
    // a film name is not taken for a placeholder.
    return QStringLiteral("%1 \"%2\" %3").arg(f.number).arg(f.name, v.join(' '));
}

} // namespace

// Looks up each reading under the command it belongs to: M and O for the averages, P, L and N for
// each sensor's frequency, rate and thickness. Slot 0 of the sensor arrays is unused, and
// `sensors` must not exceed 6, their last index.
QStringList unsentInSamples(const std::vector<Sample>& samples, const SimReplies& sent,
                            int sensors) {
    QStringList out;
    for (const Sample& s : samples) {
        if (!sent.answered("M", s.avgRate, 3)) out << never("average rate", s.avgRate, s.t);
        if (!sent.answered("O", s.avgThick, 3)) out << never("average thickness", s.avgThick, s.t);
        for (int j = 1; j <= sensors; ++j) {
            if (!sent.answered(sensorCommand('P', j), s.freq[size_t(j)], 3))
                out << never("a frequency", s.freq[size_t(j)], s.t);
            if (!sent.answered(sensorCommand('L', j), s.rate[size_t(j)], 3))
                out << never("a sensor rate", s.rate[size_t(j)], s.t);
            if (!sent.answered(sensorCommand('N', j), s.thick[size_t(j)], 3))
                out << never("a sensor thickness", s.thick[size_t(j)], s.t);
        }
    }
    return out;
}

// Box 1 is the average rate, box 2 the average thickness, and box b from 3 on is sensor b - 2, so
// box 5 is looked up as "L3".
QStringList unsentInBoxes(const QMap<int, QSet<QString>>& shown, const SimReplies& sent,
                          int sensors) {
    QStringList out;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const int box = it.key();
        for (const QString& text : it.value()) {
            if (text.isEmpty()) continue; // nothing shown yet
            const int sensor = box - 2;
            // With 4 sensors, box 7 would be sensor 5: it may only read OFF or be empty. For a
            // sensor that is there, OFF is not a number and gets reported further down.
            if (box >= 3 && sensor > sensors) {
                if (text != QLatin1String("OFF"))
                    out << QStringLiteral("box %1 shows \"%2\" for a sensor that is not there")
                               .arg(box)
                               .arg(text);
                continue;
            }
            const QByteArray command = box == 1 ? "M" : box == 2 ? "O" : sensorCommand('L', sensor);
            bool ok = false;
            // The box is checked to as many decimals as it shows, not to a fixed three, because
            // the text is already rounded.
            const double v = text.toDouble(&ok);
            if (!ok || !sent.answered(command, v, decimalsOf(text)))
                out << QStringLiteral("box %1 showed \"%2\", never sent").arg(box).arg(text);
        }
    }
    return out;
}

// HistIndex is one past the last filed slot, so a value of 1 means that nothing has been filed and
// the list comes back empty. In AvgHistory, column 0 is the time, 1 the rate and 2 the thickness.
QStringList unsentInHistory(const History& h, const SimReplies& sent, int sensors) {
    QStringList out;
    for (int i = 1; i < h.HistIndex; ++i) {
        const auto& avg = h.AvgHistory[size_t(i)];
        if (!sent.answered("M", avg[1], 3)) out << never("history: average rate", avg[1], avg[0]);
        if (!sent.answered("O", avg[2], 3))
            out << never("history: average thickness", avg[2], avg[0]);
        for (int j = 1; j <= std::min(sensors, History::Sensors); ++j) {
            const double rate = h.ChanHistory[size_t(i)][size_t(j)];
            if (!sent.answered(sensorCommand('L', j), rate, 3))
                out << never("history: a sensor rate", rate, avg[0]);
        }
    }
    // ChanFreq keeps one frequency per sensor rather than one per slot, so it is checked once,
    // after the loop, and the message carries time 0. Without a filed reading there is nothing to
    // compare.
    for (int j = 1; j <= std::min(sensors, History::Sensors); ++j)
        if (h.HistIndex > 1 && !sent.answered(sensorCommand('P', j), h.ChanFreq[size_t(j)], 3))
            out << never("history: a frequency", h.ChanFreq[size_t(j)], 0);
    return out;
}

// Goes from the chart to the samples: each shown point of series 1 must have a running sample at
// its time and carry that sample's value. A sample without a point is not reported here.
QStringList unplottedPoints(const ChartModel& chart, const std::vector<Sample>& samples,
                            bool averageRate) {
    QStringList out;
    const double low = chart.axis(ChartAxisId::Y).Min, high = chart.axis(ChartAxisId::Y).Max;
    const int last = chart.lastShown(1);
    for (int p = std::max(1, chart.firstShown(1)); p <= last; ++p) {
        const double x = chart.xValue(p), y = chart.yValue(1, p);
        // Sample times have three decimals, so different times lie at least 0.001 apart and the
        // tolerance of 1e-6 cannot pick a neighbour.
        const auto sample = std::find_if(samples.begin(), samples.end(), [x](const Sample& s) {
            return s.running && std::abs(s.t - x) < 1e-6;
        });
        if (sample == samples.end()) {
            out << QStringLiteral("a point at %1 s plots no reading taken").arg(x);
            continue;
        }
        const double value = averageRate ? sample->avgRate : sample->avgThick;
        // A value beyond the axis is expected at its edge: with an axis of 0 to 10, a reading of
        // 12 must be plotted at 10.
        if (std::abs(std::clamp(value, low, high) - y) > 1e-9)
            out << QStringLiteral("the point at %1 s plots %2 where %3 was read")
                       .arg(x)
                       .arg(y)
                       .arg(value);
    }
    return out;
}

// Pairs log lines with running samples in both directions: a line without a sample counts as
// unsent, a sample without a line as lost, and a second line for the same sample is a problem. The
// start and end blocks and the column heading are recognised by their first word and left out of
// `lines`.
LogCheck checkDataLog(const QString& path, const std::vector<Sample>& samples, int sensors) {
    LogCheck c;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        c.problems << QStringLiteral("no data log at %1").arg(path);
        return c;
    }
    const QByteArray all = file.readAll();
    if (!all.isEmpty() && !all.endsWith("\r\n")) {
        ++c.torn;
        c.problems << QStringLiteral("the log ends in the middle of a line");
    }
    std::vector<const Sample*> running;
    for (const Sample& s : samples)
        if (s.running) running.push_back(&s);
    std::vector<int> found(running.size(), 0);
    // Time, average thickness and average rate, then thickness, rate and frequency for each
    // sensor: 21 fields with 6 sensors, 9 with 2.
    const int fields = 3 + 3 * std::min(sensors, 6);
    bool started = false, ended = false;
    const QList<QByteArray> raws = all.split('\n');
    for (qsizetype r = 0; r < raws.size(); ++r) {
        const QByteArray& raw = raws[r];
        if (raw.isEmpty()) continue;
        if (!raw.endsWith('\r')) {
            // The last piece is counted above; a line ended by LF alone is torn too.
            if (r + 1 < raws.size()) {
                ++c.torn;
                c.problems << QStringLiteral("a line without its CR");
            }
            continue;
        }
        const QString line = QString::fromLatin1(raw.chopped(1));
        if (line.isEmpty()) continue;
        if (line.startsWith(QLatin1String("Start:"))) {
            started = true;
            continue;
        }
        if (line.startsWith(QLatin1String("End:"))) {
            ended = true;
            continue;
        }
        if (line.startsWith(QLatin1String("Time\t"))) continue;
        // Counted before parsing, so a torn line still shows that the log has data lines.
        ++c.lines;
        const QStringList f = line.split(QLatin1Char('\t'));
        std::vector<double> v;
        bool ok = f.size() == fields;
        for (const QString& x : f) {
            bool one = false;
            v.push_back(x.toDouble(&one));
            ok = ok && one;
        }
        if (!ok) {
            ++c.torn;
            c.problems << QStringLiteral("torn line \"%1\"").arg(line);
            continue;
        }
        // The reading this line records: its time, then every value to the decimals shown.
        const auto same = [&](int k, double value) {
            // Half a unit of the last decimal written: a field "1.23" accepts readings within
            // 0.005 of it. The extra 1e-9 absorbs binary rounding at the edge.
            return std::abs(v[size_t(k)] - value) <= std::pow(10.0, -decimalsOf(f[k])) / 2 + 1e-9;
        };
        int match = -1;
        for (size_t i = 0; i < running.size() && match < 0; ++i) {
            const Sample& s = *running[i];
            // The log has thickness before rate. Sensor j starts at field 3j, so sensor 2 takes
            // fields 6, 7 and 8.
            bool all = same(0, s.t) && same(1, s.avgThick) && same(2, s.avgRate);
            for (int j = 1; j <= std::min(sensors, 6) && all; ++j)
                all = same(3 * j, s.thick[size_t(j)]) && same(3 * j + 1, s.rate[size_t(j)]) &&
                      same(3 * j + 2, s.freq[size_t(j)]);
            if (all) match = int(i);
        }
        if (match < 0) {
            ++c.unsent;
            c.problems << QStringLiteral("log line \"%1\" records no reading taken").arg(line);
        } else if (++found[size_t(match)] > 1) {
            c.problems << QStringLiteral("log line \"%1\" written twice").arg(line);
        }
    }
    for (int n : found) c.lost += n == 0;
    if (!started || !ended) c.problems << QStringLiteral("the log lacks its start or end block");
    return c;
}

// Rows numbered outside 1 to 99 are ignored. A film the instrument never answered for has no reply
// to match and is reported.
QStringList checkUploadedFilms(const QString& dbPath, const SimReplies& sent, bool current) {
    QStringList out;
    QString error;
    const std::vector<DbFilm> rows = dbFilms(dbPath, &error);
    if (!error.isEmpty()) return {QStringLiteral("cannot read %1: %2").arg(dbPath, error)};
    QSet<int> numbers;
    for (const DbFilm& row : rows) {
        if (row.number < 1 || row.number > 99) continue;
        numbers << row.number;
        const QList<QByteArray>& replies = sent.replies(filmCommand(row.number));
        bool ok = false;
        // With `current` and three replies, i starts at 2 and the loop runs once, on the last;
        // with no replies it starts at -1 and does not run. Without `current` it tries each reply
        // in turn.
        for (qsizetype i = current ? replies.size() - 1 : 0; i >= 0 && i < replies.size(); ++i) {
            const auto wire = parseFilm(replies[i]);
            ok = ok || (wire && matches(row, *wire, false));
        }
        if (!ok)
            out << QStringLiteral("film %1 was stored as it was never read").arg(describe(row));
    }
    // The set counts a film number once however many rows carry it, so duplicates cannot make up
    // for a missing film.
    if (current && numbers.size() != 99)
        out << QStringLiteral("%1 films uploaded where the instrument has 99").arg(numbers.size());
    return out;
}

// The row's position decides, not its FilmNum: the first row is compared with the last reply for
// film 1. A list shorter than 99 is checked as far as it goes.
QStringList checkDownloadedFilms(const QString& dbPath, const SimReplies& sent) {
    QStringList out;
    QString error;
    const std::vector<DbFilm> rows = dbFilms(dbPath, &error);
    if (!error.isEmpty()) return {QStringLiteral("cannot read %1: %2").arg(dbPath, error)};
    for (int i = 1; i <= std::min<int>(99, int(rows.size())); ++i) {
        const QList<QByteArray>& replies = sent.replies(filmCommand(i));
        const auto wire = replies.isEmpty() ? std::nullopt : parseFilm(replies.last());
        if (!wire || !matches(rows[size_t(i - 1)], *wire, true))
            out << QStringLiteral("instrument film %1 is \"%2\", not %3")
                       .arg(i)
                       .arg(replies.isEmpty() ? QString() : QString::fromLatin1(replies.last()),
                            describe(rows[size_t(i - 1)]));
    }
    return out;
}

// Returns an empty string on success, else the error. Film 21 becomes DL21 with tooling 81, final
// thickness 0.521 and time 21; thickness and time differ from film to film by more than
// sameNumber() tolerates, so a film in the wrong place is noticed.
QString makeDownloadDatabase(const QString& dbPath) {
    QString error = FilmStore::create(dbPath);
    if (!error.isEmpty()) return error;
    FilmConnection db(dbPath);
    if (!db.run(QStringLiteral("INSERT INTO Material (Material, Density, ZFactor) VALUES "
                               "('MAT1', 2.5, 0.9)")))
        return db.error();
    db.transaction();
    for (int i = 1; i <= 99; ++i)
        if (!db.run(QStringLiteral("INSERT INTO Film (FilmNum, FilmName, Material, Tooling, "
                                   "EndThick, ThickSet, TimeSet, SensorAvg) VALUES "
                                   "(?, ?, 'MAT1', ?, ?, 0.2, ?, 63)"),
                    {i, QStringLiteral("DL%1").arg(i, 2, 10, QLatin1Char('0')), 80 + i % 20,
                     (500 + i) / 1000.0, i}))
            return db.error();
    return db.commit() ? QString() : db.error();
}

} // namespace tamrix::faults
