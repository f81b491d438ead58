// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <optional>

class QGridLayout;

namespace tamrix {

// Under a sensor's read-out: how much of its crystal's life is left, as a bar and "85 %".
// Greyed, like the read-outs, while the value is not current; empty when there is none.
class CrystalLifeBar : public QWidget {
    Q_OBJECT
public:
    CrystalLifeBar(int sensor, QWidget* parent = nullptr);

    void setLife(std::optional<double> percent);
    void setCurrent(bool current);
    std::optional<double> life() const { return m_life; }
    bool current() const { return m_current; }
    // What it shows in words: "85 %", or "" when there is none.
    QString text() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_sensor;
    std::optional<double> m_life;
    bool m_current = true;
};

// Puts a bar for `sensor` under `box`, in the grid cell the box had.
CrystalLifeBar* placeLifeBar(QGridLayout* grid, QWidget* box, int sensor);

} // namespace tamrix
