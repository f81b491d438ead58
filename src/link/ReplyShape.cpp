// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ReplyShape.h"

#include "support/NumberText.h"

namespace tamrix {

namespace {

// The blank-separated words of a reply: how many, how many are numbers, and whether the first is.
struct Words {
    int count = 0;
    int numbers = 0;
    bool firstIsNumber = false;
};

Words wordsOf(QByteArrayView text) {
    Words w;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const qsizetype start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i == start) break;
        const bool number = isNumberText(text.sliced(start, i - start));
        if (w.count == 0) w.firstIsNumber = number;
        ++w.count;
        if (number) ++w.numbers;
    }
    return w;
}

bool numbersOnly(const Words& w, int words = 0) {
    return w.count > 0 && w.numbers == w.count && (words == 0 || w.count == words);
}

bool isReading(QByteArrayView command) {
    if (command == "M" || command == "O" || command == "U?") return true;
    return command.size() == 2 && (command[0] == 'P' || command[0] == 'L' || command[0] == 'N') &&
           command[1] >= '1' && command[1] <= '9';
}

bool isFilmRead(QByteArrayView command) {
    return command.size() == 3 && command[0] == 'A' && command[2] == '?';
}

constexpr int FilmWords = 8; // a name of one word and seven values
constexpr int BWords = 11;
constexpr int CWords = 7;

} // namespace

bool replyFits(QByteArrayView command, QByteArrayView data, QByteArrayView identity) {
    const Words w = wordsOf(data);
    // Text beside the firmware number; a reply of numbers alone (or none) is a reading's, a
    // parameter group's or a write's.
    // A film's reply (a name of 8 characters, then numbers) is no version text either.
    if (command == "@")
        return !data.isEmpty() && !numbersOnly(w) &&
               !(data.size() > 8 && numbersOnly(wordsOf(data.sliced(8)), 7));
    if (!identity.isEmpty() && data == identity) return false;
    // The count is the last character, one digit (the readings keep six of up to nine); a
    // reading, which has a point, may end in a digit too.
    if (command == "J")
        return !data.isEmpty() && !data.contains('.') && data.back() >= '1' && data.back() <= '9';
    if (isReading(command)) return w.count < 2 || (w.firstIsNumber && w.numbers < 2);
    if (isFilmRead(command)) return !numbersOnly(w) || w.count == FilmWords;
    if (command == "B?" || command == "C?") {
        const int other = command == "B?" ? CWords : BWords;
        return w.count == 0 || (w.firstIsNumber && !numbersOnly(w, 1) && !numbersOnly(w, other));
    }
    return true;
}

} // namespace tamrix
