// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/RunMode.h"

#include <QtGlobal>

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
    const History& m_history;
    Instrument& m_cmds;
    MainView& m_view;
    ViewSettings& m_settings;
    qint16 m_checked = 0; // the View item checked; none until a valid Display is set
};

} // namespace tamrix
