// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

enum CommTypeCode : qint16 { CommSerial = 0, CommUsb = 1, CommEthernet = 2 };

// How the program reaches the instrument: kept in the settings file, edited by the
// communications window, read by the transport that opens.
struct CommSettings {
    qint16 CommType = CommSerial;
    qint16 Port = 1;
    qint32 Baud = 19200;
    QString USBSerNum = QStringLiteral("0");
    QString EAddress;
    QString EPort = QStringLiteral("2101");
};

} // namespace tamrix
