// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/RunMode.h"

#include <QtGlobal>
#include <array>
#include <cstdint>

namespace tamrix {

class Instrument;
class MainView;
struct History;
struct ViewSettings;

// The read-out boxes: which sensor quantity they show (Display) and their texts from the
// current history slot (ShowReadings).
class ReadoutDisplay {
public:
    enum SensorView : qint16 { Rates = 1, Thicknesses = 2, Frequencies = 3 };

    // Display is kept in `settings`.
    ReadoutDisplay(const History& history, Instrument& cmds, MainView& view,
                   ViewSettings& settings);

    qint16 Display() const;
    // Stores m; 1..3 also move the View check mark and relabel the sensor boxes. The boxes
    // themselves change at the next ShowReadings.
    void setDisplay(qint16 m);

    void ShowReadings(RunMode runMode);

private:
    // What a box was last given, so that a tick whose numbers did not change formats and sets
    // no text: with the shutter closed nothing changes, and a formatted text costs allocations.
    struct Shown {
        int kind = -1;
        std::array<std::uint64_t, 3> bits{};
    };
    // True when box shows kind of these numbers already; else notes them and gives false.
    bool unchanged(int box, int kind, double a, double b = 0, double c = 0);

    std::array<Shown, 12> m_shown{};
    const History& m_history;
    Instrument& m_cmds;
    MainView& m_view;
    ViewSettings& m_settings;
    qint16 m_checked = 0; // the View item checked; none until a valid Display is set
};

} // namespace tamrix
