// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/ReadoutFit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>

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
    fit();
}

void ReadoutFit::setWidest(const QString& widest) {
    m_widest = widest;
    fit();
}

bool ReadoutFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && event->type() == QEvent::Resize) fit();
    return false;
}

void ReadoutFit::fit() {
    const int width = m_box->width() - HorizontalChrome;
    const int height = m_box->height() - VerticalChrome;
    QFont font = m_box->font();
    qreal size = m_largest;
    for (; size > SmallestPointSize; size -= 1) {
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(m_widest) <= width && metrics.height() <= height) break;
    }
    font.setPointSizeF(size);
    if (font != m_box->font()) m_box->setFont(font);
}

} // namespace tamrix
