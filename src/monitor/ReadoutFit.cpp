// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/ReadoutFit.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

namespace tamrix {

namespace {

// QLineEdit's own margins around its line of text, inside the contents its style leaves, and
// the pixel it adds to the text's advance: beyond that it scrolls, and the first digit goes.
constexpr int EditTextMargin = 2;
constexpr int VerticalMargin = 1;
constexpr int CursorRoom = 1;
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

QSize ReadoutFit::textRoom(const QLineEdit* box) {
    // As QLineEdit lays out its text: the style (and a style sheet over it) decides how much
    // its frame, padding and margins take, which differs a lot from one style to the next.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (box->isReadOnly()) option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect contents = box->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                               .marginsRemoved(box->textMargins());
    return {contents.width() - 2 * EditTextMargin - CursorRoom,
            contents.height() - 2 * VerticalMargin};
}

bool ReadoutFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && event->type() == QEvent::Resize) fit();
    return false;
}

bool ReadoutFit::fits(QFont& font, qreal size, int width, int height) const {
    font.setPointSizeF(size);
    const QFontMetrics metrics(font);
    return advance(metrics) <= width && metrics.height() <= height;
}

void ReadoutFit::keepRoomForTheSmallestSize() {
    // Below this the layout would cut the widest text even at the smallest size: a long
    // caption in another language takes its column's room from the box beside it.
    QFont font = m_box->font();
    font.setPointSizeF(SmallestPointSize);
    const int frame = m_box->width() - textRoom(m_box).width();
    const int least = advance(QFontMetrics(font)) + frame;
    if (m_box->minimumWidth() != least) m_box->setMinimumWidth(least);
}

void ReadoutFit::fitUnlessAResizeIsToCome() {
    // A box not yet shown gets its size, and a resize event, when it is: fitting now would only
    // load fonts for the size it has before the layout gives it its own.
    if (!m_box->testAttribute(Qt::WA_PendingResizeEvent)) fit();
}

int ReadoutFit::advance(const QFontMetrics& metrics) const {
    // Glyphs that reach past their advance (an italic digit, say) need that room too.
    return metrics.horizontalAdvance(m_widest) + std::max(0, -metrics.minLeftBearing()) +
           std::max(0, -metrics.minRightBearing());
}

void ReadoutFit::fit() {
    // Here, where the style and its style sheet have taken their room.
    keepRoomForTheSmallestSize();
    const QSize room = textRoom(m_box);
    const int width = room.width();
    const int height = room.height();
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
    const int wide = advance(largest), tall = largest.height();
    if (steps >= 1 && (wide > width || tall > height)) {
        const qreal scale =
            std::min(wide > 0 ? qreal(width) / wide : 1.0, tall > 0 ? qreal(height) / tall : 1.0);
        step = std::clamp(int(std::floor(m_largest * (1 - std::max<qreal>(scale, 0)))), 1, steps);
        while (step > 1 && fits(font, sizeAt(step - 1), width, height)) --step;
        while (step < steps && !fits(font, sizeAt(step), width, height)) ++step;
    }
    font.setPointSizeF(sizeAt(step));
    if (font != m_box->font()) m_box->setFont(font);
}

} // namespace tamrix
