// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace tamrix {

// Text bound for a terminal, where a byte of the instrument could move the cursor, change
// colours or retitle the window: control characters are shown as \xHH instead.
struct TerminalText {
    // Whether the descriptor (1 stdout, 2 stderr) is a terminal.
    static bool isTerminal(int fd);

    // Instrument bytes (Latin-1) as they read back when typed in a command: C0 controls, DEL and
    // the C1 controls 0x80..0x9F as \xHH, a backslash as \\, the rest as characters.
    static QString escaped(QByteArrayView latin1);

    // A message: the same controls as \xHH, line breaks kept; backslashes stay.
    static QString safeMessage(const QString& text);
};

} // namespace tamrix
