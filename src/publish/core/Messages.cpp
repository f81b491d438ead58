// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/core/Messages.h"

#include "support/TimeUtil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <vector>

namespace tamrix {

namespace {

// Builds the JSON payloads for the status, the run events, the active film and the run's trace,
// and marks payloads that are already serialized. The builders return objects, which compactJson()
// turns into bytes; markedJson() then works on such bytes without parsing them. Values that are
// not known, such as an absent error or log file, are written as null, so their keys stay in
// place.
QString presenceName(Presence p) {
    switch (p) {
    case Presence::Running: return QStringLiteral("running");
    case Presence::Closed: return QStringLiteral("closed");
    case Presence::Gone: return QStringLiteral("gone");
    }
    return {};
}

// The name without the blanks that pad it to eight characters on the wire.
QString filmName(const FilmRecord& film) {
    // The blanks are cut from a copy; a name of blanks alone comes out empty.
    QString name = film.FilmName;
    while (name.endsWith(QLatin1Char(' '))) name.chop(1);
    return name;
}

// Run start and run end both take their film keys from here, so the two events name a film alike.
// The film message uses "name" and "number" instead.
void addFilm(QJsonObject& o, int number, const FilmRecord& film) {
    o.insert(QStringLiteral("film"), filmName(film));
    o.insert(QStringLiteral("filmNumber"), number);
    o.insert(QStringLiteral("finalThickness"), film.EndThick);
}

} // namespace

QByteArray compactJson(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Splices the marks in before the last closing brace, leaving the other bytes as they were. With
// seq 7 and replay set, {"a":1} becomes {"a":1,"seq":7,"replay":true}. Bytes without a closing
// brace, or a call with neither mark, come back unchanged.
QByteArray markedJson(const QByteArray& object, std::optional<qint64> seq, bool replay) {
    const qsizetype close = object.lastIndexOf('}');
    if (close < 0 || (!seq && !replay)) return object;
    QByteArray marks;
    if (seq) marks += "\"seq\":" + QByteArray::number(*seq);
    if (replay) marks += QByteArray(marks.isEmpty() ? "" : ",") + "\"replay\":true";
    // An object without members needs no comma before the marks: for {} the part before the brace
    // ends in '{'. A nested empty object as the last member ends in '}' there and still gets its
    // comma.
    const bool empty = object.left(close).trimmed().endsWith('{');
    return object.left(close) + (empty ? "" : ",") + marks + object.mid(close);
}

// The count is written as a double, which holds whole numbers exactly up to 2^53.
QJsonObject backlogDroppedJson(qint64 dropped, const QDateTime& before, const QDateTime& time) {
    return {{QStringLiteral("time"), isoTime(time)},
            {QStringLiteral("event"), QStringLiteral("dropped")},
            {QStringLiteral("dropped"), double(dropped)},
            {QStringLiteral("before"), isoTime(before)}};
}

QJsonObject statusJson(const StatusSample& s, Presence presence, const QDateTime& time) {
    // Nobody watches the instrument once the program is gone, whatever the link last was.
    const bool online = s.online && presence == Presence::Running;
    QJsonObject o{{QStringLiteral("time"), isoTime(time)},
                  {QStringLiteral("online"), online},
                  {QStringLiteral("program"), presenceName(presence)},
                  {QStringLiteral("transport"), s.transport},
                  {QStringLiteral("address"), s.address},
                  {QStringLiteral("firmware"), s.firmware},
                  {QStringLiteral("sensors"), s.sensors}};
    const LinkError& e = s.lastError;
    // An error counts as present only when it has a text; its command and time are not written
    // without one. The command's bytes are read as Latin-1, so each byte gives one character.
    o.insert(QStringLiteral("lastError"),
             e.text.isEmpty()
                 ? QJsonValue(QJsonValue::Null)
                 : QJsonObject{{QStringLiteral("text"), e.text},
                               {QStringLiteral("command"), QString::fromLatin1(e.command)},
                               {QStringLiteral("time"), isoTime(e.when)}});
    // This looks at the link itself, not at the "online" written above: a closed program whose
    // link was still up reports off line without a reason.
    if (!s.online && !s.offLineReason.isEmpty())
        o.insert(QStringLiteral("offLineReason"), s.offLineReason);
    return o;
}

// Compares what statusJson() writes from a sample, leaving out the message time and the presence,
// which are not part of it. A field added to that message must be added here too, or a change in
// it alone would count as no news.
bool sameStatusNews(const StatusSample& a, const StatusSample& b) {
    if (a.online != b.online || a.transport != b.transport || a.address != b.address ||
        a.firmware != b.firmware || a.sensors != b.sensors)
        return false;
    const LinkError& x = a.lastError;
    const LinkError& y = b.lastError;
    if (x.text != y.text) return false;
    // Without a text the error is written as null, so leftover differences in command or time do
    // not count. With one, the same error at a later time is news.
    if (!x.text.isEmpty() && (x.command != y.command || x.when != y.when)) return false;
    // The reason is written only off line.
    return a.online || a.offLineReason == b.offLineReason;
}

QJsonObject runStartJson(int number, const FilmRecord& film, const QDateTime& time) {
    QJsonObject o{{QStringLiteral("time"), isoTime(time)},
                  {QStringLiteral("event"), QStringLiteral("start")}};
    addFilm(o, number, film);
    return o;
}

QJsonObject runEndJson(int number, const FilmRecord& film, const RunEndSample& end,
                       const QDateTime& time) {
    QJsonObject o{{QStringLiteral("time"), isoTime(time)},
                  {QStringLiteral("event"), QStringLiteral("end")}};
    addFilm(o, number, film);
    o.insert(QStringLiteral("duration"), end.duration);
    o.insert(QStringLiteral("finalAverageThickness"), end.finalAverageThickness);
    o.insert(QStringLiteral("logFile"),
             end.logFile.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(end.logFile));
    return o;
}

QJsonObject filmJson(int number, const FilmRecord& film, const QDateTime& time) {
    QJsonArray sensors;
    // A bit mask with bit 0 for sensor 1: 5 (binary 101) gives sensors [1, 3]. Bits above the
    // sixth are ignored.
    const int used = int(film.SensorAvg);
    for (int k = 0; k < 6; ++k)
        if (used & (1 << k)) sensors.append(k + 1);
    return {{QStringLiteral("time"), isoTime(time)},
            {QStringLiteral("number"), number},
            {QStringLiteral("name"), filmName(film)},
            {QStringLiteral("material"), film.Material},
            {QStringLiteral("density"), film.Density},
            {QStringLiteral("tooling"), film.Tooling},
            {QStringLiteral("zFactor"), film.ZFactor},
            {QStringLiteral("finalThickness"), film.EndThick},
            {QStringLiteral("thicknessSetpoint"), film.ThickSet},
            {QStringLiteral("timeSetpoint"), film.TimeSet},
            {QStringLiteral("sensors"), sensors}};
}

// Writes the trace as columns rather than one object per point: entry i of each array belongs to
// point i.
QJsonObject runTraceJson(const RunTrace& trace, const QDateTime& time) {
    const auto& points = trace.points();
    int sensors = 0;
    // The widest point decides how many sensors get columns, at most 6. An empty trace leaves 0,
    // and the arrays come out empty.
    for (const TracePoint& p : points) sensors = std::max(sensors, std::min(p.sensors, 6));
    QJsonArray elapsed, rate, thickness;
    std::vector<QJsonArray> sensorRate(static_cast<std::size_t>(sensors));
    std::vector<QJsonArray> sensorThickness(static_cast<std::size_t>(sensors));
    for (const TracePoint& p : points) {
        elapsed.append(p.elapsed);
        rate.append(p.rate);
        thickness.append(p.thickness);
        for (int k = 0; k < sensors; ++k) {
            // A point with fewer sensors is filled up with nulls, which keeps the columns aligned
            // with "elapsed". If one point has 2 sensors and another 4, the first gets null for
            // sensors 3 and 4.
            const bool read = k < p.sensors;
            sensorRate[std::size_t(k)].append(read ? QJsonValue(p.sensorRate[std::size_t(k)])
                                                   : QJsonValue());
            sensorThickness[std::size_t(k)].append(
                read ? QJsonValue(p.sensorThickness[std::size_t(k)]) : QJsonValue());
        }
    }
    QJsonArray perSensor;
    for (int k = 0; k < sensors; ++k)
        perSensor.append(
            QJsonObject{{QStringLiteral("sensor"), k + 1},
                        {QStringLiteral("rate"), sensorRate[std::size_t(k)]},
                        {QStringLiteral("thickness"), sensorThickness[std::size_t(k)]}});
    return {{QStringLiteral("time"), isoTime(time)},
            {QStringLiteral("started"),
             trace.started().isValid() ? QJsonValue(isoTime(trace.started())) : QJsonValue()},
            {QStringLiteral("stride"), trace.stride()},
            {QStringLiteral("elapsed"), elapsed},
            {QStringLiteral("rate"), rate},
            {QStringLiteral("thickness"), thickness},
            {QStringLiteral("sensors"), perSensor}};
}

} // namespace tamrix
