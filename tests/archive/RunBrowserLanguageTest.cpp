// SPDX-License-Identifier: GPL-3.0-or-later
// The run browser in the windows' language: its list, charts and event marks, and its layout
// at the smallest size (run by ctest in German and Japanese too).
#include "BrowserFixture.h"
#include "CutControls.h"
#include "FakeDialogs.h"
#include "ScratchDir.h"
#include "archive/EventMarks.h"
#include "archive/RunChart.h"
#include "archive/RunView.h"
#include "archive/core/RunListModel.h"
#include "archive/frmRuns.h"
#include "support/language/Language.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Expects the language to be installed before it is made, as the test below does for each case.
// The constructor uses EXPECT because ASSERT returns from the function, which a constructor does
// not allow.
struct Browser {
    Browser() {
        EXPECT_EQ(makeFixtureArchive(path), QString());
        EXPECT_EQ(window.openArchive(), QString());
        window.show();
    }
    ScratchDir dir;
    QString path = dir.path(QStringLiteral("Runs.sqlite"));
    FakeDialogs dialogs;
    // Last of the members, since it is built from the path and the dialogs, and therefore also the
    // first to be destroyed.
    frmRuns window{path, dialogs};
};

// Back to the language the run was started in (--lang), whatever a case installed.
struct RunBrowserLanguage : ::testing::Test {
    // The translation belongs to the whole application, so without the restore in TearDown a case
    // would hand its last language on to the tests after it.
    void SetUp() override { m_before = installedLanguage(); }
    void TearDown() override { installTranslations(*qApp, m_before); }

private:
    QString m_before;
};

} // namespace

TEST_F(RunBrowserLanguage, ListChartsAndMarksSpeakTheWindowsLanguage) {
    const struct {
        const char* lang;
        QStringList headers;
        const char* end;   // an imported run's end
        const char* line;  // the average rate's line
        const char* title; // the first chart's
        const char* mark;  // the shutter's opening
        const char* stat;  // the statistics' first column
    } cases[] = {
        {"en",
         {"Date", "Duration", "Film", "Material", "Final kÅ", "Operator", "Notes", "End"},
         "imported",
         "Average rate",
         "Average rate",
         "Shutter opened@2",
         "Mean Å/s"},
        {"de",
         {"Datum", "Dauer", "Film", "Material", "Ende kÅ", "Bediener", "Notizen", "Ende"},
         "importiert",
         "Mittlere Rate",
         "Mittlere Rate",
         "Blende geöffnet@2",
         "Mittel Å/s"},
        {"ja",
         {"日時", "所要時間", "膜", "材料", "最終 kÅ", "作業者", "メモ", "終了の理由"},
         "インポート",
         "平均レート",
         "平均レート",
         "シャッター開@2",
         "平均 Å/s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // The call returns the language it really installed. Stopping here keeps a missing
        // translation from showing up as a string of wrong texts below.
        ASSERT_EQ(installTranslations(*qApp, QLatin1String(c.lang)), QLatin1String(c.lang));
        Browser b;
        const RunListModel& m = b.window.model();
        QStringList headers;
        for (int k = 0; k < m.columnCount(); ++k)
            headers << m.headerData(k, Qt::Horizontal).toString();
        // As many columns as the case names are compared, from the left; the model may have more.
        EXPECT_EQ(headers.mid(0, c.headers.size()), c.headers);
        // Row 0 is the newest run, the imported one. The archive holds the code "imported", which
        // the model turns into the window's language.
        EXPECT_EQ(m.data(m.index(0, RunListModel::End)).toString(), QString::fromUtf8(c.end));

        // Run 1 has its shutter opening at 2 s, which gives the "@2" in the expected mark.
        b.window.selectIds({1});
        b.window.findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
        RunChart* chart = b.window.runView().chart(0);
        ASSERT_GE(chart->plot()->graphCount(), 1);
        EXPECT_EQ(chart->plot()->graph(0)->name(), QString::fromUtf8(c.line));
        auto* header = chart->plot()->findChild<QCPTextElement*>(QStringLiteral("header"));
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->text(), QString::fromUtf8(c.title));
        chart->replotNow();
        QStringList marks;
        // A label can stand for several events, so the inner loop takes each of them with its
        // time.
        for (const EventMarks::Label& l : chart->eventMarks().labels())
            for (const auto& [t, text] : l.events) marks << text + "@" + QString::number(t);
        EXPECT_EQ(marks, QStringList{QString::fromUtf8(c.mark)});
        auto* stats = b.window.findChild<QTableWidget*>(QStringLiteral("tblStats"));
        ASSERT_NE(stats, nullptr);
        EXPECT_EQ(stats->horizontalHeaderItem(0)->text(), QString::fromUtf8(c.stat));
    }
    // The archive keeps the codes: an end it does not know is shown as it was kept.
    EXPECT_EQ(RunListModel::endReasonShown(QStringLiteral("power-cut")),
              QStringLiteral("power-cut"));
}

// The archive keeps the link's state in English; the marks show it in the window's language,
// and one an older program stored translated as it was stored.
TEST_F(RunBrowserLanguage, LinkMarksAreShownInTheWindowsLanguage) {
    ASSERT_EQ(installTranslations(*qApp, QStringLiteral("de")), QStringLiteral("de"));
    ScratchDir dir;
    const QString path = dir.path(QStringLiteral("Runs.sqlite"));
    {
        // The braces close the store before the window opens the same archive.
        RunStore store;
        ASSERT_EQ(store.open(path, RunStore::Access::Write), QString());
        RunInfo run;
        run.started = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
        run.sensorCount = 1;
        run.source = QStringLiteral("fixture");
        // An imported run goes in as a sequence: begin, then its readings and events, then end
        // with the closing time and duration.
        ASSERT_EQ(store.importBegin(run), QString());
        for (int n = 0; n <= 20; ++n) {
            ReadingRow r;
            r.elapsed = n * 0.5;
            r.avgRate = 2;
            store.importReading(r);
        }
        // The kind is stored as the archive's own code and is translated separately from the
        // detail text that goes with it.
        const QString lost = eventKindText(EventKind::LinkLost);
        store.importEvent(
            {2, lost,
             QStringLiteral("Off line: no reply from 127.0.0.1:2101 \u2014 reconnecting in 8 s")});
        store.importEvent({4, eventKindText(EventKind::LinkBack),
                           QStringLiteral("Connected: TCP 127.0.0.1:2101")});
        // The third event has its detail in German already, as an older program would have stored
        // it. It must come out unchanged.
        store.importEvent({6, lost, QStringLiteral("Offline: keine Antwort")});
        ASSERT_EQ(store.importEnd(run.started.addSecs(10), 10.0, 0, 1), QString());
    }
    FakeDialogs dialogs;
    frmRuns window{path, dialogs};
    ASSERT_EQ(window.openArchive(), QString());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The archive is new, so its single run has id 1.
    window.selectIds({1});
    window.findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
    RunChart* chart = window.runView().chart(0);
    QApplication::processEvents();
    chart->replotNow();
    std::vector<std::pair<double, QString>> shown;
    for (const EventMarks::Label& l : chart->eventMarks().labels())
        shown.insert(shown.end(), l.events.begin(), l.events.end());
    // The labels may come in another order than the events. Sorting the pairs puts them by time:
    // 2, 4 and 6 s.
    std::sort(shown.begin(), shown.end());
    QStringList marks;
    for (const auto& e : shown) marks << e.second;
    // Each mark is the translated kind, a colon and the detail. In the first, the sentence is
    // translated around its address and the 8 s, which are carried over as they were stored.
    EXPECT_EQ(marks, (QStringList{
                         QStringLiteral("Verbindung verloren: Offline: keine Antwort von "
                                        "127.0.0.1:2101 \u2014 neue Verbindung in 8 s"),
                         QStringLiteral("Verbindung wieder da: Verbunden: TCP 127.0.0.1:2101"),
                         QStringLiteral("Verbindung verloren: Offline: keine Antwort"),
                     }))
        << marks.join('\n').toStdString();
}

// Installs no language of its own, so it checks the layout in the one the program was started
// with. Text lengths differ between languages, and a control wide enough in English may be cut in
// German.
TEST(RunBrowserWindowLayout, NothingIsCutAtTheMinimumSize) {
    Browser b;
    b.window.selectIds({1});
    // Opens a run first, so that the charts and the statistics are in the window when it is
    // measured.
    b.window.findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.window));
    // Two sizes are tried: the smallest, being in each direction the larger of the layout's
    // minimum and the window's own, and the preferred size.
    for (const QSize& size :
         {b.window.minimumSizeHint().expandedTo(b.window.minimumSize()), b.window.sizeHint()}) {
        b.window.resize(size);
        // Lets the resize and the new layout take effect before the controls are measured.
        QApplication::processEvents();
        const QStringList cut = cutControls(b.window);
        EXPECT_TRUE(cut.isEmpty()) << size.width() << "x" << size.height() << ":\n  "
                                   << cut.join(QStringLiteral("\n  ")).toStdString();
    }
}
