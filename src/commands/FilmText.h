// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace tamrix {

struct FilmRecord;

// The wire form of films (Latin-1 bytes).

// The byte standing for film n (0..99) in the read and write commands: 48 + n, so film 10 is ":"
// and film 99 the byte 147. Other numbers throw std::out_of_range.
QByteArray filmCharacter(int n);

// The name as the instrument stores it: Latin-1 capitals, cut or padded to 8, blanks as "_".
QByteArray filmNameText(const QString& name);

// The film text of the write command: the name and the seven values, each after one blank.
QByteArray filmText(const FilmRecord& film);

} // namespace tamrix
