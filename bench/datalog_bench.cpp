// SPDX-License-Identifier: GPL-3.0-or-later
// What a synced append of one data log line costs: the time of each appendLine call (open,
// write, fdatasync, close) for a run of lines into a file in the given folder (default: the
// working folder), so the figure is that of the disk the log will live on.
#include "support/FileUtil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tamrix;

int main(int argc, char** argv) {
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString file = QDir(folder).filePath(QStringLiteral("datalog_bench.txt"));
    QFile::remove(file);
    const QByteArray line = "123.25\t1.234\t2.50\t1.234\t2.50\t5899998.0\t1.233\t2.49\t5799998."
                            "0\t1.235\t2.51\t5699998.0";
    constexpr int lines = 1000;
    std::vector<double> ms;
    ms.reserve(lines);
    QElapsedTimer all;
    all.start();
    for (int k = 0; k < lines; ++k) {
        QElapsedTimer one;
        one.start();
        if (const auto e = appendLine(file, line)) {
            std::fprintf(stderr, "append failed: %d %s\n", e->number, qPrintable(e->description));
            return 1;
        }
        ms.push_back(one.nsecsElapsed() / 1e6);
    }
    const double total = all.nsecsElapsed() / 1e6;
    std::sort(ms.begin(), ms.end());
    std::printf("%d synced appends of %lld bytes into %s\n", lines, qlonglong(line.size() + 2),
                qPrintable(file));
    std::printf("per append: median %.3f ms, 99th percentile %.3f ms, longest %.3f ms\n",
                ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back());
    std::printf("total %.1f ms; at four lines a second (interval 0) that is %.2f %% of the time\n",
                total, 100.0 * (total / lines) / 250.0);
    QFile::remove(file);
    return 0;
}
