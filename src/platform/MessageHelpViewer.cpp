// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/MessageHelpViewer.h"

#include "platform/Dialogs.h"

namespace tamrix {

// Puts the help file's name into an information box with a single OK button, shown through the
// Dialogs object given at construction.
void MessageHelpViewer::showContents(const QString& helpFile) {
    m_dialogs.messageBox(
        QStringLiteral("Help is not available on this system: the help file \"%1\" cannot be "
                       "shown here.")
            .arg(helpFile),
        applicationTitle(), MsgButtons::Ok, MsgIcon::Information);
}

} // namespace tamrix
