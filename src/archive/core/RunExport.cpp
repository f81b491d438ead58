// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/core/RunExport.h"

#include "archive/core/ArchiveValues.h"
#include "monitor/core/DataLog.h"
#include "support/NumberText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace tamrix::runexport {

namespace {

// Turns one run and its readings into text for other programs: CSV, data log, JSON lines, and one
// JSON object of the run's own fields. The three writers of readings ask sensorsOf for a sensor
// count first and keep it for the whole output, so a reading with fewer sensors still fills the
// same columns. A missing value arrives as an empty optional, and each format turns it into its
// own form: nothing, null or a number. The text is built in memory and returned, with no state
// kept between calls.
const QByteArray CrLf("\r\n");

// Gives an empty field for a missing value, so it stays distinct from a measured 0.
QByteArray number(std::optional<double> v) {
    return v ? shortestText(*v).toLatin1() : QByteArray();
}

QJsonValue jsonNumber(std::optional<double> v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// A reading holds only its seconds since the start, so its time is the start plus these, rounded
// to whole ms: 12.3456 s adds 12346 ms.
QDateTime timeOf(const RunInfo& run, const ReadingRow& r) {
    return run.started.addMSecs(qint64(std::llround(r.elapsed * 1000.0)));
}

} // namespace

int sensorsOf(const RunInfo& run, const std::vector<ReadingRow>& readings) {
    // The recorded count is first brought into 0 to ReadingRow::Sensors, then raised by any
    // reading that holds more: a count of 2 with one reading of 4 sensors gives 4.
    int n = std::clamp(run.sensorCount, 0, ReadingRow::Sensors);
    for (const ReadingRow& r : readings) n = std::max(n, r.sensorCount());
    return n;
}

QByteArray csv(const RunInfo& run, const std::vector<ReadingRow>& readings) {
    const int sensors = sensorsOf(run, readings);
    QByteArray out = "time_utc,elapsed_s,avg_rate_A_per_s,avg_thickness_kA";
    for (int j = 1; j <= sensors; ++j)
        out += QByteArray(",rate%1_A_per_s,thickness%1_kA,frequency%1_Hz")
                   .replace("%1", QByteArray::number(j));
    out += CrLf;
    // Room for the rows at a rough 40 bytes each and 30 more per sensor: 100 readings of 2 sensors
    // reserve 10,000 bytes. It is only an estimate, and the array still grows past it.
    out.reserve(qsizetype(readings.size()) * (40 + 30 * sensors));
    for (const ReadingRow& r : readings) {
        out += archive::isoText(timeOf(run, r)).toLatin1() + ',' + number(r.elapsed) + ',' +
               number(r.avgRate) + ',' + number(r.avgThick);
        // Runs to the header's count, not the reading's own, so each row has 4 + 3 * sensors
        // fields and missing ones leave only their commas.
        for (int j = 0; j < sensors; ++j)
            out += ',' + number(r.rate[size_t(j)]) + ',' + number(r.thick[size_t(j)]) + ',' +
                   number(r.freq[size_t(j)]);
        out += CrLf;
    }
    return out;
}

QByteArray dataLog(const RunInfo& run, const std::vector<ReadingRow>& readings) {
    const int sensors = sensorsOf(run, readings);
    // A thickness the log left empty (1000 kA and more) is written empty again.
    const auto thick = [](std::optional<double> v) { return v.value_or(1.0e6); };
    // The log carries local time, unlike the UTC of the CSV. The start line and the header are
    // each followed by CR LF twice, which leaves an empty line after them.
    QByteArray out = (DataLog::startLineOf(run.started.toLocalTime(), run.film.FilmName) +
                      QStringLiteral("\r\n"))
                         .toLatin1() +
                     CrLf;
    out += (DataLog::headerLine() + QStringLiteral("\r\n")).toLatin1() + CrLf;
    // One buffer for all readings; each pass overwrites every element, so no value carries over
    // from the reading before. A missing rate or frequency is written as 0.
    std::vector<DataLog::SensorValues> values(static_cast<size_t>(sensors));
    for (const ReadingRow& r : readings) {
        for (int j = 0; j < sensors; ++j)
            values[size_t(j)] = {thick(r.thick[size_t(j)]), r.rate[size_t(j)].value_or(0),
                                 r.freq[size_t(j)].value_or(0)};
        out +=
            DataLog::dataLineOf(r.elapsed, thick(r.avgThick), r.avgRate, values).toLatin1() + CrLf;
    }
    if (run.ended.isValid())
        out += DataLog::endBlockOf(run.ended.toLocalTime(), run.film.FilmName).toLatin1() + CrLf;
    return out;
}

QByteArray jsonLines(const RunInfo& run, const std::vector<ReadingRow>& readings) {
    const int sensors = sensorsOf(run, readings);
    QByteArray out;
    for (const ReadingRow& r : readings) {
        QJsonArray list;
        for (int j = 0; j < sensors; ++j)
            list.append(QJsonObject{{QStringLiteral("rate"), jsonNumber(r.rate[size_t(j)])},
                                    {QStringLiteral("thick"), jsonNumber(r.thick[size_t(j)])},
                                    {QStringLiteral("freq"), jsonNumber(r.freq[size_t(j)])}});
        QJsonObject o{{QStringLiteral("time"), archive::isoText(timeOf(run, r))},
                      {QStringLiteral("elapsed"), r.elapsed},
                      {QStringLiteral("avg_rate"), r.avgRate},
                      {QStringLiteral("avg_thick"), jsonNumber(r.avgThick)},
                      {QStringLiteral("sensors"), list}};
        // Left out when missing, not null as the other values are, so a reader must test for the
        // key.
        if (r.current) o.insert(QStringLiteral("current"), *r.current);
        // Compact JSON holds no line breaks of its own, so this one alone ends the record.
        out += QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    }
    return out;
}

QJsonObject runJson(const RunInfo& r) {
    // Null instead of "" for the fields where empty means there is none; the other texts, such as
    // notes, stay "" when empty.
    const auto text = [](const QString& s) { return s.isEmpty() ? QJsonValue() : QJsonValue(s); };
    QJsonObject sys;
    if (r.sys)
        for (int i = 0; i < SysParams::Count; ++i) sys.insert(SysParams::key(i), (*r.sys)[i]);
    const FilmRecord& f = r.film;
    return QJsonObject{
        {QStringLiteral("id"), r.id},
        {QStringLiteral("uuid"), r.uuid},
        {QStringLiteral("started"), archive::isoText(r.started)},
        {QStringLiteral("ended"), text(archive::isoText(r.ended))},
        {QStringLiteral("end"), text(r.endReason)},
        {QStringLiteral("instrument_version"), r.instrumentVersion},
        {QStringLiteral("link"), r.linkText},
        {QStringLiteral("sensor_count"), r.sensorCount},
        {QStringLiteral("film"), QJsonObject{{QStringLiteral("number"), f.FilmNum},
                                             {QStringLiteral("name"), f.FilmName},
                                             {QStringLiteral("material"), f.Material},
                                             {QStringLiteral("density"), f.Density},
                                             {QStringLiteral("tooling"), f.Tooling},
                                             {QStringLiteral("z_factor"), f.ZFactor},
                                             {QStringLiteral("final_thickness"), f.EndThick},
                                             {QStringLiteral("thickness_setpoint"), f.ThickSet},
                                             {QStringLiteral("time_setpoint"), f.TimeSet},
                                             {QStringLiteral("sensors"), f.SensorAvg}}},
        {QStringLiteral("system"), r.sys ? QJsonValue(sys) : QJsonValue()},
        {QStringLiteral("program_version"), r.programVersion},
        {QStringLiteral("host"), r.host},
        {QStringLiteral("operator"), r.operatorName},
        {QStringLiteral("notes"), r.notes},
        {QStringLiteral("final_avg_thickness"), jsonNumber(r.finalAvgThick)},
        {QStringLiteral("duration"), r.duration},
        {QStringLiteral("source"), text(r.source)},
    };
}

} // namespace tamrix::runexport
