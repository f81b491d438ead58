// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>

namespace tamrix::fakes {

// The Alt+key access keys of a window's buttons, labels with a buddy, frames and menu bar that
// it shows (a hidden control's key does nothing), each with the names of the controls it
// reaches. A key that reaches two of them moves the focus
// between them and presses neither.
inline QMap<QString, QStringList> accessKeys(const QWidget* window) {
    QMap<QString, QStringList> keys;
    const auto note = [&](const QString& text, const QString& name) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty()) keys[key.toString()] << name;
    };
    const auto shown = [&](const QWidget* w) { return w->isVisibleTo(window); };
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (shown(b)) note(b->text(), b->objectName());
    for (const QLabel* l : window->findChildren<QLabel*>())
        if (shown(l) && l->buddy()) note(l->text(), l->objectName());
    for (const QGroupBox* g : window->findChildren<QGroupBox*>())
        if (shown(g)) note(g->title(), g->objectName());
    for (const QMenuBar* bar : window->findChildren<QMenuBar*>())
        for (const QAction* a : bar->actions())
            note(a->text(), a->menu() ? a->menu()->objectName() : a->objectName());
    return keys;
}

// The keys of accessKeys that reach more than one control, as "Alt+D: a, b", and the captions
// that mark more than one letter (only the first is a key; the others are underlined for
// nothing).
inline QStringList sharedAccessKeys(const QWidget* window) {
    QStringList shared;
    const auto keys = accessKeys(window);
    for (auto k = keys.begin(); k != keys.end(); ++k)
        if (k.value().size() > 1)
            shared << k.key() + QStringLiteral(": ") + k.value().join(QStringLiteral(", "));
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (QString(b->text()).remove(QLatin1String("&&")).count(QLatin1Char('&')) > 1)
            shared << b->objectName() + QStringLiteral(" marks two keys: ") + b->text();
    return shared;
}

// A caption as it shows: the access key markers gone, "&&" shown as "&".
inline QString shownCaption(QString text) {
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

} // namespace tamrix::fakes
