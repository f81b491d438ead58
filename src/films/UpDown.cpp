// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/UpDown.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tamrix {

// Turns clicks, repeated while a button is held down, into steps of one shared value. Both arrows
// go through stepTo, which clamps by way of setValue and emits changed only when the clamped
// result differs, so a click at either end of the range is silent.
UpDown::UpDown(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        b->setFixedWidth(18);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_up, &QToolButton::clicked, this, [this] { stepTo(m_value + m_step); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepTo(m_value - m_step); });
}

void UpDown::setValue(int v) {
    m_value = std::clamp(v, m_min, m_max);
}

void UpDown::setRange(int min, int max) {
    m_min = min;
    // A max below min shrinks the range to min alone, as std::clamp needs ordered bounds.
    m_max = std::max(min, max);
    // Pulls the current value into the new range without emitting changed.
    setValue(m_value);
}

void UpDown::stepTo(int v) {
    const int old = m_value;
    setValue(v);
    if (m_value != old) emit changed(m_value);
}

} // namespace tamrix
