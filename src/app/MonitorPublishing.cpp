// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MonitorPublishing.h"

#include "commands/Instrument.h"
#include "monitor/core/LinkStateText.h"
#include "publish/InstrumentSamples.h"
#include "publish/MqttPublisher.h"

namespace tamrix {

namespace {

// Turns each event of the update cycle into one call on the publisher, at once and without keeping
// any state. Run modes become words, and the link's view is copied field by field into a status
// sample.
QString modeName(RunMode mode) {
    switch (mode) {
    case RunMode::Off: return QStringLiteral("off");
    case RunMode::Ready: return QStringLiteral("ready");
    case RunMode::Running: return QStringLiteral("running");
    case RunMode::Closing: return QStringLiteral("closing");
    }
    // Reached only by a value outside the enumeration, which gives an empty name.
    return {};
}

} // namespace

void MonitorPublishing::readingFiled(const Readings& r, int sensors, RunMode mode) {
    // Outside a run the instrument's elapsed time counts from no start: there is none to tell.
    const bool inRun = mode == RunMode::Running || mode == RunMode::Closing;
    // A closing run still counts as a run: an elapsed time of 12 is sent as 12 when running or
    // closing, as 0 when off or ready.
    m_publisher.publishReading(r, sensors, modeName(mode), inRun ? r.Elapsed : 0);
}

void MonitorPublishing::runStarted(int number, const FilmRecord& film) {
    m_publisher.publishRunStart(number, film);
}

void MonitorPublishing::runEnded(int number, const FilmRecord& film, const RunEnd& end) {
    m_publisher.publishRunEnd(number, film, {end.duration, end.finalAverageThickness, end.logFile});
}

void MonitorPublishing::filmChanged(int number, const FilmRecord& film) {
    m_publisher.publishFilm(number, film);
}

// The view does not supply the sensor count, so it comes separately.
void MonitorPublishing::linkStateShown(const LinkStateView& v, int sensors) {
    StatusSample s;
    s.online = v.online;
    s.transport = transportName(v.commType);
    s.address = v.where;
    s.firmware = v.version;
    s.sensors = sensors;
    s.lastError = v.lastError;
    s.offLineReason = v.offLineReason;
    m_publisher.publishStatus(s);
}

} // namespace tamrix
