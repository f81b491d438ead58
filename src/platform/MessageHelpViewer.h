// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/HelpViewer.h"

namespace tamrix {

class Dialogs;

// The help file is in a format this platform has no viewer for, so asking for help says so
// plainly instead of failing silently.
class MessageHelpViewer : public HelpViewer {
public:
    explicit MessageHelpViewer(Dialogs& dialogs) : m_dialogs(dialogs) {}
    void showContents(const QString& helpFile) override;

private:
    Dialogs& m_dialogs;
};

} // namespace tamrix
