// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/InstrumentSamples.h"

#include "link/CommSettings.h"
#include "link/Link.h"
#include "support/TextRoutines.h"

#include <algorithm>

namespace tamrix {

// Gathers the state of a Link into one StatusSample, with transportName() turning the numeric
// connection type into text; nothing is kept between calls.
StatusSample statusSample(const Link& link) {
    StatusSample s;
    s.online = link.Comm_IsOnline();
    s.transport = transportName(link.comm.CommType);
    s.address = link.where();
    s.firmware = QString::fromLatin1(trimBlanks(link.Comm_GetVersion()));
    s.sensors = link.Comm_GetSensorCount();
    s.lastError = link.lastError();
    s.offLineReason = link.connectFailure();
    return s;
}

QString transportName(int commType) {
    switch (commType) {
    case CommSerial: return QStringLiteral("RS-232");
    case CommUsb: return QStringLiteral("USB");
    case CommEthernet: return QStringLiteral("TCP");
    // An unknown type gives an empty name, so the sample is still filled in.
    default: return {};
    }
}

} // namespace tamrix
