// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/core/ReportText.h"

#include "archive/text/EventText.h"
#include "monitor/core/LinkStateText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace tamrix {

namespace {

// Turns a run, its outcome and its events into the finished strings of a report, and works out the
// file name, folder and paper for it. `reportContent` builds the title, the sections, the sensor
// table, the event list and the footer in turn; the sections' order matters, as the page drawing
// takes them by position. Missing texts become a dash through `orDash`, missing numbers through
// `optNum`. Numbers follow the locale passed in, words follow the translators installed in the
// application, and times and durations keep a fixed form.
QString orDash(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("–") : text;
}

// Reads the number as a bit mask in which bit 0 stands for sensor 1: 5 is binary 101 and gives "1,
// 3". It is stored as a double, so it is rounded before the bits are tested. Bits beyond the known
// sensors are ignored, and a mask with none set gives "none".
QString sensorSet(double bits) {
    const int set = int(std::lround(bits));
    QStringList used;
    for (int j = 0; j < ReadingRow::Sensors; ++j)
        if (set & (1 << j)) used << QString::number(j + 1);
    return used.isEmpty() ? QCoreApplication::translate("ReportText", "none")
                          : used.join(QStringLiteral(", "));
}

// An empty reason means the run has not ended yet. A reason not known here is shown as it is
// stored rather than hidden.
QString endText(const RunInfo& run) {
    const QString& r = run.endReason;
    if (r.isEmpty()) return QCoreApplication::translate("ReportText", "open: still being recorded");
    if (r == QLatin1String("stop")) return QStringLiteral("STOP");
    if (r == QLatin1String("close"))
        return QCoreApplication::translate("ReportText", "the program was closed");
    if (r == QLatin1String("signal"))
        return QCoreApplication::translate("ReportText", "the program was ended by a signal");
    if (r == QLatin1String("interrupted"))
        return QCoreApplication::translate("ReportText",
                                           "interrupted: the program died during the run");
    if (r == QLatin1String("imported"))
        return QCoreApplication::translate("ReportText", "imported from the data log %1")
            .arg(orDash(run.source));
    return r;
}

} // namespace

QString localTimeText(const QDateTime& t) {
    if (!t.isValid()) return QStringLiteral("–");
    const QDateTime local = t.toLocalTime();
    // Taken from the converted time, so it is the offset in force at that moment, summer time
    // included.
    const int offset = local.offsetFromUtc();
    // The sign is split off first, so that it appears once and is not lost when the hours are 0.
    // An offset of -12600 s gives 210 minutes and prints as "UTC-03:30".
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QStringLiteral(" UTC%1%2:%3")
               .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString durationText(double seconds) {
    // Rounds to the nearest second and turns negative input into 0. 3725.6 becomes 3726 and prints
    // as "1:02:06". Hours are neither padded nor wrapped into days: 90000 s is "25:00:00".
    const qint64 whole = qint64(std::max(0.0, seconds) + 0.5);
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600)
        .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QString eventLabel(const QString& kind) {
    return eventKindLabel(kind);
}

// Keeps the shutter's openings and closings out of the event list; the outcome section gives its
// total open time instead.
bool listedEvent(const QString& kind) {
    return kind != eventKindText(EventKind::ShutterOpen) &&
           kind != eventKindText(EventKind::ShutterClose);
}

ReportContent reportContent(const ReportSource& s, const QLocale& locale) {
    const RunInfo& run = s.run;
    const RunOutcome& o = s.outcome;
    auto num = [&](double v, int decimals) { return locale.toString(v, 'f', decimals); };
    // The unit is added only to a value that exists, so a missing one is a bare dash.
    auto optNum = [&](const std::optional<double>& v, int decimals, const QString& unit) {
        return v ? num(*v, decimals) + unit : QStringLiteral("–");
    };
    const QString kA = QStringLiteral(" kÅ"), rate = QStringLiteral(" Å/s");
    ReportContent c;
    // The film name goes in last. Were it put in earlier, a "%2" typed into the name would be
    // taken for a place marker by the next `arg`.
    c.title = QCoreApplication::translate("ReportText", "Run %1: %2")
                  .arg(run.id)
                  .arg(orDash(run.film.FilmName.trimmed()));
    if (!run.film.Material.trimmed().isEmpty())
        c.title += QStringLiteral(" (%1)").arg(run.film.Material);

    ReportSection identity{QCoreApplication::translate("ReportText", "Identity"), {}};
    identity.rows = {
        {QCoreApplication::translate("ReportText", "Run"), QString::number(run.id)},
        {QStringLiteral("UUID"), orDash(run.uuid)},
        {QCoreApplication::translate("ReportText", "Started"), localTimeText(run.started)},
        {QCoreApplication::translate("ReportText", "Ended"),
         run.ended.isValid() ? localTimeText(run.ended) : QStringLiteral("–")},
        {QCoreApplication::translate("ReportText", "End"), endText(run)},
        {QCoreApplication::translate("ReportText", "Instrument"), orDash(run.instrumentVersion)},
        {QCoreApplication::translate("ReportText", "Link"),
         orDash(translatedLinkStateText(run.linkText))},
        {QCoreApplication::translate("ReportText", "Sensors reported"),
         QString::number(run.sensorCount)},
        {QCoreApplication::translate("ReportText", "Program version"), orDash(run.programVersion)},
        {QCoreApplication::translate("ReportText", "Host"), orDash(run.host)},
        {QCoreApplication::translate("ReportText", "Operator"), orDash(run.operatorName)},
        {QCoreApplication::translate("ReportText", "Notes"), orDash(run.notes)},
    };
    // The reference's start is cut at " UTC", so "10:00:00 UTC+02:00" shortens to "10:00:00"; the
    // run's own start above keeps its offset.
    if (s.reference)
        identity.rows.push_back(
            {QCoreApplication::translate("ReportText", "Reference run"),
             QCoreApplication::translate("ReportText", "%1: %2, %3")
                 .arg(s.reference->id)
                 .arg(orDash(s.reference->film.FilmName.trimmed()),
                      localTimeText(s.reference->started).section(QLatin1String(" UTC"), 0, 0))});
    c.sections.push_back(identity);

    const FilmRecord& f = run.film;
    ReportSection recipe{QCoreApplication::translate("ReportText", "Recipe"), {}};
    recipe.rows = {
        {QCoreApplication::translate("ReportText", "Film"),
         QStringLiteral("%1 %2").arg(f.FilmNum).arg(orDash(f.FilmName.trimmed()))},
        {QCoreApplication::translate("ReportText", "Material"), orDash(f.Material)},
        {QCoreApplication::translate("ReportText", "Density"),
         num(f.Density, 2) + QStringLiteral(" g/cm³")},
        {QCoreApplication::translate("ReportText", "Tooling"),
         num(f.Tooling, 1) + QStringLiteral(" %")},
        {QCoreApplication::translate("ReportText", "Z-factor"), num(f.ZFactor, 3)},
        {QCoreApplication::translate("ReportText", "Final thickness"), num(f.EndThick, 3) + kA},
        {QCoreApplication::translate("ReportText", "Thickness setpoint"), num(f.ThickSet, 3) + kA},
        {QCoreApplication::translate("ReportText", "Time setpoint"), durationText(f.TimeSet)},
        {QCoreApplication::translate("ReportText", "Sensors averaged"), sensorSet(f.SensorAvg)},
    };
    // A run without system parameters gets one row that says so, instead of four rows of made-up
    // values.
    if (run.sys) {
        const SysParams& p = *run.sys;
        recipe.rows.push_back({QCoreApplication::translate("ReportText", "Timebase"),
                               num(p[SysParams::Timebase], 2) + QStringLiteral(" s")});
        recipe.rows.push_back({QCoreApplication::translate("ReportText", "Simulate"),
                               p[SysParams::Simulate] != 0
                                   ? QCoreApplication::translate("ReportText", "On")
                                   : QCoreApplication::translate("ReportText", "Off")});
        recipe.rows.push_back(
            {QCoreApplication::translate("ReportText", "Frequency limits"),
             QCoreApplication::translate("ReportText", "%1 to %2 MHz")
                 .arg(num(p[SysParams::FreqMin], 1), num(p[SysParams::FreqMax], 1))});
        recipe.rows.push_back({QCoreApplication::translate("ReportText", "Rate filter"),
                               num(p[SysParams::Filter], 0)});
    } else {
        recipe.rows.push_back(
            {QCoreApplication::translate("ReportText", "System parameters"),
             QCoreApplication::translate("ReportText", "not recorded (imported run)")});
    }
    c.sections.push_back(recipe);

    ReportSection outcome{QCoreApplication::translate("ReportText", "Outcome"), {}};
    // Reads like "0.998 kÅ of 1.000 kÅ (-0.2 %)". With no final thickness it starts with a dash,
    // and with no difference the bracket is left out.
    QString final = optNum(o.finalThickness, 3, kA) +
                    QCoreApplication::translate("ReportText", " of ") + num(o.targetThickness, 3) +
                    kA;
    // Only the plus is added by hand, since a negative number brings its own minus.
    if (o.differencePercent)
        final += QCoreApplication::translate("ReportText", " (%1%2 %)")
                     .arg(*o.differencePercent >= 0 ? QStringLiteral("+") : QString(),
                          num(*o.differencePercent, 1));
    outcome.rows = {
        {QCoreApplication::translate("ReportText", "Final thickness"), final},
        {QCoreApplication::translate("ReportText", "Duration"), durationText(o.duration)},
        {QCoreApplication::translate("ReportText", "Shutter open"),
         durationText(o.shutterOpenSeconds)},
        {QCoreApplication::translate("ReportText", "Rate mean"), optNum(o.rateMean, 3, rate)},
        {QCoreApplication::translate("ReportText", "Rate std. deviation"),
         optNum(o.rateStdDev, 3, rate)},
        {QCoreApplication::translate("ReportText", "Rate minimum"), optNum(o.rateMin, 3, rate)},
        {QCoreApplication::translate("ReportText", "Rate maximum"), optNum(o.rateMax, 3, rate)},
        {QCoreApplication::translate("ReportText", "Readings"),
         QCoreApplication::translate("ReportText", "%1 with the shutter open")
             .arg(locale.toString(o.rateCount))},
    };
    c.sections.push_back(outcome);

    // The number of headings sets the number of columns in the drawn table, and the cells below
    // must be pushed in this same order.
    c.sensorHeader = {QCoreApplication::translate("ReportText", "Sensor"),
                      QCoreApplication::translate("ReportText", "Start Hz"),
                      QCoreApplication::translate("ReportText", "End Hz"),
                      QCoreApplication::translate("ReportText", "Used Hz"),
                      QCoreApplication::translate("ReportText", "Life at start"),
                      QCoreApplication::translate("ReportText", "Life at end"),
                      QCoreApplication::translate("ReportText", "Used of range")};
    const QString pct = QStringLiteral(" %");
    // The frequencies get an empty unit because their headings already say Hz.
    for (const SensorUse& u : o.sensors)
        c.sensorRows.push_back({QString::number(u.sensor), optNum(u.startHz, 1, {}),
                                optNum(u.endHz, 1, {}), optNum(u.usedHz, 1, {}),
                                optNum(u.startLife, 1, pct), optNum(u.endLife, 1, pct),
                                optNum(u.usedPercent, 2, pct)});

    for (const RunEvent& e : s.events) {
        // The time is rounded down before it is formatted, because `durationText` would round up:
        // 59.7 s stays "0:00:59" and does not become "0:01:00". The clock time in brackets appears
        // only when the run's start is known.
        if (!listedEvent(e.kind)) continue;
        // When it happened, to the second it happened in.
        const QString when =
            durationText(std::floor(e.elapsed)) +
            (run.started.isValid()
                 ? QStringLiteral(" (%1)").arg(run.started.addMSecs(qint64(e.elapsed * 1000))
                                                   .toLocalTime()
                                                   .toString(QStringLiteral("HH:mm:ss")))
                 : QString());
        // An event without a text of its own shows just its label, with no colon left hanging.
        const QString said = shownEventText(e);
        c.events.push_back({when, said.isEmpty()
                                      ? eventLabel(e.kind)
                                      : eventLabel(e.kind) + QStringLiteral(": ") + said});
    }
    c.footer = QCoreApplication::translate("ReportText", "Report made %1 by Tamrix Comm %2")
                   .arg(localTimeText(s.madeAt), s.programVersion);
    return c;
}

// Keeps ASCII letters, digits, "-" and "_", and turns other characters into "_" one for one. A dot
// passes only after the first character, so a name cannot start with one: "../Au film" becomes
// "_._Au_film". Blank text gives an empty result, which the caller must handle.
QString fileNameSafe(const QString& text) {
    QString out;
    for (const QChar ch : text.trimmed()) {
        const bool plain = (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') ||
                           (ch >= u'0' && ch <= u'9') || ch == u'-' || ch == u'_' ||
                           (ch == u'.' && !out.isEmpty());
        out += plain ? ch : QChar(u'_');
    }
    return out;
}

// The local start time comes first, so names sort by date. A film without a name is replaced by
// the run number, as in "run12". With an invalid start the time part is empty and the name begins
// with the film.
QString reportFileName(const RunInfo& run) {
    QString film = fileNameSafe(run.film.FilmName);
    if (film.isEmpty()) film = QStringLiteral("run%1").arg(run.id);
    return run.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss_")) + film +
           QStringLiteral(".pdf");
}

// A relative folder is taken from where the archive lies, not from the working directory; an
// absolute one is used as it stands. For an archive in "/data/lab", the setting "../out" gives
// "/data/out" and a blank one gives "/data/lab/reports".
QString reportFolder(const ReportSettings& settings, const QString& archivePath) {
    const QDir beside = QFileInfo(archivePath).absoluteDir();
    if (settings.Folder.trimmed().isEmpty()) return beside.filePath(QStringLiteral("reports"));
    return QDir::cleanPath(beside.absoluteFilePath(settings.Folder));
}

// Decides by territory and not by language: English of the United States gives Letter, English of
// the United Kingdom A4. A territory not listed here falls to A4.
bool usesLetterPaper(const QLocale& locale) {
    switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::Venezuela:
    case QLocale::Philippines:
    case QLocale::PuertoRico:
    case QLocale::Guatemala:
    case QLocale::CostaRica: return true;
    default: return false;
    }
}

} // namespace tamrix
