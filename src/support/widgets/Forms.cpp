// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/widgets/Forms.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace tamrix {

void FormOnTop(QWidget* window, bool onTop) {
    if (!window) return;
    const bool shown = window->isVisible();
    const QRect where = window->geometry();
    // Changing the flags of a shown window hides it; put it back where it was.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown) {
        window->setGeometry(where);
        window->show();
    }
}

void CloseForms(QWidget* main) {
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible()) others << w;
    // A window may close others as it goes; skip those already gone.
    for (const auto& w : others)
        if (w) w->close();
    if (main) main->close();
}

} // namespace tamrix
