// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <stdexcept>

namespace tamrix {

// One film: a name and the seven deposition values the instrument stores under a number.
struct FilmRecord {
    qint16 FilmNum = 0;
    QString FilmName; // 8 characters, padded on the right with blanks
    QString Material; // PC side only, never sent
    double Density = 0;
    double Tooling = 0;
    double ZFactor = 0;
    double EndThick = 0;  // kA
    double ThickSet = 0;  // kA
    double TimeSet = 0;   // whole seconds
    double SensorAvg = 0; // bit k set: sensor k + 1 used
};

// Slots 0..99: slot n mirrors instrument film n; slot 0 is the scratch slot of verification.
class FilmTable {
public:
    static constexpr int Slots = 100;
    // Out-of-range slots throw std::out_of_range: no caller may touch anything past the table.
    FilmRecord& operator[](int slot);
    const FilmRecord& operator[](int slot) const;

private:
    std::array<FilmRecord, Slots> m_slots{};
};

} // namespace tamrix
