// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextBrowser>

namespace tamrix {

// The help window's page view. The manual's stylesheet is written for a light page; in a dark
// palette its colours are replaced by the palette's, so the page follows the desktop.
class HelpText : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpText(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;

    // The rules laid over the manual's stylesheet for `palette`; empty for a light one.
    static QString paletteRules(const QPalette& palette);

protected:
    void changeEvent(QEvent* event) override;
};

} // namespace tamrix
