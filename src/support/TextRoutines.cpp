// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TextRoutines.h"

#include "support/RoutineError.h"

#include <algorithm>

namespace tamrix {

namespace {

// Trims, compresses, splits and replaces byte texts, comparing plain bytes. The trimming pair
// shares one helper that yields a view, which is then copied into a new array or into the caller's
// buffer. The two routines that search for a text refuse an empty one with the same error box and
// return a fallback, so the caller can go on.
const QString& invalidArgument() {
    static const QString text = QStringLiteral("Invalid procedure call or argument");
    return text;
}

} // namespace

namespace {

// Only the space character is cut; tabs and line ends stay. The result points into the bytes of
// `text` and must not outlive them.
QByteArrayView withoutSpaces(QByteArrayView text) {
    qsizetype a = 0, b = text.size();
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    return text.sliced(a, b - a);
}

} // namespace

QByteArray trimBlanks(QByteArrayView text) {
    return withoutSpaces(text).toByteArray();
}

void trimBlanksInto(QByteArrayView text, QByteArray& out) {
    assignBytes(out, withoutSpaces(text));
}

void assignBytes(QByteArray& out, QByteArrayView bytes) {
    // A view into `out` itself would be overwritten while it is copied.
    if (!bytes.isEmpty() && bytes.data() >= out.constData() &&
        bytes.data() < out.constData() + out.size()) {
        // toByteArray() makes a separate copy before `out` lets go of the bytes the view points
        // at.
        out = bytes.toByteArray();
        return;
    }
    // resize() keeps the buffer when it is unshared and large enough, also when shrinking.
    out.resize(bytes.size());
    if (!bytes.isEmpty()) std::copy_n(bytes.data(), bytes.size(), out.data());
}

QByteArray CompressSpaces(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A blank is dropped only after one already written, so one leading and one trailing blank
        // survive: "  a  b " gives " a b ".
        if (text[i] == ' ' && !out.isEmpty() && out.back() == ' ') continue;
        out += text[i];
    }
    return out;
}

QByteArray GetDelimitedWord(Dialogs& dialogs, QByteArrayView text, int k,
                            QByteArrayView delimiter) {
    if (delimiter.isEmpty()) {
        showRoutineError(dialogs, QStringLiteral("GetDelimitedWord"), InvalidArgumentError,
                         invalidArgument());
        return {};
    }
    if (k < 1) return {};
    const QByteArray s = text.toByteArray();
    const QByteArray d = delimiter.toByteArray();
    qsizetype start = 0;
    // Steps over k - 1 delimiters. For "a,b,c" and k = 2, start becomes 2 and the next delimiter
    // is at 3, which gives "b". Two delimiters in a row enclose an empty word.
    for (int i = 1; i < k; ++i) {
        const qsizetype at = s.indexOf(d, start);
        if (at < 0) return {};
        start = at + d.size();
    }
    const qsizetype end = s.indexOf(d, start);
    return s.mid(start, end < 0 ? -1 : end - start);
}

QByteArray ReplaceString(Dialogs& dialogs, QByteArrayView text, QByteArrayView find,
                         QByteArrayView replacement) {
    if (find.isEmpty()) {
        showRoutineError(dialogs, QStringLiteral("ReplaceString"), InvalidArgumentError,
                         invalidArgument());
        return text.toByteArray();
    }
    const QByteArray s = text.toByteArray();
    const QByteArray f = find.toByteArray();
    QByteArray out;
    qsizetype from = 0;
    for (qsizetype at = s.indexOf(f); at >= 0; at = s.indexOf(f, from)) {
        out += s.mid(from, at - from);
        out += replacement;
        // The search goes on in the source, not in the output, so inserted text is not searched
        // again: "aaa" with "aa" replaced by "a" gives "aa".
        from = at + f.size();
    }
    out += s.mid(from);
    return out;
}

} // namespace tamrix
