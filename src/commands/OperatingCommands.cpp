// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/Instrument.h"

#include "link/Link.h"
#include "support/NumberText.h"

namespace tamrix {

qint16 Instrument::SetDefaults() {
    return sendForStatus("Z");
}

qint16 Instrument::ZeroThickness() {
    return sendForStatus("S");
}

qint16 Instrument::ZeroTime() {
    return sendForStatus("T");
}

qint16 Instrument::GetShutter() {
    const QByteArray reply = m_link.Comm_Send("U?");
    if (m_link.Comm_GetStatus() != StatusOk) return NoShutterReading;
    // A number too large to read is no reading either.
    const auto state = leadingNumber(reply);
    return state ? toInt16(*state) : NoShutterReading;
}

void Instrument::SetShutter(qint16 n) {
    m_link.Comm_Send("U" + QByteArray::number(n));
}

} // namespace tamrix
