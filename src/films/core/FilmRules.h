// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace tamrix {

class Dialogs;

// Rules of the film record that the film editor and the film transfers apply. Plain functions,
// so the windows only bind them to their controls.

constexpr int FilmNameLength = 8;
constexpr int MaterialNameLength = 15;

// Names the editor refuses: first 7 characters "NewFilm", or exactly "UnitFilm" (case matters).
bool isReservedFilmName(const QString& name);

// The name the name box stands for: an emptied box becomes "FILM " + the film's number ("FILM "
// when it has none); then its first 8 characters.
QString filmNameFromBox(const QString& boxText, std::optional<qint16> filmNum);

// A "!" starts a new frame on the link and cannot be escaped, and the instrument's receiver
// drops a zero byte: a name holding either, or any other control character, can never reach
// the instrument or be read back from it.
bool filmNameCanTravel(const QString& name);
bool hasControlCharacter(const QString& name);
// The name for a message: control characters as \xNN, so they show and cannot act.
QString printableName(const QString& name);

// The whole film-name rule: the name to store, or nullopt after an "Invalid Film Name!" box
// was shown (a reserved name, or one that cannot travel; nothing is to be stored then).
std::optional<QString> acceptFilmName(Dialogs& dialogs, const QString& boxText,
                                      std::optional<qint16> filmNum);
void showInvalidFilmName(Dialogs& dialogs);
// Tells why `name` cannot travel.
void showFilmNameCannotTravel(Dialogs& dialogs, const QString& name = QString());

// First 15 characters of a material name typed at the prompt.
QString cutMaterialName(const QString& name);

// "UnitMat" + the smallest number from 1 up whose name `exists` denies (the database looks names
// up its own way). Empty only if every name that fits 15 characters is taken.
QString unitMaterialName(const std::function<bool(const QString&)>& exists);

// Sensor selection: SensorAvg is a bit set, bit k (k = 0..5) for sensor k + 1.
constexpr int SensorBoxes = 6;
constexpr int TwoSensorMask = 3;
constexpr int SensorMask = 127;

// SensorAvg taken as a whole number (halves to even).
int sensorBits(double sensorAvg);
// Box k is checked when bit k is set; an empty value checks no box.
bool sensorBoxChecked(std::optional<double> sensorAvg, int k);
// The value a click on box k stores: + 2^k when it became checked, - 2^k when unchecked. An
// empty value counts as 0; k outside 0..5 changes nothing.
double sensorAvgAfterClick(std::optional<double> sensorAvg, int k, bool checked);
// Instruments of known version reporting fewer than 3 sensors get the two-sensor treatment.
bool isTwoSensorInstrument(bool versionKnown, int sensorCount);
// What a film carries to the instrument: with two sensors only bits 0 and 1, and sensor 1 when
// neither is set; otherwise the stored value unchanged.
double sensorAvgToSend(double stored, bool twoSensor);
// What the value read back is compared with: stored AND 3 (two sensors) or AND 127.
int sensorAvgToVerify(double stored, bool twoSensor);

// Time setpoint: whole seconds, edited as minutes (0..99) and seconds (0..59).
constexpr int MaxMinutes = 99;
constexpr int MaxSeconds = 59;
struct TimeSetParts {
    int minutes = 0;
    int seconds = 0;
    bool operator==(const TimeSetParts&) const = default;
};
// Whole minutes and seconds; values the controls cannot hold are held at their ends, and an
// empty value shows as 0:00.
TimeSetParts splitTimeSet(std::optional<double> timeSet);
double joinTimeSet(int minutes, int seconds);
// The seconds box always shows two digits ("07").
QString secondsText(int seconds);

} // namespace tamrix
