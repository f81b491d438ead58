// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAction>
#include <QLayout>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

namespace tamrix::fakes {

// What a keyboard user reaches with Tab in `window`: visible, enabled widgets that take the
// focus by Tab, in the order of the focus chain. The inner editor of a spin box or combo box
// stands for its owner and is left out.
inline std::vector<QWidget*> tabStops(QWidget* window) {
    std::vector<QWidget*> stops;
    QWidget* w = window->nextInFocusChain();
    for (int guard = 0; w != window && guard < 10000; ++guard, w = w->nextInFocusChain()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy()) continue;
        bool inner = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (p->focusProxy() == w) inner = true;
        if (!inner) stops.push_back(w);
    }
    return stops;
}

inline QString describe(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// Before `b` in reading order: a row above it (spans that do not overlap, less `tolerance`),
// or left of it in the same row.
inline bool readsBefore(const QRect& a, const QRect& b, int tolerance) {
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
    if (overlap < tolerance) return a.top() < b.top();
    return a.left() < b.left();
}

// The tab stops under `widget` in the order a reader's eye takes them: the cells of each
// layout in rows top to bottom, left to right within a row, each cell read whole before the
// next (a column of fields beside another is read column by column). Children outside any
// layout follow in the same reading order.
inline void readingOrder(QWidget* widget, const std::vector<QWidget*>& stops,
                         std::vector<QWidget*>& out, int tolerance) {
    std::vector<QWidget*> seen;
    std::function<void(QWidget*)> visit;
    auto sorted = [tolerance](auto items) {
        // Insertion sort: the comparison is only a weak order within one layout.
        for (size_t i = 1; i < items.size(); ++i)
            for (size_t j = i; j > 0 && readsBefore(items[j].first, items[j - 1].first, tolerance);
                 --j)
                std::swap(items[j], items[j - 1]);
        return items;
    };
    std::function<void(QLayout*)> visitLayout = [&](QLayout* layout) {
        std::vector<std::pair<QRect, QLayoutItem*>> items;
        for (int i = 0; i < layout->count(); ++i)
            if (QLayoutItem* item = layout->itemAt(i)) items.emplace_back(item->geometry(), item);
        for (const auto& [rect, item] : sorted(items)) {
            if (QWidget* w = item->widget())
                visit(w);
            else if (QLayout* inner = item->layout())
                visitLayout(inner);
        }
    };
    visit = [&](QWidget* w) {
        if (std::find(seen.begin(), seen.end(), w) != seen.end()) return;
        seen.push_back(w);
        if (std::find(stops.begin(), stops.end(), w) != stops.end()) out.push_back(w);
        if (w->layout()) visitLayout(w->layout());
        std::vector<std::pair<QRect, QWidget*>> loose;
        for (QObject* o : w->children())
            if (auto* child = qobject_cast<QWidget*>(o); child && !child->isWindow())
                loose.emplace_back(child->geometry(), child);
        for (const auto& [rect, child] : sorted(loose)) visit(child);
    };
    visit(widget);
}

// Empty when the focus chain of `window` takes its tab stops in reading order; otherwise both
// orders, for the message.
inline QString focusOrderProblem(QWidget* window, int tolerance = 6) {
    const std::vector<QWidget*> chain = tabStops(window);
    std::vector<QWidget*> visual;
    readingOrder(window, chain, visual, tolerance);
    if (chain == visual) return {};
    QStringList c, v;
    for (QWidget* w : chain) c << describe(w);
    for (QWidget* w : visual) v << describe(w);
    return QStringLiteral("%1: tab order %2, reading order %3")
        .arg(describe(window), c.join(QLatin1Char(' ')), v.join(QLatin1Char(' ')));
}

// The controls of `window`'s accessibility tree that a screen reader cannot name: no name, or
// a name that is only a number (a read-out's value passed off as its name). Hidden parts and
// the items inside lists and tables (their names are their contents) are not looked at.
inline QStringList unnamedControls(QWidget* window) {
    static const QRegularExpression onlyNumber(QStringLiteral("^[\\s\\d.,:+\\-]*$"));
    static const QAccessible::Role controls[] = {
        QAccessible::PushButton, QAccessible::CheckBox,       QAccessible::RadioButton,
        QAccessible::ComboBox,   QAccessible::EditableText,   QAccessible::SpinBox,
        QAccessible::Slider,     QAccessible::List,           QAccessible::Table,
        QAccessible::Tree,       QAccessible::PageTab,        QAccessible::ButtonMenu,
        QAccessible::MenuItem,   QAccessible::ButtonDropDown, QAccessible::ProgressBar};
    QStringList problems;
    std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node,
                                                               int depth) {
        if (!node || depth > 60 || node->state().invisible) return;
        const QAccessible::Role role = node->role();
        QObject* object = node->object();
        const bool widget = qobject_cast<QWidget*>(object) || qobject_cast<QAction*>(object);
        // Whatever takes the focus by Tab is a control, whatever its role.
        auto* asWidget = qobject_cast<QWidget*>(object);
        const bool control =
            std::find(std::begin(controls), std::end(controls), role) != std::end(controls) ||
            (asWidget && (asWidget->focusPolicy() & Qt::TabFocus) && !asWidget->focusProxy() &&
             role != QAccessible::Window);
        const QString name = node->text(QAccessible::Name);
        if (widget && control && name.contains(onlyNumber)) {
            const QString id = object->objectName().isEmpty()
                                   ? QString::fromLatin1(object->metaObject()->className())
                                   : object->objectName();
            problems << QStringLiteral("%1 (role 0x%2) named \"%3\"")
                            .arg(id)
                            .arg(int(role), 0, 16)
                            .arg(name);
        }
        // Items of lists, tables and trees speak their contents.
        if (role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree)
            return;
        for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(window), 0);
    return problems;
}

} // namespace tamrix::fakes
