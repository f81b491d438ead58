// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// Opens the program's help at its contents page.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void showContents(const QString& helpFile) = 0;
};

} // namespace tamrix
