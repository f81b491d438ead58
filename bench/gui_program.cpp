// SPDX-License-Identifier: GPL-3.0-or-later
// The program as main() builds it, polling for a while on whatever platform Qt is given, with
// the shutter left closed, opened by a click on "Open Shutter" (which starts a run, so the chart
// draws) or a run started by a click on START. It prints the CPU time it took over the
// measured stretch, after a settling time, and that stretch's start and end as the simulator's
// log writes its times, so that the transactions in it can be counted there, and the captions
// of the run button and the shutter button at the end. gui_cpu.sh runs it.
//
//   gui_program SETTINGS SECONDS closed|open|start
#include "BenchProgram.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include <sys/resource.h>

using namespace tamrix;

namespace {

constexpr int SettleMs = 3000;

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

QString logTime() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: gui_program SETTINGS SECONDS closed|open|start\n", stderr);
        return 64;
    }
    QApplication app(argc, argv);
    const int seconds = std::atoi(argv[2]);
    const QByteArray how(argv[3]);

    bench::BenchProgram program(QString::fromLocal8Bit(argv[1]));
    if (!program.program->start()) return 1;

    // As a user would: the button is clicked once the window polls.
    if (how == "open" || how == "start")
        QTimer::singleShot(500, &program.window(), [&program, how] {
            program.button(how == "open" ? "cmdShutter" : "cmdStartStop")->click();
        });
    double cpu0 = 0;
    QString from;
    QElapsedTimer wall;
    QTimer::singleShot(SettleMs, &program.window(), [&] {
        cpu0 = cpuSeconds();
        from = logTime();
        wall.start();
    });
    QTimer::singleShot(SettleMs + seconds * 1000, &program.window(), [&] {
        const double cpu = cpuSeconds() - cpu0, elapsed = double(wall.nsecsElapsed()) / 1e9;
        std::printf("cpu %.6f wall %.6f from %s to %s run %s shutter %s\n", cpu, elapsed,
                    qPrintable(from), qPrintable(logTime()),
                    qPrintable(program.button("cmdStartStop")->text()),
                    qPrintable(program.button("cmdShutter")->text()));
        std::fflush(stdout);
        program.window().closeUnasked(); // a run going would ask first
    });
    return app.exec();
}
