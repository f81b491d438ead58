// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/ReadoutNames.h"
#include "monitor/ReadoutDisplay.h"

#include <QCoreApplication>

namespace tamrix {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("ReadoutNames", text);
}

} // namespace

QString readoutName(int box, int sensorView) {
    switch (box) {
    case 1: return tr("Average rate, ångströms per second");
    case 2: return tr("Average thickness, kiloångströms");
    case 9: return tr("Final thickness, kiloångströms");
    case 10: return tr("Elapsed time, hours, minutes and seconds");
    case 11: return tr("Time remaining, hours, minutes and seconds");
    default: break;
    }
    const int sensor = box - 2;
    switch (sensorView) {
    case ReadoutDisplay::Thicknesses:
        return tr("Thickness of sensor %1, kiloångströms").arg(sensor);
    case ReadoutDisplay::Frequencies: return tr("Frequency of sensor %1, hertz").arg(sensor);
    default: return tr("Rate of sensor %1, ångströms per second").arg(sensor);
    }
}

} // namespace tamrix
