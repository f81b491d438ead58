// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/MonitorObserver.h"

namespace tamrix {

// Follows nothing: the update cycle of a program that publishes nowhere.
class NoMonitorObserver : public MonitorObserver {
public:
    void readingFiled(const Readings&, int, RunMode) override {}
    void runStarted(int, const FilmRecord&) override {}
    void runEnded(int, const FilmRecord&, const RunEnd&) override {}
    void filmChanged(int, const FilmRecord&) override {}
    void linkStateShown(const LinkStateView&, int) override {}
};

} // namespace tamrix
