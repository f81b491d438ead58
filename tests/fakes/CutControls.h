// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

namespace tamrix::fakes {

// The captions, buttons and fields of `window` that are cut (narrower or lower than their text
// needs) or stand partly outside it, as the window is laid out now; empty when none is.
inline QStringList cutControls(QWidget& window) {
    QStringList cut;
    const QRect inside = window.rect();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        auto* label = qobject_cast<QLabel*>(w);
        const bool control = (label && !label->text().isEmpty() && !label->wordWrap()) ||
                             qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractSpinBox*>(w);
        if (!control) continue;
        // Controls inside a scrolled view are laid out by it, not by the window's size.
        bool scrolled = false;
        for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
            scrolled = scrolled || p->objectName() == QLatin1String("qt_scrollarea_viewport");
        if (scrolled) continue;
        const QString name =
            (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                       : w->objectName()) +
            (label ? QStringLiteral(" \"%1\"").arg(label->text()) : QString());
        const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (!inside.contains(r)) cut << name + QStringLiteral(" runs off the window");
        // A label's minimum is its whole text; a button's its caption and frame.
        const QSize need = label ? w->sizeHint() : w->minimumSizeHint();
        if (w->width() < need.width() || w->height() < need.height())
            cut << QStringLiteral("%1 is %2x%3, needs %4x%5")
                       .arg(name)
                       .arg(w->width())
                       .arg(w->height())
                       .arg(need.width())
                       .arg(need.height());
    }
    return cut;
}

} // namespace tamrix::fakes
