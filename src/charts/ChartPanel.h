// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <array>

namespace tamrix {

class ChartComponent;
class ChartModel;
class Dialogs;

// The four chart windows of the main window in one place, on top of each other:
// oc2AvgRate, oc2ChanRate, oc2AvgThick and oc2ChanThick. As laid out, the average rate chart
// is the one visible.
class ChartPanel : public QWidget {
    Q_OBJECT
public:
    explicit ChartPanel(Dialogs& dialogs, QWidget* parent = nullptr);

    // Position 1..4 (anything else throws std::out_of_range).
    ChartComponent& chart(int position) const;
    std::array<ChartModel*, 4> models() const;

private:
    std::array<ChartComponent*, 4> m_charts{};
};

} // namespace tamrix
