// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/SysParams.h"

#include <optional>

namespace tamrix {

// How much of a crystal's usable frequency range is left: (f − FreqMin) / (FreqMax − FreqMin),
// the limits in MHz as the system parameters hold them, f in Hz. 1 is a fresh crystal, 0 one
// at the end of its life; a value outside 0..1 lies outside the limits. None without a
// frequency (0 Hz: the sensor gives none) or without a range (FreqMax not above FreqMin).
std::optional<double> crystalLife(double frequencyHz, const SysParams& sys);

// The same in percent, computed so that a frequency on a tenth of the range gives that
// tenth exactly (5.1 MHz in 5..6 MHz is 10 %, not 9.999…).
std::optional<double> crystalLifePercent(double frequencyHz, const SysParams& sys);

// Whether the frequency lies within FreqMin..FreqMax.
bool withinCrystalLimits(double frequencyHz, const SysParams& sys);

} // namespace tamrix
