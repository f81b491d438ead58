// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QToolButton;

namespace tamrix {

// An up-down spinner: two arrow buttons that step a whole value within its range. The value is
// shown elsewhere (in a buddy box or a reading label beside it), which the owner keeps in step.
// Arrow keys and the mouse wheel step it too.
class UpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
public:
    explicit UpDown(QWidget* parent = nullptr);

    int value() const { return m_value; }
    // Kept inside the range; emits valueChanged when it moved, never changed.
    void setValue(int v);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    void setMinimum(int v) { setRange(v, std::max(v, m_max)); }
    void setMaximum(int v) { setRange(std::min(v, m_min), v); }
    void setRange(int lo, int hi);
    void setSingleStep(int step) { m_step = step; }
    void stepUp() { stepTo(m_value + m_step); }
    void stepDown() { stepTo(m_value - m_step); }

    QSize sizeHint() const override;

signals:
    // Any change of the value, the program's own included.
    void valueChanged(int value);
    // A change by the user: an arrow, a key, the wheel, or the buddy through stepTo.
    void changed(int value);

public slots:
    // Sets the value as the user's own change.
    void stepTo(int v);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void updateButtons();

    QToolButton* m_up;
    QToolButton* m_down;
    int m_value = 0;
    int m_min = 0;
    int m_max = 100;
    int m_step = 1;
};

} // namespace tamrix
