// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Shell.h"

namespace tamrix {

// Documents open through the desktop's file associations; programs start detached with an
// argument list.
class QtShell : public Shell {
public:
    int openDocument(const QString& path) override;
    int startProgram(const QString& program, const QStringList& arguments,
                     const QString& folder) override;
    int openUrl(const QUrl& url) override;
};

} // namespace tamrix
