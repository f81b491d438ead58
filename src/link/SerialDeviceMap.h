// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>

namespace tamrix {

// Serial port number (1..9) to operating-system device. Defaults to COMn on Windows and
// /dev/ttyS(n-1) elsewhere; the settings file or the console may name another device.
class SerialDeviceMap {
public:
    static QString defaultDevice(int port);
    QString device(int port) const;
    void setDevice(int port, const QString& device);
    void clearOverrides() { m_override.clear(); }
    bool hasOverride(int port) const { return m_override.contains(port); }

private:
    QMap<int, QString> m_override;
};

} // namespace tamrix
