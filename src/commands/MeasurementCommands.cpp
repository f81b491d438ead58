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
    if (m_link.Comm_GetStatus() != StatusOk) {
        m_dialogs.messageBox(QStringLiteral("Get Data Error"), applicationTitle(), MsgButtons::Ok,
                             MsgIcon::None);
        return true;
    }
    // The count is one digit, so up to 9; only six sensors have a place in the readings.
    const int n = std::clamp<int>(m_link.Comm_GetSensorCount(), 0, Readings::MaxSensors);
    // Failures are not looked at here: a failed command reads as 0 and shows at the next call.
    const auto value = [this](const QByteArray& command) {
        return leadingNumber(m_link.Comm_Send(command)).value_or(0);
    };
    for (int s = 1; s <= n; ++s) {
        const QByteArray sensor = QByteArray::number(s);
        const double f = value("P" + sensor);
        // An unchanged frequency means nothing was deposited: rate and thickness stand.
        if (f == readings.Freq[s]) continue;
        readings.Freq[s] = f;
        readings.Rate[s] = value("L" + sensor);
        readings.Thick[s] = value("N" + sensor);
    }
    readings.AvgRate = value("M");
    readings.AvgThick = value("O");
    readings.Elapsed = ElapsedSeconds(readings.RunStart, m_clock.secondsSinceMidnight());
    return false;
}

} // namespace tamrix
