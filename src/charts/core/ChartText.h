// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// A title or series name as a chart shows it: the program's own defaults, which the chart
// files keep in English, in the installed language; anything the operator wrote as it is.
QString shownChartText(const QString& stored);

} // namespace tamrix
