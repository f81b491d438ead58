// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/core/BrokerState.h"

namespace tamrix {

namespace {

// Turns a BrokerState into the short line and the longer account shown to the user. Both public
// functions switch on the phase. The queue counts are added only while connecting, connected or
// away: Away with 12 queued and 1 dropped reads "Broker: away, queueing 12, 1 reading dropped",
// and a count of zero leaves its part out.
QString queueing(const BrokerState& s) {
    QString text;
    if (s.queued > 0) text += QStringLiteral(", queueing %1").arg(s.queued);
    if (s.dropped > 0)
        text += QStringLiteral(", %1 %2 dropped")
                    .arg(s.dropped)
                    .arg(s.dropped == 1 ? QStringLiteral("reading") : QStringLiteral("readings"));
    return text;
}

} // namespace

QString brokerStateText(const BrokerState& s) {
    switch (s.phase) {
    case BrokerState::Off: return {};
    case BrokerState::Refused: return QStringLiteral("Broker: not publishing");
    case BrokerState::Connecting: return QStringLiteral("Broker: connecting") + queueing(s);
    case BrokerState::Connected: return QStringLiteral("Broker: connected") + queueing(s);
    case BrokerState::Away: return QStringLiteral("Broker: away") + queueing(s);
    }
    // Reached only by a value outside the enumeration. Without a default label the compiler can
    // warn when a phase is added but not given a text.
    return {};
}

QString brokerStateDetail(const BrokerState& s) {
    switch (s.phase) {
    case BrokerState::Off: return {};
    case BrokerState::Refused: return s.problem;
    case BrokerState::Connecting: return QStringLiteral("Connecting to %1").arg(s.broker);
    case BrokerState::Connected: return QStringLiteral("Publishing to %1").arg(s.broker);
    case BrokerState::Away:
        return QStringLiteral("%1 is not reached: %2. Trying again.").arg(s.broker, s.problem);
    }
    return {};
}

} // namespace tamrix
