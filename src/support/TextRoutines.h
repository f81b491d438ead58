// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace tamrix {

class Dialogs;

// Routines that take instrument replies apart. Texts are wire bytes (Latin-1).

// The text without the blanks at its start and end.
QByteArray trimBlanks(QByteArrayView text);
// The same into `out`, whose buffer is reused when no other copy shares it and it is large
// enough: what a transaction does with every reply, without touching the heap.
void trimBlanksInto(QByteArrayView text, QByteArray& out);

// `out` becomes a copy of `bytes`, in its own buffer when that is unshared and large enough.
void assignBytes(QByteArray& out, QByteArrayView bytes);

// Every run of blanks becomes one blank. Cannot fail, so it needs no error box.
QByteArray CompressSpaces(QByteArrayView text);

// The k-th word (k from 1) of text, words separated by delimiter. Empty when the text has fewer
// than k words or k < 1: a missing word never turns into an earlier one. An empty delimiter is
// an error: reported through `dialogs`, result empty.
QByteArray GetDelimitedWord(Dialogs& dialogs, QByteArrayView text, int k, QByteArrayView delimiter);

// Every occurrence of find replaced, scanning left to right and going on after each inserted
// replacement. An empty find text is an error (it would match everywhere forever): reported
// through `dialogs`, the text comes back unchanged.
QByteArray ReplaceString(Dialogs& dialogs, QByteArrayView text, QByteArrayView find,
                         QByteArrayView replacement);

} // namespace tamrix
