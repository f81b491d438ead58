// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace tamrix {

class Instrument;
class MainView;
struct History;

// The read-out boxes: which sensor quantity they show (Display) and their texts from the
// current history slot (ShowReadings).
class ReadoutDisplay {
public:
    enum SensorView : qint16 { Rates = 1, Thicknesses = 2, Frequencies = 3 };

    ReadoutDisplay(const History& history, Instrument& cmds, MainView& view);

    qint16 Display() const { return m_display; }
    // Stores m; 1..3 also move the View check mark and relabel the sensor boxes. The boxes
    // themselves change at the next ShowReadings.
    void setDisplay(qint16 m);

    void ShowReadings(qint16 runMode);

private:
    const History& m_history;
    Instrument& m_cmds;
    MainView& m_view;
    qint16 m_display = 0;
    qint16 m_checked = 0; // the View item checked; none until a valid Display is set
};

} // namespace tamrix
