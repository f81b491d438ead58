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

namespace tamrix {

namespace {

constexpr int FirstSensorBox = 3;
constexpr int FinalThickBox = 9;
constexpr int ElapsedBox = 10;
constexpr int RemainingBox = 11;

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
    default: return;
    }
    m_checked = m;
    m_view.setSensorViewChecked(m);
    for (int s = 1; s <= History::Sensors; ++s)
        m_view.setReadoutLabel(FirstSensorBox + s - 1, pattern.arg(s));
}

void ReadoutDisplay::ShowReadings(RunMode runMode) {
    if (runMode == RunMode::Off) return;
    const int i = m_history.HistIndex;
    const auto& avg = m_history.AvgHistory[size_t(i)];
    const double endThick = m_cmds.films()[m_cmds.GetSelectedFilm()].EndThick;
    if (runMode == RunMode::Running) {
        m_view.setReadout(ElapsedBox, FormatElapsed(avg[0]));
        m_view.setReadout(RemainingBox, TimeRemainingText(endThick, avg[2], avg[1]));
    }
    m_view.setReadout(FinalThickBox, FormatThickness(endThick));
    m_view.setReadout(1, FormatRate(avg[1]));
    m_view.setReadout(2, FormatThickness(avg[2]));

    const int sensors = std::clamp<int>(m_cmds.link().Comm_GetSensorCount(), 0, History::Sensors);
    for (int j = 1; j <= History::Sensors; ++j) {
        const int box = FirstSensorBox + j - 1;
        if (j > sensors) {
            m_view.setReadout(box, QCoreApplication::translate("ReadoutDisplay", "OFF"));
            m_view.setCrystalLife(j, std::nullopt);
            continue;
        }
        // In every display, since a crystal can fail whatever quantity the boxes show.
        m_view.setCrystalLife(j, crystalLifePercent(m_cmds.readings.Freq[j], m_cmds.SysParam));
        switch (m_checked) {
        case Rates: m_view.setReadout(box, FormatRate(m_history.ChanHistory[size_t(i)][j])); break;
        case Thicknesses:
            m_view.setReadout(box, FormatSensorThickness(m_cmds.readings.Thick[j]));
            break;
        case Frequencies:
            m_view.setReadout(box, FormatFrequency(m_history.ChanFreq[size_t(j)]));
            break;
        default: break; // no View item checked: the box keeps its text
        }
    }
}

} // namespace tamrix
