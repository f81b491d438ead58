// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace tamrix {

// The other windows of the program as the main window's menus open them. The program wires
// the real windows; the main window does its own part (stopping the timer, taking itself out of
// reach) around each call. Every window reports its close through `closed`: a modal one before
// its show returns, one that is not modal when it goes, however it is closed. Showing a window
// that is already open brings it forward and does not report it closed.
class MenuWindows {
public:
    using Closed = std::function<void()>;
    virtual ~MenuWindows() = default;

    virtual void showDataLog(const Closed& closed) = 0;        // modal
    virtual void showFilms(const Closed& closed) = 0;          // not modal
    virtual void showSystem(const Closed& closed) = 0;         // modal
    virtual void showCommunications(const Closed& closed) = 0; // modal, kept on top
    virtual void showGraphSettings(const Closed& closed) = 0;  // not modal
    virtual void showAbout(const Closed& closed) = 0;          // modal
    // Edit, MQTT (modal); nothing to show where nothing publishes.
    virtual void showMqtt(const Closed& closed) { closed(); }
    // Edit, Alarms (modal); nothing where no alarms are watched.
    virtual void showAlarms(const Closed& closed) { closed(); }
    // File, Runs (not modal) and File, Import Data Log (modal); nothing where no archive is.
    virtual void showRuns(const Closed& closed) { closed(); }
    virtual void showImportLog(const Closed& closed) { closed(); }
    // Edit, Run Notes (modal): operator and notes of the run being recorded.
    virtual void showRunNotes(const Closed& closed) { closed(); }
};

} // namespace tamrix
