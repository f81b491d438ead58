// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPalette>
#include <QString>

class QWidget;

namespace tamrix {

// Gives a widget its style sheet with every palette(role) in it replaced by that colour of its
// window's palette, and does so again whenever that palette changes (the desktop going from
// light to dark, say). Qt reads palette(role) of a style sheet only once, and a widget under a
// style sheet no longer takes its parent's palette, so a plain sheet would keep the first
// colours for good. The colours are those of an active window: styles that dim an inactive
// window would dim the read-outs too, which are read while the operator works elsewhere.
class PaletteStyleSheet : public QObject {
public:
    // Takes the widget's style sheet as it is now (from its form) as the pattern.
    explicit PaletteStyleSheet(QWidget* widget);
    // Takes `pattern`: given before the widget's children are built, none is polished twice.
    PaletteStyleSheet(QWidget* widget, const QString& pattern);

    // `pattern` with each palette(role) replaced by the colour of `palette`'s active group.
    static QString resolve(const QString& pattern, const QPalette& palette);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QWidget* m_widget;
    QWidget* m_window;
    QString m_pattern;
};

} // namespace tamrix
