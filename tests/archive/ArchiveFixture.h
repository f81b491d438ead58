// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <cmath>
#include <ostream>

namespace tamrix::fakes {

// Reading n of a made-up 6-sensor run at 4 Hz: values of three places, which the archive keeps
// as integers, and one that is no such value, which it keeps as a double.
inline ReadingRow madeUpReading(qint64 n, int sensors = 6) {
    ReadingRow r;
    r.elapsed = double(n) * 0.25;
    // As the instrument's decimal text reads: the nearest double to each decimal.
    r.avgRate = double(2500 + 10 * (n % 7)) / 1000.0;
    r.avgThick = double(n) / 1000.0;
    for (int j = 0; j < sensors; ++j) {
        r.rate[size_t(j)] = double(2400 + j + 10 * (n % 5)) / 1000.0;
        r.thick[size_t(j)] = double(n + 1000 * j) / 1000.0;
        r.freq[size_t(j)] = double(59000000 - 1000000 * j - 5 * n) / 10.0;
    }
    if (n % 3 == 0 && sensors > 0) r.rate[0] = 1.0 / 3.0;
    r.current = int(n % 64);
    return r;
}

// A run as the program would begin it.
inline RunInfo madeUpRun(const QString& filmName = QStringLiteral("FILM1___"),
                         const QString& material = QStringLiteral("Aluminum")) {
    RunInfo r;
    r.started = QDateTime(QDate(2026, 3, 14), QTime(11, 0, 0, 250), Qt::UTC);
    r.instrumentVersion = QStringLiteral("TMX 2.31");
    r.linkText = QStringLiteral("Ethernet 127.0.0.1:2101");
    r.sensorCount = 6;
    r.film = {3, filmName, material, 2.7, 100, 1.08, 1.5, 0.25, 90, 63};
    SysParams s = SysParams::defaults();
    s[SysParams::Timebase] = 0.25;
    s[SysParams::Tool3] = 97.5;
    r.sys = s;
    r.programVersion = QStringLiteral("0.1.0");
    r.host = QStringLiteral("bay-3");
    r.operatorName = QStringLiteral("A. Operator");
    r.notes = QStringLiteral("first \"good\" run; 50% O₂");
    return r;
}

} // namespace tamrix::fakes

namespace tamrix {

// So that a failed comparison shows the values.
inline void PrintTo(const ReadingRow& r, std::ostream* os) {
    auto v = [&](const std::optional<double>& x) {
        *os << (x ? QString::number(*x, 'g', 17).toStdString() : "-") << ' ';
    };
    *os << "{t=" << r.elapsed << " avg " << r.avgRate << ' ';
    v(r.avgThick);
    for (int j = 0; j < ReadingRow::Sensors; ++j) {
        *os << '|';
        v(r.rate[size_t(j)]);
        v(r.thick[size_t(j)]);
        v(r.freq[size_t(j)]);
    }
    *os << "cur " << (r.current ? *r.current : -1) << '}';
}

inline void PrintTo(const RunEvent& e, std::ostream* os) {
    *os << '{' << e.elapsed << ' ' << e.kind.toStdString() << ' ' << e.text.toStdString() << '}';
}

} // namespace tamrix
