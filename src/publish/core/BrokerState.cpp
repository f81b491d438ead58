// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/core/BrokerState.h"

#include "publish/core/PublishText.h"

#include <QCoreApplication>

namespace tamrix {

namespace {

// Puts the broker state into words: a short text and a longer detail, each chosen by the phase.
// Only the short text carries the counts, and only while connecting, connected or away: with 12
// queued and 1 dropped, an away broker reads "Broker: away, queueing 12, 1 reading dropped".
// Counts of zero add nothing.
QString queueing(const BrokerState& s) {
    QString text;
    if (s.queued > 0)
        text += QCoreApplication::translate("BrokerState", ", queueing %1").arg(s.queued);
    if (s.dropped > 0)
        text +=
            s.dropped == 1
                ? QCoreApplication::translate("BrokerState", ", %1 reading dropped").arg(s.dropped)
                : QCoreApplication::translate("BrokerState", ", %1 readings dropped")
                      .arg(s.dropped);
    return text;
}

} // namespace

QString brokerStateText(const BrokerState& s) {
    switch (s.phase) {
    case BrokerState::Off: return {};
    case BrokerState::Refused:
        return QCoreApplication::translate("BrokerState", "Broker: not publishing");
    case BrokerState::Connecting:
        return QCoreApplication::translate("BrokerState", "Broker: connecting") + queueing(s);
    case BrokerState::Connected:
        return QCoreApplication::translate("BrokerState", "Broker: connected") + queueing(s);
    case BrokerState::Away:
        return QCoreApplication::translate("BrokerState", "Broker: away") + queueing(s);
    }
    // Reached only by a value outside the enumeration, since each phase returns above.
    return {};
}

QString brokerStateDetail(const BrokerState& s) {
    switch (s.phase) {
    case BrokerState::Off: return {};
    // The stored problem is translated here, when it is shown, not when the state is set.
    case BrokerState::Refused: return translatedPublishText(s.problem);
    case BrokerState::Connecting:
        return QCoreApplication::translate("BrokerState", "Connecting to %1").arg(s.broker);
    case BrokerState::Connected:
        return QCoreApplication::translate("BrokerState", "Publishing to %1").arg(s.broker);
    case BrokerState::Away:
        // Both texts go into one arg() call, so a "%2" inside the broker's name is not taken for a
        // placeholder.
        return QCoreApplication::translate("BrokerState", "%1 is not reached: %2. Trying again.")
            .arg(s.broker, translatedPublishText(s.problem));
    }
    return {};
}

} // namespace tamrix
