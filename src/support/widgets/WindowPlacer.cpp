// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/widgets/WindowPlacer.h"

#include "support/WindowPlace.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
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

namespace {

// Set from a window's show until the event loop next runs: the time it may still size itself.
const char* const Placing = "tamrixPlacing";

} // namespace

bool WindowPlacer::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Resize) || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (type == QEvent::Resize) {
        // A window that sizes itself as it shows (a message box fits its text then) is
        // centred again at its real size, before it is mapped.
        if (w->property(Placing).toBool()) {
            w->setProperty(Placing, false);
            centreOnOwner(w);
            w->setProperty(Placing, true);
        }
        return false;
    }
    // Spontaneous shows are the window manager giving back a minimised window: left alone.
    if (event->spontaneous()) return false;
    // A window placed by the program (or by this, when shown before) keeps its place.
    if (w->testAttribute(Qt::WA_Moved)) return false;
    const Qt::WindowType kind = w->windowType();
    if (w->isWindow() && (kind == Qt::Dialog || kind == Qt::Window || kind == Qt::Sheet)) {
        centreOnOwner(w);
        w->setProperty(Placing, true);
        QTimer::singleShot(0, w, [w] { w->setProperty(Placing, false); });
    }
    return false;
}

} // namespace tamrix
