// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarms/core/AlarmEngine.h"
#include "alarms/core/DesktopNotifier.h"
#include "monitor/core/NoMonitorObserver.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

namespace tamrix {

class AlarmBanner;
class Clock;
class Instrument;
class Link;
class MqttPublisher;
class frmMain;
struct AlarmSettings;

// What the alarms watch and whom they tell; the program hands in its own parts.
struct AlarmWatchParts {
    const Clock& clock;
    Instrument& cmds;
    Link& link;
    AlarmSettings& settings; // [Alarms], as loaded and saved with the other settings
    MqttPublisher& publisher;
    // Why the last write of the data log and of the run archive failed ("" while they succeed).
    std::vector<std::function<QString()>> writeFailures;
    // The files whose file systems' free space is watched (the log, the archive).
    std::function<QStringList()> watchedFiles;
};

// The alarm rules in the running program: fed by every tick, they list their alarms in the
// main window's banner, count them in its status bar and mark the read-outs concerned; each
// change is published to the broker, handed to `onEvent` (the run's record), and a raise is a
// desktop notification while the window is not active, with a sound when [Alarms] Sound=1.
// Of the update cycle's news it follows the ends of the ticks alone.
class AlarmWatch : public QObject, public NoMonitorObserver {
    Q_OBJECT
public:
    explicit AlarmWatch(const AlarmWatchParts& parts, QObject* parent = nullptr);

    // Places the banner in the window; from then on it shows what the rules find.
    void attach(frmMain& window);
    // The end of a tick of the update cycle: the rules are evaluated.
    void ticked(bool filed) override;
    // The [Alarms] settings were changed (Edit, Alarms) or loaded.
    void settingsChanged();
    void acknowledgeAll();

    const AlarmEngine& engine() const { return m_engine; }
    AlarmBanner* banner() const { return m_banner; }
    DesktopNotifier& notifier() { return m_notifier; }

    // Each raise, clear, acknowledgement and escalation, for the run's record.
    std::function<void(const AlarmEvent&)> onEvent;

private:
    void handle(const std::vector<AlarmEvent>& events);
    // The count and the read-outs' marks at once, the banner once the events run.
    void show();

    AlarmWatchParts m_parts;
    AlarmEngine m_engine;
    DesktopNotifier m_notifier;
    frmMain* m_window = nullptr;
    AlarmBanner* m_banner = nullptr;
    bool m_bannerPending = false;
    QDateTime m_diskCheckedAt;
    std::optional<double> m_freeMegabytes;
};

} // namespace tamrix
