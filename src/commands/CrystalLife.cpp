// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/CrystalLife.h"

#include <cmath>

namespace tamrix {

namespace {
// Rates a frequency in Hz against two limits kept in MHz, which are scaled to Hz first.
// crystalLife divides the percentage, so both give none in the same cases.
constexpr double HzPerMHz = 1e6;
}

std::optional<double> crystalLifePercent(double frequencyHz, const SysParams& sys) {
    const double low = sys[SysParams::FreqMin] * HzPerMHz;
    const double high = sys[SysParams::FreqMax] * HzPerMHz;
    // The negated comparisons also catch NaN, which fails every ordering test.
    if (!(frequencyHz > 0) || !std::isfinite(frequencyHz) || !(high > low)) return std::nullopt;
    return (frequencyHz - low) * 100.0 / (high - low);
}

std::optional<double> crystalLife(double frequencyHz, const SysParams& sys) {
    const auto percent = crystalLifePercent(frequencyHz, sys);
    if (!percent) return std::nullopt;
    return *percent / 100.0;
}

// Both limits count as within; NaN does not.
bool withinCrystalLimits(double frequencyHz, const SysParams& sys) {
    return frequencyHz >= sys[SysParams::FreqMin] * HzPerMHz &&
           frequencyHz <= sys[SysParams::FreqMax] * HzPerMHz;
}

} // namespace tamrix
