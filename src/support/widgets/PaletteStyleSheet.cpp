// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/widgets/PaletteStyleSheet.h"

#include <QEvent>
#include <QRegularExpression>
#include <QWidget>

namespace tamrix {

namespace {

// The role names of Qt's style sheets.
const std::pair<const char*, QPalette::ColorRole> Roles[] = {
    {"window", QPalette::Window},
    {"window-text", QPalette::WindowText},
    {"foreground", QPalette::WindowText},
    {"base", QPalette::Base},
    {"alternate-base", QPalette::AlternateBase},
    {"text", QPalette::Text},
    {"button", QPalette::Button},
    {"button-text", QPalette::ButtonText},
    {"bright-text", QPalette::BrightText},
    {"light", QPalette::Light},
    {"midlight", QPalette::Midlight},
    {"mid", QPalette::Mid},
    {"dark", QPalette::Dark},
    {"shadow", QPalette::Shadow},
    {"highlight", QPalette::Highlight},
    {"highlighted-text", QPalette::HighlightedText},
    {"link", QPalette::Link},
    {"link-visited", QPalette::LinkVisited},
    {"tooltip-base", QPalette::ToolTipBase},
    {"tooltip-text", QPalette::ToolTipText},
    {"placeholder-text", QPalette::PlaceholderText},
};

// An opaque colour becomes "#rrggbb", which has no place for transparency; any other is written
// with its alpha from 0 to 255, such as "rgba(0, 0, 0, 128)".
QString cssColour(const QColor& c) {
    if (c.alpha() == 255) return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

} // namespace

PaletteStyleSheet::PaletteStyleSheet(QWidget* widget)
    : PaletteStyleSheet(widget, widget->styleSheet()) {}

// The widget is also the QObject parent, so this object is deleted along with it. The window is
// looked up only here, so the widget should already be in the window whose palette it is to
// follow.
PaletteStyleSheet::PaletteStyleSheet(QWidget* widget, const QString& pattern)
    : QObject(widget), m_widget(widget), m_window(widget->window()), m_pattern(pattern) {
    m_window->installEventFilter(this);
    apply();
}

QString PaletteStyleSheet::resolve(const QString& pattern, const QPalette& palette) {
    // Matches lower-case names only, with optional spaces inside the parentheses; other spellings
    // pass through as plain text.
    static const QRegularExpression reference(QStringLiteral("palette\\(\\s*([a-z-]+)\\s*\\)"));
    QString out;
    qsizetype from = 0;
    for (auto it = reference.globalMatch(pattern); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // `from` is the end of the previous reference, so the text between two references is
        // copied unchanged: with black text, "color: palette(text);" becomes "color: #000000;".
        out += pattern.mid(from, m.capturedStart() - from);
        const QString name = m.captured(1);
        QString colour = m.captured(); // an unknown role stays for Qt to judge
        for (const auto& [roleName, role] : Roles)
            if (name == QLatin1String(roleName))
                colour = cssColour(palette.color(QPalette::Active, role));
        out += colour;
        from = m.capturedEnd();
    }
    return out + pattern.mid(from);
}

bool PaletteStyleSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::PaletteChange) apply();
    // The event is only observed; returning true would keep the window from handling its own
    // palette change.
    return false;
}

void PaletteStyleSheet::apply() {
    // Starts from the stored pattern each time, because the sheet set on the widget no longer
    // holds the references that were replaced.
    const QString sheet = resolve(m_pattern, m_window->palette());
    // Setting a sheet makes Qt restyle the widget, so one that comes out the same is not set
    // again.
    if (sheet != m_widget->styleSheet()) m_widget->setStyleSheet(sheet);
}

} // namespace tamrix
