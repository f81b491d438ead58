// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tamrix {

// The other windows of the program as the main window's menus open them. The program wires
// the real windows; the main window does its own part (stopping the timer) around each call.
class MenuWindows {
public:
    virtual ~MenuWindows() = default;

    virtual void showDataLog() = 0;         // modal
    virtual void showFilms() = 0;           // not modal
    virtual void showSystem() = 0;          // modal
    virtual void showCommunications() = 0;  // modal, kept on top
    virtual void showGraphSettings() = 0;   // not modal
    virtual void showAbout() = 0;           // modal
};

} // namespace tamrix
