// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace tamrix {

// The program's icon: the icon theme's, as installed; else the one built into the program,
// whose sizes are decoded only when one is drawn, so that a start shows its window without
// decoding every size or loading Qt's image format plugins.
QIcon programIcon();

} // namespace tamrix
