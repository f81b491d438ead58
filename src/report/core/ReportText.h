// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"
#include "monitor/core/ReportSettings.h"
#include "report/core/RunOutcome.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <optional>
#include <vector>

namespace tamrix {

struct ReportRow {
    QString label, value;
};

struct ReportSection {
    QString title;
    std::vector<ReportRow> rows;
};

// Everything a run report says in words, laid out by whoever draws it.
struct ReportContent {
    QString title;
    std::vector<ReportSection> sections; // identity, recipe, outcome
    QStringList sensorHeader;
    std::vector<QStringList> sensorRows; // one per sensor the instrument reported
    std::vector<ReportRow> events;       // time, what happened
    QString footer;
};

struct ReportSource {
    const RunInfo& run;
    const RunOutcome& outcome;
    const std::vector<RunEvent>& events;
    const RunInfo* reference = nullptr; // a run overlaid on the plots
    QDateTime madeAt;                   // when the report was made
    QString programVersion;             // of the program making it
};

ReportContent reportContent(const ReportSource& s, const QLocale& locale = QLocale());

// "2026-03-14 12:00:00 UTC+01:00": the local time, and how far it lies from UTC.
QString localTimeText(const QDateTime& t);
// "1:02:03".
QString durationText(double seconds);
// The label of an event kind in the report ("Link lost"); an unknown kind as it is stored.
QString eventLabel(const QString& kind);
// Whether an event goes into the report's list (the shutter's are in the outcome).
bool listedEvent(const QString& kind);

// "YYYY-MM-DD_HHMMSS_FILMNAME.pdf" of the run's local start; the film name made safe for a
// file name on any system.
QString reportFileName(const RunInfo& run);
QString fileNameSafe(const QString& text);
// Where reports go: [Report] Folder, a relative one from the archive's folder; by default a
// "reports" folder beside the archive.
QString reportFolder(const ReportSettings& settings, const QString& archivePath);
// Letter in the countries that use it, else A4.
bool usesLetterPaper(const QLocale& locale);

} // namespace tamrix
