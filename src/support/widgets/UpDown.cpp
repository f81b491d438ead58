// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/widgets/UpDown.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <tuple>

namespace tamrix {

// Steps a whole number within limits from two auto-repeating arrow buttons, the arrow keys and the
// wheel. Each of these steps ends in stepTo, which lets setValue clamp and store the number, so
// valueChanged goes out before changed. A plain setValue or setRange sends valueChanged alone.
// When the value or the range moves, updateButtons disables the arrow that has reached its limit.
UpDown::UpDown(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    setFocusPolicy(Qt::StrongFocus);
    // As tall as the box beside it, never wider than its arrows.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto [button, arrow, name] :
         {std::tuple{m_up, Qt::UpArrow, "up"}, std::tuple{m_down, Qt::DownArrow, "down"}}) {
        button->setArrowType(arrow);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoRepeat(true);
        // A click on an arrow leaves the focus where it was, and the arrows add no Tab stops of
        // their own.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    m_up->setAccessibleName(tr("Up"));
    m_down->setAccessibleName(tr("Down"));
    connect(m_up, &QToolButton::clicked, this, &UpDown::stepUp);
    connect(m_down, &QToolButton::clicked, this, &UpDown::stepDown);
    updateButtons();
}

void UpDown::setValue(int v) {
    v = std::clamp(v, m_min, m_max);
    if (v == m_value) return;
    m_value = v;
    updateButtons();
    emit valueChanged(v);
}

void UpDown::stepTo(int v) {
    // Compares what was stored, not what was asked for: at 100 in 0 to 100, a step to 101 clamps
    // back to 100 and emits nothing.
    const int before = m_value;
    setValue(v);
    if (m_value != before) emit changed(m_value);
}

void UpDown::setRange(int lo, int hi) {
    m_min = lo;
    // std::clamp needs its lower bound not above its upper one, so a hi below lo is raised: (5, 3)
    // becomes 5 to 5.
    m_max = std::max(lo, hi);
    const int before = m_value;
    m_value = std::clamp(m_value, m_min, m_max);
    updateButtons();
    if (m_value != before) emit valueChanged(m_value);
}

void UpDown::updateButtons() {
    m_up->setEnabled(m_value < m_max);
    m_down->setEnabled(m_value > m_min);
}

QSize UpDown::sizeHint() const {
    const int h = fontMetrics().height();
    return {h + 6, 2 * h + 4};
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up)
        stepUp();
    else if (event->key() == Qt::Key_Down)
        stepDown();
    else
        QWidget::keyPressEvent(event);
}

void UpDown::wheelEvent(QWheelEvent* event) {
    const int dy = event->angleDelta().y();
    if (dy > 0) stepUp();
    if (dy < 0) stepDown();
    event->accept();
}

} // namespace tamrix
