// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how long the film editor takes to import CSV files of 1,000, 10,000 and 40,000 films
// into an empty film database (the goal: 10,000 in under 0.5 s), through its own logic over
// the test fakes.
#include "EditorFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace tamrix;
using namespace tamrix::fakes;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (const int rows : {1000, 10000, 40000}) {
        EditorFixture f;
        f.makeDatabase(QStringLiteral("Monitor.mdb"));
        QByteArray csv = "FilmNum,FilmName,Material,Density,Tooling,ZFactor,EndThick,ThickSet,"
                         "TimeSet,SensorAvg\r\n";
        for (int k = 0; k < rows; ++k)
            csv += QStringLiteral(",F%1,M%2,%3,100,1.08,1.5,0.25,125,3\r\n")
                       .arg(k)
                       .arg(k % 50)
                       .arg(1.0 + k % 50)
                       .toUtf8();
        f.boxes.files = {f.dir.write(QStringLiteral("in.csv"), csv)};
        f.editor.Form_Load();
        QElapsedTimer t;
        t.start();
        f.editor.mnuFileImport_Click();
        const qint64 ms = t.elapsed();
        const QString said = f.boxes.texts().value(0).section(QLatin1Char('\n'), 0, 0);
        std::printf("import of %6d films (%7lld bytes): %6lld ms  [%s]\n", rows,
                    static_cast<long long>(csv.size()), static_cast<long long>(ms),
                    qPrintable(said));
    }
    return 0;
}
