// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// How publishing to the broker stands, for the status bar.
struct BrokerState {
    enum Phase {
        Off,        // [MQTT] Enable is not 1
        Refused,    // the settings or the password file cannot be used: nothing is published
        Connecting, // the first try since the settings were taken
        Connected,
        Away, // the broker is not reached; tries go on
    };
    Phase phase = Off;
    QString broker;     // "127.0.0.1:1883"
    QString problem;    // Refused: what is wrong; Away: why the last try failed
    int queued = 0;     // messages waiting for the broker
    qint64 dropped = 0; // readings dropped because too many waited

    bool operator==(const BrokerState&) const = default;
};

// "Broker: connected", "Broker: away, queueing 12"; empty when publishing is off. In the
// installed language, for the status bar.
QString brokerStateText(const BrokerState& s);
// The longer account the indicator's tool tip shows.
QString brokerStateDetail(const BrokerState& s);

} // namespace tamrix
