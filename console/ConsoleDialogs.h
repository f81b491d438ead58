// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"

#include <QStringList>

namespace tamrix {

// Message boxes of the console: printed on stderr, answered with the default button.
class ConsoleDialogs : public Dialogs {
public:
    MsgAnswer messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon, bool systemModal = false) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }

    // Everything shown since the last take, oldest first.
    QStringList takeShown();

private:
    QStringList m_shown;
};

} // namespace tamrix
