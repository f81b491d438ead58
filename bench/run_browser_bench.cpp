// SPDX-License-Identifier: GPL-3.0-or-later
// The run browser's figures: the list of 10,000 runs opened and painted, and one 2-hour run
// (28,800 readings, six sensors) opened to its four drawn charts, and three of them laid over
// each other. Usage: run_browser_bench [FOLDER] [RUNS READINGS_PER_RUN]
#include "ArchiveBench.h"
#include "archive/OverlayView.h"
#include "archive/RunView.h"
#include "archive/core/RunListModel.h"
#include "archive/core/RunStore.h"
#include "archive/frmRuns.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tamrix;
using namespace tamrix::bench;

namespace {

// Answers nothing: the bench asks no question.
struct SilentDialogs : Dialogs {
    // The first string goes to stderr, apart from the figures on stdout. Ok comes back at once
    // whatever buttons were offered, so a box cannot stall the timed rounds.
    MsgAnswer messageBox(const QString& t, const QString&, MsgButtons, MsgIcon, bool) override {
        std::fprintf(stderr, "box: %s\n", qPrintable(t));
        return MsgAnswer::Ok;
    }
    // An empty optional means that no answer was given, which differs from an empty text.
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

// Works off the events now pending. The second pass takes what handlers of the first one queued in
// turn, such as a repaint; without it that work would fall outside the measured time.
void settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const ArchiveArgs args(argc, argv);
    const QString& folder = args.folder;
    const int runs = args.runs, perRun = args.perRun;
    const QString path = QDir(folder).filePath(QStringLiteral("browser.sqlite"));
    // Runs left by an earlier bench would be added to these, and the row count checked below would
    // no longer equal runs.
    QFile::remove(path);
    std::vector<qint64> longRuns;
    {
        // The block ends the writing store's life before the windows open the same file.
        RunStore store;
        if (const QString e = store.open(path, RunStore::Access::Write); !e.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(e));
            return 1;
        }
        for (int i = 0; i < runs; ++i) {
            RunInfo r;
            // Starts lie three hours apart, so a 2-hour run ends an hour before the next one
            // begins. Run 8 starts at 8 * 10800 = 86400 s, which is 08:00 on the second day.
            r.started =
                QDateTime(QDate(2020, 1, 1), QTime(8, 0), Qt::UTC).addSecs(qint64(i) * 10800);
            r.sensorCount = 6;
            // Fifty names in turn, padded with blanks to eight characters: run 57 gives 57 % 50 =
            // 7 and so "FILM07" and two blanks.
            r.film.FilmName =
                QStringLiteral("FILM%1").arg(i % 50, 2, 10, QLatin1Char('0')).leftJustified(8);
            r.film.Material = i % 3 ? QStringLiteral("Aluminum") : QStringLiteral("Gold");
            r.operatorName = QStringLiteral("Operator %1").arg(i % 7);
            r.notes = QStringLiteral("run %1 of the bench").arg(i);
            // No other call here is handed r, so the r.id collected after the readings comes from
            // this one.
            store.importBegin(r);
            // Three 2-hour runs for the overlay, the others short.
            const bool full = i % (runs / 3 + 1) == runs / 6;
            const int count = full ? 28800 : perRun;
            for (qint64 n = 0; n < count; ++n) store.importReading(reading(n));
            store.importEvent({30.0 + i % 5, QStringLiteral("shutter-open"), {}});
            // Readings count as four a second, so 28,800 of them make a run of 7200 s.
            store.importEnd(r.started.addSecs(count / 4), count / 4.0, 1.5, 6);
            if (full) longRuns.push_back(r.id);
        }
        std::printf("archive: %d runs of %d readings, %zu of 28,800 (6 sensors), %.0f MB\n", runs,
                    perRun, longRuns.size(), double(store.fileBytes()) / 1e6);
    }
    SilentDialogs dialogs;
    std::vector<double> list, open, overlay;
    for (int k = 0; k < 5; ++k) {
        QElapsedTimer t;
        t.start();
        // A new window for each round, so no round finds lists or charts already built by the one
        // before.
        frmRuns window(path, dialogs);
        window.openArchive();
        window.show();
        // repaint() draws before it returns, where update() would merely queue the drawing.
        window.findChild<QTableView*>(QStringLiteral("lstRuns"))->viewport()->repaint();
        settle();
        list.push_back(msSince(t));
        // Checked after the time is taken, so it adds nothing to the figure.
        if (window.model().rowCount() != runs) std::fprintf(stderr, "listed too few runs\n");

        t.restart();
        window.openRun(longRuns.front());
        // Draws the charts now, so that the figure covers the drawing and not just the loading.
        window.runView().replotNow();
        open.push_back(msSince(t));

        t.restart();
        window.selectIds(longRuns);
        window.overlaySelected();
        // The difference is taken against this run, so it is part of what is timed.
        window.overlayView().setReference(longRuns.front());
        settle();
        window.overlayView().replotNow();
        overlay.push_back(msSince(t));
    }
    // Takes the figures by value, because sorting them must not reorder the caller's list. With
    // five rounds the median is v[2].
    auto report = [](const char* what, std::vector<double> v, const char* goal) {
        std::sort(v.begin(), v.end());
        std::printf("%s: best %.0f ms, median %.0f ms, worst %.0f ms of %zu (%s)\n", what,
                    v.front(), v[v.size() / 2], v.back(), v.size(), goal);
    };
    report("list opened and painted", list, "goal: <= 200 ms");
    report("2-hour run opened to its four drawn charts", open, "goal: <= 300 ms");
    report("three 2-hour runs laid over each other, with the difference, drawn", overlay,
           "no goal");
    return 0;
}
