// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QToolButton;

namespace tamrix {

// An up-down control: two arrow buttons that step a whole number within its range. The value
// is shown in a box beside it (its buddy), which the owner keeps in step.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int value() const { return m_value; }
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    // Held within the range; emits nothing.
    void setValue(int v);
    void setRange(int min, int max);
    void setSingleStep(int step) { m_step = step; }

signals:
    // The user changed the value (an arrow, or the buddy through stepTo).
    void changed(int value);

public slots:
    // Sets the value as the user's own change; emits changed() when it moved.
    void stepTo(int v);

private:
    int m_value = 0, m_min = 0, m_max = 99, m_step = 1;
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace tamrix
