// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleDialogs.h"

#include "TerminalText.h"

#include <cstdio>

namespace tamrix {

// Puts messages on stderr and keeps each text in m_shown until takeShown() empties it, so a caller
// can tell what has been shown already. Whether descriptor 2 is a terminal is asked once, at
// construction, and decides whether printError escapes control characters.
ConsoleDialogs::ConsoleDialogs() : m_terminal(TerminalText::isTerminal(2)) {}

void ConsoleDialogs::printError(const QString& text) const {
    const QString line = m_prefix + text;
    const QByteArray bytes =
        (m_terminal ? TerminalText::safeMessage(line) : line).toLocal8Bit() + '\n';
    // Written by length, so a NUL byte inside the message does not cut it short.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

MsgAnswer ConsoleDialogs::messageBox(const QString& text, const QString&, MsgButtons buttons,
                                     MsgIcon, bool) {
    // Kept without the prefix, which only the printed copy carries.
    m_shown << text;
    printError(text);
    // A question cannot be answered here; the safe answer keeps everything as it is.
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::No
                                                                              : MsgAnswer::Ok;
}

std::optional<QString> ConsoleDialogs::inputBox(const QString& prompt, const QString&,
                                                const QString&) {
    // Nothing is printed here, yet the prompt counts as shown.
    m_shown << prompt;
    return std::nullopt;
}

QStringList ConsoleDialogs::takeShown() {
    QStringList out;
    out.swap(m_shown);
    return out;
}

} // namespace tamrix
