// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-faults: one cell of the fault matrix (a fault of the simulator, a scenario of the
// program), printed as one row; exit status 0 when the cell met every goal, 1 when not, 64 for a
// bad command line. tests/faults/run.sh runs the whole matrix.
#include "FaultCell.h"

#include <QApplication>
#include <cstdio>

using namespace tamrix::faults;

namespace {

const char Usage[] =
    "usage: tamrix-faults --header\n"
    "       tamrix-faults FAULT SCENARIO [--pty] [--seconds N] [--untimed] [--notes]\n"
    "FAULT: drop-every=N corrupt-every=N garbage-every=N delay-ms=N late-ms=N\n"
    "       (every 13th reply N ms late) disconnect-after=N\n"
    "       hangup (always on a pty) kill\n"
    "SCENARIO: idle run upload download startup (the fault is on while the program starts)\n";

// Prints to stderr, so stdout carries nothing but result rows, and hands back the exit status,
// which lets each refusal in main be a plain return usage().
int usage() {
    std::fputs(Usage, stderr);
    return 64;
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the QApplication, whose constructor picks the platform plugin. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tamrix-faults"));
    // Read from the QApplication rather than argv, because Qt takes out the options it handles
    // itself. mid(1) drops the program's name.
    QStringList args = app.arguments().mid(1);
    if (args == QStringList{"--header"}) {
        std::printf("%s\n", qPrintable(CellResult::header()));
        return 0;
    }
    if (args.size() < 2) return usage();
    const auto fault = FaultKind::parse(args[0]);
    // The position of a word is cast to Scenario below, so this list must keep the enum's order:
    // "upload" is at 2, which is Scenario::Upload. An unknown word gives -1 and is refused before
    // the cast.
    static const QStringList scenarios = {"idle", "run", "upload", "download", "startup"};
    const qsizetype scenario = scenarios.indexOf(args[1]);
    if (!fault || scenario < 0) return usage();
    CellOptions options{*fault, Scenario(scenario)};
    bool notes = false;
    for (qsizetype i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--pty")) {
            options.pty = true;
        } else if (args[i] == QLatin1String("--untimed")) {
            options.untimed = true;
        } else if (args[i] == QLatin1String("--notes")) {
            notes = true;
        } else if (args[i] == QLatin1String("--seconds") && i + 1 < args.size()) {
            // A --seconds with nothing after it fails the condition above and ends in the usage
            // text.
            bool ok = false;
            options.faultSeconds = args[++i].toDouble(&ok);
            if (!ok || options.faultSeconds <= 0) return usage();
            // Keeps the two seconds that lie between the defaults of 4 and 6: --seconds 5 gives a
            // line fault of 5 s and an absence of 7 s.
            options.goneSeconds = options.faultSeconds + 2;
        } else {
            return usage();
        }
    }
    // Done before the next check, which needs the final transport.
    if (fault->ending == FaultKind::Hangup) options.pty = true;
    if (options.pty && args[0].startsWith(QLatin1String("disconnect-after")))
        return usage(); // the simulator closes TCP connections only

    FaultCell cell(options);
    const CellResult result = cell.run();
    std::printf("%s\n", qPrintable(result.row()));
    // A cell that missed a goal shows its notes unasked, indented below its row.
    if (notes || !result.missed.isEmpty())
        for (const QString& n : result.notes) std::printf("    %s\n", qPrintable(n));
    std::fflush(stdout);
    return result.missed.isEmpty() ? 0 : 1;
}
