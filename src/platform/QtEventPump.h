// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/EventPump.h"

namespace tamrix {

class QtEventPump : public EventPump {
public:
    void processPending() override;
    void waitForEvents(int msLeft) override;
};

} // namespace tamrix
