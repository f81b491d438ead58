// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <array>
#include <optional>

namespace tamrix::sim {

// One film position of the instrument: an 8-character name and seven deposition values.
struct SimFilm {
    enum Value { Density, Tooling, ZFactor, EndThick, ThickSet, TimeSet, SensorAvg, ValueCount };
    static constexpr int NameLength = 8;

    QByteArray name; // exactly 8 bytes, kept as written
    std::array<double, ValueCount> values{};

    static SimFilm defaults(int number, int sensors);

    // Name, then each value after one blank, in the instrument's own formats.
    QByteArray wireText() const;
    // The text of a film write: 8 name characters, then seven numbers separated by blanks.
    // Values are kept at the precision the instrument answers with, so a read gives back the
    // text that was written.
    static std::optional<SimFilm> fromWire(QByteArrayView text);

    bool operator==(const SimFilm&) const = default;
};

} // namespace tamrix::sim
