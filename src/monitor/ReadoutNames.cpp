// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/ReadoutNames.h"
#include "monitor/ReadoutDisplay.h"

#include <QCoreApplication>

namespace tamrix {

// Chooses a whole translated phrase from the box number, and for the sensor boxes from the view as
// well. The averages, the final thickness and the two times have fixed names, so sensorView has no
// effect on them.
QString readoutName(int box, int sensorView) {
    switch (box) {
    case 1:
        return QCoreApplication::translate("ReadoutNames", "Average rate, ångströms per second");
    case 2: return QCoreApplication::translate("ReadoutNames", "Average thickness, kiloångströms");
    case 9: return QCoreApplication::translate("ReadoutNames", "Final thickness, kiloångströms");
    case 10:
        return QCoreApplication::translate("ReadoutNames",
                                           "Elapsed time, hours, minutes and seconds");
    case 11:
        return QCoreApplication::translate("ReadoutNames",
                                           "Time remaining, hours, minutes and seconds");
    default: break;
    }
    // Box 3 is sensor 1 and box 8 is sensor 6. There is no range check, so the caller must keep to
    // the read-out numbers.
    const int sensor = box - 2;
    switch (sensorView) {
    case ReadoutDisplay::Thicknesses:
        return QCoreApplication::translate("ReadoutNames", "Thickness of sensor %1, kiloångströms")
            .arg(sensor);
    case ReadoutDisplay::Frequencies:
        return QCoreApplication::translate("ReadoutNames", "Frequency of sensor %1, hertz")
            .arg(sensor);
    // Takes Rates and also any value outside the enum, such as 0 before a view is set.
    default:
        return QCoreApplication::translate("ReadoutNames",
                                           "Rate of sensor %1, ångströms per second")
            .arg(sensor);
    }
}

} // namespace tamrix
