// SPDX-License-Identifier: GPL-3.0-or-later
// The run browser's window and the import of data logs, on the small fixture archive, with the
// boxes answered by the fake dialogs.
#include "BrowserFixture.h"
#include "FakeDialogs.h"
#include "ScratchDir.h"
#include "archive/EventMarks.h"
#include "archive/LogImport.h"
#include "archive/OverlayView.h"
#include "archive/RunChart.h"
#include "archive/RunView.h"
#include "archive/core/RunExport.h"
#include "archive/core/RunListModel.h"
#include "archive/frmRuns.h"
#include "films/core/ProgressWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Stands in for the progress window and keeps what it was told: shown is true between a show and
// the hide, and percents holds each value in the order it came.
struct CountingProgress : ProgressWindow {
    QList<int> percents;
    bool shown = false, cancelAt50 = false;
    void ProgressShow(const QString&) override { shown = true; }
    void ProgressShowCancellable(const QString&) override { shown = true; }
    void Progress(qint16 p) override { percents << p; }
    void ProgressHide() override { shown = false; }
    // Turns true once a first percentage has come in, whatever its value, and then only if
    // cancelAt50 was set.
    bool cancelled() const override { return cancelAt50 && !percents.isEmpty(); }
};

class RunBrowserTest : public ::testing::Test {
protected:
    // The archive has to exist before the window is made and opened on it. The window is held by
    // pointer because its path is known only here.
    void SetUp() override {
        path = dir.path(QStringLiteral("Runs.sqlite"));
        ASSERT_EQ(makeFixtureArchive(path), QString());
        window = std::make_unique<frmRuns>(path, dialogs);
        ASSERT_EQ(window->openArchive(), QString());
        window->show();
    }
    // Gives null if no child has both this name and this type.
    template <class T> T* find(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // Clicking a disabled button does nothing in Qt, so a test would go on as if it had been
    // clicked; the check turns that into a failure. ASSERT leaves this helper alone, not the test
    // that called it.
    void click(const char* name) {
        QPushButton* b = find<QPushButton>(name);
        ASSERT_TRUE(b && b->isEnabled()) << name;
        b->click();
    }
    QStringList films() const {
        QStringList out;
        const RunListModel& m = window->model();
        for (int r = 0; r < m.rowCount(); ++r)
            out << m.data(m.index(r, RunListModel::Film)).toString();
        return out;
    }

    // Declared first and so destroyed last: the window, at the end of the members, goes before the
    // dialogs and the folder it uses.
    ScratchDir dir;
    QString path;
    FakeDialogs dialogs;
    std::unique_ptr<frmRuns> window;
};

} // namespace

TEST_F(RunBrowserTest, SearchesFromItsFieldsAndSortsByAClickOnAColumn) {
    EXPECT_EQ(films(), (QStringList{"TI2", "GOLD", "ALU1", "ALU1"}));
    QLineEdit* text = find<QLineEdit>("txtSearch");
    text->setText(QStringLiteral("good"));
    // Return in the field and the Search button, used further down, both start the search.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_EQ(films(), (QStringList{"TI2", "ALU1"}));
    text->clear();
    find<QLineEdit>("txtMaterial")->setText(QStringLiteral("aluminum"));
    click("cmdSearch");
    EXPECT_EQ(films(), (QStringList{"ALU1", "ALU1"}));
    find<QLineEdit>("txtMaterial")->clear();
    // Back to the full list, so the sorting below has all four runs to put in order.
    click("cmdSearch");

    QHeaderView* header = find<QTableView>("lstRuns")->horizontalHeader();
    // Moving the sort indicator has the same effect as a click on the column, without needing its
    // place on the screen.
    header->setSortIndicator(RunListModel::Film, Qt::AscendingOrder);
    EXPECT_EQ(films(), (QStringList{"ALU1", "ALU1", "GOLD", "TI2"}));
    header->setSortIndicator(RunListModel::Film, Qt::DescendingOrder);
    EXPECT_EQ(films(), (QStringList{"TI2", "GOLD", "ALU1", "ALU1"}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RunBrowserTest, OpensARunToItsChartsAndStatisticsOfTheChosenRange) {
    window->selectIds({1});
    click("cmdOpen");
    RunView& view = window->runView();
    EXPECT_EQ(view.run().id, 1);
    EXPECT_EQ(view.readings().size(), 21u);
    EXPECT_EQ(view.chart(1)->plot()->graphCount(), 2); // sensor rates: two sensors
    // The event is marked on the time axis by its name as the report gives it; the values under
    // the pointer come from the lines.
    EXPECT_EQ(view.chart(0)->valuesAt(3.1), "3.10 s   Average rate 2.000");
    view.chart(0)->plot()->replot();
    QStringList marks;
    for (const EventMarks::Label& l : view.chart(0)->eventMarks().labels())
        for (const auto& [t, text] : l.events) marks << text + "@" + QString::number(t);
    EXPECT_EQ(marks, QStringList{"Shutter opened@2"});

    QCustomPlot* plot = view.chart(0)->plot();
    // The drag goes from 1.9 to 4.1 s, a little beyond the readings at 2 and 4 s, so rounding to
    // whole pixels cannot lose one at either end. Inside lie 2, 2.5, 3, 3.5 and 4: five readings.
    const int x1 = int(plot->xAxis->coordToPixel(1.9));
    const int x2 = int(plot->xAxis->coordToPixel(4.1));
    const int y = int(plot->yAxis->coordToPixel(1.0));
    QTest::mousePress(plot, Qt::LeftButton, Qt::ShiftModifier, QPoint(x1, y));
    // Built by hand so that the move itself carries the held left button and Shift, by which the
    // chart tells a range from a pan.
    QMouseEvent move(QEvent::MouseMove, QPointF(x2, y), plot->mapToGlobal(QPointF(x2, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(plot, &move);
    QTest::mouseRelease(plot, Qt::LeftButton, Qt::ShiftModifier, QPoint(x2, y));
    const RangeStatistics& s = view.statistics();
    EXPECT_EQ(s.readings, 5);
    ASSERT_TRUE(s.avgRate);
    // The range begins after 1.5 s, the last reading with the shutter closed, so each rate in it
    // is 2.
    EXPECT_DOUBLE_EQ(s.avgRate->mean, 2.0);
    QTableWidget* table = find<QTableWidget>("tblStats");
    ASSERT_EQ(table->rowCount(), 3); // the average and two sensors
    // Row 1 is sensor 1, which reads 0.1 above the average.
    EXPECT_EQ(table->item(1, 0)->text(), "2.100");
    // The film gained by the average from 2 to 4 s: 2 A/s for 2 s are 4 A, or 0.0040 kA.
    EXPECT_EQ(table->item(0, 6)->text(), "0.0040");
    // Dragging without Shift pans and leaves the range as it was.
    const auto before = view.chart(0)->timeRange();
    QTest::mousePress(plot, Qt::LeftButton, {}, QPoint(x2, y));
    QMouseEvent pan(QEvent::MouseMove, QPointF(x1, y), plot->mapToGlobal(QPointF(x1, y)),
                    Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(plot, &pan);
    QTest::mouseRelease(plot, Qt::LeftButton, {}, QPoint(x1, y));
    // Pulling the chart to the left brings later times into view, so the axis starts later than
    // before.
    EXPECT_GT(view.chart(0)->timeRange().first, before.first);
    EXPECT_EQ(view.chart(3)->timeRange(), view.chart(0)->timeRange()); // one time axis
    EXPECT_EQ(view.statistics().readings, 5);
    // The key goes to another chart than the one read below: the whole run is shown again in all
    // of them together.
    QTest::keyClick(view.chart(2), Qt::Key_Home);
    EXPECT_EQ(view.chart(0)->timeRange(), (std::pair{0.0, 10.0}));
}

// A style that dims an inactive window's item views (Adwaita-Dark: grey on dark grey) leaves the
// statistics in the palette's own text colour, also after the palette changes.
TEST(RunViewStatistics, FiguresKeepTheirTextColourWhileTheWindowIsInactive) {
    // The palette belongs to the whole application and is put back at the end, so later tests do
    // not see these colours.
    const QPalette before = QApplication::palette();
    RunView kept; // built before the palette changes
    const std::pair<QColor, QColor> palettes[] = {
        {QColor(0xee, 0xee, 0xec), QColor(0x91, 0x91, 0x90)},
        {QColor(Qt::black), QColor(0x80, 0x80, 0x80)}};
    for (const auto& [text, dimmed] : palettes) {
        QPalette p = before;
        p.setColor(QPalette::Active, QPalette::Text, text);
        p.setColor(QPalette::Inactive, QPalette::Text, dimmed);
        QApplication::setPalette(p);
        QApplication::processEvents();
        RunView built;
        // The kept view has to follow a change of palette, the other has to start out right with
        // the new one. Both are asked for the colour of the inactive window, which must equal the
        // active one.
        for (RunView* view : {&kept, &built}) {
            auto* table = view->findChild<QTableWidget*>(QStringLiteral("tblStats"));
            ASSERT_NE(table, nullptr);
            EXPECT_EQ(table->palette().color(QPalette::Inactive, QPalette::Text), text)
                << text.name().toStdString() << (view == &kept ? " kept" : " built after");
        }
    }
    QApplication::setPalette(before);
}

TEST_F(RunBrowserTest, OverlaysSelectedRunsAtTheirFirstShutterOpeningWithAReference) {
    window->selectIds({1, 2, 3});
    click("cmdOverlay");
    OverlayView& view = window->overlayView();
    ASSERT_EQ(view.overlay().size(), 3);
    EXPECT_EQ(view.chart()->plot()->graphCount(), 3);
    EXPECT_TRUE(view.chart()->plot()->legend->visible());
    // There is nothing to subtract until a reference is chosen, so the second chart stays hidden
    // until then.
    EXPECT_FALSE(view.differenceChart()->isVisible());

    find<QComboBox>("cboAlign")->setCurrentIndex(1);
    QComboBox* reference = find<QComboBox>("cboReference");
    // Looked up by the run's id, which the entries hold as their data, and not by position or
    // text.
    reference->setCurrentIndex(reference->findData(qint64(1)));
    ASSERT_TRUE(view.differenceChart()->isVisible());
    QCustomPlot* diff = view.differenceChart()->plot();
    // Three runs less the reference leave two lines: graph 0 is run 2 and graph 1 is run 3.
    ASSERT_EQ(diff->graphCount(), 2);
    // Run 2 less run 1, both lined up at their openings: 0.5 A/s from the opening on.
    const auto d2 = diff->graph(0)->data();
    // Finds the first point at or after 1 s; false keeps it from stepping back to the point
    // before. One second after the opening is 3 s into run 1 and 6 s into run 2.
    EXPECT_EQ(d2->findBegin(1.0, false)->key, 1.0);
    EXPECT_DOUBLE_EQ(d2->findBegin(1.0, false)->value, 0.5);
    EXPECT_DOUBLE_EQ(diff->graph(1)->data()->findBegin(1.0, false)->value, -1.0); // run 3
    // Each run keeps its colour in both charts.
    EXPECT_EQ(diff->graph(0)->pen().color(), view.chart()->plot()->graph(1)->pen().color());
    EXPECT_NE(view.chart()->plot()->graph(0)->pen().color(),
              view.chart()->plot()->graph(1)->pen().color());

    // A run deleted is taken out of the overlay too.
    window->selectIds({2});
    // No answer is set beforehand, so the question gets the fake's own default, and the deletion
    // goes ahead.
    click("cmdDelete");
    EXPECT_EQ(view.overlay().size(), 2);
    EXPECT_FALSE(view.overlay().contains(2));
}

TEST_F(RunBrowserTest, KeepsNotesAndDeletesOnlyWhenTheQuestionNamingTheRunsIsAnsweredYes) {
    window->selectIds({3});
    find<QLineEdit>("txtOperator")->setText(QStringLiteral("Dee"));
    find<QPlainTextEdit>("txtNotes")->setPlainText(QStringLiteral("re-run of #1\nseen twice"));
    click("cmdKeepNotes");
    // Read back from the store and not from the fields, so it shows that the notes were really
    // kept.
    const std::optional<RunInfo> kept = window->store().run(3);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->operatorName, "Dee");
    EXPECT_EQ(kept->notes, "re-run of #1\nseen twice");
    EXPECT_EQ(window->selectedIds(), (std::vector<qint64>{3})); // still selected after it

    window->selectIds({1, 3});
    dialogs.answers = {MsgAnswer::No};
    click("cmdDelete");
    // Exactly one box so far: keeping the notes did not raise any.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const ShownMessage& q = dialogs.messages[0];
    EXPECT_EQ(q.buttons, MsgButtons::YesNo);
    EXPECT_EQ(q.icon, MsgIcon::Question);
    EXPECT_TRUE(q.text.startsWith("Delete these 2 runs and their readings from the archive?"));
    EXPECT_TRUE(q.text.contains("#1 ALU1 ")) << q.text.toStdString();
    EXPECT_TRUE(q.text.contains("#3 GOLD ")) << q.text.toStdString();
    // Answered No, all four runs are still there.
    EXPECT_EQ(films().size(), 4);

    dialogs.answers = {MsgAnswer::Yes};
    click("cmdDelete");
    EXPECT_EQ(films(), (QStringList{"TI2", "ALU1"}));
    EXPECT_FALSE(window->store().run(1));
    // The readings have to go with their run, or they would stay in the archive with nothing
    // pointing to them.
    EXPECT_TRUE(window->store().readings(3).empty());
}

TEST_F(RunBrowserTest, ExportsAndCopiesTheStoresFormats) {
    window->selectIds({2});
    const RunInfo run = *window->store().run(2);
    const std::vector<ReadingRow> rows = window->store().readings(2);
    // The answers are used up in order, one for each export. The empty one stands for a cancelled
    // box.
    dialogs.files = {dir.path("two.csv"), dir.path("two.txt"), QString()};
    click("cmdExportCsv");
    click("cmdExportLog");
    click("cmdExportCsv"); // cancelled: nothing written, nothing said
    EXPECT_EQ(dir.read("two.csv"), runexport::csv(run, rows));
    EXPECT_EQ(dir.read("two.txt"), runexport::dataLog(run, rows));
    ASSERT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_FALSE(dialogs.fileRequests[0].open);
    EXPECT_TRUE(dialogs.fileRequests[0].confirmOverwrite);
    // The name offered is made from the run's id, so exports of different runs do not propose the
    // same file.
    EXPECT_EQ(dialogs.fileRequests[0].startPath, "run-2.csv");
    click("cmdCopy");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), runexport::csv(run, rows));

    // A file that cannot be written is told, and nothing is left under its name.
    dialogs.files = {dir.path("no-such-folder/two.csv")};
    click("cmdExportCsv");
    // This is the first box of the whole test, so the two exports, the cancelled one and the copy
    // all went by without a message.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("The run could not be written to"));
    EXPECT_TRUE(dialogs.messages.empty() ? false
                                         : dialogs.messages[0].icon == MsgIcon::Exclamation);
}

TEST(LogImport, ImportsTheChosenFilesWithProgressAndTellsWhatItDid) {
    ScratchDir dir;
    const QString fixture = dir.path("fixture.sqlite");
    ASSERT_EQ(makeFixtureArchive(fixture), QString());
    QByteArray two, broken;
    {
        RunStore store;
        ASSERT_EQ(store.open(fixture, RunStore::Access::Read), QString());
        // The first file holds two runs one after the other, the second file a single run.
        two = runexport::dataLog(*store.run(1), store.readings(1)) +
              runexport::dataLog(*store.run(2), store.readings(2));
        broken = runexport::dataLog(*store.run(3), store.readings(3));
    }
    // A reading of run 3 spoilt: told with its file and line, and the rest goes in.
    QList<QByteArray> lines = broken.split('\n');
    const int spoilt = 5;
    lines[spoilt - 1].replace('.', 'x');
    // Split and joined at the line feed alone, so the carriage returns stay in place and the other
    // lines keep their exact bytes.
    broken = lines.join('\n');
    const QString a = dir.write("a.txt", two), b = dir.write("b.txt", broken);

    FakeDialogs dialogs;
    CountingProgress progress;
    const QString archive = dir.path("Runs.sqlite");
    // Several chosen files come back from the box as one string with a line feed between them.
    dialogs.files = {a + "\n" + b};
    EXPECT_EQ(importDataLogs(archive, dir.path(""), dialogs, progress), 3);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(dialogs.fileRequests[0].open);
    EXPECT_FALSE(progress.shown);
    EXPECT_FALSE(progress.percents.isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString text = dialogs.messages[0].text;
    // Three runs of 21 readings make 63, less the spoilt one.
    EXPECT_TRUE(text.startsWith("Runs imported: 3 (62 readings); already in the archive: 0."))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("%1:%2: ").arg(b).arg(spoilt))) << text.toStdString();
    // The icon is a warning because a line could not be read, although all three runs went in.
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Exclamation);

    dialogs.messages.clear();
    dialogs.files = {a};
    EXPECT_EQ(importDataLogs(archive, dir.path(""), dialogs, progress), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "Runs imported: 0 (0 readings); already in the archive: 2.");
    // Runs that are in the archive already are no trouble, so the icon stays a plain information
    // sign.
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Information);

    dialogs.messages.clear();
    dialogs.files = {QString()}; // the box cancelled: no file, no box, no archive touched
    EXPECT_EQ(importDataLogs(dir.path("other.sqlite"), {}, dialogs, progress), 0);
    EXPECT_TRUE(dialogs.messages.empty());
    // The archive is not even created, so it must not be opened before the files have been chosen.
    EXPECT_FALSE(dir.exists("other.sqlite"));
}
