// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/HelpText.h"

#include <QEvent>
#include <QTextDocument>

namespace tamrix {

// Keeps the manual readable in a dark palette by adding colour rules to each stylesheet as it is
// loaded. loadResource appends what paletteRules builds from the palette of that moment, and
// changeEvent reloads the page when the palette changes, so that the stylesheet passes through
// loadResource again.
HelpText::HelpText(QWidget* parent) : QTextBrowser(parent) {}

QString HelpText::paletteRules(const QPalette& p) {
    const QColor base = p.color(QPalette::Active, QPalette::Base);
    const QColor text = p.color(QPalette::Active, QPalette::Text);
    // Equal lightness counts as light too. A base of 255 under text of 0 gets no rules; a base of
    // 30 under text of 220 gets them.
    if (base.lightness() >= text.lightness()) return {};
    const auto c = [&](QPalette::ColorRole role) { return p.color(QPalette::Active, role).name(); };
    return QStringLiteral("\nbody, h3, code, pre, .nav { color: %1; }\n"
                          "body { background-color: %2; }\n"
                          "h1, h2, a { color: %3; }\n"
                          "pre, th, .note { background-color: %4; }\n"
                          "th, td { border-color: %5; }\n")
        .arg(c(QPalette::Text), c(QPalette::Base), c(QPalette::Link), c(QPalette::AlternateBase),
             c(QPalette::Mid));
}

QVariant HelpText::loadResource(int type, const QUrl& name) {
    QVariant resource = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::StyleSheetResource || !resource.isValid()) return resource;
    const QString rules = paletteRules(palette());
    if (rules.isEmpty()) return resource;
    // A stylesheet that arrives as bytes is read as UTF-8, so that the rules can be joined to it
    // as text.
    const QString sheet = resource.typeId() == QMetaType::QByteArray
                              ? QString::fromUtf8(resource.toByteArray())
                              : resource.toString();
    // The rules go last because, of CSS rules with equal weight, the later one wins.
    return sheet + rules;
}

void HelpText::changeEvent(QEvent* event) {
    QTextBrowser::changeEvent(event);
    // The page was laid out in the old colours.
    if (event->type() == QEvent::PaletteChange && !source().isEmpty()) reload();
}

} // namespace tamrix
