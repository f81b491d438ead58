// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

enum CommTypeCode : qint16 { CommSerial = 0, CommUsb = 1, CommEthernet = 2 };

// The instrument's TCP port, also when EPort is no port number.
constexpr quint16 DefaultEPort = 2101;

// How the program reaches the instrument: kept in the settings file, edited by the
// communications window, read by the transport that opens.
struct CommSettings {
    qint16 CommType = CommSerial;
    qint16 Port = 1;
    qint32 Baud = 19200;
    QString USBSerNum = QStringLiteral("0");
    QString EAddress;
    QString EPort = QStringLiteral("2101");
    // Not 0: while off line the program connects again by itself.
    qint16 AutoReconnect = 1;
};

// The port EPort names: 1 to 65535 as digits, otherwise DefaultEPort.
quint16 portOfEPort(const QString& ePort);

} // namespace tamrix
