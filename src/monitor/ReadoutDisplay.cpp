// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/ReadoutDisplay.h"

#include "commands/CrystalLife.h"
#include "commands/Instrument.h"
#include "link/Link.h"
#include "monitor/MainView.h"
#include "monitor/core/History.h"
#include "monitor/core/ReadoutFormat.h"
#include "monitor/core/ViewSettings.h"

#include <QCoreApplication>
#include <algorithm>
#include <bit>

namespace tamrix {

namespace {

// Turns the current history slot and the instrument's latest readings into texts for boxes 1 to
// 11, and hands the view a text only when its numbers differ from those last noted for that box.
// The notes in m_shown link the two halves: setDisplay wipes them when the sensor quantity
// changes, so the next ShowReadings in a mode other than Off writes the sensor boxes afresh.
// Sensor j lives in box j + 2.
constexpr int FirstSensorBox = 3;
constexpr int FinalThickBox = 9;
constexpr int ElapsedBox = 10;
constexpr int RemainingBox = 11;

// What a box shows, for telling whether the same numbers were shown in it already.
enum Kind { Elapsed, Remaining, Thickness, Rate, SensorThickness, Frequency, Off };

} // namespace

ReadoutDisplay::ReadoutDisplay(const History& history, Instrument& cmds, MainView& view,
                               ViewSettings& settings)
    : m_history(history), m_cmds(cmds), m_view(view), m_settings(settings) {}

qint16 ReadoutDisplay::Display() const {
    return m_settings.Display;
}

void ReadoutDisplay::setDisplay(qint16 m) {
    m_settings.Display = m;
    QString pattern;
    switch (m) {
    case Rates: pattern = QCoreApplication::translate("ReadoutDisplay", "Rate %1 (A/s)"); break;
    case Thicknesses:
        pattern = QCoreApplication::translate("ReadoutDisplay", "Thick %1 (kA)");
        break;
    case Frequencies:
        pattern = QCoreApplication::translate("ReadoutDisplay", "Freq %1 (Hz)");
        break;
    // Any other number stays in the settings, but the check mark, labels and m_checked keep the
    // last valid choice, so Display() can differ from what the boxes show.
    default: return;
    }
    m_checked = m;
    // An empty note has kind -1, which no Kind equals, so the next comparison for each box fails.
    m_shown.fill({}); // the boxes are relabelled: their texts are made anew too
    m_view.setSensorViewChecked(m);
    for (int s = 1; s <= History::Sensors; ++s)
        m_view.setReadoutLabel(FirstSensorBox + s - 1, pattern.arg(s));
}

bool ReadoutDisplay::unchanged(int box, int kind, double a, double b, double c) {
    // Bit for bit: equal numbers format alike, and a NaN matches itself.
    const Shown now{kind,
                    {std::bit_cast<std::uint64_t>(a), std::bit_cast<std::uint64_t>(b),
                     std::bit_cast<std::uint64_t>(c)}};
    Shown& was = m_shown[size_t(box)];
    // The kind must match too: a sensor at rate 0 and one switched off both note the bits of 0,
    // and only Rate against Off tells them apart. On false the new numbers are already noted, so
    // the caller has to set the text.
    if (was.kind == now.kind && was.bits == now.bits) return true;
    was = now;
    return false;
}

void ReadoutDisplay::ShowReadings(RunMode runMode) {
    if (runMode == RunMode::Off) return;
    const int i = m_history.HistIndex;
    const auto& avg = m_history.AvgHistory[size_t(i)];
    const double endThick = m_cmds.films()[m_cmds.GetSelectedFilm()].EndThick;
    if (runMode == RunMode::Running) {
        // The key is shownSeconds, not the raw time, so ticks that agree in it leave the text
        // alone.
        if (!unchanged(ElapsedBox, Elapsed, shownSeconds(avg[0])))
            m_view.setReadout(ElapsedBox, FormatElapsed(avg[0]));
        // All three inputs of the text are in the key; a change in any one of them renews it.
        if (!unchanged(RemainingBox, Remaining, endThick, avg[2], avg[1]))
            m_view.setReadout(RemainingBox, TimeRemainingText(endThick, avg[2], avg[1]));
    }
    if (!unchanged(FinalThickBox, Thickness, endThick))
        m_view.setReadout(FinalThickBox, FormatThickness(endThick));
    if (!unchanged(1, Rate, avg[1])) m_view.setReadout(1, FormatRate(avg[1]));
    if (!unchanged(2, Thickness, avg[2])) m_view.setReadout(2, FormatThickness(avg[2]));

    // The count is clamped because it bounds which history entries are read. With 2 sensors, boxes
    // 3 and 4 get values and the later sensor boxes get OFF.
    const int sensors = std::clamp<int>(m_cmds.link().Comm_GetSensorCount(), 0, History::Sensors);
    for (int j = 1; j <= History::Sensors; ++j) {
        const int box = FirstSensorBox + j - 1;
        if (j > sensors) {
            if (!unchanged(box, Off, 0))
                m_view.setReadout(box, QCoreApplication::translate("ReadoutDisplay", "OFF"));
            m_view.setCrystalLife(j, std::nullopt);
            continue;
        }
        // In every display, since a crystal can fail whatever quantity the boxes show.
        m_view.setCrystalLife(j, crystalLifePercent(m_cmds.readings.Freq[j], m_cmds.SysParam));
        // Goes by m_checked rather than the stored Display, so the values match the labels.
        switch (m_checked) {
        case Rates: {
            const double v = m_history.ChanHistory[size_t(i)][j];
            if (!unchanged(box, Rate, v)) m_view.setReadout(box, FormatRate(v));
            break;
        }
        case Thicknesses: {
            const double v = m_cmds.readings.Thick[j];
            if (!unchanged(box, SensorThickness, v))
                m_view.setReadout(box, FormatSensorThickness(v));
            break;
        }
        case Frequencies: {
            const double v = m_history.ChanFreq[size_t(j)];
            if (!unchanged(box, Frequency, v)) m_view.setReadout(box, FormatFrequency(v));
            break;
        }
        default: break; // no View item checked: the box keeps its text
        }
    }
}

} // namespace tamrix
