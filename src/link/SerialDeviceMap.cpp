// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/SerialDeviceMap.h"

namespace tamrix {

// Names the device behind a port number: a stored override wins, otherwise the name is computed
// from the number.
QString SerialDeviceMap::defaultDevice(int port) {
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(port);
#else
    // These names count from 0, so port 1 is /dev/ttyS0.
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
#endif
}

QString SerialDeviceMap::device(int port) const {
    const auto it = m_override.find(port);
    return it != m_override.end() ? *it : defaultDevice(port);
}

void SerialDeviceMap::setDevice(int port, const QString& device) {
    // A blank name drops the override, which brings the default back.
    if (device.trimmed().isEmpty())
        m_override.remove(port);
    else
        m_override.insert(port, device.trimmed());
}

} // namespace tamrix
