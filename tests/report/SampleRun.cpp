// SPDX-License-Identifier: GPL-3.0-or-later
// Records the report tests' sample run into the archive given and prints its number: the run
// of the report pictured in the documentation.
#include "ReportFixture.h"
#include <QCoreApplication>
#include <cstdio>
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString e;
    qint64 id = tamrix::fakes::RecordedRun::record(QString::fromLocal8Bit(argv[1]), &e);
    std::printf("%lld %s\n", (long long)id, qPrintable(e));
}
