// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// What the program says about itself in reports: its title and version information, and the
// folder it runs from.
struct ProgramInfo {
    QString title;
    QString companyName;
    QString productName;
    int major = 0, minor = 0, revision = 0;
    QString path;
};

} // namespace tamrix
