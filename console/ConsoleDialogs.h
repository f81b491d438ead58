// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"

#include <QStringList>

namespace tamrix {

// Message boxes of the console: printed on stderr, answered with the default button. Every
// error of the console goes out through printError, so that all of them carry the prefix that
// tells where they come from, and none lets the instrument's bytes act on a terminal.
class ConsoleDialogs : public Dialogs {
public:
    ConsoleDialogs();

    MsgAnswer messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon, bool systemModal = false) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }

    // Everything shown since the last take, oldest first.
    QStringList takeShown();

    // Put before each message from now on ("line 3: "); empty for none.
    void setPrefix(const QString& prefix) { m_prefix = prefix; }
    // One message on stderr, after the prefix; control characters shown as \xHH on a terminal.
    void printError(const QString& text) const;

private:
    QStringList m_shown;
    QString m_prefix;
    bool m_terminal = false;
};

} // namespace tamrix
