// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/SysParams.h"
#include "films/core/FilmRecord.h"

#include <QByteArray>
#include <stdexcept>

namespace tamrix {

class Clock;
class Dialogs;
class Link;

// A film or system parameter reply whose value words are not numbers (or are too few). Thrown
// by ReadFilm and ReadSystem after the fields before the failing one were stored.
class ReplyConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The latest measurements; sensor arrays are indexed 1..6 (index 0 unused).
struct Readings {
    static constexpr int MaxSensors = 6;
    double Freq[MaxSensors + 1] = {};
    double Rate[MaxSensors + 1] = {};
    double Thick[MaxSensors + 1] = {};
    double AvgRate = 0;
    double AvgThick = 0;
    double Elapsed = 0;
    double RunStart = 0;
    // Bit s - 1: sensor s's rate and thickness were read by the last ReadData, not kept.
    int Fresh = 0;
};

// The instrument's command set over the link: measurements, films, system parameters and
// operating commands. Read routines return true when they failed.
class Instrument {
public:
    // Messages of the read routines go to `dialogs`; the run clock is read from `clock`.
    Instrument(Link& link, FilmTable& films, Dialogs& dialogs, const Clock& clock);

    Link& link() { return m_link; }
    FilmTable& films() { return m_films; }

    // Measurements
    Readings readings;
    // True when it failed: the link was busy ("Get Data Error"), or a command timed out, was
    // refused, spoilt, or answered a number too large for a double. The call then stops at
    // that command and `readings` stay as they were.
    bool ReadData();
    // A sensor's rate and thickness are asked again, though its frequency did not move, once
    // they are this many seconds old: read at the 250 ms ticks, a shown rate is never more than
    // a second old (a rate falls to 0 when the shutter closes, the frequency stands still).
    static constexpr double RateRefresh = 0.75;
    void SetRunStart(double secondsSinceMidnight) { readings.RunStart = secondsSinceMidnight; }

    // Films
    void SelectFilm(qint16 n);
    qint16 GetSelectedFilm() const { return m_selectedFilm; }
    // May throw ReplyConversionError; a slot or film number outside 0..99 throws
    // std::out_of_range before anything is sent. With `why`, a failure shows no box: its reason
    // ("Checksum Error", "Timeout", a reply without values) is put there for the caller to tell.
    bool ReadFilm(qint16 filmNo, qint16 slot, QString* why = nullptr);
    qint16 WriteFilm(qint16 slot);

    // System parameters
    SysParams SysParam;
    bool ReadSystem(); // may throw ReplyConversionError
    qint16 WriteSystem();

    // Operating commands
    qint16 SetDefaults();
    qint16 ZeroThickness();
    qint16 ZeroTime();
    qint16 GetShutter(); // -999 when there is no reading
    void SetShutter(qint16 n);

    static constexpr qint16 NoShutterReading = -999;

private:
    // Sends a command whose reply is not used; returns the link status code it ended with.
    qint16 sendForStatus(QByteArrayView command);
    // Reads one group of system values; true when the link was not idle.
    bool readSystemGroup(QByteArrayView query, int first, int count);
    void writeSystemGroup(char letter, int first, int count);

    Link& m_link;
    FilmTable& m_films;
    Dialogs& m_dialogs;
    const Clock& m_clock;
    qint16 m_selectedFilm = 0;
    // When each sensor's rate and thickness were read (seconds since midnight); the values of
    // the program's start count as read then.
    double m_rateReadAt[Readings::MaxSensors + 1] = {};
};

} // namespace tamrix
