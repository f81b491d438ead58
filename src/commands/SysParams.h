// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

namespace tamrix {

// The program's copy of the instrument's 18 system parameters, in wire order: the B group
// (11 values) then the C group (7 values).
struct SysParams {
    enum Index {
        Timebase,
        Simulate,
        Display,
        Resolution,
        Filter,
        Tool1,
        Tool2,
        Tool3,
        Tool4,
        Tool5,
        Tool6,
        FreqMin,
        FreqMax,
        RateMin,
        RateMax,
        ThickMin,
        ThickMax,
        Etch,
        Count
    };
    static constexpr int BCount = 11;
    static constexpr int CCount = 7;

    std::array<double, Count> values{};

    double& operator[](int i) { return values.at(size_t(i)); }
    double operator[](int i) const { return values.at(size_t(i)); }

    // Settings-file key of each entry ("Rate Max" with its blank).
    static QString key(int i);
    // The values the program holds until its settings file or an instrument gives others.
    static SysParams defaults();
};

} // namespace tamrix
