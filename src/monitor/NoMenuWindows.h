// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/MenuWindows.h"

namespace tamrix {

// Until those windows exist their menu items open nothing, which closes at once.
class NoMenuWindows : public MenuWindows {
public:
    void showDataLog(const Closed& closed) override { closed(); }
    void showFilms(const Closed& closed) override { closed(); }
    void showSystem(const Closed& closed) override { closed(); }
    void showCommunications(const Closed& closed) override { closed(); }
    void showGraphSettings(const Closed& closed) override { closed(); }
    void showAbout(const Closed& closed) override { closed(); }
};

} // namespace tamrix
