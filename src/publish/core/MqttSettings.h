// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// The host name, which names the instrument on the broker unless the settings say otherwise.
QString defaultInstrumentId();

// Where and how readings, run events and the link state are published: Monitor.ini's [MQTT]
// section. The password is never among them, only the file that holds it.
struct MqttSettings {
    qint16 Enable = 0;
    QString Host = QStringLiteral("127.0.0.1");
    qint32 Port = 1883;
    qint16 TLS = 0; // 1: TLS with the system's CA store
    QString TopicPrefix = QStringLiteral("tamrix");
    QString InstrumentId = defaultInstrumentId();
    QString Username;
    QString PasswordFile;  // read only when it is the owner's alone
    double ReadingsHz = 1; // most readings a second; 0: every one
    // How long what the broker did not take is kept for it; older is dropped, and counted.
    double BacklogHours = 24;

    bool enabled() const { return Enable == 1; }
    bool operator==(const MqttSettings&) const = default;
};

} // namespace tamrix
