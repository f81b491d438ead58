// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/RunMode.h"

#include <functional>
#include <vector>

namespace tamrix {

struct Readings;

// One reading as a tick filed it: built once and handed, the same, to each of its followers.
struct Sample {
    double time = 0; // elapsed run time (s) as the history keeps it
    const Readings& readings;
    int sensors = 0; // the count the instrument reports
    int current = 0; // sensors 1..current carry values of this reading (the history keeps six)
    RunMode mode = RunMode::Off;
};

// Something that follows every filed reading: the history, the read-outs, the charts, the data
// log, the publisher, and whatever follows the run later. It must not wait.
class SampleSink {
public:
    virtual ~SampleSink() = default;
    virtual void sampleFiled(const Sample& s) = 0;
};

// The followers of the readings, told in the order they were added.
class SampleSinks {
public:
    void add(SampleSink& sink) {
        m_sinks.push_back([&sink](const Sample& s) { sink.sampleFiled(s); });
    }
    void add(std::function<void(const Sample&)> sink) { m_sinks.push_back(std::move(sink)); }
    void file(const Sample& s) const {
        for (const auto& sink : m_sinks) sink(s);
    }

private:
    std::vector<std::function<void(const Sample&)>> m_sinks;
};

} // namespace tamrix
