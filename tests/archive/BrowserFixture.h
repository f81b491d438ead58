// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunStore.h"

#include <QString>
#include <vector>

namespace tamrix::fakes {

// A small archive for the run browser: four runs of three films, 0.5 s apart readings over
// 10 s, each run at a steady rate from its first shutter opening on (0 before it).
//   run 1  ALU1  Aluminum  2026-03-10  Ann  "baseline good"   shutter at 2 s, 2.0 A/s
//   run 2  ALU1  Aluminum  2026-03-12  Bob  "drift seen"      shutter at 5 s, 2.5 A/s
//   run 3  GOLD  Gold      2026-03-14  Ann  ""                shutter at 1 s, 1.0 A/s
//   run 4  TI2   Titanium  2026-03-20  Cid  "good, imported"  never opened, 0 A/s
struct FixtureRun {
    const char* film;
    const char* material;
    int day;
    const char* operatorName;
    const char* notes;
    double shutterAt; // < 0: never
    double rate;
};

inline const std::vector<FixtureRun>& fixtureRuns() {
    static const std::vector<FixtureRun> runs{
        {"ALU1", "Aluminum", 10, "Ann", "baseline good", 2.0, 2.0},
        {"ALU1", "Aluminum", 12, "Bob", "drift seen", 5.0, 2.5},
        {"GOLD", "Gold", 14, "Ann", "", 1.0, 1.0},
        {"TI2", "Titanium", 20, "Cid", "good, imported", -1.0, 0.0}};
    return runs;
}

// Reading at `t` of a fixture run: sensor 1 reads the average's rate + 0.1, sensor 2 is not
// fitted; thickness in kA is the rate's integral.
inline ReadingRow fixtureReading(const FixtureRun& f, double t) {
    ReadingRow r;
    r.elapsed = t;
    const bool open = f.shutterAt >= 0 && t >= f.shutterAt;
    r.avgRate = open ? f.rate : 0.0;
    r.avgThick = open ? f.rate * (t - f.shutterAt) / 1000.0 : 0.0;
    r.rate[0] = r.avgRate + 0.1;
    r.thick[0] = *r.avgThick;
    r.current = 1;
    return r;
}

// Makes the archive at `path`; empty on success, else what failed.
inline QString makeFixtureArchive(const QString& path) {
    RunStore store;
    if (QString e = store.open(path, RunStore::Access::Write); !e.isEmpty()) return e;
    for (const FixtureRun& f : fixtureRuns()) {
        RunInfo run;
        run.started = QDateTime(QDate(2026, 3, f.day), QTime(9, 0), Qt::UTC);
        run.sensorCount = 2;
        run.film.FilmName = QString::fromLatin1(f.film).leftJustified(8);
        run.film.Material = QString::fromLatin1(f.material);
        run.operatorName = QString::fromLatin1(f.operatorName);
        run.notes = QString::fromLatin1(f.notes);
        run.source = QStringLiteral("fixture");
        if (QString e = store.importBegin(run); !e.isEmpty()) return e;
        for (int n = 0; n <= 20; ++n) store.importReading(fixtureReading(f, n * 0.5));
        if (f.shutterAt >= 0)
            store.importEvent({f.shutterAt, eventKindText(EventKind::ShutterOpen), {}});
        const ReadingRow last = fixtureReading(f, 10.0);
        if (QString e = store.importEnd(run.started.addSecs(10), 10.0, last.avgThick, 2);
            !e.isEmpty())
            return e;
    }
    return {};
}

} // namespace tamrix::fakes
