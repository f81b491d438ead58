// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/widgets/WindowPlacer.h"

#include "support/WindowPlace.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace tamrix {

WindowPlacer::WindowPlacer(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
}

WindowPlacer::~WindowPlacer() {
    if (qApp) qApp->removeEventFilter(this);
}

void WindowPlacer::centreOnOwner(QWidget* window) {
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) return;
    QList<QRect> screens;
    for (const QScreen* s : QGuiApplication::screens()) screens << s->availableGeometry();
    // A window not shown yet has no frame of its own; the owner's is the best guess of it.
    const QSize decoration = owner->frameGeometry().size() - owner->geometry().size();
    const QRect frame = centredOn(owner->frameGeometry(), window->size() + decoration, screens);
    window->move(frame.topLeft());
    if (frame.size() != window->size() + decoration) window->resize(frame.size() - decoration);
}

bool WindowPlacer::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous shows are the window manager giving back a minimised window: left alone.
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    // A window placed by the program (or by this, when shown before) keeps its place.
    if (w->testAttribute(Qt::WA_Moved)) return false;
    const Qt::WindowType type = w->windowType();
    if (w->isWindow() && (type == Qt::Dialog || type == Qt::Window || type == Qt::Sheet))
        centreOnOwner(w);
    return false;
}

} // namespace tamrix
