// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up does before the first reading, against the simulator: the window shown and
// painted once, the film list read, and nothing more than the first reading needs (no SQLite,
// no hidden chart, no icon picture decoded, no widget polished again); the archive opens right
// after it.
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "ScratchDir.h"
#include "ScratchFolders.h"
#include "SimProcess.h"
#include "SpinUntil.h"
#include "app/Program.h"
#include "app/ProgramIcon.h"
#include "charts/ChartComponent.h"
#include "charts/ChartPanel.h"
#include "monitor/frmMain.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QPaintEvent>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <gtest/gtest.h>

using namespace tamrix;
using fakes::spinUntil;

namespace {

// Whether a shared object whose path holds `part` is mapped into this process.
bool mapped(const char* part) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}

// Counts the paints of a widget that draw all of it: a frame drawn again, not a part that
// changed.
struct WholePaints : QObject {
    int paints = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && static_cast<QPaintEvent*>(e)->region().boundingRect() ==
                                              static_cast<QWidget*>(o)->rect())
            ++paints;
        return false;
    }
};

// Counts, per object of `T`, the times Qt had it take up a style: the window's style sheet
// given after its children were built makes Qt polish each of them again.
template <typename T> struct StyleChanges : QObject {
    QHash<QObject*, int> changes;
    StyleChanges() { qApp->installEventFilter(this); }
    ~StyleChanges() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::StyleChange && qobject_cast<T*>(o)) ++changes[o];
        return false;
    }
    int most() const {
        int n = 0;
        for (const int c : changes) n = std::max(n, c);
        return n;
    }
};

} // namespace

TEST(ProgramStart, TheFirstReadingNeedsNoSqliteNoHiddenChartAndOnePaint) {
    fakes::ScratchDir dir;
    sim::SimProcess sim;
    const QString simLog = dir.path(QStringLiteral("sim.log"));
    const auto m = QRegularExpression(QStringLiteral("^tcp 127\\.0\\.0\\.1:(\\d+)$"))
                       .match(sim.start({"--tcp", "127.0.0.1:0", "--log", simLog}));
    ASSERT_TRUE(m.hasMatch());
    const QString ini = dir.write(
        QStringLiteral("Monitor.ini"),
        QStringLiteral("[View]\r\nDisplay=1\r\nGraph=1\r\n[CommSettings]\r\nCommType=2\r\n"
                       "EAddress=127.0.0.1\r\nEPort=%1\r\n[Archive]\r\nEnable=1\r\n"
                       "File=Runs.sqlite\r\n")
            .arg(m.captured(1))
            .toLatin1());
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    StyleChanges<QWidget> styled;
    Program program(fakes::foldersBeside(ini), {dialogs, shell});
    // Once when built, and once more for those moved into the status bar or beside a life
    // bar; a style sheet given to the window after its children would add one to each.
    EXPECT_GT(styled.changes.size(), 50);
    EXPECT_LE(styled.most(), 2);
    WholePaints window, central;
    program.window().installEventFilter(&window);
    program.window().centralWidget()->installEventFilter(&central);
    ASSERT_TRUE(program.start());
    // Here main() starts the event loop, whose first pass sends the first reading's P1.
    ASSERT_TRUE(program.link().Comm_IsOnline());
    EXPECT_EQ(program.window().findChild<QComboBox*>(QStringLiteral("cboFilms"))->count(), 99);
    // The first frame, drawn once; the film list and the link state repaint their parts.
    EXPECT_EQ(window.paints, 1);
    EXPECT_EQ(central.paints, 1);
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
    EXPECT_FALSE(mapped("sqldrivers/libqsqlite"));
    EXPECT_FALSE(program.runRecorder().isOpen());
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(program.chartPanel().chart(k).built(), k == 1) << "chart " << k;

    // The first tick's end opens the archive, ready for a run.
    ASSERT_TRUE(spinUntil([&] { return program.runRecorder().isOpen(); }, 10000));
    QFile log(simLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("\tP1\t"));
    EXPECT_EQ(window.paints, 1) << "a reading repaints its boxes, not the window";
    EXPECT_EQ(central.paints, 1);
    // A hidden chart is built when it is shown.
    program.window().setGraph(3);
    EXPECT_TRUE(program.chartPanel().chart(3).built());
    program.window().close();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('\n').toStdString();
}

TEST(ProgramStart, TheBuiltInIconDecodesASizeOnlyWhenItIsDrawn) {
    // CTest runs each case in a process of its own; a window built before would have loaded
    // the plugins for the style's own icons.
    if (mapped("imageformats/")) GTEST_SKIP() << "image format plugins loaded by an earlier case";
    const QIcon icon = programIcon();
    // Decoding one would have loaded Qt's image format plugins to probe the file.
    EXPECT_FALSE(mapped("imageformats/"));
    EXPECT_EQ(icon.availableSizes(),
              (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    for (const int side : {16, 20, 32, 100, 256}) {
        const QImage drawn = icon.pixmap(side).toImage();
        EXPECT_EQ(drawn.size(), QSize(std::min(side, 128), std::min(side, 128))) << side;
        EXPECT_GT(qAlpha(drawn.pixel(drawn.width() / 2, drawn.height() / 2)), 0) << side;
    }
    EXPECT_FALSE(mapped("imageformats/"));
}
