// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tamrix {

struct FilmRecord;
class FilmTable;
struct Readings;
struct SysParams;

// The instrument's values as JSON texts of one line each, keys in a fixed order, for scripts
// and for publishing them elsewhere as they stand. Numbers are JSON numbers in their shortest
// decimal form (null for a value that is no finite number); texts are UTF-8, with every control
// character escaped, so that a line is safe on a terminal too.
//
//   readings  {"sensors":[{"sensor":1,"frequency":5990001,"rate":1.5,"thickness":0.1},...],
//              "average":{"rate":7.5,"thickness":0.125}}; given the system parameters, each
//              sensor ends in "life": its crystal life in percent (null when it has none)
//   stamped   {"time":"2026-05-01T14:03:12.250+02:00" (isoTime),"elapsed":12.25,"sensors":[...],
//              "average":{...}}, with "mode":"running" behind "elapsed" when a mode is given
//   film      {"film":12,"name":"AL_2____","density":2.7,"tooling":100,"zFactor":1.08,
//              "endThickness":1,"thicknessSetpoint":0,"timeSetpoint":90,"sensorAverage":3}
//   films     [film, film, ...]
//   system    {"Timebase":0.5,"Simulate":1,...,"Rate Max":20,...,"Etch":1}
struct ReadingJson {
    // Sensors 1..`sensors` of the readings (at most six) and the averages; with `sys`, the
    // crystal life of each sensor by its frequency limits.
    static QByteArray readings(const Readings& r, int sensors, const SysParams* sys = nullptr);
    // The same behind the time of the reading and the seconds since the watch (or the run)
    // began, and what took it (the program's run mode, "watch") when `mode` is not empty.
    static QByteArray stamped(const QDateTime& time, double elapsed, const Readings& r, int sensors,
                              const QString& mode = {}, const SysParams* sys = nullptr);
    // A film as read: its name the characters the instrument holds (Latin-1 made UTF-8).
    static QByteArray film(int n, const FilmRecord& f);
    // Films 1..count of the table, as an array.
    static QByteArray films(const FilmTable& table, int count);
    // The 18 parameters in wire order, under the names of the text output.
    static QByteArray system(const SysParams& p);

    static QByteArray number(double v);
    static QByteArray string(const QString& s);
};

} // namespace tamrix
