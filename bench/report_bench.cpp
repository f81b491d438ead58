// SPDX-License-Identifier: GPL-3.0-or-later
// The run report's figures beside its goals: the time and size of the report of a 2-hour 4 Hz
// 6-sensor run (28,800 readings, noisy as a real one), drawn in this process and by the
// console as the window's report maker has it drawn, and the longest wait of a 250 ms tick in
// the window's thread while the maker makes one. `report_bench [FOLDER]`: the archive and the
// reports are made in FOLDER (default: a temporary folder).
#include "archive/core/RunStore.h"
#include "report/RunReport.h"
#include "report/core/ReportMaker.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace tamrix;

namespace {

constexpr qint64 RunReadings = 2 * 3600 * 4;

qint64 recordRun(const QString& path) {
    RunStore store;
    if (const QString e = store.open(path, RunStore::Access::Record); !e.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(e));
        return 0;
    }
    RunInfo run;
    run.started = QDateTime(QDate(2026, 3, 14), QTime(8, 0), Qt::UTC);
    run.instrumentVersion = QStringLiteral("TMX 2.31");
    run.linkText = QStringLiteral("Ethernet 127.0.0.1:2101");
    run.sensorCount = 6;
    run.film = {4, QStringLiteral("TIO2    "), QStringLiteral("TiO2"), 4.26, 100, 0.4, 18, 17, 0,
                63};
    run.sys = SysParams::defaults();
    run.programVersion = QStringLiteral("0.1.0");
    run.host = QStringLiteral("bay-3");
    run.operatorName = QStringLiteral("A. Operator");
    run.notes = QStringLiteral("bench run");
    store.beginRun(run);
    std::mt19937 noise(7);
    std::normal_distribution<double> jitter(0, 0.08);
    double thick = 0;
    store.addEvent({0, eventKindText(EventKind::Zero), {}});
    store.addEvent({60, eventKindText(EventKind::ShutterOpen), {}});
    for (qint64 n = 0; n < RunReadings; ++n) {
        ReadingRow r;
        r.elapsed = double(n) * 0.25;
        const bool open = r.elapsed >= 60;
        r.avgRate = open ? std::round((2.5 + jitter(noise)) * 1000) / 1000 : 0;
        thick += r.avgRate * 0.25 / 1000;
        r.avgThick = std::round(thick * 1000) / 1000;
        for (int j = 0; j < 6; ++j) {
            r.rate[size_t(j)] = open ? std::round((2.5 + jitter(noise)) * 1000) / 1000 : 0;
            r.thick[size_t(j)] = r.avgThick;
            r.freq[size_t(j)] = std::round((5950000.0 - j * 10000 - r.elapsed * 3) * 10) / 10;
        }
        r.current = 63;
        store.appendReading(r);
        if (n % 7200 == 3600)
            store.addEvent({r.elapsed, eventKindText(EventKind::Alarm),
                            QStringLiteral("Rate high: 3.50 A/s, above 3.00 A/s for 1 s")});
        store.flushIfDue(r.elapsed);
    }
    store.addEvent({double(RunReadings) / 4 - 30, eventKindText(EventKind::ShutterClose), {}});
    store.endRun(RunEndReason::Stop, run.started.addSecs(7200));
    return run.id;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir scratch;
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : scratch.path();
    QDir().mkpath(folder);
    const QString archive = QDir(folder).filePath(QStringLiteral("report_bench.sqlite"));
    QFile::remove(archive);
    const qint64 id = recordRun(archive);
    if (!id) return 1;

    // In this process: read the run, work out its outcome, draw and write the PDF.
    std::vector<double> seconds;
    const QString pdf = QDir(folder).filePath(QStringLiteral("report_bench.pdf"));
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        RunStore store;
        ReportData data;
        if (!store.open(archive, RunStore::Access::Read).isEmpty() ||
            !loadReportData(store, id, 0, data).isEmpty())
            return 1;
        if (const QString e = writeRunReport(data, pdf, {}); !e.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(e));
            return 1;
        }
        seconds.push_back(double(t.nsecsElapsed()) / 1e9);
    }
    const qint64 bytes = QFileInfo(pdf).size();
    std::printf("report of a 2-hour 6-sensor run (%lld readings), in process: median %.2f s, "
                "max %.2f s of 5 (goal <= 2 s)\n",
                static_cast<long long>(RunReadings), median(seconds),
                *std::max_element(seconds.begin(), seconds.end()));
    std::printf("its size: %.0f kB (goal <= 1024 kB)\n", double(bytes) / 1024);

    // As the window has it made: the console in a process of its own, while a 250 ms tick runs
    // in this thread; the tick's longest gap is what the window would feel.
    const QString console =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/tamrix-console");
    ReportMaker maker(console);
    QElapsedTimer sinceTick, whole;
    double longest = 0;
    int ticks = 0;
    QTimer tick;
    tick.setInterval(250);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
        ++ticks;
    });
    QString outcome;
    constexpr int Reports = 20; // one after another, so that some ticks fall among them
    int made = 0;
    QObject::connect(&maker, &ReportMaker::made, [&](qint64, const QString& path) {
        outcome = QStringLiteral("made %1").arg(path);
        if (++made == Reports) app.quit();
    });
    QObject::connect(&maker, &ReportMaker::failed, [&](qint64, const QString& why) {
        outcome = why;
        app.quit();
    });
    sinceTick.start();
    whole.start();
    tick.start();
    for (int i = 0; i < Reports; ++i) maker.make({archive, id, folder, {}, 0});
    app.exec();
    std::printf("by the console, as the report maker has it made: %.2f s a report, %d in turn "
                "(%s)\n",
                double(whole.nsecsElapsed()) / 1e9 / Reports, Reports, qPrintable(outcome));
    std::printf("longest tick of the window's thread meanwhile: %.1f ms for 250 ms (%d ticks)\n",
                longest, ticks);
    return outcome.startsWith(QLatin1String("made")) ? 0 : 1;
}
