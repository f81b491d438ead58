// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/LinkStatus.h"

namespace tamrix {

// Translates link status both ways at its edges: a reply's status letter becomes a code, and a
// code becomes the words shown to the operator. Any int is accepted here, and one outside the list
// reads "Unknown Error".
QString Comm_StatusText(int code) {
    switch (code) {
    case StatusOk: return QString();
    case StatusTimeout: return QStringLiteral("Timeout");
    case StatusNoData: return QStringLiteral("No Data");
    case StatusNotReady: return QStringLiteral("Not Ready");
    case StatusBadCommand: return QStringLiteral("Bad Command");
    case StatusBadData: return QStringLiteral("Bad Data");
    case StatusBadMode: return QStringLiteral("Bad Mode");
    case StatusChecksum: return QStringLiteral("Checksum Error");
    case StatusPortNotReady: return QStringLiteral("Port Not Ready");
    case StatusBusy: return QStringLiteral("Instrument Busy");
    case StatusLost: return QStringLiteral("Lost Communications");
    default: return QStringLiteral("Unknown Error");
    }
}

// Only what the instrument itself reports comes from here, so 'B' gives 3; timeout, checksum and
// lost-line codes never do. An unlisted letter counts as bad data, like 'D'.
qint16 statusOfLetter(char letter) {
    switch (letter) {
    case 'A': return StatusOk;
    case 'B': return StatusNotReady;
    case 'C': return StatusBadCommand;
    case 'D': return StatusBadData;
    case 'E': return StatusBadMode;
    default: return StatusBadData;
    }
}

} // namespace tamrix
