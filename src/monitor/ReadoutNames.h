// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// What a screen reader calls read-out `box` (1..11) with the sensor boxes showing
// `sensorView` (ReadoutDisplay::SensorView): the quantity in words, then its unit, since the
// captions' abbreviations ("Avg. Rate (A/s)") read badly aloud.
QString readoutName(int box, int sensorView);

} // namespace tamrix
