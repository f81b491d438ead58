// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunStore.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace tamrix::fakes {

// A 20-minute 2-sensor run at 4 Hz as the recorder writes it: zeroed at START, the shutter
// open from 1:00 to 19:00, the link lost from 5:00 to 5:30 (no readings then), a rate alarm,
// a log error, a note and a film change.
struct RecordedRun {
    static constexpr double Seconds = 1200;
    static constexpr double OpenFrom = 60, OpenTo = 1140, LostFrom = 300, LostTo = 330;

    static RunInfo info() {
        RunInfo r;
        r.started = QDateTime(QDate(2026, 3, 14), QTime(11, 0, 0, 250), Qt::UTC);
        r.instrumentVersion = QStringLiteral("TMX 2.31");
        r.linkText = QStringLiteral("Ethernet 127.0.0.1:2101");
        r.sensorCount = 2;
        r.film = {
            7, QStringLiteral("SIO2/A  "), QStringLiteral("SiO2"), 2.65, 96.5, 1.07, 2.5, 2.25, 600,
            3};
        SysParams s = SysParams::defaults();
        s[SysParams::Timebase] = 0.25;
        s[SysParams::Simulate] = 1;
        s[SysParams::FreqMin] = 5.0;
        s[SysParams::FreqMax] = 6.0;
        s[SysParams::Filter] = 4;
        r.sys = s;
        r.programVersion = QStringLiteral("0.1.0");
        r.host = QStringLiteral("bay-3");
        r.operatorName = QStringLiteral("A. Operator");
        r.notes = QStringLiteral("second coat, 50% O₂");
        return r;
    }

    // While the shutter is open the rate steps 2.0, 2.1, 2.2 (mean 2.1); closed it is 0.
    static ReadingRow reading(qint64 n) {
        ReadingRow r;
        r.elapsed = double(n) * 0.25;
        const bool open = r.elapsed >= OpenFrom && r.elapsed < OpenTo;
        r.avgRate = open ? double(2000 + 100 * (n % 3)) / 1000.0 : 0.0;
        r.avgThick =
            std::round(std::clamp(r.elapsed - OpenFrom, 0.0, OpenTo - OpenFrom) * 2.1) / 1000.0;
        for (int j = 0; j < 2; ++j) {
            r.rate[size_t(j)] = r.avgRate;
            r.thick[size_t(j)] = r.avgThick;
            // 5,950,000 Hz falling 10 Hz a second: 12,000 Hz in the run.
            r.freq[size_t(j)] = 5950000.0 - 100000.0 * j - std::round(r.elapsed) * 10.0;
        }
        r.current = 3;
        return r;
    }

    // Records the run into the archive at `path`; returns its id, or 0.
    static qint64 record(const QString& path, QString* error = nullptr) {
        RunStore store;
        QString e = store.open(path, RunStore::Access::Record);
        RunInfo run = info();
        if (e.isEmpty()) e = store.beginRun(run);
        const RunEvent events[] = {
            {0.5, eventKindText(EventKind::Zero), {}},
            {OpenFrom, eventKindText(EventKind::ShutterOpen), {}},
            {LostFrom, eventKindText(EventKind::LinkLost), {}},
            {LostTo, eventKindText(EventKind::LinkBack), {}},
            {600, eventKindText(EventKind::Alarm),
             QStringLiteral("Rate high: 3.50 A/s, above 3.00 A/s for 1 s")},
            {700, eventKindText(EventKind::LogError),
             QStringLiteral("Writing failed: No space left on device")},
            {800, eventKindText(EventKind::Note), QStringLiteral("crucible refilled")},
            {900, eventKindText(EventKind::FilmChange), QStringLiteral("film 7 SIO2/A")},
            {OpenTo, eventKindText(EventKind::ShutterClose), {}},
        };
        size_t next = 0;
        for (qint64 n = 0; e.isEmpty() && n < qint64(Seconds * 4); ++n) {
            const double t = double(n) * 0.25;
            while (next < std::size(events) && events[next].elapsed <= t)
                store.addEvent(events[next++]);
            if (t >= LostFrom && t < LostTo) continue;
            store.appendReading(reading(n));
            e = store.flushIfDue(t);
        }
        if (e.isEmpty()) e = store.endRun(RunEndReason::Stop, run.started.addSecs(qint64(Seconds)));
        if (error) *error = e;
        return e.isEmpty() ? run.id : 0;
    }
};

} // namespace tamrix::fakes
