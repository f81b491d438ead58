// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/core/Messages.h"

namespace tamrix {

class Link;

// The messages' samples from the command set's objects, for whoever publishes what an
// instrument measures (the window's update cycle, the console's watch).

StatusSample statusSample(const Link& link);
// "RS-232", "USB", "TCP" for [CommSettings] CommType.
QString transportName(int commType);

} // namespace tamrix
