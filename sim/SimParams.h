// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <array>

namespace tamrix::sim {

// The instrument's 18 system parameters: group B (11 values) then group C (7 values).
struct SimParams {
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

    std::array<double, Count> values = defaults();

    static std::array<double, Count> defaults();

    // Group 'B' or 'C': first index and number of values.
    static int first(char group) { return group == 'B' ? 0 : BCount; }
    static int size(char group) { return group == 'B' ? BCount : CCount; }

    // The group's values as shortest texts separated by single blanks.
    QByteArray groupText(char group) const;
    // Stores a group write ("v1 v2 ... " after the letter); false, with nothing changed, unless
    // it holds exactly the group's number of values, all numbers.
    bool setGroup(char group, QByteArrayView text);

    double tooling(int sensor) const { return values[size_t(Tool1 + sensor - 1)]; }

    bool operator==(const SimParams&) const = default;
};

} // namespace tamrix::sim
