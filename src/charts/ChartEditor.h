// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace Ui {
class ChartEditor;
}

namespace tamrix {

class ChartModel;

// The chart's own settings editor: titles, legend, line width, both axes' ranges, spacings and grid
// lines, and the name, colour and visibility of each series. OK applies them to the chart,
// where they stay until the chart's settings are next loaded.
class ChartEditor : public QDialog {
    Q_OBJECT
public:
    using PickColour = std::function<QColor(const QColor& current, QWidget* parent)>;
    ChartEditor(ChartModel& chart, PickColour pickColour, QWidget* parent = nullptr);
    ~ChartEditor() override;

    void accept() override;

private:
    struct SeriesRow {
        QLineEdit* name;
        QToolButton* colour;
        QCheckBox* shown;
        QColor value;
    };
    void load();
    void showColour(SeriesRow& row);

    std::unique_ptr<Ui::ChartEditor> ui;
    ChartModel& m_chart;
    PickColour m_pickColour;
    std::vector<SeriesRow> m_rows;
};

} // namespace tamrix
