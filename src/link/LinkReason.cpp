// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/LinkReason.h"

#include "link/LinkStatus.h"
#include "support/PatternText.h"

#include <QCoreApplication>
#include <iterator>

namespace tamrix {

namespace {

// In the order of LinkReasonId. A pattern that another one would also match comes first.
const char* const Patterns[] = {
    QT_TRANSLATE_NOOP("LinkReason", "connection refused by %1"),
    QT_TRANSLATE_NOOP("LinkReason", "no host called %1"),
    QT_TRANSLATE_NOOP("LinkReason", "cannot connect to %1: %2"),
    QT_TRANSLATE_NOOP("LinkReason", "no answer from %1 within a second"),
    QT_TRANSLATE_NOOP("LinkReason",
                      "cannot open %1: permission denied — is the user in the dialout group?"),
    QT_TRANSLATE_NOOP("LinkReason", "cannot open %1: %2"),
    QT_TRANSLATE_NOOP("LinkReason", "there is no serial port %1"),
    QT_TRANSLATE_NOOP("LinkReason", "no instrument found on USB"),
    QT_TRANSLATE_NOOP("LinkReason", "no instrument %1 on USB (found: %2)"),
    QT_TRANSLATE_NOOP("LinkReason", "cannot open the USB instrument %1"),
    QT_TRANSLATE_NOOP("LinkReason", "no reply from %1"),
    QT_TRANSLATE_NOOP("LinkReason", "no usable reply from %1 (%2)"),
    QT_TRANSLATE_NOOP("LinkReason", "cannot reach %1"),
    QT_TRANSLATE_NOOP("LinkReason", "Reply Of Another Command"),
};

// Built on the first call and shared by later ones. The context "LinkReason" has to equal the one
// in the QT_TRANSLATE_NOOP entries, or the lookup finds no translation.
const PatternTexts& reasons() {
    static const PatternTexts all("LinkReason", {std::begin(Patterns), std::end(Patterns)});
    return all;
}

} // namespace

// The id is used as an index without a range check, so a new id needs its pattern at the same
// position. The placeholders come back unfilled, for the caller's arg().
QString linkReason(LinkReasonId id) {
    // UTF-8, as the SerialDenied pattern holds a dash outside Latin-1.
    return QString::fromUtf8(Patterns[int(id)]);
}

// A bare status text such as "Timeout" is tried first, then the patterns; text that neither knows
// is returned unchanged.
QString translatedLinkReason(const QString& text) {
    const QString status = translatedStatusText(text);
    // Equal also when no translation is installed; the patterns are then tried and the English
    // text survives.
    if (status != text) return status;
    // A status text inside ("no usable reply from … (Bad Data)") is translated too.
    return reasons().translated(text, translatedStatusText).value_or(text);
}

} // namespace tamrix
