// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <QString>

namespace tamrix {

// What an event said, in the installed language: alarm and link texts are stored in English;
// any other event's text is shown as stored.
QString shownEventText(const RunEvent& e);

} // namespace tamrix
