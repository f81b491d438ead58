// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/MonitorObserver.h"

namespace tamrix {

// Declares the observer that hands readings, runs, film changes and link states to an MQTT
// publisher; the forward declaration suffices because only a reference is held.
class MqttPublisher;

// The update cycle's news, published to the lab's broker.
class MonitorPublishing : public MonitorObserver {
public:
    // Keeps a reference without owning it: the publisher must outlive this observer.
    explicit MonitorPublishing(MqttPublisher& publisher) : m_publisher(publisher) {}

    void readingFiled(const Readings& r, int sensors, RunMode mode) override;
    void runStarted(int number, const FilmRecord& film) override;
    void runEnded(int number, const FilmRecord& film, const RunEnd& end) override;
    void filmChanged(int number, const FilmRecord& film) override;
    void linkStateShown(const LinkStateView& v, int sensors) override;

private:
    MqttPublisher& m_publisher;
};

} // namespace tamrix
