// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-comm as main() builds it, with an operator who starts a run every CYCLE seconds and
// stops it CYCLE/2 later, for bench/soak.sh. The program's own buttons do it, so the run goes
// through the same path as a click: shutter, START, the log, the chart, STOP and the film read.
// POLL, when given, is the update timer's period in ms in place of its 250: a soak may press
// hours of polling into less time. TICKS, when given, is a file that gets a line per tick of the
// update timer: its wall time and the window thread's CPU time in it, in microseconds, and when
// it began on the monotonic clock in seconds (where a profile's samples of it lie). The program
// starts its lab replicator itself when the settings enable [LabArchive].
//
//   soak_program --settings FILE [--cycle SECONDS] [--poll MS] [--ticks FILE]
#include "BenchProgram.h"
#include "monitor/core/SettingsStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QSet>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <memory>

using namespace tamrix;

namespace {

qint64 threadCpuMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// Times each timer event of the update timer from outside the program: the tick's slot runs
// inside it. A tick nested in a transaction of another is part of that one.
class TickTimes : public QObject {
public:
    explicit TickTimes(std::FILE* out) : m_out(out) {
        m_flush.setInterval(1000);
        QObject::connect(&m_flush, &QTimer::timeout, [this] { std::fflush(m_out); });
        m_flush.start();
    }
    ~TickTimes() override { std::fclose(m_out); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Timer) return false;
        if (m_depth > 0) return false;
        ++m_depth;
        timespec at{};
        clock_gettime(CLOCK_MONOTONIC, &at);
        QElapsedTimer wall;
        wall.start();
        const qint64 cpu = threadCpuMicroseconds();
        watched->event(e);
        const qint64 cpuUsed = threadCpuMicroseconds() - cpu;
        std::fprintf(m_out, "%lld %lld %lld.%06ld\n", wall.nsecsElapsed() / 1000, cpuUsed,
                     static_cast<long long>(at.tv_sec), at.tv_nsec / 1000);
        --m_depth;
        return true;
    }

private:
    std::FILE* m_out;
    QTimer m_flush;
    int m_depth = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tamrix-comm"));
    QString settings;
    double cycle = 600;
    int poll = 0;
    QString ticks;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--settings")) settings = args[i + 1];
        if (args[i] == QLatin1String("--cycle")) cycle = args[i + 1].toDouble();
        if (args[i] == QLatin1String("--poll")) poll = args[i + 1].toInt();
        if (args[i] == QLatin1String("--ticks")) ticks = args[i + 1];
    }
    if (settings.isEmpty() || !(cycle >= 2) || poll < 0) {
        std::fputs("usage: soak_program --settings FILE [--cycle SECONDS] [--poll MS] "
                   "[--ticks FILE]\n",
                   stderr);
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
    std::unique_ptr<TickTimes> tickTimes;
    if (!ticks.isEmpty()) {
        auto* update = window.findChild<QTimer*>(QStringLiteral("tmrUpdate"));
        std::FILE* out = std::fopen(QFile::encodeName(ticks).constData(), "w");
        if (!update || !out) {
            std::fprintf(stderr, "soak_program: cannot time the ticks into %s\n",
                         qPrintable(ticks));
            return 70;
        }
        tickTimes = std::make_unique<TickTimes>(out);
        update->installEventFilter(tickTimes.get());
    }
    QPushButton* shutter = program.button("cmdShutter");
    QPushButton* startStop = program.button("cmdStartStop");
    if (!shutter || !startStop) {
        std::fputs("soak_program: the main window has no cmdShutter or cmdStartStop\n", stderr);
        return 70;
    }
    QTimer operatorTimer;
    QSet<QMessageBox*> told;
    QObject::connect(&operatorTimer, &QTimer::timeout, &window, [&] {
        // A notice waits for nobody, and the soak goes on; each one is a finding all the same.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible() || told.contains(box)) continue;
            told.insert(box);
            std::fprintf(stderr, "soak_program: a notice: %s: %s\n", qPrintable(box->windowTitle()),
                         qPrintable(box->text()));
        }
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
