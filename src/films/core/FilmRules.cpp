// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/core/FilmRules.h"

#include "platform/Dialogs.h"
#include "support/NumberText.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace tamrix {

// Settles which film names, material names, sensor sets and time setpoints are stored, shown or
// sent. The functions share no state. acceptFilmName first builds the name, then tests it and
// reports a refusal, while the functions that read sensor bits take them from sensorBits.
bool isReservedFilmName(const QString& name) {
    return name.left(7) == QLatin1String("NewFilm") || name == QLatin1String("UnitFilm");
}

QString filmNameFromBox(const QString& boxText, std::optional<qint16> filmNum) {
    QString name = boxText;
    if (name.isEmpty())
        name = QStringLiteral("FILM ") + (filmNum ? QString::number(*filmNum) : QString());
    // Film number 100 gives "FILM 100", exactly 8 characters; a longer number loses its last
    // digits.
    return name.left(FilmNameLength);
}

bool hasControlCharacter(const QString& name) {
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control) return true;
    return false;
}

bool filmNameCanTravel(const QString& name) {
    return !name.contains(QLatin1Char('!')) && !hasControlCharacter(name);
}

QString printableName(const QString& name) {
    QString out;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            out += QStringLiteral("\\x") +
                   QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

void showFilmNameCannotTravel(Dialogs& dialogs, const QString& name) {
    const QString text =
        hasControlCharacter(name)
            ? QCoreApplication::translate(
                  "FilmRules", "A film name cannot contain control characters (%1): the\n"
                               "instrument could not receive it. Please select another name.")
                  .arg(printableName(name))
            : QCoreApplication::translate("FilmRules",
                                          "A film name cannot contain \"!\": the instrument could\n"
                                          "not receive it. Please select another name.");
    dialogs.messageBox(text, QCoreApplication::translate("FilmRules", "Invalid Film Name!"),
                       MsgButtons::Ok, MsgIcon::Exclamation);
}

void showInvalidFilmName(Dialogs& dialogs) {
    dialogs.messageBox(QCoreApplication::translate("FilmRules",
                                                   "UnitFilm and NewFilm cannot be used for\n"
                                                   "film names. Please select another name."),
                       QCoreApplication::translate("FilmRules", "Invalid Film Name!"),
                       MsgButtons::Ok, MsgIcon::Exclamation);
}

std::optional<QString> acceptFilmName(Dialogs& dialogs, const QString& boxText,
                                      std::optional<qint16> filmNum) {
    const QString name = filmNameFromBox(boxText, filmNum);
    if (isReservedFilmName(name)) {
        showInvalidFilmName(dialogs);
        return std::nullopt;
    }
    if (!filmNameCanTravel(name)) {
        showFilmNameCannotTravel(dialogs, name);
        return std::nullopt;
    }
    return name;
}

QString cutMaterialName(const QString& name) {
    return name.left(MaterialNameLength);
}

QString unitMaterialName(const std::function<bool(const QString&)>& exists) {
    // "UnitMat" leaves 8 digits of a 15-character name.
    for (qint64 k = 1; k <= 99999999; ++k) {
        const QString name = QStringLiteral("UnitMat") + QString::number(k);
        if (!exists(name)) return name;
    }
    return {};
}

int sensorBits(double sensorAvg) {
    return toInt16(sensorAvg);
}

bool sensorBoxChecked(std::optional<double> sensorAvg, int k) {
    if (!sensorAvg || k < 0 || k >= SensorBoxes) return false;
    const int bit = 1 << k;
    return (sensorBits(*sensorAvg) & bit) == bit;
}

double sensorAvgAfterClick(std::optional<double> sensorAvg, int k, bool checked) {
    const double value = sensorAvg.value_or(0);
    if (k < 0 || k >= SensorBoxes) return value;
    const double bit = double(1 << k);
    // Plain arithmetic, not a bit operation, so the result is right only when bit k really
    // changes: with 5 stored, checking k = 1 gives 7 and unchecking k = 2 gives 1.
    return checked ? value + bit : value - bit;
}

bool isTwoSensorInstrument(bool versionKnown, int sensorCount) {
    return versionKnown && sensorCount < 3;
}

double sensorAvgToSend(double stored, bool twoSensor) {
    if (!twoSensor) return stored;
    // 13 keeps only bit 0 and gives 1.
    const int bits = sensorBits(stored) & TwoSensorMask;
    return bits == 0 ? 1 : bits;
}

int sensorAvgToVerify(double stored, bool twoSensor) {
    return sensorBits(stored) & (twoSensor ? TwoSensorMask : SensorMask);
}

TimeSetParts splitTimeSet(std::optional<double> timeSet) {
    // Beyond 99:59 the controls show their largest value.
    const double largest = MaxMinutes * 60.0 + MaxSeconds;
    // Finiteness is tested before the clamp, because a NaN would come out of it still NaN and
    // could not be converted to int.
    const double t = timeSet && std::isfinite(*timeSet) ? std::clamp(*timeSet, 0.0, largest) : 0.0;
    const int minutes = int(std::floor(t / 60));
    // The fraction is dropped, not rounded, so the seconds cannot reach 60: 125.7 gives 2 minutes
    // and 5 seconds.
    return {minutes, int(std::floor(t - minutes * 60.0))};
}

double joinTimeSet(int minutes, int seconds) {
    // Each part is clamped by itself with no carry: 1 minute and 75 seconds gives 119, not 135.
    return std::clamp(minutes, 0, MaxMinutes) * 60.0 + std::clamp(seconds, 0, MaxSeconds);
}

QString secondsText(int seconds) {
    return QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
}

} // namespace tamrix
