// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

namespace tamrix::fakes {

// A dark palette as dark desktop themes give it.
inline QPalette darkPalette() {
    QPalette p;
    const QColor window(0x2f, 0x34, 0x39), base(0x20, 0x23, 0x26), text(0xee, 0xf0, 0xf1);
    // Given no colour group, setColor writes a role for the active, inactive and disabled states
    // alike, so one call per role is enough here.
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(0x29, 0x2d, 0x31));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x9a, 0xa0, 0xa6));
    p.setColor(QPalette::Button, QColor(0x3a, 0x40, 0x46));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, QColor(0x4a, 0x51, 0x58));
    p.setColor(QPalette::Midlight, QColor(0x3e, 0x44, 0x4a));
    p.setColor(QPalette::Mid, QColor(0x5a, 0x62, 0x6a));
    p.setColor(QPalette::Dark, QColor(0x18, 0x1b, 0x1d));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, window);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Link, QColor(0x3d, 0xae, 0xe9));
    // This has to come after the calls above: they also write the disabled state and would
    // overwrite this grey. Disabled button text, for example, goes from 0xee, 0xf0, 0xf1 to 0x7f,
    // 0x85, 0x8b, while roles not listed look the same disabled as enabled.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x7f, 0x85, 0x8b));
    return p;
}

} // namespace tamrix::fakes
