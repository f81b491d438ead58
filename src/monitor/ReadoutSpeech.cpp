// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/ReadoutSpeech.h"
#include "monitor/ReadoutBox.h"

#include "support/ScopedFlag.h"

#include <QAccessible>

namespace tamrix::ReadoutSpeech {

namespace {

bool speaking = false;
QAccessible::UpdateHandler previous = nullptr;

void pass(QAccessibleEvent* event) {
    if (previous) {
        previous(event);
        return;
    }
    // Qt offers no call of its own handler beside an installed one: step aside for the event.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&filter);
}

bool textChange(QAccessible::Event type) {
    switch (type) {
    case QAccessible::TextUpdated:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextCaretMoved:
    case QAccessible::ValueChanged:
    case QAccessible::NameChanged: return true;
    default: return false;
    }
}

} // namespace

void install() {
    // A handler put in place since the last call comes after the filter from now on.
    const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&filter);
    if (before != &filter) previous = before;
}

void filter(QAccessibleEvent* event) {
    if (!speaking && textChange(event->type()) && qobject_cast<ReadoutBox*>(event->object()))
        return;
    pass(event);
}

void speak(QAccessibleEvent* event) {
    const ScopedFlag own(speaking);
    pass(event);
}

} // namespace tamrix::ReadoutSpeech
