// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MenuWindows.h"

namespace tamrix {

// Until those windows exist their menu items open nothing.
class NoMenuWindows : public MenuWindows {
public:
    void showDataLog() override {}
    void showFilms() override {}
    void showSystem() override {}
    void showCommunications() override {}
    void showGraphSettings() override {}
    void showAbout() override {}
};

} // namespace tamrix
