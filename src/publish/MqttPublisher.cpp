// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/MqttPublisher.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "publish/core/MqttSettingsCheck.h"
#include "publish/core/PasswordFile.h"

#include "commands/ReadingJson.h"

#include <QCoreApplication>
#include <algorithm>

namespace tamrix {

namespace {

const QString StatusTopic = QStringLiteral("status");

} // namespace

MqttPublisher::MqttPublisher(const Clock& clock, EventPump& pump, PublishLimits limits,
                             QObject* parent)
    : QObject(parent), m_clock(clock), m_pump(pump), m_queue(limits.readings) {
    m_steady.start();
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &MqttPublisher::connectNow);
    m_connectTimeout.setSingleShot(true);
    m_connectTimeout.setInterval(limits.connectTimeoutMs);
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
    m_client.abort();
}

QString MqttPublisher::configure(const MqttSettings& settings) {
    if (m_client.isConnected()) {
        // The status under the earlier settings says the program left; the DISCONNECT keeps
        // the broker from sending the will after it.
        int mid = 0;
        m_client.publish((topicRoot(m_settings) + QLatin1Char('/') + StatusTopic).toUtf8(),
                         statusPayload(Presence::Closed), 1, true, &mid);
        m_client.disconnectFromBroker();
    }
    m_client.abort();
    m_retry.stop();
    m_connectTimeout.stop();
    std::vector<OutgoingMessage> unconfirmed;
    for (auto& [mid, m] : m_inFlight) unconfirmed.push_back(std::move(m));
    m_inFlight.clear();
    m_queue.putBack(std::move(unconfirmed));
    m_settings = settings;
    m_password.clear();
    m_attempts = 0;
    m_retryMs = FirstRetryMs;
    m_pace = ReadingPace(settings.ReadingsHz);
    m_finishing = false;
    if (!settings.enabled()) {
        m_queue.clear();
        setState(BrokerState::Off, {});
        return {};
    }
    QString problem = mqttSettingsProblem(settings);
    if (problem.isEmpty() && !settings.PasswordFile.isEmpty()) {
        if (const auto password = PasswordFile::read(settings.PasswordFile, &problem))
            m_password = *password;
    }
    if (!problem.isEmpty()) {
        m_queue.clear();
        setState(BrokerState::Refused, problem);
        return QStringLiteral("Nothing is published to the MQTT broker: %1.").arg(problem);
    }
    setState(BrokerState::Connecting, {});
    connectNow();
    return {};
}

void MqttPublisher::finish(int waitMs) {
    m_retry.stop();
    m_connectTimeout.stop();
    if (m_client.isConnected()) {
        m_finishing = true;
        QElapsedTimer waited;
        waited.start();
        const auto left = [&] { return int(std::max<qint64>(waitMs - waited.elapsed(), 0)); };
        enqueue(StatusTopic, statusPayload(Presence::Closed), true, false);
        while (m_client.isConnected() && (!m_queue.empty() || !m_inFlight.empty()) && left() > 0)
            m_pump.waitForEvents(left());
        m_client.disconnectFromBroker();
        while (m_client.isOpen() && left() > 0) m_pump.waitForEvents(left());
    }
    m_finishing = true;
    m_client.abort();
    m_queue.clear();
    m_inFlight.clear();
    setState(BrokerState::Off, {});
}

bool MqttPublisher::publishing() const {
    return !m_finishing &&
           (m_state.phase == BrokerState::Connecting || m_state.phase == BrokerState::Connected ||
            m_state.phase == BrokerState::Away);
}

void MqttPublisher::publishReading(const Readings& r, int sensors, const QString& mode,
                                   double elapsed, const QDateTime& time) {
    if (!publishing() || !m_pace.take(m_steady.elapsed())) return;
    enqueue(QStringLiteral("reading"),
            ReadingJson::stamped(time.isValid() ? time : m_clock.now(), elapsed, r, sensors, mode),
            false, true);
}

void MqttPublisher::publishStatus(const StatusSample& status) {
    const bool same = m_statusKnown && sameStatusNews(status, m_status);
    m_status = status;
    m_statusKnown = true;
    if (same || !publishing()) return;
    enqueue(StatusTopic, statusPayload(Presence::Running), true, false);
}

void MqttPublisher::publishRunStart(int filmNumber, const FilmRecord& film) {
    if (!publishing()) return;
    enqueue(QStringLiteral("run"), compactJson(runStartJson(filmNumber, film, m_clock.now())),
            false, false);
}

void MqttPublisher::publishRunEnd(int filmNumber, const FilmRecord& film, const RunEndSample& end) {
    if (!publishing()) return;
    enqueue(QStringLiteral("run"), compactJson(runEndJson(filmNumber, film, end, m_clock.now())),
            false, false);
}

void MqttPublisher::publishFilm(int filmNumber, const FilmRecord& film) {
    if (!publishing()) return;
    enqueue(QStringLiteral("film"), compactJson(filmJson(filmNumber, film, m_clock.now())), true,
            false);
}

void MqttPublisher::enqueue(const QString& subtopic, const QByteArray& payload, bool retained,
                            bool droppable) {
    m_queue.push({(topicRoot(m_settings) + QLatin1Char('/') + subtopic).toUtf8(), payload, retained,
                  droppable});
    sendWaiting();
}

QByteArray MqttPublisher::statusPayload(Presence presence) const {
    return compactJson(statusJson(m_status, presence, m_clock.now()));
}

void MqttPublisher::connectNow() {
    ++m_attempts;
    MqttClient::Options o = MqttClient::optionsFor(m_settings, m_password);
    o.will = MqttClient::Will{(topicRoot(m_settings) + QLatin1Char('/') + StatusTopic).toUtf8(),
                              statusPayload(Presence::Gone)};
    m_connectTimeout.start();
    m_client.open(o);
}

void MqttPublisher::connected() {
    m_connectTimeout.stop();
    m_retryMs = FirstRetryMs;
    // The status goes first, so that a will left by an earlier run is replaced at once; the
    // statuses that waited follow in their order and end with this one.
    std::vector<OutgoingMessage> first;
    first.push_back({(topicRoot(m_settings) + QLatin1Char('/') + StatusTopic).toUtf8(),
                     statusPayload(Presence::Running), true, false});
    m_queue.putBack(std::move(first));
    setState(BrokerState::Connected, {});
    sendWaiting();
}

void MqttPublisher::lost(const QString& why, bool) {
    m_connectTimeout.stop();
    std::vector<OutgoingMessage> unconfirmed;
    for (auto& [mid, m] : m_inFlight) unconfirmed.push_back(std::move(m));
    m_inFlight.clear();
    m_queue.putBack(std::move(unconfirmed));
    if (m_finishing || !publishing()) return;
    retryLater(why);
}

void MqttPublisher::retryLater(const QString& why) {
    setState(BrokerState::Away, why);
    m_retry.start(m_retryMs);
    m_retryMs = std::min(m_retryMs * 2, MaxRetryMs);
}

void MqttPublisher::delivered(int mid) {
    const auto it = std::find_if(m_inFlight.begin(), m_inFlight.end(),
                                 [mid](const auto& sent) { return sent.first == mid; });
    if (it != m_inFlight.end()) m_inFlight.erase(it);
    sendWaiting();
}

void MqttPublisher::sendWaiting() {
    while (m_client.isConnected() && int(m_inFlight.size()) < InFlightLimit && !m_queue.empty()) {
        OutgoingMessage m = m_queue.takeFirst();
        int mid = 0;
        const MqttClient::Sent sent = m_client.publish(m.topic, m.payload, 1, m.retained, &mid);
        if (sent == MqttClient::Sent::Yes) {
            m_inFlight.emplace_back(mid, std::move(m));
        } else if (sent == MqttClient::Sent::NotConnected) {
            std::vector<OutgoingMessage> back;
            back.push_back(std::move(m));
            m_queue.putBack(std::move(back));
            break;
        }
        // Refused: a message no broker takes would block every one behind it.
    }
    updateState();
}

void MqttPublisher::setState(BrokerState::Phase phase, const QString& problem) {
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
    next.queued = m_queue.size();
    next.dropped = m_queue.dropped();
    if (next == m_state) return;
    m_state = next;
    emit stateChanged(m_state);
}

} // namespace tamrix
