// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/BrokerProbe.h"

#include "publish/core/MqttSettingsCheck.h"
#include "publish/core/PasswordFile.h"
#include "publish/core/PublishText.h"

#include <QCoreApplication>

namespace tamrix {

// Tries broker settings by connecting once and reports the outcome through finished. start checks
// the settings, reads the password file if one is named, then starts the timer and opens the
// client. A connection, a loss or the timeout leads to done, which clears m_running so that a loss
// arriving after the result is not reported as well.
BrokerProbe::BrokerProbe(QObject* parent) : QObject(parent) {
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        m_client.abort();
        // Rounded up to whole seconds: 1500 ms gives 2499 / 1000 = 2, and 1 ms still reads as 1
        // rather than 0.
        done(false, QCoreApplication::translate("BrokerProbe", "No answer from %1 within %2 s.")
                        .arg(m_broker)
                        .arg((m_timeout.interval() + 999) / 1000));
    });
    connect(&m_client, &MqttClient::connected, this, [this] {
        m_client.disconnectFromBroker();
        const QString root = topicRoot(m_settings);
        const QString as =
            m_settings.Username.isEmpty()
                ? QCoreApplication::translate("BrokerProbe", "without a user name")
                : QCoreApplication::translate("BrokerProbe", "as \"%1\"").arg(m_settings.Username);
        // The last arg call fills its places in one pass, so a "%1" inside a user name or topic
        // root stays plain text; chained calls would substitute into it.
        done(true,
             QCoreApplication::translate("BrokerProbe",
                                         "Connected to %1%2 %3. Publishing goes to %4/status, "
                                         "%4/reading, %4/run and %4/film.")
                 .arg(m_broker,
                      m_settings.TLS == 1 ? QCoreApplication::translate("BrokerProbe", " over TLS")
                                          : QString(),
                      as, root));
    });
    connect(&m_client, &MqttClient::lost, this, [this](const QString& why, bool) {
        if (m_running)
            done(false, QCoreApplication::translate("BrokerProbe", "No connection to %1: %2.")
                            .arg(m_broker, translatedPublishText(why)));
    });
}

void BrokerProbe::start(const MqttSettings& settings, int timeoutMs) {
    m_client.abort();
    m_settings = settings;
    m_running = true;
    m_broker = brokerAddress(settings);
    QString problem = mqttSettingsProblem(settings);
    QString password;
    if (problem.isEmpty() && !settings.PasswordFile.isEmpty()) {
        if (const auto p = PasswordFile::read(settings.PasswordFile, &problem)) password = *p;
    }
    if (!problem.isEmpty()) {
        // Told from the event loop, as every other outcome.
        m_timeout.stop();
        // With this object as context, the call is dropped if the probe is deleted first.
        QTimer::singleShot(0, this, [this, problem] {
            if (m_running)
                done(false, QCoreApplication::translate("BrokerProbe", "Not tried: %1.")
                                .arg(translatedPublishText(problem)));
        });
        return;
    }
    // Started before open, so that an outcome arriving during open finds the timer running and
    // done can stop it.
    m_timeout.start(timeoutMs);
    m_client.open(MqttClient::optionsFor(settings, password, QStringLiteral("-test")));
}

void BrokerProbe::done(bool ok, const QString& text) {
    // Timer and flag are settled before the signal goes out, so a slot that calls start again does
    // not have its new attempt undone on return.
    m_timeout.stop();
    m_running = false;
    emit finished(ok, text);
}

} // namespace tamrix
