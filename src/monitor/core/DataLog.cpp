// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/core/DataLog.h"

#include "commands/Instrument.h"
#include "films/core/FilmRecord.h"
#include "link/Link.h"
#include "monitor/core/DataLogSettings.h"
#include "monitor/core/History.h"
#include "monitor/core/ReadoutFormat.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "support/FileUtil.h"
#include "support/NumberText.h"
#include "support/TimeUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

namespace tamrix {

namespace {

// Writes a run's log as text blocks, all of which pass through append. InitDataLog has to come
// first in a run: it prepares the file, ends an earlier spell of failures and sets the time from
// which UpdateDataLog measures its interval. The data lines take their averages and rates from the
// current history slot, so that slot must be filled before UpdateDataLog is called.
const QChar Tab(u'\t');
const QString CrLf = QStringLiteral("\r\n");

// A log field: the picture alone, however wide the value (the log has no boxes to fit), with
// the locale's decimal separator, as the start line has the locale's date. Empty for a
// thickness from 1000 kA on (no picture) and for what is no number.
QString field(double v, QStringView picture) {
    if (picture.isEmpty() || !std::isfinite(v)) return {};
    return formatPicture(v, picture).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The log as a message names it: by its full path, not the bare name the settings may hold.
QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

void DataLog::InitDataLog() {
    DataLogSettings& s = m_p.settings;
    m_failing = false;
    const QString file = s.path();
    if (s.Type == 1) removeLog();
    if (GetFileSize(file) > SizeLimit) {
        m_p.pump.processPending();
        const qint64 size = GetFileSize(file);
        // A question: the run's first line must not go to the file before it is answered.
        if (m_p.dialogs.messageBox(
                QCoreApplication::translate("DataLog", "Log file size is %1. Delete?").arg(size),
                applicationTitle(), MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes)
            removeLog();
    }
    s.LastLogTime = float(m_p.clock.secondsSinceMidnight());
}

void DataLog::removeLog() {
    // START is taken in the update cycle: told without waiting.
    if (const auto e = removeFile(m_p.settings.path()))
        m_p.dialogs.notify({QCoreApplication::translate("DataLog", "Error: %1. %2")
                                .arg(e->number)
                                .arg(e->description),
                            QStringLiteral("KillFile"), MsgIcon::None,
                            shownPath(m_p.settings.path())});
}

void DataLog::writeRunStart() {
    append(startLine() + CrLf);
    append(headerLine() + CrLf);
}

void DataLog::UpdateDataLog() {
    DataLogSettings& s = m_p.settings;
    const float now = float(m_p.clock.secondsSinceMidnight());
    if (now < s.LastLogTime) s.LastLogTime -= float(SecondsPerDay);
    if (now - s.LastLogTime < float(s.Interval)) return;
    s.LastLogTime = now;
    append(dataLine());
}

void DataLog::writeRunEnd() {
    append(endBlock());
}

QString DataLog::whenAndWhat() const {
    return whenAndWhatOf(m_p.clock.now(), m_p.films[m_p.cmds.GetSelectedFilm()].FilmName);
}

QString DataLog::whenAndWhatOf(const QDateTime& when, const QString& filmName) {
    return QStringLiteral("Date: ") + QLocale().toString(when.date(), QLocale::ShortFormat) +
           QStringLiteral("   Time: ") + when.time().toString(QStringLiteral("H:mm:ss")) +
           QStringLiteral("   Film: ") + filmName;
}

QString DataLog::startLineOf(const QDateTime& when, const QString& filmName) {
    return QStringLiteral("Start:   ") + whenAndWhatOf(when, filmName);
}

QString DataLog::endBlockOf(const QDateTime& when, const QString& filmName) {
    return CrLf + QStringLiteral("End:     ") + whenAndWhatOf(when, filmName) + CrLf + CrLf;
}

QString DataLog::startLine() const {
    return QStringLiteral("Start:   ") + whenAndWhat();
}

QString DataLog::headerLine() {
    return QStringLiteral("Time\tAvgThk\tAvgRate\tThk1\tRate1\tFreq1\tThk2...");
}

QString DataLog::dataLine() const {
    const History& h = m_p.history;
    const auto i = size_t(h.HistIndex);
    const auto& avg = h.AvgHistory[i];
    // The history keeps six sensors, whatever count the instrument reports.
    const int sensors = std::min<int>(m_p.link.Comm_GetSensorCount(), History::Sensors);
    std::array<SensorValues, History::Sensors> values{};
    for (int j = 1; j <= sensors; ++j)
        values[size_t(j - 1)] = {m_p.cmds.readings.Thick[j], h.ChanHistory[i][size_t(j)],
                                 h.ChanFreq[size_t(j)]};
    return dataLineOf(avg[0], avg[2], avg[1],
                      std::span<const SensorValues>(values.data(), size_t(std::max(sensors, 0))));
}

QString DataLog::dataLineOf(double elapsed, double avgThick, double avgRate,
                            std::span<const SensorValues> sensors) {
    QString line = field(elapsed, u"#0.00") + Tab + field(avgThick, thicknessPicture(avgThick)) +
                   Tab + field(avgRate, u"#0.00");
    for (const SensorValues& v : sensors) {
        line += Tab + field(v.thick, thicknessPicture(v.thick));
        line += Tab + field(v.rate, u"#0.00");
        line += Tab + field(v.freq, u"#0.0");
    }
    return line;
}

QString DataLog::endBlock() const {
    // The leading line end leaves a blank line after the data, and the trailing ones set this run
    // apart from the next.
    return CrLf + QStringLiteral("End:     ") + whenAndWhat() + CrLf + CrLf;
}

void DataLog::append(const QString& text) {
    const auto error = appendLine(m_p.settings.path(), text.toLatin1());
    if (!error) {
        m_failing = false;
        m_lastFailure.clear();
        return;
    }
    // Kept in English: it goes into the alarm that is published and archived.
    m_lastFailure = QStringLiteral("Error: %1. %2").arg(error->number).arg(error->description);
    // One box per spell of failures: a box on every line would hold up the update cycle each
    // interval, and the operator already knows.
    if (m_failing) return;
    m_failing = true;
    // Told without waiting: the run goes on, and the lines come again once the file takes them.
    const QString file = shownPath(m_p.settings.path());
    m_p.dialogs.notify({QCoreApplication::translate("DataLog", "Error: %1. %2")
                            .arg(error->number)
                            .arg(error->description),
                        QStringLiteral("AppendToTextFile"), MsgIcon::None, file});
}

} // namespace tamrix
