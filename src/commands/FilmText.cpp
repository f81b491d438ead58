// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/FilmText.h"

#include "films/core/FilmRecord.h"
#include "films/core/FilmRules.h"
#include "support/NumberText.h"

#include <stdexcept>

namespace tamrix {

namespace {

// Upper case within Latin-1 only: QString::toUpper would turn "ß" into two letters and "ÿ"
// into a letter outside Latin-1.
char latin1Upper(char c) {
    const auto b = quint8(c);
    // Latin-1 small letters lie 0x20 above their capitals, so 0xE9 becomes 0xC9. 0xF7 is the
    // division sign, not a letter, and 0xFF is left out because its capital is not in Latin-1.
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) return char(b - 0x20);
    return c;
}

} // namespace

QByteArray filmCharacter(int n) {
    if (n < 0 || n > 99) throw std::out_of_range("film number out of range");
    return QByteArray(1, char(48 + n));
}

QByteArray filmNameText(const QString& name) {
    QByteArray text = name.left(FilmNameLength).toLatin1();
    text = text.leftJustified(FilmNameLength, ' ');
    // Runs after the padding so that the filler turns into underscores too: "Au 1" becomes
    // "AU_1____".
    for (char& c : text) c = c == ' ' ? '_' : latin1Upper(c);
    return text;
}

QByteArray filmText(const FilmRecord& film) {
    const QString values[] = {
        fixedText(film.Density, 3),   fixedText(film.Tooling, 0),  fixedText(film.ZFactor, 3),
        fixedText(film.EndThick, 3),  fixedText(film.ThickSet, 3), shortestText(film.TimeSet),
        shortestText(film.SensorAvg),
    };
    QByteArray text = filmNameText(film.FilmName);
    // The name holds no blanks by now, so the blanks separate fields only. The order matches the
    // one ReadFilm expects.
    for (const QString& v : values) text += ' ' + v.toLatin1();
    return text;
}

} // namespace tamrix
