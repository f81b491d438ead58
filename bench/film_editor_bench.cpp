// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the film editor window costs over film databases of 10,000 and 100,000 films
// (the goal at 10,000: open 25 ms, a click 1 ms, a rename 2 ms; 100,000 open in 200 ms):
// open is construction to the list shown, a click the Down key in the list to the next
// film's fields shown, a rename Enter in the name box to the list showing the new name.
// It runs offscreen unless QT_QPA_PLATFORM names another platform.
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakePump.h"
#include "LinkFixture.h"
#include "ScratchDir.h"
#include "commands/Instrument.h"
#include "films/core/FilmRecord.h"
#include "films/frmFilm.h"
#include "films/store/FilmConnection.h"
#include "films/store/FilmStore.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Film names run from F0 upward, so neighbouring rows differ and none begins with R, which the
// checks in measure() rely on. Materials alternate: even k gives Al, odd k gives Gold.
void makeFilms(const QString& path, int films) {
    FilmStore::create(path);
    FilmConnection db(path);
    // One transaction holds all the inserts. Without it each row would be committed on its own and
    // filling 100,000 films would take far longer.
    db.transaction();
    db.run(QStringLiteral("INSERT INTO Material VALUES ('Gold', 19.3, 0.381), ('Al', 2.7, 1.08)"));
    // Only the first 99 films get a number, 1 to 99; from k = 99 on the first column is null.
    for (int k = 0; k < films; ++k)
        db.run(QStringLiteral("INSERT INTO Film VALUES (?, ?, ?, 98, 1.5, 0.25, 125, 3)"),
               {k < 99 ? QVariant(k + 1) : QVariant(), QStringLiteral("F%1").arg(k),
                k % 2 ? QStringLiteral("Gold") : QStringLiteral("Al")});
    db.commit();
}

// Takes a copy, so sorting leaves the caller's rounds in order. An even count gives the upper of
// the two middle values: 300 rounds give index 150.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// With 300 rounds the index is 297, the third longest. With 100 or fewer it is the last one, so
// the figure is then simply the longest round: 15 * 0.99 = 14.85 gives index 14.
double p99(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
}

double msSince(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

void print(int films, const char* what, const std::vector<double>& ms) {
    std::printf("%6d films  %-7s median %8.3f ms  p99 %8.3f ms  (%zu rounds)\n", films, what,
                median(ms), p99(ms), ms.size());
}

// Gives an empty string where the file can't be opened, so the benchmark still runs there.
QString loadText() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}

// The order of members matters: cmds is built from table and the base's link, dialogs and clock,
// and window, declared last, is destroyed before what it was given.
struct Window : LinkFixture {
    FilmTable table;
    Instrument cmds{link, table, dialogs, clock};
    QString dbFile;
    QString folder;
    std::unique_ptr<frmFilm> window;
    Window(const QString& file, const QString& in) : dbFile(file), folder(in) {}
    void open() {
        window = std::make_unique<frmFilm>(cmds, dialogs, pump, dbFile, folder);
        window->Form_Load();
        window->show();
        // Handles the events that show() queued, so that their cost falls within the timed
        // opening.
        QApplication::processEvents();
    }
    QAbstractItemView* list() const {
        return window->findChild<QAbstractItemView*>(QStringLiteral("lstDBFilms"));
    }
    QLineEdit* name() const { return window->findChild<QLineEdit*>(QStringLiteral("txtParam_5")); }
};

void measure(int films, int openRounds, int clicks, int renames) {
    ScratchDir dir;
    const QString path = dir.path(QStringLiteral("Monitor.mdb"));
    makeFilms(path, films);
    const QString folder = path.section(QLatin1Char('/'), 0, -2);

    std::vector<double> open;
    for (int r = 0; r < openRounds; ++r) {
        // A fresh fixture for each round, built before the timer starts and destroyed after it is
        // read, so neither counts.
        Window w(path, folder);
        QElapsedTimer t;
        t.start();
        w.open();
        open.push_back(msSince(t));
        if (w.list()->model()->rowCount() != films) std::printf("the list is not whole!\n");
    }
    print(films, "open", open);

    Window w(path, folder);
    w.open();
    QAbstractItemView* list = w.list();
    list->setFocus();
    std::vector<double> click;
    for (int r = 0; r < clicks; ++r) {
        // Read before the timer starts; an unchanged name afterwards means the key press moved
        // nothing.
        const QString before = w.name()->text();
        QElapsedTimer t;
        t.start();
        QTest::keyClick(list, Qt::Key_Down);
        QApplication::processEvents();
        click.push_back(msSince(t));
        if (w.name()->text() == before) std::printf("a click showed no other film!\n");
    }
    print(films, "click", click);

    std::vector<double> rename;
    for (int r = 0; r < renames; ++r) {
        const int row = list->currentIndex().row();
        const QString typed = QStringLiteral("R%1").arg(r);
        // Filled in before the timer starts, so only Enter and what follows from it are timed.
        w.name()->setText(typed);
        QElapsedTimer t;
        t.start();
        QTest::keyClick(w.name(), Qt::Key_Return);
        QApplication::processEvents();
        rename.push_back(msSince(t));
        // Looks in the row that was current before Enter, so it also expects the renamed film to
        // keep its place.
        if (!list->model()->index(row, 1).data().toString().startsWith(typed))
            std::printf("the list does not show the new name!\n");
    }
    print(films, "rename", rename);
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless told otherwise: the figures leave out a display server's share.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come after the platform is set, since Qt picks its platform plugin while constructing
    // the application.
    QApplication app(argc, argv);
    std::printf("load before: %s\n", qPrintable(loadText()));
    measure(10000, 15, 300, 100);
    measure(100000, 7, 100, 20);
    std::printf("load after:  %s\n", qPrintable(loadText()));
    return 0;
}
