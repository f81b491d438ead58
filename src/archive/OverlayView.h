// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunOverlay.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace tamrix {

class RunChart;

// Up to eight runs on one chart, each in its own colour with a legend, lined up at their
// starts or first shutter openings; below, each run less the one marked as the reference.
class OverlayView : public QWidget {
    Q_OBJECT
public:
    explicit OverlayView(QWidget* parent = nullptr);

    // False when the overlay is full or shows the run already.
    bool add(RunOverlay::Run run);
    void clear();
    const RunOverlay& overlay() const { return m_overlay; }

    void setSeries(const RunSeries& series);
    void setAlignment(Alignment a);
    void setReference(qint64 id); // 0: none
    RunChart* chart() const { return m_chart; }
    RunChart* differenceChart() const { return m_difference; }
    void replotNow();

private:
    void fillReferences();
    void redraw();

    RunOverlay m_overlay;
    RunSeries m_series;
    QComboBox* m_seriesBox;
    QComboBox* m_alignBox;
    QComboBox* m_referenceBox;
    QPushButton* m_clear;
    RunChart* m_chart;
    RunChart* m_difference;
};

} // namespace tamrix
