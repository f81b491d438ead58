// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/ReadoutFit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace tamrix {

namespace {

// Room the frame, the padding and the cursor margin of a read-out take from its width.
constexpr int HorizontalChrome = 30;
constexpr int VerticalChrome = 8;
constexpr qreal SmallestPointSize = 8;

} // namespace

ReadoutFit::ReadoutFit(QLineEdit* box, const QString& widest, qreal largestPointSize)
    : QObject(box), m_box(box), m_widest(widest), m_largest(largestPointSize) {
    box->installEventFilter(this);
    fitUnlessAResizeIsToCome();
}

void ReadoutFit::setWidest(const QString& widest) {
    m_widest = widest;
    fitUnlessAResizeIsToCome();
}

bool ReadoutFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && event->type() == QEvent::Resize) fit();
    return false;
}

bool ReadoutFit::fits(QFont& font, qreal size, int width, int height) const {
    font.setPointSizeF(size);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(m_widest) <= width && metrics.height() <= height;
}

void ReadoutFit::fitUnlessAResizeIsToCome() {
    // A box not yet shown gets its size, and a resize event, when it is: fitting now would only
    // load fonts for the size it has before the layout gives it its own.
    if (!m_box->testAttribute(Qt::WA_PendingResizeEvent)) fit();
}

void ReadoutFit::fit() {
    const int width = m_box->width() - HorizontalChrome;
    const int height = m_box->height() - VerticalChrome;
    QFont font = m_box->font();
    // The largest of m_largest, m_largest - 1, ... that fits, and the last above
    // SmallestPointSize if none does. Text grows about in proportion to its size, so the
    // search starts at the step the largest size's metrics point to: each size tried loads a
    // font of its own.
    const int steps = int(std::ceil(m_largest - SmallestPointSize)); // sizes above the smallest
    const auto sizeAt = [this](int step) { return m_largest - step; };
    int step = 0;
    font.setPointSizeF(m_largest);
    const QFontMetrics largest(font);
    const int advance = largest.horizontalAdvance(m_widest), tall = largest.height();
    if (steps >= 1 && (advance > width || tall > height)) {
        const qreal scale = std::min(advance > 0 ? qreal(width) / advance : 1.0,
                                     tall > 0 ? qreal(height) / tall : 1.0);
        step = std::clamp(int(std::floor(m_largest * (1 - std::max<qreal>(scale, 0)))), 1, steps);
        while (step > 1 && fits(font, sizeAt(step - 1), width, height)) --step;
        while (step < steps && !fits(font, sizeAt(step), width, height)) ++step;
    }
    font.setPointSizeF(sizeAt(step));
    if (font != m_box->font()) m_box->setFont(font);
}

} // namespace tamrix
