// SPDX-License-Identifier: GPL-3.0-or-later
// The report as the console makes it, read back with poppler's pdftotext, pdfinfo and pdffonts.
#include "ReportFixture.h"
#include "ScratchDir.h"
#include "TestPaths.h"
#include "report/core/ReportText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Runs the console program on a recorded archive and reads the PDF back with poppler's tools,
// comparing text, page size and fonts with values worked out from the recorded run. The fixture
// records the run, a console call draws it, and a second process turns the result into plain text
// that is searched for labels and values. Time zone and locale are set for each child process, so
// the expected times, number formats and paper do not depend on the machine. Failing calls are
// checked by their exit code and error text.
struct Result {
    int exitCode = -1;
    QString out, err;
};

// Berlin is on UTC+1 on the run's date, which turns its 11:00 UTC start into the 12:00 the tests
// expect. The zone is set for the child alone, so this process keeps its own.
Result run(const QString& program, const QStringList& args, const QString& locale = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Berlin"));
    // LC_ALL outranks the other locale variables, so a setting of the machine cannot show through.
    // The poppler tools are run without a locale and inherit the environment's.
    if (!locale.isEmpty()) {
        env.insert(QStringLiteral("LC_ALL"), locale);
        env.insert(QStringLiteral("LANG"), locale);
    }
    p.setProcessEnvironment(env);
    p.start(program, args);
    // This is also false when the program could not be started, for example when a poppler tool is
    // not installed. The empty Result has exit code -1, so a check for 0 fails then as well.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(5000);
        return {};
    }
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The default locale gives English number formats and A4 paper; tests about paper or language pass
// their own.
Result console(const QStringList& args, const QString& locale = QStringLiteral("en_GB.UTF-8")) {
    return run(fakes::executablePath("tamrix-console"), args, locale);
}

class ReportPdf : public ::testing::Test {
protected:
    // Each test records its own archive, so the run added by one test is not seen by another.
    void SetUp() override {
        QString error;
        id = fakes::RecordedRun::record(archive, &error);
        ASSERT_GT(id, 0) << error.toStdString();
    }

    // Makes the report into `pdf`; the console prints where it went.
    void make(const QString& pdf, const QString& locale = QStringLiteral("en_GB.UTF-8")) {
        const Result r = console({QStringLiteral("report"), QString::number(id),
                                  QStringLiteral("--archive"), archive, QStringLiteral("-o"), pdf},
                                 locale);
        // An ASSERT leaves only this function; the calling test goes on and meets the absent PDF
        // in its own checks.
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed(), pdf);
    }

    // Declared before the archive path, which is built from it.
    fakes::ScratchDir dir;
    const QString archive = dir.path(QStringLiteral("Runs.sqlite"));
    qint64 id = 0;
};

// Whether a line of the text has `label`, then (after blanks) `value`.
bool hasRow(const QString& text, const QString& label, const QString& value) {
    // Both parts are escaped because values such as "2.268 kÅ of 2.500 kÅ (-9.3 %)" hold
    // characters that mean something in a pattern. The \s+ also spans a line break, so a value
    // printed below its label still counts.
    const QRegularExpression row(QRegularExpression::escape(label) + QStringLiteral("\\s+") +
                                 QRegularExpression::escape(value));
    return row.match(text).hasMatch();
}

} // namespace

TEST_F(ReportPdf, EveryFieldWithTheArchivesValues) {
    const QString pdf = dir.path(QStringLiteral("run.pdf"));
    make(pdf);
    // The -layout option keeps a label and its value on one line, as on the page; the "-" sends
    // the text to standard output.
    const Result text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    RunStore store;
    ASSERT_EQ(store.open(archive, RunStore::Access::Read), QString());
    // The fixture's run data sets no UUID, so the expected one has to come from the archive.
    const QString uuid = store.run(id)->uuid;
    ASSERT_FALSE(uuid.isEmpty());

    // The outcome follows from RecordedRun: the shutter is open for 1080 s at a mean of 2.1 Å/s,
    // which makes 2268 Å or 2.268 kÅ, and (2.268 - 2.5) / 2.5 is -9.3 %. Four readings a second
    // give 4320, less 120 for the 30 s without a link, so 4,200. Sensor 1 falls 12,000 Hz within
    // limits 1 MHz apart, so 1.20 % is used, and its life goes from 95.0 to 93.8 %. Changing the
    // fixture changes these rows.
    const std::pair<QString, QString> fields[] = {
        // identity
        {"Run", "1"},
        {"UUID", uuid},
        {"Started", "2026-03-14 12:00:00 UTC+01:00"},
        {"Ended", "2026-03-14 12:20:00 UTC+01:00"},
        {"End", "STOP"},
        {"Instrument", "TMX 2.31"},
        {"Link", "Ethernet 127.0.0.1:2101"},
        {"Sensors reported", "2"},
        {"Program version", "0.1.0"},
        {"Host", "bay-3"},
        {"Operator", "A. Operator"},
        {"Notes", "second coat, 50% O₂"},
        // recipe: the film as it was at START, and the system parameters that shape a run
        {"Film", "7 SIO2/A"},
        {"Material", "SiO2"},
        {"Density", "2.65 g/cm³"},
        {"Tooling", "96.5 %"},
        {"Z-factor", "1.070"},
        {"Final thickness", "2.500 kÅ"},
        {"Thickness setpoint", "2.250 kÅ"},
        {"Time setpoint", "0:10:00"},
        {"Sensors averaged", "1, 2"},
        {"Timebase", "0.25 s"},
        {"Simulate", "On"},
        {"Frequency limits", "5.0 to 6.0 MHz"},
        {"Rate filter", "4"},
        // outcome: 2.268 kA made of 2.500; the rate 2.0, 2.1, 2.2 while open
        {"Final thickness", "2.268 kÅ of 2.500 kÅ (-9.3 %)"},
        {"Duration", "0:20:00"},
        {"Shutter open", "0:18:00"},
        {"Rate mean", "2.100 Å/s"},
        {"Rate std. deviation", "0.082 Å/s"},
        {"Rate minimum", "2.000 Å/s"},
        {"Rate maximum", "2.200 Å/s"},
        {"Readings", "4,200 with the shutter open"},
        // per sensor: start, end and used Hz, life at start and end, used of the range
        {"1", "5,950,000.0 5,938,000.0 12,000.0 95.0 % 93.8 % 1.20 %"},
        {"2", "5,850,000.0 5,838,000.0 12,000.0 85.0 % 83.8 % 1.20 %"},
        // events, with their time into the run and of the day
        {"0:00:00 (12:00:00)", "Zeroed"},
        {"0:05:00 (12:05:00)", "Link lost"},
        {"0:05:30 (12:05:30)", "Link back"},
        {"0:10:00 (12:10:00)", "Alarm: Rate high: 3.50 A/s, above 3.00 A/s for 1 s"},
        {"0:11:40 (12:11:40)", "Log error: Writing failed: No space left on device"},
        {"0:13:20 (12:13:20)", "Note: crucible refilled"},
        {"0:15:00 (12:15:00)", "Film changed: film 7 SIO2/A"},
    };
    // The sensor rows are columns: any blanks between the values.
    QString flat = text.out;
    // Line breaks are kept, so one row's value does not run into the next row. The expected values
    // are written with single blanks to match.
    flat.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    for (const auto& [label, value] : fields)
        EXPECT_TRUE(hasRow(flat, label, value))
            << label.toStdString() << " → " << value.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Run 1: SIO2/A (SiO2)")));
    // The time of making differs at each run, so only its form is checked, together with the
    // program's version.
    const QRegularExpression made(
        QStringLiteral("Report made \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d UTC[+-]\\d\\d:\\d\\d "
                       "by Tamrix Comm 0\\.1\\.0"));
    EXPECT_TRUE(made.match(text.out).hasMatch());
    // The shutter's own events are in the outcome, not the list.
    EXPECT_FALSE(text.out.contains(QStringLiteral("Shutter opened")));
    // The plots' axes and legends are text too: drawn as vectors, not as a picture.
    for (const char* word : {"Average rate (Å/s)", "Average thickness (kÅ)", "Sensor rate (Å/s)",
                             "Final thickness of the film", "Sensor 2", "Time (min)"})
        EXPECT_TRUE(text.out.contains(QString::fromUtf8(word))) << word;
}

TEST_F(ReportPdf, TwoPagesOfThePapersSizeWithEveryFontEmbedded) {
    // Only the locale differs between the cases, so a change of paper can come from nothing else.
    const struct {
        const char* locale;
        const char* size;
    } cases[] = {{"en_GB.UTF-8", "595 x 842 pts (A4)"}, {"en_US.UTF-8", "612 x 792 pts (letter)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // A file for each locale keeps the second case from reading the first one's PDF.
        const QString pdf = dir.path(QStringLiteral("%1.pdf").arg(c.locale));
        make(pdf, QString::fromLatin1(c.locale));
        const Result info = run(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
        EXPECT_TRUE(hasRow(info.out, "Pages:", "2")) << info.out.toStdString();
        EXPECT_TRUE(hasRow(info.out, "Page size:", c.size)) << info.out.toStdString();
        EXPECT_TRUE(hasRow(info.out, "Title:", "Run 1: SIO2/A (SiO2)"));

        const Result fonts = run(QStringLiteral("pdffonts"), {pdf});
        ASSERT_EQ(fonts.exitCode, 0) << fonts.err.toStdString();
        // The first two lines pdffonts prints are the column titles and a rule of dashes.
        const QStringList lines = fonts.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        // With no font listed the loop below would check nothing and pass.
        ASSERT_FALSE(lines.isEmpty()) << fonts.out.toStdString();
        for (const QString& line : lines) {
            // name, type..., encoding, then emb sub uni: "yes" for embedded
            const QStringList cols = line.simplified().split(QLatin1Char(' '));
            // Columns are counted from the end because the font type may hold blanks. The last
            // five are emb, sub, uni and the two numbers of the object ID: in "F CID TrueType
            // Identity-H yes yes yes 12 0" there are nine, and index 9 - 5 = 4 is the first "yes".
            ASSERT_GE(cols.size(), 7) << line.toStdString();
            EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << line.toStdString();
        }
    }
}

TEST_F(ReportPdf, DefaultNameInTheFolderGiven) {
    const QString folder = dir.path(QStringLiteral("reports"));
    const Result r =
        console({QStringLiteral("report"), QString::number(id), QStringLiteral("--archive"),
                 archive, QStringLiteral("--folder"), folder});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The name takes the start in local time, 12:00:00 in Berlin, and the film "SIO2/A  " without
    // its trailing blanks and with the slash replaced.
    const QString expected = folder + QStringLiteral("/2026-03-14_120000_SIO2_A.pdf");
    EXPECT_EQ(r.out.trimmed(), expected);
    // Opening the file shows that the printed path is a real, readable file and not just the right
    // text.
    EXPECT_TRUE(QFile(expected).open(QIODevice::ReadOnly));
}

TEST_F(ReportPdf, WhatCannotBeMadeIsSaidAndLeavesNoFile) {
    const QString notArchive = dir.write(QStringLiteral("notes.txt"), "not a database\n");
    // A plain file where the folder should be: no report can be written inside it.
    const QString aFile = dir.write(QStringLiteral("plain"), "x");
    const QString id1 = QString::number(id);
    // Each case breaks one thing and leaves the rest of the command valid. The exit codes tell the
    // kinds apart: 1 for a run the archive does not have, 64 for a wrong command line, 65 for a
    // file that is no archive, 66 for an archive that is not there, 73 for a place that cannot be
    // written to.
    const struct {
        const char* name;
        QStringList args;
        int exitCode;
        QString message;
    } cases[] = {
        {"no such run", {"report", "9", "--archive", archive}, 1, "There is no run 9 in"},
        {"no such reference",
         {"report", id1, "--archive", archive, "--reference", "8"},
         1,
         "There is no run 8 in"},
        {"not an archive", {"report", id1, "--archive", notArchive}, 65, "is not a run archive"},
        {"no archive", {"report", id1, "--archive", dir.path("none.sqlite")}, 66, "none.sqlite"},
        {"a folder that is a file",
         {"report", id1, "--archive", archive, "--folder", aFile},
         73,
         "The report could not be written to"},
        {"no run number", {"report", "--archive", archive}, 64, "report wants one run number"},
        {"both -o and --folder",
         {"report", id1, "--archive", archive, "-o", dir.path("x.pdf"), "--folder", dir.path("y")},
         64,
         "report takes one of -o FILE, --folder DIR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = console(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        // Standard output carries the path of a finished report, so a caller reading it must find
        // nothing after a failure.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // Nothing half-made under any name.
    EXPECT_EQ(QDir(dir.path({})).entryList({QStringLiteral("*.pdf")}, QDir::Files), QStringList());
}

TEST_F(ReportPdf, ManyEventsAndAReferenceStayOnTwoPages) {
    RunStore store;
    ASSERT_EQ(store.open(archive, RunStore::Access::Write), QString());
    RunInfo imported = fakes::RecordedRun::info();
    // Without system parameters and with a source, the run looks like one read from a data log,
    // which the report words differently, as checked below.
    imported.sys.reset();
    imported.source = QStringLiteral("/data/old.txt");
    // info() sets no id; the one used for the console call further down is there only after this
    // call.
    ASSERT_EQ(store.importBegin(imported), QString());
    // At four readings a second, 400 of them reach 99.75 s and so fill the 100 s the import is
    // ended with. The shutter counts as open from 60 s, so the last 160 have a rate.
    for (qint64 n = 0; n < 400; ++n) store.importReading(fakes::RecordedRun::reading(n));
    // Far more events than two pages can list, to force the line that counts the rest.
    constexpr int Notes = 300;
    for (int i = 1; i <= Notes; ++i)
        store.importEvent(
            {double(i), eventKindText(EventKind::Note), QStringLiteral("note %1").arg(i)});
    ASSERT_EQ(store.importEnd(imported.started.addSecs(100), 100, 0.1, 2), QString());
    // Closed before the console, a separate process, opens the same file.
    store.close();

    const QString pdf = dir.path(QStringLiteral("many.pdf"));
    // The imported run is the one reported, and the recorded run from SetUp is laid over it as the
    // reference.
    const Result r = console({QStringLiteral("report"), QString::number(imported.id),
                              QStringLiteral("--archive"), archive, QStringLiteral("-o"), pdf,
                              QStringLiteral("--reference"), QString::number(id)});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const Result info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(hasRow(info.out, "Pages:", "2")) << info.out.toStdString();
    QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"}).out;
    text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    EXPECT_TRUE(hasRow(text, "End", "imported from the data log /data/old.txt"));
    EXPECT_TRUE(hasRow(text, "System parameters", "not recorded (imported run)"));
    EXPECT_TRUE(hasRow(text, "Reference run", "1: SIO2/A, 2026-03-14 12:00:00"));
    EXPECT_TRUE(text.contains(QStringLiteral("Run 1 (reference)"))) << "the overlay's legend";
    // The list goes on under the plots, and what fits on neither page is counted.
    EXPECT_TRUE(text.contains(QStringLiteral("Note: note 1\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Events (continued)")));
    // How many events fit depends on the layout, so the number is read from the text and not fixed
    // here.
    const QRegularExpression rest(QStringLiteral("… and (\\d+) more events, in the run archive"));
    const auto m = rest.match(text);
    ASSERT_TRUE(m.hasMatch());
    const int notListed = m.captured(1).toInt();
    EXPECT_GT(notListed, 0);
    // Notes are listed in order and are the only events of this run, so the count tells which was
    // last. With 180 not listed, note 120 must be there and note 121 must not. The line break in
    // the pattern keeps "note 12" from matching "note 120".
    EXPECT_TRUE(text.contains(QStringLiteral("Note: note %1\n").arg(Notes - notListed)));
    EXPECT_FALSE(text.contains(QStringLiteral("Note: note %1\n").arg(Notes - notListed + 1)));
}

// The window hands its language to the console: the report's words in it, an alarm's text too
// (archived in English), the numbers by the locale; Japanese with a CJK font embedded.
TEST_F(ReportPdf, TheTextsFollowTheLanguageItIsGiven) {
    // Words follow --lang and the report's own numbers follow the locale: 2.65 becomes "2,65" in
    // German. The figures inside the alarm keep the point they were archived with, "3.50", while
    // the words around them are translated.
    const struct {
        const char* lang;
        const char* locale;
        std::vector<std::pair<QString, QString>> rows;
        const char* words[3];
    } cases[] = {
        {"de",
         "de_DE.UTF-8",
         {{"Dichte", "2,65 g/cm³"},
          {"Endschichtdicke", "2,268 kÅ von 2,500 kÅ (-9,3 %)"},
          {"0:10:00 (12:10:00)", "Alarm: Rate zu hoch: 3.50 Å/s, über 3.00 Å/s seit 1 s"},
          {"0:00:00 (12:00:00)", "Genullt"},
          // the label column cuts a long word it cannot break
          {"Rate, Std.-Abw.", "0,082 Å/s"}},
         {"Ereignisse", "Mittlere Schichtdicke (kÅ)", "Seite 1"}},
        {"ja",
         "ja_JP.UTF-8",
         {{"密度", "2.65 g/cm³"},
          {"センサー数", "2"},
          {"0:10:00 (12:10:00)", "アラーム: レート上昇: 3.50 Å/s、1 秒間 3.00 Å/s を超過"}},
         {"イベント", "平均膜厚 (kÅ)", "1 ページ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        const QString pdf = dir.path(QStringLiteral("%1.pdf").arg(c.lang));
        // Language and locale are passed separately, as an option and through the environment, and
        // have to agree for the rows above to match.
        const Result r = console({QStringLiteral("report"), QString::number(id),
                                  QStringLiteral("--archive"), archive, QStringLiteral("-o"), pdf,
                                  QStringLiteral("--lang"), QString::fromLatin1(c.lang)},
                                 QString::fromLatin1(c.locale));
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const Result text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
        ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
        QString flat = text.out;
        flat.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
        for (const auto& [label, value] : c.rows)
            EXPECT_TRUE(hasRow(flat, label, value))
                << label.toStdString() << " → " << value.toStdString() << "\n"
                << flat.toStdString();
        // These are headings, axis titles and page numbers, which have no value beside them, so
        // the unsqueezed text is searched.
        for (const char* word : c.words)
            EXPECT_TRUE(text.out.contains(QString::fromUtf8(word))) << word;
        // Only the Japanese text needs such a font; the German case would find none to check.
        if (QLatin1String(c.lang) == QLatin1String("ja")) {
            const Result fonts = run(QStringLiteral("pdffonts"), {pdf});
            EXPECT_TRUE(fonts.out.contains(QStringLiteral("CJK"))) << fonts.out.toStdString();
        }
    }
    // A language it does not speak is refused, naming those it does.
    const Result bad =
        console({QStringLiteral("report"), QString::number(id), QStringLiteral("--archive"),
                 archive, QStringLiteral("--lang"), QStringLiteral("fr")});
    // The same exit code as the other command line errors.
    EXPECT_EQ(bad.exitCode, 64);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--lang wants one of en, de, ja, not \"fr\"")))
        << bad.err.toStdString();
}
