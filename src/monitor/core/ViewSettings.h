// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace tamrix {

// What the main window shows: kept in the settings file's [View] section.
struct ViewSettings {
    qint16 Display = 0; // sensor read-outs: 0 as they are, 1 rates, 2 thicknesses, 3 frequencies
    qint16 Graph = 0;   // chart shown: 1..4; other values are kept but show none
};

} // namespace tamrix
