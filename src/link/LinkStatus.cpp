// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/LinkStatus.h"
#include <QCoreApplication>

namespace tamrix {

QString Comm_StatusText(int code) {
    switch (code) {
    case StatusOk: return QString();
    case StatusTimeout: return QCoreApplication::translate("LinkStatus", "Timeout");
    case StatusNoData: return QCoreApplication::translate("LinkStatus", "No Data");
    case StatusNotReady: return QCoreApplication::translate("LinkStatus", "Not Ready");
    case StatusBadCommand: return QCoreApplication::translate("LinkStatus", "Bad Command");
    case StatusBadData: return QCoreApplication::translate("LinkStatus", "Bad Data");
    case StatusBadMode: return QCoreApplication::translate("LinkStatus", "Bad Mode");
    case StatusChecksum: return QCoreApplication::translate("LinkStatus", "Checksum Error");
    case StatusPortNotReady: return QCoreApplication::translate("LinkStatus", "Port Not Ready");
    case StatusBusy: return QCoreApplication::translate("LinkStatus", "Instrument Busy");
    case StatusLost: return QCoreApplication::translate("LinkStatus", "Lost Communications");
    default: return QCoreApplication::translate("LinkStatus", "Unknown Error");
    }
}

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
