// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>

namespace tamrix {

// `wanted` (a window's frame) moved onto the screen it overlaps most, or onto the first screen
// when it overlaps none (a screen unplugged since), and made smaller where it is larger than
// that screen. `screens` are the screens' available areas; with none, `wanted` is kept.
QRect fitOnScreen(const QRect& wanted, const QList<QRect>& screens);

// A frame of `size` centred on the frame `parent`, then fitted on the screens.
QRect centredOn(const QRect& parent, const QSize& size, const QList<QRect>& screens);

} // namespace tamrix
