// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Clock.h"

namespace tamrix {

class SystemClock : public Clock {
public:
    double secondsSinceMidnight() const override;
    QDateTime now() const override;
};

} // namespace tamrix
