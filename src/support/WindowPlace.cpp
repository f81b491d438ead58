// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WindowPlace.h"

#include <algorithm>

namespace tamrix {

namespace {

// Places window frames on screens: centring builds a frame around the parent's centre and hands it
// to the fitting, which picks a screen by shared area, shrinks the frame and then shifts it
// inside.
qint64 overlap(const QRect& a, const QRect& b) {
    const QRect both = a.intersected(b);
    return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

} // namespace

QRect fitOnScreen(const QRect& wanted, const QList<QRect>& screens) {
    if (screens.isEmpty()) return wanted;
    QRect screen = screens.first();
    qint64 most = 0;
    for (const QRect& s : screens)
        if (const qint64 o = overlap(wanted, s); o > most) {
            most = o;
            screen = s;
        }
    QRect fitted(wanted.topLeft(), QSize(std::min(wanted.width(), screen.width()),
                                         std::min(wanted.height(), screen.height())));
    // QRect's right() is left + width - 1, hence the + 1: a screen from 0 to 1919 lets an 800 wide
    // frame start at 0 to 1120. Shrinking first keeps the upper bound from falling below the
    // lower, which std::clamp requires.
    fitted.moveLeft(std::clamp(fitted.left(), screen.left(), screen.right() - fitted.width() + 1));
    fitted.moveTop(std::clamp(fitted.top(), screen.top(), screen.bottom() - fitted.height() + 1));
    return fitted;
}

QRect centredOn(const QRect& parent, const QSize& size, const QList<QRect>& screens) {
    QRect frame(QPoint(), size);
    frame.moveCenter(parent.center());
    return fitOnScreen(frame, screens);
}

} // namespace tamrix
