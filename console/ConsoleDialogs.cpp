// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleDialogs.h"

#include <cstdio>

namespace tamrix {

MsgAnswer ConsoleDialogs::messageBox(const QString& text, const QString&, MsgButtons buttons,
                                     MsgIcon, bool) {
    m_shown << text;
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    // A question cannot be answered here; the safe answer keeps everything as it is.
    return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::No
                                                                              : MsgAnswer::Ok;
}

std::optional<QString> ConsoleDialogs::inputBox(const QString& prompt, const QString&,
                                                const QString&) {
    m_shown << prompt;
    return std::nullopt;
}

QStringList ConsoleDialogs::takeShown() {
    QStringList out;
    out.swap(m_shown);
    return out;
}

} // namespace tamrix
