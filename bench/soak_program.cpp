// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-comm as main() builds it, with an operator who starts a run every CYCLE seconds and
// stops it CYCLE/2 later, for bench/soak.sh. The program's own buttons do it, so the run goes
// through the same path as a click: shutter, START, the log, the chart, STOP and the film read.
// POLL, when given, is the update timer's period in ms in place of its 250: a soak may press
// hours of polling into less time.
//
//   soak_program --settings FILE [--cycle SECONDS] [--poll MS]
#include "BenchProgram.h"
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

using namespace tamrix;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tamrix-comm"));
    QString settings;
    double cycle = 600;
    int poll = 0;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--settings")) settings = args[i + 1];
        if (args[i] == QLatin1String("--cycle")) cycle = args[i + 1].toDouble();
        if (args[i] == QLatin1String("--poll")) poll = args[i + 1].toInt();
    }
    if (settings.isEmpty() || !(cycle >= 2) || poll < 0) {
        std::fputs("usage: soak_program --settings FILE [--cycle SECONDS] [--poll MS]\n", stderr);
        return 64;
    }
    bench::BenchProgram program(settings);
    if (!program.program->start()) return 0;

    frmMain& window = program.window();
    if (poll > 0) {
        auto* update = window.findChild<QTimer*>(QStringLiteral("tmrUpdate"));
        if (!update) {
            std::fputs("soak_program: the main window has no tmrUpdate\n", stderr);
            return 70;
        }
        // Its restarts keep the period.
        update->setInterval(poll);
    }
    QPushButton* shutter = program.button("cmdShutter");
    QPushButton* startStop = program.button("cmdStartStop");
    if (!shutter || !startStop) {
        std::fputs("soak_program: the main window has no cmdShutter or cmdStartStop\n", stderr);
        return 70;
    }
    QTimer operatorTimer;
    QObject::connect(&operatorTimer, &QTimer::timeout, &window, [&] {
        // Nobody is there to answer a box: it is a finding of the soak, and it ends it.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            std::fprintf(stderr, "soak_program: a box is open: %s: %s\n",
                         qPrintable(modal->windowTitle()), box ? qPrintable(box->text()) : "");
            QCoreApplication::exit(1);
            return;
        }
        if (startStop->text() != QLatin1String("STOP")) {
            // Opening the shutter starts the run; with the shutter still open, START does.
            if (shutter->text() == QLatin1String("Open Shutter"))
                shutter->click();
            else
                startStop->click();
        } else {
            startStop->click();
            if (shutter->text() == QLatin1String("Close Shutter")) shutter->click();
        }
    });
    operatorTimer.start(int(cycle * 500));
    return app.exec();
}
