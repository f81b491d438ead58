// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/ReplyWords.h"

#include "commands/Instrument.h"
#include "support/NumberText.h"
#include "support/TextRoutines.h"

namespace tamrix {

// Turns one word of an instrument reply into a number, or throws with the reason.
double replyNumber(Dialogs& dialogs, const QByteArray& words, int k, const QString& what) {
    const QByteArray word = GetDelimitedWord(dialogs, words, k, " ");
    if (const auto v = strictNumber(word)) return *v;
    // The order of tests matters: a missing word is ruled out first, then text that is a number
    // but did not convert counts as too large.
    const QString why =
        word.isEmpty() ? QStringLiteral("%1 is missing from the reply").arg(what)
        : isNumberText(word)
            ? QStringLiteral("%1 is too large: \"%2\"").arg(what, QString::fromLatin1(word))
            : QStringLiteral("%1 is not a number: \"%2\"").arg(what, QString::fromLatin1(word));
    throw ReplyConversionError(why.toStdString());
}

} // namespace tamrix
