// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

namespace tamrix {

// Opens every window that has an owner (dialogs, message boxes, the film editor, the help)
// centred on that owner and wholly on a screen, whatever the window manager would choose.
// Installed once on the application; lives as long as `parent`.
class WindowPlacer : public QObject {
    Q_OBJECT
public:
    explicit WindowPlacer(QObject* parent = nullptr);
    ~WindowPlacer() override;

    // Moves `window` centred on its owner's window and onto a screen.
    static void centreOnOwner(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tamrix
