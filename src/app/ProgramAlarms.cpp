// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramAlarms.h"

#include "alarms/AlarmBanner.h"
#include "alarms/core/AlarmSamples.h"
#include "alarms/core/AlarmText.h"
#include "alarms/core/DiskSpace.h"
#include "commands/Instrument.h"
#include "link/Link.h"
#include "monitor/frmMain.h"
#include "platform/Clock.h"
#include "publish/MqttPublisher.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>

namespace tamrix {

namespace {

// Free space changes slowly, and asking the file systems each tick costs more than the rest.
constexpr int DiskCheckSeconds = 5;

DesktopNotifier::Urgency urgencyOf(AlarmKind kind) {
    switch (kind) {
    case AlarmKind::CrystalFailed:
    case AlarmKind::LinkLost:
    case AlarmKind::WriteFailed: return DesktopNotifier::Urgency::Critical;
    default: return DesktopNotifier::Urgency::Normal;
    }
}

} // namespace

AlarmWatch::AlarmWatch(const AlarmWatchParts& parts, QObject* parent)
    : QObject(parent), m_parts(parts), m_engine(parts.settings, parts.cmds.SysParam) {}

void AlarmWatch::attach(frmMain& window) {
    m_window = &window;
    m_banner = new AlarmBanner;
    connect(m_banner, &AlarmBanner::acknowledge, this, [this](AlarmKind kind, int sensor) {
        handle(m_engine.acknowledge(kind, sensor, m_parts.clock.now()));
    });
    connect(m_banner, &AlarmBanner::acknowledgeAll, this, &AlarmWatch::acknowledgeAll);
    window.setAlarmBanner(m_banner);
    show();
}

void AlarmWatch::settingsChanged() {
    m_engine.setSettings(m_parts.settings);
}

void AlarmWatch::acknowledgeAll() {
    handle(m_engine.acknowledgeAll(m_parts.clock.now()));
}

void AlarmWatch::ticked(bool filed) {
    if (!m_window || m_window->cycle().RunMode() == RunMode::Closing) return;
    const MonitorController& cycle = m_window->cycle();
    Instrument& cmds = m_parts.cmds;
    AlarmInput in;
    in.now = m_parts.clock.now();
    in.readingCurrent = filed;
    in.readings = cmds.readings;
    in.sensors = std::clamp<int>(m_parts.link.Comm_GetSensorCount(), 0, Readings::MaxSensors);
    in.running = cycle.RunMode() == RunMode::Running;
    // The shutter is read after the readings in the same tick, so only a tick that filed one
    // has read it.
    if (filed && cycle.ShutterState) in.shutterOpen = *cycle.ShutterState > 0;
    in.film = cmds.films()[cmds.GetSelectedFilm()];
    in.online = m_parts.link.Comm_IsOnline();
    for (const auto& failure : m_parts.writeFailures) {
        const QString why = failure ? failure() : QString();
        if (!why.isEmpty()) {
            in.writeFailure = why;
            break;
        }
    }
    if (!m_diskCheckedAt.isValid() || m_diskCheckedAt.secsTo(in.now) >= DiskCheckSeconds ||
        in.now < m_diskCheckedAt) {
        m_diskCheckedAt = in.now;
        m_freeMegabytes =
            m_parts.watchedFiles ? leastFreeMegabytes(m_parts.watchedFiles()) : std::nullopt;
    }
    in.freeMegabytes = m_freeMegabytes;
    // The parameters may have been changed in the system window since the last tick.
    m_engine.setSystemParameters(cmds.SysParam);
    handle(m_engine.tick(in));
}

void AlarmWatch::handle(const std::vector<AlarmEvent>& events) {
    if (events.empty()) return;
    const bool raised = std::any_of(events.begin(), events.end(), [](const AlarmEvent& e) {
        return e.type == AlarmEvent::Raised;
    });
    for (const AlarmEvent& e : events) {
        m_parts.publisher.publishAlarmEvent(alarmEventName(e.type), alarmSample(e.alarm), e.time);
        if (onEvent) onEvent(e);
        if (e.type == AlarmEvent::Raised && m_window && !m_window->isActiveWindow())
            m_notifier.notify(QCoreApplication::translate("AlarmWatch", "Tamrix Comm alarm"),
                              translatedAlarmText(e.text), urgencyOf(e.kind));
    }
    m_parts.publisher.publishAlarms(alarmSamples(m_engine.alarms()));
    if (raised && m_parts.settings.Sound == 1) QApplication::beep();
    show();
}

void AlarmWatch::show() {
    if (!m_window) return;
    // The banner appearing or growing lays the whole window out again; that waits until the
    // tick (or the click whose button the banner is about to replace) has returned, and
    // however many changes come before then, the banner is rebuilt once from the list as it
    // then stands.
    if (!m_bannerPending) {
        m_bannerPending = true;
        QTimer::singleShot(0, this, [this] {
            m_bannerPending = false;
            m_banner->setAlarms(m_engine.alarms());
        });
    }
    m_window->setAlarmCount(alarmCountText(m_engine.unacknowledgedCount()));
    std::vector<int> sensors;
    for (const Alarm& a : m_engine.alarms())
        if (a.sensor > 0 && !(a.acknowledged && !a.active)) sensors.push_back(a.sensor);
    std::sort(sensors.begin(), sensors.end());
    sensors.erase(std::unique(sensors.begin(), sensors.end()), sensors.end());
    m_window->setAlarmedSensors(sensors);
}

} // namespace tamrix
