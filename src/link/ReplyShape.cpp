// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ReplyShape.h"

#include "support/NumberText.h"

namespace tamrix {

namespace {

// Whether the text has at least one word (`words` of them when not 0) and every word is
// written as a number.
bool numbersOnly(QByteArrayView text, int words = 0) {
    int count = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const qsizetype start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i == start) break;
        ++count;
        if (!isNumberText(text.sliced(start, i - start))) return false;
    }
    return count > 0 && (words == 0 || count == words);
}

} // namespace

bool replyFits(QByteArrayView command, QByteArrayView data) {
    // Text beside the firmware number; a reply of numbers alone (or none) is a reading's, a
    // parameter group's or a write's.
    // A film's reply (a name of 8 characters, then numbers) is no version text either.
    if (command == "@")
        return !data.isEmpty() && !numbersOnly(data) &&
               !(data.size() > 8 && numbersOnly(data.sliced(8), 7));
    // The count is the last character, one digit (the readings keep six of up to nine); a
    // reading, which has a point, may end in a digit too.
    if (command == "J")
        return !data.isEmpty() && !data.contains('.') && data.back() >= '1' && data.back() <= '9';
    return true;
}

} // namespace tamrix
