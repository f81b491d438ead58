// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "films/core/FilmRecord.h"
#include "link/LinkStatus.h"
#include "publish/core/RunTrace.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace tamrix {

// What the lab's broker is told, as JSON objects: one builder per topic besides the reading,
// whose shape is ReadingJson's, as the console prints it, so that a reading looks the same whoever
// published it or printed it. Times are isoTime's (support/TimeUtil.h).

// How the link to the instrument stands.
struct StatusSample {
    bool online = false; // the instrument answers
    QString transport;   // "RS-232", "USB", "TCP"
    QString address;     // "/dev/ttyUSB0", "127.0.0.1:2101"
    QString firmware;    // when known
    int sensors = 0;
    LinkError lastError;
    QString offLineReason; // why the last connect failed
};

// Whether the program that publishes is there: the will says Gone.
enum class Presence { Running, Closed, Gone };

// The end of a run.
struct RunEndSample {
    double duration = 0; // seconds
    double finalAverageThickness = 0;
    QString logFile; // empty: the run was not logged
};

// UTF-8, on one line.
QByteArray compactJson(const QJsonObject& o);
// A message's JSON object with "seq":`seq` (a reading's number in its run) and "replay":true
// (sent again from the backlog) behind its last key.
QByteArray markedJson(const QByteArray& object, std::optional<qint64> seq, bool replay);
// What tells the consumer that the backlog outgrew [MQTT] BacklogHours.
QJsonObject backlogDroppedJson(qint64 dropped, const QDateTime& before, const QDateTime& time);

QJsonObject statusJson(const StatusSample& s, Presence presence, const QDateTime& time);
// Whether the status messages of `a` and `b` would differ in their time only. Field by field,
// as statusJson writes them, so the two change together: the publisher asks every tick, and
// building two messages to compare cost more than the rest of a quiet tick's window work.
bool sameStatusNews(const StatusSample& a, const StatusSample& b);
// `number` is the film's place on the instrument (1..99).
QJsonObject runStartJson(int number, const FilmRecord& film, const QDateTime& time);
QJsonObject runEndJson(int number, const FilmRecord& film, const RunEndSample& end,
                       const QDateTime& time);
QJsonObject filmJson(int number, const FilmRecord& film, const QDateTime& time);
// The run so far, column by column as a chart takes it: `elapsed`, the average `rate` and
// `thickness`, and per sensor its `rate` and `thickness` (null where a point lacks the sensor).
QJsonObject runTraceJson(const RunTrace& trace, const QDateTime& time);

} // namespace tamrix
