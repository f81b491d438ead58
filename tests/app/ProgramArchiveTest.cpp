// SPDX-License-Identifier: GPL-3.0-or-later
// The program records its runs into the run archive against the simulator: what the archive
// keeps is what the instrument replied, and the data log is written as it always was.
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "ScratchDir.h"
#include "ScratchFolders.h"
#include "SimProcess.h"
#include "SpinUntil.h"
#include "TestPaths.h"
#include "app/Program.h"
#include "archive/OverlayView.h"
#include "archive/core/RunExport.h"
#include "archive/core/RunListModel.h"
#include "archive/core/RunRecorder.h"
#include "archive/core/RunStore.h"
#include "archive/frmRuns.h"
#include "monitor/core/LinkStateText.h"
#include "monitor/frmMain.h"
#include "report/core/ReportText.h"
#include "support/language/Language.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

using namespace tamrix;
using fakes::spinUntil;

namespace {

double number(const QByteArray& reply) {
    static const QRegularExpression lead(
        QStringLiteral("^\\s*[-+]?[0-9]*\\.?[0-9]+([eE][-+]?[0-9]+)?"));
    return lead.match(QString::fromLatin1(reply)).captured(0).toDouble();
}

// One readout as the simulator's log of replies tells it: P, L and N of each sensor, M and O.
struct Readout {
    std::map<int, double> freq, rate, thick; // by sensor, as asked this readout
    double avgRate = 0, avgThick = 0;
};

std::vector<Readout> readoutsOf(const QByteArray& log) {
    std::vector<Readout> out;
    Readout r;
    for (const QByteArray& line : log.split('\n')) {
        const QList<QByteArray> f = line.split('\t');
        if (f.size() < 5 || f[2] != "A") continue;
        const QByteArray& c = f[1];
        const double v = number(f[4]);
        if (c.size() == 2 && c[1] >= '1' && c[1] <= '6') {
            const int s = c[1] - '0';
            if (c[0] == 'P') r.freq[s] = v;
            if (c[0] == 'L') r.rate[s] = v;
            if (c[0] == 'N') r.thick[s] = v;
        } else if (c == "M") {
            r.avgRate = v;
        } else if (c == "O") {
            r.avgThick = v;
            out.push_back(r);
            r = {};
        }
    }
    return out;
}

QByteArray settings(const QString& port, const QString& log, int archive) {
    return QStringLiteral("[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=%1\r\n"
                          "[DataLog]\r\nFile=%2\r\nType=1\r\nStart=0\r\nEnd=86000\r\n"
                          "Interval=0\r\n[Archive]\r\nEnable=%3\r\nFile=Runs.sqlite\r\n")
        .arg(port, log)
        .arg(archive)
        .toLatin1();
}

struct SimRun {
    sim::SimProcess sim;
    QString port;
    bool start(const QString& log) {
        const QString first = sim.start({"--tcp", "127.0.0.1:0", "--log", log, "--log-replies",
                                         "--sensors", "3", "--seconds", "120"});
        const auto m =
            QRegularExpression(QStringLiteral("^tcp 127\\.0\\.0\\.1:(\\d+)$")).match(first);
        port = m.captured(1);
        return m.hasMatch();
    }
};

// START, `ticks` data lines in the log, STOP: the log's contents.
QByteArray loggedRun(Program& program, const QString& log, int ticks) {
    auto* startStop = program.window().findChild<QPushButton*>(QStringLiteral("cmdStartStop"));
    const auto lines = [&] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    };
    startStop->click();
    if (!spinUntil([&] { return lines() > ticks + 2; }, 20000)) return {};
    startStop->click();
    spinUntil([&] { return program.window().cycle().RunMode() == RunMode::Ready; }, 10000);
    QFile f(log);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The data lines of a log: what lies between the column header and the end block.
QList<QByteArray> dataLines(const QByteArray& log) {
    QList<QByteArray> lines = log.split('\n');
    return lines.mid(2, lines.size() - 2 - 4);
}

} // namespace

TEST(ProgramArchive, ALoggedRunIsArchivedAsTheInstrumentRepliedAndTheLogIsUnchanged) {
    fakes::ScratchDir dir;
    SimRun sim;
    const QString simLog = dir.path(QStringLiteral("sim.log"));
    ASSERT_TRUE(sim.start(simLog));
    const QString log = dir.write(QStringLiteral("run.txt"), {});
    const QString ini = dir.write(QStringLiteral("Monitor.ini"), settings(sim.port, log, 1));
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    QByteArray logged;
    {
        Program program(fakes::foldersBeside(ini), {dialogs, shell});
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.link().Comm_IsOnline());
        logged = loggedRun(program, log, 12);
        ASSERT_FALSE(logged.isEmpty()) << dialogs.texts().join('\n').toStdString();
        EXPECT_EQ(program.runRecorder().currentRun(), 0);
        program.window().close();
    }
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('\n').toStdString();

    RunStore store;
    ASSERT_EQ(store.open(dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Read),
              QString());
    const auto runs = store.runs({});
    ASSERT_EQ(runs.size(), 1u);
    const RunInfo& run = runs[0];
    EXPECT_EQ(run.endReason, QStringLiteral("stop"));
    EXPECT_EQ(run.sensorCount, 3);
    EXPECT_TRUE(run.sys.has_value());
    EXPECT_TRUE(run.linkText.contains(QStringLiteral("127.0.0.1:") + sim.port))
        << run.linkText.toStdString();
    EXPECT_FALSE(run.programVersion.isEmpty());
    const auto rows = store.readings(run.id);
    ASSERT_GE(rows.size(), 12u);

    // Every archived reading is one readout of the simulator's, in turn and none left out; a
    // sensor not asked on a tick keeps the values last replied.
    sim.sim.stop();
    QFile f(simLog);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto readouts = readoutsOf(f.readAll());
    // What each readout leaves the sensors with: a sensor not asked keeps its last values.
    std::vector<ReadingRow> replied;
    ReadingRow kept;
    for (const Readout& r : readouts) {
        kept.avgRate = r.avgRate;
        kept.avgThick = r.avgThick;
        kept.current = 0;
        for (int s = 1; s <= 3; ++s) {
            const auto j = size_t(s - 1);
            kept.freq[j] = r.freq.at(s);
            if (!r.rate.count(s)) continue;
            kept.rate[j] = r.rate.at(s);
            kept.thick[j] = r.thick.at(s);
            *kept.current |= 1 << (s - 1);
        }
        replied.push_back(kept);
    }
    const auto sameValues = [](ReadingRow a, const ReadingRow& b) {
        a.elapsed = b.elapsed;
        return a == b;
    };
    bool found = false;
    for (size_t first = 0; !found && first + rows.size() <= replied.size(); ++first)
        found =
            std::equal(rows.begin(), rows.end(), replied.begin() + qsizetype(first), sameValues);
    EXPECT_TRUE(found) << "the archived readings are no run of the simulator's replies";
    // The log holds a data line for each reading, as the archive's export in the log's form
    // writes it from the archived values.
    const QByteArray exported = runexport::dataLog(run, rows);
    EXPECT_EQ(dataLines(logged), dataLines(exported));

    // The same run with the archive off writes its log in the same form, and no archive.
    fakes::ScratchDir off;
    SimRun sim2;
    ASSERT_TRUE(sim2.start(off.path(QStringLiteral("sim.log"))));
    const QString log2 = off.write(QStringLiteral("run.txt"), {});
    const QString ini2 = off.write(QStringLiteral("Monitor.ini"), settings(sim2.port, log2, 0));
    fakes::FakeDialogs dialogs2;
    {
        Program program(fakes::foldersBeside(ini2), {dialogs2, shell});
        ASSERT_TRUE(program.start());
        const QByteArray logged2 = loggedRun(program, log2, 12);
        EXPECT_EQ(logged2.split('\n')[1], logged.split('\n')[1]);
        EXPECT_EQ(logged2.count('\n') >= 12 + 6, true);
        program.window().close();
    }
    EXPECT_FALSE(off.exists(QStringLiteral("Runs.sqlite")));
}

// Notes set during a run, its Zero and the shutter are kept with it; closing the window ends it
// as closed, with the time from START.
TEST(ProgramArchive, NotesAndEventsOfARunClosedByTheWindow) {
    fakes::ScratchDir dir;
    SimRun sim;
    ASSERT_TRUE(sim.start(dir.path(QStringLiteral("sim.log"))));
    const QString ini = dir.write(QStringLiteral("Monitor.ini"),
                                  settings(sim.port, dir.write(QStringLiteral("r.txt"), {}), 1));
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    {
        Program program(fakes::foldersBeside(ini), {dialogs, shell});
        ASSERT_TRUE(program.start());
        RunRecorder& recorder = program.runRecorder();
        auto* shutter = program.window().findChild<QPushButton*>(QStringLiteral("cmdShutter"));
        auto* zero = program.window().findChild<QPushButton*>(QStringLiteral("cmdZero"));
        auto* notes = program.window().findChild<QAction*>(QStringLiteral("mnuSetupRunNotes"));
        // Between runs the operator alone is asked, for the next run.
        dialogs.inputs = {QStringLiteral(" Ada ")};
        notes->trigger();
        // Open Shutter starts the run.
        shutter->click();
        ASSERT_TRUE(spinUntil([&] { return recorder.currentRun() != 0; }, 10000));
        QTest::qWait(600);
        zero->click();
        QTest::qWait(600);
        shutter->click();
        QTest::qWait(600);
        dialogs.inputs = {QStringLiteral("Ada"), QStringLiteral("second coat")};
        notes->trigger();
        recorder.event(QStringLiteral("alarm"), QStringLiteral("raised: rate low"));
        QTest::qWait(300);
        program.window().close();
    }
    EXPECT_EQ(dialogs.texts(), QStringList{"A run is in progress. Stop the run and exit?"});
    RunStore store;
    ASSERT_EQ(store.open(dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Read),
              QString());
    const auto runs = store.runs({});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].endReason, QStringLiteral("close"));
    EXPECT_EQ(runs[0].operatorName, QStringLiteral("Ada"));
    EXPECT_EQ(runs[0].notes, QStringLiteral("second coat"));
    EXPECT_GT(runs[0].duration, 1.5);
    QStringList kinds;
    for (const RunEvent& e : store.events(runs[0].id)) kinds << e.kind;
    EXPECT_EQ(kinds, (QStringList{"shutter-open", "zero", "shutter-close", "note", "alarm"}));
    // The run's time goes on through the Zero.
    const auto rows = store.readings(runs[0].id);
    ASSERT_FALSE(rows.empty());
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_GT(rows[i].elapsed, rows[i - 1].elapsed);
    EXPECT_NEAR(rows.back().elapsed, runs[0].duration, 1.0);
}

namespace {

// START, a second and more of readings, STOP.
bool shortRun(Program& program) {
    auto* startStop = program.window().findChild<QPushButton*>(QStringLiteral("cmdStartStop"));
    startStop->click();
    if (!spinUntil([&] { return program.runRecorder().currentRun() != 0; }, 10000)) return false;
    QTest::qWait(1500);
    startStop->click();
    return spinUntil([&] { return program.window().cycle().RunMode() == RunMode::Ready; }, 10000);
}

// Prints to a PDF file, as a printer chosen in the print dialog would print.
struct PrintToFile : ReportPrinters {
    QString file;
    int asked = 0;
    bool choose(QPrinter& printer, QWidget*) override {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return !file.isEmpty();
    }
};

QString pdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) p.kill();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

// With [Report] Auto=1 each STOP has its run's report made into the reports folder beside the
// archive, and the status bar says where. The run browser opens on the same archive and makes
// the report of the run in focus with the overlay's reference, and prints it.
TEST(ProgramArchive, ReportsAtStopAndFromTheRunBrowser) {
    fakes::ScratchDir dir;
    SimRun sim;
    ASSERT_TRUE(sim.start(dir.path(QStringLiteral("sim.log"))));
    const QString log = dir.write(QStringLiteral("run.txt"), {});
    const QString ini =
        dir.write(QStringLiteral("Monitor.ini"),
                  settings(sim.port, log, 1) + "[Report]\r\nAuto=1\r\nFolder=reports\r\n");
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    PrintToFile printer;
    Program program(fakes::foldersBeside(ini),
                    {dialogs, shell, fakes::executablePath("tamrix-console"), &printer});
    ASSERT_TRUE(program.start());
    EXPECT_EQ(program.archivePath(), dir.path(QStringLiteral("Runs.sqlite")));
    ASSERT_TRUE(shortRun(program));
    ASSERT_TRUE(shortRun(program));
    RunReports& reports = program.reports();
    ASSERT_TRUE(
        spinUntil([&] { return reports.shown().contains(QStringLiteral("run 2 is in")); }, 60000))
        << reports.shown().toStdString();

    RunStore store;
    ASSERT_EQ(store.open(program.archivePath(), RunStore::Access::Read), QString());
    const auto runs = store.runs({});
    ASSERT_EQ(runs.size(), 2u);
    const QString film = runs[0].film.FilmName.trimmed();
    ASSERT_FALSE(film.isEmpty());
    for (const RunInfo& run : runs) {
        const QString pdf = dir.path(QStringLiteral("reports/") + reportFileName(run));
        ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(film)) << text.toStdString();
        if (run.id == 2)
            EXPECT_EQ(
                reports.shown(),
                QStringLiteral("The report of run 2 is in %1").arg(QDir::toNativeSeparators(pdf)));
    }

    // File › Runs… on the program's archive.
    program.window().findChild<QAction*>(QStringLiteral("mnuFileRuns"))->trigger();
    frmRuns* browser = program.runBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->model().rowCount(), 2);
    browser->selectIds({1, 2});
    browser->overlaySelected();
    browser->overlayView().setReference(1);
    browser->selectIds({2});
    const QString chosen = dir.path(QStringLiteral("chosen.pdf"));
    dialogs.files = {chosen};
    browser->findChild<QPushButton*>(QStringLiteral("cmdReport"))->click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].startPath.toStdString(),
              dir.path(QStringLiteral("reports/") + reportFileName(*store.run(2))).toStdString());
    ASSERT_TRUE(spinUntil([&] { return reports.shown().contains(chosen); }, 60000))
        << reports.shown().toStdString();
    const QString text = pdfText(chosen);
    EXPECT_TRUE(text.contains(QStringLiteral("Reference run 1: ") + film)) << text.toStdString();

    // Print… draws the same pages on the printer the dialog set up; a cancel prints nothing.
    auto* print = browser->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
    print->click();
    EXPECT_EQ(printer.asked, 1);
    printer.file = dir.path(QStringLiteral("printed.pdf"));
    print->click();
    EXPECT_EQ(reports.shown(), QStringLiteral("The report of run 2 went to %1").arg(printer.file));
    const QString printed = pdfText(printer.file);
    for (const QString& words : {QStringLiteral("Reference run 1: ") + film,
                                 QStringLiteral("Run 2"), QStringLiteral("Page 2")})
        EXPECT_TRUE(printed.contains(words)) << words.toStdString() << "\n"
                                             << printed.toStdString();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('\n').toStdString();
    program.window().close();
}

// A file that is no run archive is told in a box over the browser, which shows no runs.
TEST(ProgramArchive, TheRunBrowserTellsAFileThatIsNoArchive) {
    fakes::ScratchDir dir;
    SimRun sim;
    ASSERT_TRUE(sim.start(dir.path(QStringLiteral("sim.log"))));
    dir.write(QStringLiteral("Runs.sqlite"), QByteArray("no database, only words\n").repeated(40));
    const QString ini = dir.write(QStringLiteral("Monitor.ini"),
                                  settings(sim.port, dir.write(QStringLiteral("r.txt"), {}), 0));
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    Program program(fakes::foldersBeside(ini), {dialogs, shell});
    ASSERT_TRUE(program.start());
    program.window().findChild<QAction*>(QStringLiteral("mnuFileRuns"))->trigger();
    ASSERT_NE(program.runBrowser(), nullptr);
    EXPECT_EQ(program.runBrowser()->model().rowCount(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.texts()[0].contains(dir.path(QStringLiteral("Runs.sqlite"))))
        << dialogs.texts()[0].toStdString();
    program.window().close();
}

// A German window shows the link in German; the archive keeps the English text of it, which
// the run browser and the report show in the window's language again.
TEST(ProgramArchive, AGermanWindowArchivesTheLinkInEnglish) {
    struct Language {
        Language() { installTranslations(*qApp, QStringLiteral("de")); }
        ~Language() { installTranslations(*qApp, before); }
        QString before = installedLanguage();
    } german;
    fakes::ScratchDir dir;
    SimRun sim;
    ASSERT_TRUE(sim.start(dir.path(QStringLiteral("sim.log"))));
    const QString log = dir.write(QStringLiteral("run.txt"), {});
    const QString ini = dir.write(QStringLiteral("Monitor.ini"), settings(sim.port, log, 1));
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    QString shown;
    {
        Program program(fakes::foldersBeside(ini), {dialogs, shell});
        ASSERT_TRUE(program.start());
        ASSERT_FALSE(loggedRun(program, log, 4).isEmpty());
        shown = program.window().findChild<QLabel*>(QStringLiteral("lblLinkState"))->text();
        program.window().close();
    }
    const QString where = QStringLiteral("TCP 127.0.0.1:") + sim.port;
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Verbunden: ") + where)) << shown.toStdString();
    RunStore store;
    ASSERT_EQ(store.open(dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Read),
              QString());
    const auto runs = store.runs({});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].linkText.startsWith(QStringLiteral("Connected: ") + where))
        << runs[0].linkText.toStdString();
    EXPECT_EQ(translatedLinkStateText(runs[0].linkText), shown);
}
