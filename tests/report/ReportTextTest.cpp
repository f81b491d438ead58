// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/core/ReportText.h"

#include <QDir>
#include <ctime>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Checks the plain text helpers of the report without an archive or a console: file names, the
// report folder, the choice of paper, and times and durations. The file name cases share one start
// time and run id and differ in the film name alone. The process's time zone matters here: one
// test changes TZ and has to put it back, since the file names are worked out in local time too.
RunInfo startedAt(const QString& name) {
    RunInfo r;
    r.id = 42;
    r.started = QDateTime(QDate(2026, 3, 14), QTime(11, 0, 5, 250), Qt::UTC);
    r.film.FilmName = name;
    return r;
}

// The local time of 2026-03-14T11:00:05Z as the report's file name gives it.
QString localStamp() {
    // Worked out through the machine's own zone, since a fixed text such as "2026-03-14_110005_"
    // would hold only where local time is UTC.
    return startedAt({}).started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss_"));
}

} // namespace

TEST(ReportText, FileNameIsTheLocalStartAndASafeFilmName) {
    // Trailing blanks go, and characters unfit for a file name become one underscore each:
    // "a:b*c?\"<" gives "a_b_c___". A leading dot is replaced as well but later ones stay, so
    // "../etc" gives "_._etc". A name of blanks alone falls back to the run's id, 42.
    const struct {
        QString film, expected;
    } cases[] = {
        {QStringLiteral("AL      "), QStringLiteral("AL")},
        {QStringLiteral("SIO2/A  "), QStringLiteral("SIO2_A")},
        {QStringLiteral("../etc  "), QStringLiteral("_._etc")},
        {QStringLiteral("a:b*c?\"<"), QStringLiteral("a_b_c___")},
        {QStringLiteral("TI O2"), QStringLiteral("TI_O2")},
        {QString(QChar(0x93)) + QStringLiteral("x"), QStringLiteral("_x")}, // film 99's byte
        {QStringLiteral("Gold.v2"), QStringLiteral("Gold.v2")},
        {QStringLiteral("        "), QStringLiteral("run42")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.film.toStdString());
        const QString name = reportFileName(startedAt(c.film));
        EXPECT_EQ(name, localStamp() + c.expected + QStringLiteral(".pdf"));
        // A slash would make part of the name a folder and put the report somewhere else.
        EXPECT_FALSE(name.contains(QLatin1Char('/')));
    }
}

TEST(ReportText, ReportsGoBesideTheArchiveUnlessAFolderIsSet) {
    // A setting of blanks counts as none. A relative one starts from the archive's folder:
    // "../pdf" from /data/lab is /data/pdf.
    const QString archive = QStringLiteral("/data/lab/Runs.sqlite");
    EXPECT_EQ(reportFolder({}, archive), QStringLiteral("/data/lab/reports"));
    EXPECT_EQ(reportFolder({1, QStringLiteral("  ")}, archive),
              QStringLiteral("/data/lab/reports"));
    EXPECT_EQ(reportFolder({1, QStringLiteral("/srv/pdf")}, archive), QStringLiteral("/srv/pdf"));
    EXPECT_EQ(reportFolder({1, QStringLiteral("../pdf")}, archive), QStringLiteral("/data/pdf"));
}

// The country decides, not the language: French in Canada gets letter paper, English in the United
// Kingdom does not. The C locale names no country and does not get it either.
TEST(ReportText, LetterPaperWhereTheLocaleUsesIt) {
    EXPECT_TRUE(usesLetterPaper(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_TRUE(usesLetterPaper(QLocale(QLocale::French, QLocale::Canada)));
    EXPECT_FALSE(usesLetterPaper(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    EXPECT_FALSE(usesLetterPaper(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_FALSE(usesLetterPaper(QLocale::c()));
}

TEST(ReportText, TimesCarryTheirOffsetFromUtc) {
    // Kept so that the zone can be restored for the tests that follow in this process.
    const QByteArray zone = qgetenv("TZ");
    // A July date, so that summer time is part of the offset: Berlin is at +02:00, not +01:00.
    const QDateTime t(QDate(2026, 7, 1), QTime(10, 0, 0), Qt::UTC);
    const struct {
        const char* tz;
        QString expected;
    } cases[] = {
        {"Europe/Berlin", QStringLiteral("2026-07-01 12:00:00 UTC+02:00")},
        {"Asia/Kolkata", QStringLiteral("2026-07-01 15:30:00 UTC+05:30")},
        {"America/St_Johns", QStringLiteral("2026-07-01 07:30:00 UTC-02:30")},
        {"UTC", QStringLiteral("2026-07-01 10:00:00 UTC+00:00")},
    };
    for (const auto& c : cases) {
        qputenv("TZ", c.tz);
        // Makes the C library take up the changed TZ.
        tzset();
        // EXPECT lets the test go on after a mismatch, so the zone is restored below in any case.
        EXPECT_EQ(localTimeText(t), c.expected) << c.tz;
    }
    // A null value means TZ was not set, which is not the same as set but empty.
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
    tzset();
    EXPECT_EQ(localTimeText(QDateTime()), QStringLiteral("–"));
    // Rounded to the nearest second, not cut: 7199.6 s becomes 7200 s, where cutting would give
    // 1:59:59.
    EXPECT_EQ(durationText(7199.6), QStringLiteral("2:00:00"));
    EXPECT_EQ(durationText(59), QStringLiteral("0:00:59"));
}
