// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/MenuWindows.h"

namespace tamrix {

// The menu windows as Program wires them: each window is handed in as an opener once it
// exists; a window without one opens nothing and counts as closed at once.
class ProgramWindows : public MenuWindows {
public:
    using Opener = std::function<void(const Closed& closed)>;

    Opener dataLog, films, system, communications, graphSettings, about, mqtt, runs, importLog,
        runNotes, alarms;

    void showDataLog(const Closed& closed) override { open(dataLog, closed); }
    void showFilms(const Closed& closed) override { open(films, closed); }
    void showSystem(const Closed& closed) override { open(system, closed); }
    void showCommunications(const Closed& closed) override { open(communications, closed); }
    void showGraphSettings(const Closed& closed) override { open(graphSettings, closed); }
    void showAbout(const Closed& closed) override { open(about, closed); }
    void showMqtt(const Closed& closed) override { open(mqtt, closed); }
    void showAlarms(const Closed& closed) override { open(alarms, closed); }
    void showRuns(const Closed& closed) override { open(runs, closed); }
    void showImportLog(const Closed& closed) override { open(importLog, closed); }
    void showRunNotes(const Closed& closed) override { open(runNotes, closed); }

private:
    static void open(const Opener& opener, const Closed& closed) {
        if (opener)
            opener(closed);
        else
            closed();
    }
};

} // namespace tamrix
