// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/MqttPublisher.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "publish/core/MqttSettingsCheck.h"
#include "publish/core/PasswordFile.h"

#include "commands/Instrument.h"
#include "commands/ReadingJson.h"

#include <QCoreApplication>
#include <algorithm>

namespace tamrix {

namespace {

// Turns instrument data into MQTT messages and keeps them until the broker confirms them. The
// publish methods go through enqueue() or straight to m_queue; sendWaiting() moves messages from
// there to m_inFlight, and delivered() removes them. When a connection ends, unconfirmed messages
// return to the queue or, with a durable backlog, go to spill(), and drainBacklog() replays the
// backlog after connected(). The run trace travels apart from the queue, one copy at a time.
// configure() starts publishing, and finish() says goodbye within a time limit.
const QString StatusTopic = QStringLiteral("status");

// Readings of these modes belong to a run (or a watch) and make its trace.
bool tracedMode(const QString& mode) {
    return mode == QLatin1String("running") || mode == QLatin1String("closing") ||
           mode == QLatin1String("watch");
}

} // namespace

MqttPublisher::MqttPublisher(const Clock& clock, EventPump& pump, PublishLimits limits,
                             QObject* parent)
    : QObject(parent), m_clock(clock), m_pump(pump), m_queue(limits.readings),
      m_trace(limits.tracePoints), m_limits(limits) {
    // The pace of the readings is measured on this timer and not on m_clock, so a change of the
    // wall clock does not disturb it.
    m_steady.start();
    m_drain.setInterval(limits.drainEveryMs);
    connect(&m_drain, &QTimer::timeout, this, &MqttPublisher::drainBacklog);
    m_traceTimer.setInterval(limits.traceEveryMs);
    // A trace without new points is not sent again.
    connect(&m_traceTimer, &QTimer::timeout, this, [this] {
        if (m_trace.takeChanged()) publishTrace();
    });
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &MqttPublisher::connectNow);
    m_connectTimeout.setSingleShot(true);
    m_connectTimeout.setInterval(limits.connectTimeoutMs);
    // abort() emits no lost(), so the retry is started here. Nothing is in flight at this point,
    // because messages are sent only once connected. An interval of 2500 ms is reported as "2.5
    // s".
    connect(&m_connectTimeout, &QTimer::timeout, this, [this] {
        m_client.abort();
        retryLater(QStringLiteral("no answer within %1 s")
                       .arg(QString::number(m_connectTimeout.interval() / 1000.0)));
    });
    connect(&m_client, &MqttClient::connected, this, &MqttPublisher::connected);
    connect(&m_client, &MqttClient::lost, this, &MqttPublisher::lost);
    connect(&m_client, &MqttClient::delivered, this, &MqttPublisher::delivered);
}

MqttPublisher::~MqttPublisher() {
    // Without a DISCONNECT: if finish() has not ended the connection before, the broker publishes
    // the will.
    m_client.abort();
}

QString MqttPublisher::configure(const MqttSettings& settings) {
    if (m_client.isConnected()) {
        // The status under the earlier settings says the program left; the DISCONNECT keeps
        // the broker from sending the will after it.
        int mid = 0;
        // Goes straight to the client and not through the queue, with the topic of the earlier
        // settings, which m_settings still holds here.
        m_client.publish((topicRoot(m_settings) + QLatin1Char('/') + StatusTopic).toUtf8(),
                         statusPayload(Presence::Closed), 1, true, &mid);
        m_client.disconnectFromBroker();
    }
    m_client.abort();
    m_retry.stop();
    m_connectTimeout.stop();
    // abort() gives no lost(), so what was unconfirmed is collected here by hand, as lost() would
    // do it.
    std::vector<OutgoingMessage> unconfirmed;
    for (auto& [mid, m] : m_inFlight) unconfirmed.push_back(std::move(m));
    m_inFlight.clear();
    m_backlogInFlight = 0;
    m_drain.stop();
    // The trace in flight is worth sending again only if no newer one waits.
    if (m_pendingTrace.isEmpty()) m_pendingTrace = m_traceInFlight;
    m_traceInFlight.clear();
    m_queue.putBack(std::move(unconfirmed));
    if (durable()) {
        std::vector<OutgoingMessage> queued;
        while (!m_queue.empty()) queued.push_back(m_queue.takeFirst());
        spill(std::move(queued));
        m_backlog->save(true);
    }
    m_settings = settings;
    m_backlogDropped = 0;
    m_backlogWaiting = 0;
    if (m_backlog) m_backlog->setTopicRoot(topicRoot(settings).toUtf8());
    m_password.clear();
    m_attempts = 0;
    m_retryMs = FirstRetryMs;
    m_pace = ReadingPace(settings.ReadingsHz);
    // Allows publishing again after an earlier finish().
    m_finishing = false;
    // Publishing switched off is no problem, so the text returned is empty. What waited in memory
    // is dropped.
    if (!settings.enabled()) {
        m_queue.clear();
        m_pendingTrace.clear();
        setState(BrokerState::Off, {});
        return {};
    }
    QString problem = mqttSettingsProblem(settings);
    // The file is read only for settings that passed the check. The problem text is handed to the
    // read as well, and so is tested once more below.
    if (problem.isEmpty() && !settings.PasswordFile.isEmpty()) {
        if (const auto password = PasswordFile::read(settings.PasswordFile, &problem))
            m_password = *password;
    }
    if (!problem.isEmpty()) {
        m_queue.clear();
        // publishing() is false in this state and no retry is started, so it lasts until
        // configure() is called with other settings.
        setState(BrokerState::Refused, problem);
        return QStringLiteral("Nothing is published to the MQTT broker: %1.").arg(problem);
    }
    setState(BrokerState::Connecting, {});
    connectNow();
    return {};
}

// Sends what is left, then the Closed status, then DISCONNECT, all within one budget of waitMs.
// What could not be sent goes to the backlog if there is a durable one; otherwise it is dropped.
void MqttPublisher::finish(int waitMs) {
    m_retry.stop();
    m_traceTimer.stop();
    // What the last seconds added, before the goodbye.
    const bool changed = m_trace.takeChanged();
    // A trace put off by publishRunEnd() is sent now, and clearing its flag keeps the pending
    // single shot from sending it again. The change mark was read beforehand, so it is cleared
    // whichever side decides.
    if (publishing() && (std::exchange(m_traceAfterEnd, false) || changed)) publishTrace();
    m_connectTimeout.stop();
    if (m_client.isConnected()) {
        // From here publishing() is false, so nothing new gets in and lost() starts no retry. It
        // is set after the last trace, which needs publishing() to be true.
        m_finishing = true;
        QElapsedTimer waited;
        waited.start();
        // The time left of the whole budget: with 2000 ms allowed and 1500 ms spent on
        // confirmations, 500 ms remain for the disconnect. Past the end it is 0 and not negative.
        const auto left = [&] { return int(std::max<qint64>(waitMs - waited.elapsed(), 0)); };
        enqueue(StatusTopic, statusPayload(Presence::Closed), true, false);
        // Events must run here, since confirmations arrive through them and each one lets
        // sendWaiting() send more. The loop ends when all is confirmed, the connection is lost or
        // the time is up.
        while (m_client.isConnected() &&
               (!m_queue.empty() || !m_inFlight.empty() || !m_traceInFlight.isEmpty()) &&
               left() > 0)
            m_pump.waitForEvents(left());
        // Comes after the wait for the Closed status, as the client takes no messages once it is
        // disconnecting.
        m_client.disconnectFromBroker();
        while (m_client.isOpen() && left() > 0) m_pump.waitForEvents(left());
    }
    // Set again for the case that there was no connection and the block above was skipped.
    m_finishing = true;
    m_drain.stop();
    m_client.abort();
    if (durable()) {
        // Unconfirmed messages were sent first, so they are put before the queued ones to keep the
        // order.
        std::vector<OutgoingMessage> left;
        for (auto& [mid, m] : m_inFlight) left.push_back(std::move(m));
        while (!m_queue.empty()) left.push_back(m_queue.takeFirst());
        spill(std::move(left));
        m_backlog->save(true);
    }
    m_backlogInFlight = 0;
    // Also drops the retained states that spill() put back into the queue.
    m_queue.clear();
    m_inFlight.clear();
    m_pendingTrace.clear();
    m_traceInFlight.clear();
    m_traceAfterEnd = false;
    setState(BrokerState::Off, {});
}

// Connecting and Away count too, so that messages are collected while the broker cannot be
// reached. Off and Refused do not.
bool MqttPublisher::publishing() const {
    return !m_finishing &&
           (m_state.phase == BrokerState::Connecting || m_state.phase == BrokerState::Connected ||
            m_state.phase == BrokerState::Away);
}

// Feeds a reading to two outputs: the trace, which takes each reading of a traced mode, and the
// reading topic, which the pace thins out. An archived run reading carries its run and n, so that
// its confirmation can be noted in the backlog.
void MqttPublisher::publishReading(const Readings& r, int sensors, const QString& mode,
                                   double elapsed, const QDateTime& time) {
    if (!publishing()) return;
    const QDateTime at = time.isValid() ? time : m_clock.now();
    if (tracedMode(mode)) {
        // A watch has no start message: its first reading starts its trace.
        if (!m_trace.started().isValid()) m_trace.start(at.addMSecs(-qint64(elapsed * 1000)));
        TracePoint p;
        p.elapsed = elapsed;
        p.rate = r.AvgRate;
        p.thickness = r.AvgThick;
        // The trace point has a fixed number of sensor slots, and a count outside it would write
        // past them.
        p.sensors = std::clamp(sensors, 0, TracePoint::MaxSensors);
        for (int k = 0; k < p.sensors; ++k) {
            // Sensors count from 1 in the reading and from 0 in the trace point, so sensor 1 goes
            // from Rate[1] to slot 0.
            p.sensorRate[std::size_t(k)] = r.Rate[k + 1];
            p.sensorThickness[std::size_t(k)] = r.Thick[k + 1];
        }
        m_trace.add(p);
        if (!m_traceTimer.isActive()) m_traceTimer.start();
    }
    // A reading the run archive records: its n in the run is its sequence number, and the
    // archive holds it for the broker.
    const auto [run, n] = durable() && mode == QLatin1String("running")
                              ? m_backlog->runReading()
                              : std::pair<qint64, qint64>{0, -1};
    // Thins only what is sent: the trace and runReading() come before it and also get the readings
    // dropped here.
    if (!m_pace.take(m_steady.elapsed())) return;
    QByteArray payload = ReadingJson::stamped(at, elapsed, r, sensors, mode, m_sys);
    // Run 0 means that no archive holds this reading, so it goes the ordinary way, as a message
    // that may be dropped.
    if (!run) {
        enqueue(QStringLiteral("reading"), payload, false, true);
        return;
    }
    OutgoingMessage m{(topicRoot(m_settings) + QStringLiteral("/reading")).toUtf8(),
                      markedJson(payload, n, false), false, true};
    // delivered() hands these back to the backlog when the broker confirms the message.
    m.run = run;
    m.n = n;
    m.elapsed = elapsed;
    // While the broker is away the archive has it: it goes as a replay when the broker is back.
    if (!m_client.isConnected()) {
        // The reading is not queued in memory; the count alone shows in the state that it still
        // has to go.
        ++m_backlogWaiting;
        updateState();
        return;
    }
    m_queue.push(std::move(m));
    sendWaiting();
}

void MqttPublisher::publishAlarms(const QList<AlarmSample>& alarms) {
    if (!publishing()) return;
    // Retained, so that a later subscriber gets the current list at once. A single alarm event,
    // below, is not retained, as it would look new to each subscriber.
    enqueue(QStringLiteral("alarm"), compactJson(alarmListJson(alarms, m_clock.now())), true,
            false);
}

void MqttPublisher::publishAlarmEvent(const QString& event, const AlarmSample& alarm,
                                      const QDateTime& time) {
    if (!publishing()) return;
    enqueue(QStringLiteral("alarm/event"), compactJson(alarmEventJson(event, alarm, time)), false,
            false);
}

void MqttPublisher::publishStatus(const StatusSample& status) {
    const bool same = m_statusKnown && sameStatusNews(status, m_status);
    // Stored even when nothing is sent: the will, the goodbye and the status after a reconnect are
    // all built from it.
    m_status = status;
    m_statusKnown = true;
    if (same || !publishing()) return;
    enqueue(StatusTopic, statusPayload(Presence::Running), true, false);
}

void MqttPublisher::publishRunStart(int filmNumber, const FilmRecord& film) {
    if (!publishing()) return;
    const QDateTime now = m_clock.now();
    // Queued ahead of the trace, which sendWaiting() holds back until the queue is empty.
    enqueue(QStringLiteral("run"), compactJson(runStartJson(filmNumber, film, now)), false, false);
    // At once, so that nobody draws the last run's trace as this one's.
    m_traceAfterEnd = false;
    m_trace.start(now);
    // Clears the change mark, since the trace is sent right below and the timer would otherwise
    // send the same one again.
    m_trace.takeChanged();
    publishTrace();
}

void MqttPublisher::publishRunEnd(int filmNumber, const FilmRecord& film, const RunEndSample& end) {
    if (!publishing()) return;
    enqueue(QStringLiteral("run"), compactJson(runEndJson(filmNumber, film, end, m_clock.now())),
            false, false);
    // The whole run stays retained until the next one starts. Built once the STOP tick has
    // returned: a thousand points are too many for it.
    m_trace.takeChanged();
    m_traceTimer.stop();
    m_traceAfterEnd = true;
    // The flag is tested when the timer fires, because a new run or finish() may have taken over
    // in the meantime.
    QTimer::singleShot(0, this, [this] {
        if (std::exchange(m_traceAfterEnd, false) && publishing()) publishTrace();
    });
}

void MqttPublisher::publishTrace() {
    // Overwrites a trace that still waits, so a slow connection skips old traces instead of piling
    // them up.
    m_pendingTrace = compactJson(runTraceJson(m_trace, m_clock.now()));
    sendWaiting();
}

void MqttPublisher::publishFilm(int filmNumber, const FilmRecord& film) {
    if (!publishing()) return;
    enqueue(QStringLiteral("film"), compactJson(filmJson(filmNumber, film, m_clock.now())), true,
            false);
}

void MqttPublisher::enqueue(const QString& subtopic, const QByteArray& payload, bool retained,
                            bool droppable) {
    // The full topic is fixed now, so a message that waits keeps the root it was made under.
    OutgoingMessage m{(topicRoot(m_settings) + QLatin1Char('/') + subtopic).toUtf8(), payload,
                      retained, droppable};
    // Without a connection, a message that is not retained goes to the backlog, or to the memory
    // queue if the backlog does not take it. Each message ends up in one of the two, which keeps
    // the waiting count right.
    if (!m_client.isConnected() && durable()) {
        // A retained message is a state (the status, the film, the alarm list): only the
        // newest is worth sending, and an older one replayed after it would replace it.
        if (m.retained)
            m_queue.pushLatest(std::move(m));
        else if (m_backlog->keep(m.topic, m.payload, false, m_clock.now().toUTC()))
            ++m_backlogWaiting;
        else
            m_queue.push(std::move(m));
        updateState();
        return;
    }
    m_queue.push(std::move(m));
    sendWaiting();
}

// Moves messages that lost their connection to where they can wait: the archive, the backlog or,
// for states and whatever the backlog does not take, the memory queue. The caller passes them
// oldest first.
void MqttPublisher::spill(std::vector<OutgoingMessage> messages) {
    std::vector<OutgoingMessage> stay;
    for (auto& m : messages) {
        // Readings of a run and the backlog's own messages are in the archive still.
        if (m.run || m.backlog) {
            // Live run readings are counted as waiting from now on; the backlog's own messages
            // were counted already. Two of the former and three of the latter add 2.
            m_backlogWaiting += !m.backlog;
            continue;
        }
        // States wait in memory, the newest of each topic (see enqueue()).
        if (m.retained) {
            const auto older = std::find_if(stay.begin(), stay.end(), [&](const auto& o) {
                return o.retained && o.topic == m.topic;
            });
            // The later message of a topic takes over, so the list holds one state per topic.
            if (older != stay.end()) stay.erase(older);
            stay.push_back(std::move(m));
        } else if (m_backlog->keep(m.topic, m.payload, false, m_clock.now().toUTC())) {
            ++m_backlogWaiting;
        } else {
            stay.push_back(std::move(m));
        }
    }
    m_queue.putBack(std::move(stay));
}

// Runs on the m_drain timer and sends a limited number of backlog messages per step, so that a
// long replay does not crowd out live ones.
void MqttPublisher::drainBacklog() {
    if (!durable() || !m_client.isConnected()) return;
    // With 20 per step, a limit of 100 in flight and 95 unconfirmed, 5 may go. At zero or below,
    // this step sends nothing and waits for confirmations.
    int room = std::min(m_limits.drainPerStep, m_limits.backlogInFlight - m_backlogInFlight);
    if (room > 0) {
        std::vector<BacklogMessage> batch = m_backlog->take(room);
        // The count can drift from what the backlog holds, so it is set right once nothing is left
        // to take or to confirm.
        if (batch.empty() && m_backlogInFlight == 0 && m_backlogWaiting) {
            m_backlogWaiting = 0; // all of it went
            updateState();
        }
        // Nothing waits: looked at once a second only, until something does again.
        m_drain.setInterval(batch.empty() ? IdleDrainMs : m_limits.drainEveryMs);
        for (BacklogMessage& b : batch) {
            OutgoingMessage m{b.topic, std::move(b.payload), b.retained, false};
            m.run = b.run;
            m.n = b.n;
            // Marks the message for delivered() and spill(), which treat the backlog's own
            // messages differently from live ones.
            m.backlog = true;
            m.outbox = b.outbox;
            int mid = 0;
            const MqttClient::Sent sent = m_client.publish(m.topic, m.payload, 1, m.retained, &mid);
            if (sent == MqttClient::Sent::Yes) {
                m_inFlight.emplace_back(mid, std::move(m));
                ++m_backlogInFlight;
            } else if (sent == MqttClient::Sent::Refused) {
                // No broker takes it: done with, so that it blocks nothing behind it.
                m_backlog->delivered(b);
            } else {
                // The rest of the batch has been taken but not sent; rewind() in connected() makes
                // the backlog hand it out again.
                break; // handed out again after the next connection
            }
        }
    }
    m_backlog->save(false);
}

QByteArray MqttPublisher::statusPayload(Presence presence) const {
    return compactJson(statusJson(m_status, presence, m_clock.now()));
}

void MqttPublisher::connectNow() {
    ++m_attempts;
    MqttClient::Options o = MqttClient::optionsFor(m_settings, m_password);
    // The broker holds the will from the start of the connection, so its payload carries the
    // status and the time of this attempt.
    o.will = MqttClient::Will{(topicRoot(m_settings) + QLatin1Char('/') + StatusTopic).toUtf8(),
                              statusPayload(Presence::Gone)};
    m_connectTimeout.start();
    m_client.open(o);
}

void MqttPublisher::connected() {
    m_connectTimeout.stop();
    // A connection that succeeded starts the waits between retries over from the shortest.
    m_retryMs = FirstRetryMs;
    // The status goes first, so that a will left by an earlier run is replaced at once; the
    // statuses that waited follow in their order and end with this one.
    std::vector<OutgoingMessage> first;
    // putBack() places it ahead of everything that waited.
    first.push_back({(topicRoot(m_settings) + QLatin1Char('/') + StatusTopic).toUtf8(),
                     statusPayload(Presence::Running), true, false});
    m_queue.putBack(std::move(first));
    if (durable()) {
        m_backlogInFlight = 0;
        // The argument is the shortest spacing between readings in seconds: 2 per second give 0.5,
        // and a setting of 0 gives 0, for no limit.
        m_backlog->rewind(m_settings.ReadingsHz > 0 ? 1.0 / m_settings.ReadingsHz : 0);
        const QDateTime now = m_clock.now();
        // A century keeps everything an archive can hold; more would overflow the milliseconds.
        const double hours = std::min(m_settings.BacklogHours, 24.0 * 365.0 * 100.0);
        const QDateTime before = now.addMSecs(-qint64(hours * 3600.0 * 1000.0)).toUTC();
        // Messages older than the limit are dropped before the replay starts, and subscribers are
        // told how many, so that the gap can be explained. A limit of 24 hours puts the cut
        // 86,400,000 ms back.
        if (const qint64 dropped = m_backlog->dropBefore(before); dropped > 0) {
            m_backlogDropped += dropped;
            m_queue.push({(topicRoot(m_settings) + QStringLiteral("/backlog")).toUtf8(),
                          compactJson(backlogDroppedJson(dropped, before, now)), false, false});
        }
        // Sets the quick interval again, as an earlier connection may have ended with the idle
        // one.
        m_drain.start(m_limits.drainEveryMs);
    }
    setState(BrokerState::Connected, {});
    sendWaiting();
}

// Reached for a refused or failed attempt as well as for a connection that broke. Unconfirmed
// messages are kept for another sending; the broker may have received some of them, so a
// subscriber can see a message twice.
void MqttPublisher::lost(const QString& why, bool) {
    m_connectTimeout.stop();
    std::vector<OutgoingMessage> unconfirmed;
    for (auto& [mid, m] : m_inFlight) unconfirmed.push_back(std::move(m));
    m_inFlight.clear();
    m_backlogInFlight = 0;
    m_drain.stop();
    if (durable()) {
        while (!m_queue.empty()) unconfirmed.push_back(m_queue.takeFirst());
        spill(std::move(unconfirmed));
        m_backlog->save(true);
    } else {
        m_queue.putBack(std::move(unconfirmed));
    }
    // Sent again unless a newer one waits.
    if (m_pendingTrace.isEmpty()) m_pendingTrace = m_traceInFlight;
    m_traceInFlight.clear();
    // During finish() the end is expected, so the state stays and no new attempt is planned.
    if (m_finishing || !publishing()) return;
    retryLater(why);
}

void MqttPublisher::retryLater(const QString& why) {
    setState(BrokerState::Away, why);
    // The current wait is used first and doubled afterwards: starting from 1000 ms the waits are
    // 1000, 2000 and 4000, up to MaxRetryMs.
    m_retry.start(m_retryMs);
    m_retryMs = std::min(m_retryMs * 2, MaxRetryMs);
}

void MqttPublisher::delivered(int mid) {
    // The trace is not in m_inFlight, so it is matched by its own message id. Clearing it lets
    // sendWaiting() send the next one.
    if (!m_traceInFlight.isEmpty() && mid == m_traceMid) m_traceInFlight.clear();
    const auto it = std::find_if(m_inFlight.begin(), m_inFlight.end(),
                                 [mid](const auto& sent) { return sent.first == mid; });
    if (it != m_inFlight.end()) {
        const OutgoingMessage& m = it->second;
        if (m_backlog && m.backlog) {
            --m_backlogInFlight;
            // Held at zero, since the count may already have been reset while confirmations were
            // still due.
            m_backlogWaiting = std::max(m_backlogWaiting - 1, 0);
            BacklogMessage b;
            b.run = m.run;
            b.n = m.n;
            b.outbox = m.outbox;
            // The backlog gets the message's identifiers here, without topic or payload.
            m_backlog->delivered(b);
        } else if (m_backlog && m.run) {
            m_backlog->liveDelivered(m.run, m.n, m.elapsed);
        }
        // Erased last, because m refers into this entry.
        m_inFlight.erase(it);
    }
    sendWaiting();
}

void MqttPublisher::sendWaiting() {
    // Backlog messages have a limit of their own and are left out here: 12 in flight, 10 of them
    // from the backlog, count as 2.
    while (m_client.isConnected() && int(m_inFlight.size()) - m_backlogInFlight < InFlightLimit &&
           !m_queue.empty()) {
        OutgoingMessage m = m_queue.takeFirst();
        int mid = 0;
        const MqttClient::Sent sent = m_client.publish(m.topic, m.payload, 1, m.retained, &mid);
        if (sent == MqttClient::Sent::Yes) {
            m_inFlight.emplace_back(mid, std::move(m));
        } else if (sent == MqttClient::Sent::NotConnected) {
            std::vector<OutgoingMessage> back;
            back.push_back(std::move(m));
            // Back to the front of the queue, so that the order is kept for the next connection.
            m_queue.putBack(std::move(back));
            break;
        }
        // Refused: a message no broker takes would block every one behind it.
    }
    // The trace follows what waited before it, so that it is never older than a run start.
    if (!m_pendingTrace.isEmpty() && m_traceInFlight.isEmpty() && m_client.isConnected() &&
        m_queue.empty()) {
        int mid = 0;
        const MqttClient::Sent sent =
            m_client.publish((topicRoot(m_settings) + QStringLiteral("/run/trace")).toUtf8(),
                             m_pendingTrace, 1, true, &mid);
        if (sent == MqttClient::Sent::Yes) {
            m_traceMid = mid;
            // Kept until the broker confirms it, so that lost() can send it again.
            m_traceInFlight = std::exchange(m_pendingTrace, {});
        } else if (sent == MqttClient::Sent::Refused) {
            m_pendingTrace.clear();
        }
    }
    updateState();
}

void MqttPublisher::setState(BrokerState::Phase phase, const QString& problem) {
    // Starts from a copy, so that fields not set here keep their values.
    BrokerState next = m_state;
    next.phase = phase;
    next.problem = problem;
    next.broker = brokerAddress(m_settings);
    tell(next);
}

void MqttPublisher::updateState() {
    tell(m_state);
}

void MqttPublisher::tell(BrokerState next) {
    // The counts are refreshed here for each caller, which is why updateState() can pass the old
    // state. Messages in flight are not counted as queued.
    next.queued = m_queue.size() + m_backlogWaiting;
    next.dropped = m_queue.dropped();
    // Many calls change nothing, and receivers hear of real changes only. m_state is set before
    // the signal, so a receiver that calls back sees the new state.
    if (next == m_state) return;
    m_state = next;
    emit stateChanged(m_state);
}

} // namespace tamrix
