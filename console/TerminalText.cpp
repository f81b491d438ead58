// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminalText.h"

#include <unistd.h>

namespace tamrix {

namespace {

// C1 controls count too: a UTF-8 terminal takes U+009B as the start of an escape sequence.
bool isControl(uint c) {
    // DEL (0x7F) sits just below the C1 range, so one range test covers both.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Two digits are enough, as callers pass only what isControl() accepts, at most 0x9F: 7 becomes
// \x07.
QString hexByte(uint c) {
    return QStringLiteral("\\x") + QString::number(c, 16).toUpper().rightJustified(2, u'0');
}

} // namespace

bool TerminalText::isTerminal(int fd) {
    return ::isatty(fd) == 1;
}

QString TerminalText::escaped(QByteArrayView latin1) {
    QString out;
    out.reserve(latin1.size());
    for (const char ch : latin1) {
        // Without quint8, a byte such as 0x9B in a signed char would widen to a huge number and
        // miss the C1 test.
        const uint c = quint8(ch);
        if (isControl(c))
            out += hexByte(c);
        else if (c == '\\')
            out += QLatin1String("\\\\");
        else
            out += QChar(c);
    }
    return out;
}

QString TerminalText::safeMessage(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const uint c = ch.unicode();
        // A tab or carriage return is not kept: they become \x09 and \x0D.
        if (isControl(c) && c != '\n')
            out += hexByte(c);
        else
            out += ch;
    }
    return out;
}

} // namespace tamrix
