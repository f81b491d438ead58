// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/Instrument.h"

#include "link/Link.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "support/NumberText.h"
#include "support/TimeUtil.h"

#include <algorithm>

namespace tamrix {

bool Instrument::ReadData() {
    if (m_link.Comm_GetStatus() == StatusBusy) {
        m_dialogs.notify(
            {QStringLiteral("Get Data Error"), applicationTitle(), MsgIcon::None, m_link.where()});
        return true;
    }
    // The count is one digit, so up to 9; only six sensors have a place in the readings.
    const int n = std::clamp<int>(m_link.Comm_GetSensorCount(), 0, Readings::MaxSensors);
    // A command that fails ends the call, and nothing it read is kept: a value the instrument
    // did not send (a timeout read as 0) must never pass for a measurement, and a frequency
    // kept without its rate and thickness would keep them from being fetched again.
    const auto value = [this](QByteArrayView command) -> std::optional<double> {
        const QByteArray reply = m_link.Comm_Send(command);
        if (m_link.Comm_GetStatus() != StatusOk) return std::nullopt;
        const auto v = leadingNumber(reply);
        if (!v) m_link.noteReplyProblem(command, QStringLiteral("Number Too Large"));
        return v;
    };
    Readings next = readings;
    next.Fresh = 0;
    const double now = m_clock.secondsSinceMidnight();
    double readAt[Readings::MaxSensors + 1];
    std::copy(std::begin(m_rateReadAt), std::end(m_rateReadAt), std::begin(readAt));
    for (int s = 1; s <= n; ++s) {
        // A letter and the sensor's digit, spelt out in place rather than built on the heap.
        char text[2] = {'P', char('0' + s)};
        const QByteArrayView command(text, 2);
        const auto f = value(command);
        if (!f) return true;
        // An unchanged frequency means nothing was deposited: the thickness stands, and the
        // rate until it is due again.
        if (*f == next.Freq[s] && ElapsedSeconds(readAt[s], now) < RateRefresh) continue;
        next.Freq[s] = *f;
        text[0] = 'L';
        const auto rate = value(command);
        if (!rate) return true;
        text[0] = 'N';
        const auto thick = value(command);
        if (!thick) return true;
        next.Rate[s] = *rate;
        next.Thick[s] = *thick;
        readAt[s] = now;
        next.Fresh |= 1 << (s - 1);
    }
    const auto avgRate = value("M");
    if (!avgRate) return true;
    const auto avgThick = value("O");
    if (!avgThick) return true;
    next.AvgRate = *avgRate;
    next.AvgThick = *avgThick;
    next.Elapsed = ElapsedSeconds(next.RunStart, m_clock.secondsSinceMidnight());
    readings = next;
    std::copy(std::begin(readAt), std::end(readAt), std::begin(m_rateReadAt));
    return false;
}

} // namespace tamrix
