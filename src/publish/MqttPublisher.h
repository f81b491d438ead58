// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/MqttClient.h"
#include "publish/core/AlarmMessages.h"
#include "publish/core/BrokerState.h"
#include "publish/core/Messages.h"
#include "publish/core/MqttSettings.h"
#include "publish/core/PublishBacklog.h"
#include "publish/core/PublishQueue.h"
#include "publish/core/ReadingPace.h"
#include "publish/core/RunTrace.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <utility>
#include <vector>

namespace tamrix {

class Clock;
class EventPump;
struct Readings;
struct SysParams;

// How much the publisher holds back and how long it waits.
struct PublishLimits {
    int readings = 3600; // readings that may wait: an hour at 1 Hz
    // A connection the broker has not accepted by then is given up and tried again.
    int connectTimeoutMs = 10000;
    // How often the retained trace of the run so far is renewed while it grows.
    int traceEveryMs = 5000;
    int tracePoints = RunTrace::DefaultLimit;
    // The backlog drains beside the live messages: at most drainPerStep messages every
    // drainEveryMs, with at most backlogInFlight of them unconfirmed.
    int drainEveryMs = 50;
    int drainPerStep = 25;
    int backlogInFlight = 20;
};

// Publishes readings, run events, the active film and the link state to the lab's broker
// under <TopicPrefix>/<InstrumentId>/. Nothing it does waits for the broker: messages queue
// while it is slow or away (at most PublishLimits::readings readings; the oldest go first,
// counted; run events, films and link states are never dropped) and go out in order once it
// answers again.
// Beside the live readings, the retained run/trace holds the run (or the watch) so far, so that
// a dashboard opened mid-run draws it at once: renewed every PublishLimits::traceEveryMs while
// it grows, and at each start and end of a run.
// A broker that is away is tried again, at growing intervals up to MaxRetryMs. The retained
// status says whether the program is there: the will says "gone" when it ends without a word.
class MqttPublisher : public QObject {
    Q_OBJECT
public:
    // Messages handed to the broker but not yet confirmed; more wait in the queue.
    static constexpr int InFlightLimit = 10;
    static constexpr int FirstRetryMs = 1000;
    static constexpr int MaxRetryMs = 10000;
    // How often an empty backlog is looked at again.
    static constexpr int IdleDrainMs = 1000;

    MqttPublisher(const Clock& clock, EventPump& pump, PublishLimits limits = {},
                  QObject* parent = nullptr);
    ~MqttPublisher() override;

    // Takes these settings, ending any connection of the earlier ones. Returns what keeps
    // them from being used, as a message for the operator (nothing is then published until
    // settings that can be used are taken), or an empty text.
    QString configure(const MqttSettings& settings);
    // Ends publishing for good: a status that says "closed", then a DISCONNECT, waiting at
    // most `waitMs` for the broker to take them. Messages still waiting are given up.
    void finish(int waitMs = 2000);

    // Sensors 1..`sensors` of the readings, `elapsed` seconds into the run (or the watch), taken
    // in `mode` ("running", "watch") at `time` (invalid: now). At most [MQTT] ReadingsHz of these
    // a second are published; each one of a run or a watch goes into the trace.
    void publishReading(const Readings& r, int sensors, const QString& mode, double elapsed,
                        const QDateTime& time = {});
    // Published (retained) when it differs from the last one.
    void publishStatus(const StatusSample& status);
    void publishRunStart(int filmNumber, const FilmRecord& film);
    void publishRunEnd(int filmNumber, const FilmRecord& film, const RunEndSample& end);
    // Published (retained) as the active film.
    void publishFilm(int filmNumber, const FilmRecord& film);
    // The readings carry each crystal's life by these limits from now on; they must outlive
    // the publisher (the instrument's own). None: no life is told.
    void useSystemParameters(const SysParams* sys) { m_sys = sys; }
    // While `backlog` is usable, what the broker does not take waits there rather than in
    // memory, and goes again, marked as a replay, once the broker is back; it must outlive the
    // publisher. None: the queue in memory alone.
    void useBacklog(PublishBacklog* backlog) { m_backlog = backlog; }
    // Messages and readings the broker lost since the settings were taken because they were
    // older than [MQTT] BacklogHours.
    qint64 backlogDropped() const { return m_backlogDropped; }
    // The alarms still listed (retained; an empty list when none), and one alarm event.
    void publishAlarms(const QList<AlarmSample>& alarms);
    void publishAlarmEvent(const QString& event, const AlarmSample& alarm, const QDateTime& time);

    const RunTrace& trace() const { return m_trace; }
    const BrokerState& state() const { return m_state; }
    const MqttSettings& settings() const { return m_settings; }
    // Messages the broker has not confirmed yet.
    int unconfirmed() const { return int(m_inFlight.size()); }
    // Connections tried since the settings were taken.
    int connectAttempts() const { return m_attempts; }
    // The wait before the next try while the broker is away; 0 when none is planned.
    int retryInMs() const { return m_retry.isActive() ? m_retry.interval() : 0; }

signals:
    void stateChanged(const BrokerState& state);

private:
    bool publishing() const;
    void enqueue(const QString& subtopic, const QByteArray& payload, bool retained, bool droppable);
    QByteArray statusPayload(Presence presence) const;
    void publishTrace();
    void connectNow();
    void connected();
    void lost(const QString& why, bool orderly);
    void delivered(int mid);
    void sendWaiting();
    bool durable() const { return m_backlog && m_backlog->usable(); }
    // Into the backlog: what the broker did not confirm of the queue and the messages in flight.
    void spill(std::vector<OutgoingMessage> messages);
    void drainBacklog();
    void retryLater(const QString& why);
    void setState(BrokerState::Phase phase, const QString& problem);
    // The queue's count into the state; stateChanged() when that differs from the last.
    void updateState();
    void tell(BrokerState next);

    const Clock& m_clock;
    EventPump& m_pump;
    MqttSettings m_settings;
    QString m_password;
    MqttClient m_client;
    PublishQueue m_queue;
    std::vector<std::pair<int, OutgoingMessage>> m_inFlight; // by message id, in sending order
    ReadingPace m_pace;
    QElapsedTimer m_steady;
    StatusSample m_status;
    bool m_statusKnown = false;
    QTimer m_retry;
    QTimer m_connectTimeout;
    RunTrace m_trace;
    QTimer m_traceTimer;
    // The newest trace not yet handed to the broker: it replaces any older one, so it never
    // counts against the readings that may wait.
    QByteArray m_pendingTrace;
    // The one trace handed over and not yet confirmed, beside the InFlightLimit of the others.
    int m_traceMid = 0;
    QByteArray m_traceInFlight;
    int m_retryMs = FirstRetryMs;
    int m_attempts = 0;
    bool m_finishing = false;
    bool m_traceAfterEnd = false; // a run ended and its whole trace is still to be built
    BrokerState m_state;
    const SysParams* m_sys = nullptr;
    PublishBacklog* m_backlog = nullptr;
    QTimer m_drain;
    PublishLimits m_limits;
    int m_backlogInFlight = 0;
    // Messages gone to the backlog and not yet confirmed, as far as this run of the program
    // knows: what the indicator says is queueing beside the queue.
    int m_backlogWaiting = 0;
    qint64 m_backlogDropped = 0;
};

} // namespace tamrix
