// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// What the benchmarks that fill a run archive share: the readings they record and how they
// tell their figures.
namespace tamrix::bench {

// Tick n of a run as the instrument reports it: rate 2 decimals, thickness 3, frequency 1.
inline ReadingRow reading(qint64 n) {
    ReadingRow r;
    r.elapsed = double(n) / 4.0;
    r.avgRate = double(250 + (n * 7919) % 13 - 6) / 100.0;
    r.avgThick = double(n * 5 / 8) / 1000.0;
    for (int j = 0; j < ReadingRow::Sensors; ++j) {
        r.rate[size_t(j)] = double(250 + (n * 31 + j * 17) % 11 - 5) / 100.0;
        r.thick[size_t(j)] = double(n * 5 / 8 + j) / 1000.0;
        r.freq[size_t(j)] = double(59000000 - 1000000 * j - n * 3) / 10.0;
    }
    r.current = 63;
    return r;
}

// [FOLDER] [RUNS READINGS_PER_RUN] of the command line: where the archive is made (a temporary
// folder unless named) and how many runs of how many readings it holds.
struct ArchiveArgs {
    ArchiveArgs(int argc, char** argv)
        : folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path()),
          runs(argc > 3 ? std::atoi(argv[2]) : 10000), perRun(argc > 3 ? std::atoi(argv[3]) : 100) {
    }

    QTemporaryDir temp;
    QString folder;
    int runs, perRun;
};

inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

inline double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// The machine's load beside the figures, since the machine may be shared; `when` says at which
// point of the bench it was taken, if there are several.
inline void printLoad(const char* when = nullptr) {
    double avg[3] = {};
    if (getloadavg(avg, 3) != 3) return;
    std::printf("machine load%s%s: %.2f %.2f %.2f (1, 5, 15 min) on %d cores\n", when ? " " : "",
                when ? when : "", avg[0], avg[1], avg[2], QThread::idealThreadCount());
}

} // namespace tamrix::bench
