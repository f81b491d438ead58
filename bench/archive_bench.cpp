// SPDX-License-Identifier: GPL-3.0-or-later
// The run archive's figures beside its goals: the cost per tick of recording a 2-hour 4 Hz
// 6-sensor run (28,800 readings, the once-a-second commit included), the bytes per reading on
// the disk, the list, a search and the reading of one 2-hour run among 10,000 runs, and the
// import of a 100 MB data log. `archive_bench [FOLDER] [RUNS READINGS_PER_RUN]`: the archive is
// made in FOLDER (default: a temporary folder; say which disk you measure).
#include "ArchiveBench.h"
#include "archive/core/DataLogImport.h"
#include "archive/core/RunStore.h"
#include "monitor/core/DataLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace tamrix;
using namespace tamrix::bench;

namespace {

// Everything follows from i, so each bench run archives the same data. Starts lie 3 hours apart:
// run 0 at 08:00 on 1 January 2020, run 7 at 05:00 the next day. Film names repeat after 400 runs,
// materials after 5 and operators after 7.
RunInfo runInfo(int i) {
    RunInfo r;
    r.started = QDateTime(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC).addSecs(qint64(i) * 3 * 3600);
    r.instrumentVersion = QStringLiteral("TMX 2.31");
    r.linkText = QStringLiteral("Ethernet 127.0.0.1:2101");
    r.sensorCount = 6;
    static const char* const materials[] = {"Aluminum", "Gold", "Silver", "Titanium",
                                            "Silicon dioxide"};
    // The name is padded to 8 characters: run 7 gets "FILM007" and one blank.
    r.film = {qint16(1 + i % 99),
              QStringLiteral("FILM%1")
                  .arg(i % 400, 3, 10, QLatin1Char('0'))
                  .leftJustified(8, QLatin1Char(' ')),
              QString::fromLatin1(materials[i % 5]),
              2.7,
              100,
              1.08,
              1.5,
              0.25,
              90,
              63};
    r.sys = SysParams::defaults();
    r.operatorName = QStringLiteral("operator %1").arg(i % 7);
    // One run in 50 has a note. Since i % 50 == 1 implies i % 5 == 1, each noted run is also a
    // Gold one, which the search in manyRuns depends on to find anything.
    r.notes = i % 50 == 1 ? QStringLiteral("chamber cleaned, reference run %1").arg(i) : QString();
    return r;
}

// Times appendReading and flushIfDue together for each tick, as both fall on the same tick of a
// live run, and ends the program if the archive cannot be opened.
void tickCost(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("tick.sqlite"));
    RunStore store;
    if (const QString e = store.open(path, RunStore::Access::Record); !e.isEmpty()) {
        std::printf("%s\n", qPrintable(e));
        std::exit(1);
    }
    RunInfo run = runInfo(0);
    store.beginRun(run);
    const int ticks = 28800;
    std::vector<double> cost, commits;
    cost.reserve(ticks);
    for (qint64 n = 0; n < ticks; ++n) {
        // Made before the timer starts, so the cost of inventing the reading is not counted.
        const ReadingRow r = reading(n);
        QElapsedTimer t;
        t.start();
        store.appendReading(r);
        const qsizetype before = store.pending();
        // The flush is told the run's own time, n / 4 seconds, not the clock's. The loop runs far
        // faster than 4 Hz, yet the store sees seconds pass as in a real run.
        store.flushIfDue(r.elapsed);
        const double ms = msSince(t);
        cost.push_back(ms);
        // Readings pending before the call and none after it mean that this tick committed. Its
        // time is in cost as well, so the overall percentiles include the commits.
        if (before && !store.pending()) commits.push_back(ms);
    }
    // 28,800 ticks at 4 Hz make 7,200 seconds.
    store.endRun(RunEndReason::Stop, run.started.addSecs(7200));
    std::printf("tick cost over %d ticks (4 Hz, 6 sensors, %zu commits): p50 %.4f ms, p99 %.4f ms, "
                "max %.3f ms; commits alone p50 %.3f ms, p99 %.3f ms (goal: p99 <= 1 ms)\n",
                ticks, commits.size(), percentile(cost, 0.5), percentile(cost, 0.99),
                *std::max_element(cost.begin(), cost.end()), percentile(commits, 0.5),
                percentile(commits, 0.99));
    std::printf(
        "size: %.1f bytes per 6-sensor reading (%lld bytes, %lld readings) (goal: <= 200)\n",
        double(store.fileBytes()) / ticks, store.fileBytes(), store.readingCount());
}

// Fills an archive through the import calls, reopens it for reading and times the queries. With
// the default 10,000 runs of 100 readings it holds 9,999 * 100 + 28,800 = 1,028,700 readings.
void manyRuns(const QString& folder, int runs, int perRun) {
    const QString path = QDir(folder).filePath(QStringLiteral("many.sqlite"));
    RunStore store;
    store.open(path, RunStore::Access::Write);
    QElapsedTimer made;
    made.start();
    qint64 longRun = 0;
    for (int i = 0; i < runs; ++i) {
        RunInfo r = runInfo(i);
        store.importBegin(r);
        // The middle run, number 5,000 of 10,000, is the 2-hour one, so it lies among the others
        // and not at either end of the archive.
        const int count = i == runs / 2 ? 28800 : perRun;
        for (qint64 n = 0; n < count; ++n) store.importReading(reading(n));
        store.importEnd(r.started.addSecs(count / 4), count / 4.0, 1.5, 6);
        // runInfo sets no id; it is read here after importBegin has been given r.
        if (i == runs / 2) longRun = r.id;
    }
    std::printf("made %d runs of %d readings (one of 28,800) in %.1f s: %lld readings, %.0f MB\n",
                runs, perRun, msSince(made) / 1000, store.readingCount(),
                double(store.fileBytes()) / 1e6);
    store.close();
    // As the browser opens it: a fresh connection.
    store.open(path, RunStore::Access::Read);
    // Takes the shortest of five passes, which leaves out delays from other work on the machine. A
    // slower first pass drops out too, so the figures tell of warm caches.
    auto best = [](auto f) {
        double best = 1e300;
        for (int k = 0; k < 5; ++k) {
            QElapsedTimer t;
            t.start();
            f();
            best = std::min(best, msSince(t));
        }
        return best;
    };
    // The sizes are kept outside the lambdas to be printed: a quick search that found nothing
    // would otherwise look like a good figure.
    size_t listed = 0, found = 0, read = 0;
    const double list = best([&] { listed = store.runs({}).size(); });
    RunFilter search;
    // The three conditions overlap by design of runInfo: "reference" stands only in the notes, and
    // those runs are Gold. Of 10,000 runs, number 2926 is the first to start in 2021, which leaves
    // 141 noted runs from 2951 to 9951.
    search.text = QStringLiteral("reference");
    search.material = QStringLiteral("gold");
    search.since = QDateTime(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC);
    const double searched = best([&] { found = store.runs(search).size(); });
    RunFilter byFilm;
    // Stored names are upper case and padded with a blank, so a hit needs a match that asks for
    // neither. Runs 7, 407, 807 and so on bear this name, 25 of 10,000.
    byFilm.film = QStringLiteral("film007");
    size_t films = 0;
    const double film = best([&] { films = store.runs(byFilm).size(); });
    const double one = best([&] { read = store.readings(longRun).size(); });
    std::printf("list of %zu runs: %.1f ms (goal: <= 200 ms)\n", listed, list);
    std::printf("search (text, material, since; %zu found): %.1f ms; by film (%zu found): %.1f ms "
                "(goal: <= 100 ms)\n",
                found, searched, films, film);
    std::printf(
        "one 2-hour run read (%zu readings): %.1f ms (goal for the drawn charts: <= 300 ms)\n",
        read, one);
}

// Writes a data log with DataLog's own line functions, then times only its import into a new
// store.
void import(const QString& folder) {
    // The default locale holds for the whole process, so it is set before the first line is
    // written and is the same for writing and importing.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString log = QDir(folder).filePath(QStringLiteral("big.txt"));
    QFile f(log);
    f.open(QIODevice::WriteOnly);
    qint64 lines = 0;
    // The size is checked between runs, so the log ends with a whole run and exceeds 100 MB by
    // less than one block.
    for (int run = 0; f.size() < 100'000'000; ++run) {
        const QDateTime start = QDateTime(QDate(2025, 6, 1), QTime(8, 0)).addSecs(run * 3 * 3600);
        QByteArray block =
            (DataLog::startLineOf(start, QStringLiteral("FILM_1__")) + QStringLiteral("\r\n\r\n") +
             DataLog::headerLine() + QStringLiteral("\r\n\r\n"))
                .toLatin1();
        std::vector<DataLog::SensorValues> s(6);
        // Counts data lines only; the start, heading and end lines of each block are not in the
        // printed figure.
        for (qint64 n = 0; n < 28800; ++n, ++lines) {
            const ReadingRow r = reading(n);
            for (int j = 0; j < 6; ++j)
                s[size_t(j)] = {*r.thick[size_t(j)], *r.rate[size_t(j)], *r.freq[size_t(j)]};
            block += DataLog::dataLineOf(r.elapsed, *r.avgThick, r.avgRate, s).toLatin1() + "\r\n";
        }
        block += (DataLog::endBlockOf(start.addSecs(7200), QStringLiteral("FILM_1__")) +
                  QStringLiteral("\r\n"))
                     .toLatin1();
        f.write(block);
    }
    // Closing writes out what QFile still buffers, so the import finds the whole log.
    f.close();
    RunStore store;
    store.open(QDir(folder).filePath(QStringLiteral("import.sqlite")), RunStore::Access::Write);
    int reports = 0;
    QElapsedTimer t;
    t.start();
    const auto result =
        DataLogImport::import(store, {log}, [&](qint64, qint64) { return ++reports > 0; });
    std::printf(
        "import of a %.1f MB data log (%lld lines, %d runs, %lld readings, %d progress reports): "
        "%.2f s (goal: <= 10 s)\n",
        double(QFile(log).size()) / 1e6, lines, result.imported, result.readings, reports,
        msSince(t) / 1000);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Owns the temporary folder and removes it when main returns, so it must outlive the three
    // benches; folder below refers into it.
    const ArchiveArgs args(argc, argv);
    const QString& folder = args.folder;
    const int runs = args.runs, perRun = args.perRun;
    std::printf("archive in %s\n", qPrintable(QDir::toNativeSeparators(folder)));
    printLoad("before");
    tickCost(folder);
    manyRuns(folder, runs, perRun);
    import(folder);
    printLoad("after");
    return 0;
}
