// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/MonitorObserver.h"

#include <vector>

namespace tamrix {

// Several observers of the update cycle, told in the order they were added.
class MonitorObservers : public MonitorObserver {
public:
    // Keeps only the address: the observer must outlive this list. One added twice is told twice,
    // and adding from within a callback would invalidate the loop that is running.
    void add(MonitorObserver& o) { m_list.push_back(&o); }

    void readingFiled(const Readings& r, int sensors, RunMode mode) override {
        for (auto* o : m_list) o->readingFiled(r, sensors, mode);
    }
    void runStarted(int number, const FilmRecord& film) override {
        for (auto* o : m_list) o->runStarted(number, film);
    }
    void runEnded(int number, const FilmRecord& film, const RunEnd& end) override {
        for (auto* o : m_list) o->runEnded(number, film, end);
    }
    void filmChanged(int number, const FilmRecord& film) override {
        for (auto* o : m_list) o->filmChanged(number, film);
    }
    void linkStateShown(const LinkStateView& v, int sensors) override {
        for (auto* o : m_list) o->linkStateShown(v, sensors);
    }
    // This call, shutterRead and ticked have empty bodies in the base class, so leaving out a
    // forward here would still compile and the observers would silently miss the event.
    void zeroed() override {
        for (auto* o : m_list) o->zeroed();
    }
    void shutterRead(qint16 state) override {
        for (auto* o : m_list) o->shutterRead(state);
    }
    void ticked(bool filed) override {
        for (auto* o : m_list) o->ticked(filed);
    }

private:
    // Not owned; the order is the order of telling.
    std::vector<MonitorObserver*> m_list;
};

} // namespace tamrix
