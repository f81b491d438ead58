// SPDX-License-Identifier: GPL-3.0-or-later
// A program recording one endless run into the archive given, as the window's tick does, four
// readings to a second of its own clock; it says "committed N" whenever N readings are on the
// disk. The kill test ends it with SIGKILL.
#include "ArchiveFixture.h"
#include "archive/core/RunStore.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 64;
    tamrix::RunStore store;
    const QString error =
        store.open(QString::fromLocal8Bit(argv[1]), tamrix::RunStore::Access::Record);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 65;
    }
    tamrix::RunInfo run = tamrix::fakes::madeUpRun();
    if (!store.beginRun(run).isEmpty()) return 1;
    // Bounded, in case nobody ends it: some minutes at this pace.
    for (qint64 n = 0; n < 100000; ++n) {
        store.appendReading(tamrix::fakes::madeUpReading(n));
        const qsizetype before = store.pending();
        if (!store.flushIfDue(double(n) * 0.25).isEmpty()) return 1;
        if (before && !store.pending()) {
            std::printf("committed %lld\n", static_cast<long long>(n + 1));
            std::fflush(stdout);
        }
        QThread::msleep(2);
    }
    return 0;
}
