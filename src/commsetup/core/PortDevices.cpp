// SPDX-License-Identifier: GPL-3.0-or-later
#include "commsetup/core/PortDevices.h"

#include "link/SerialDeviceMap.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace tamrix {

namespace {

// The device a path stands for once links are followed; the path itself when it names none.
QString resolved(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

QString presenceText(PortDevices::Presence p) {
    switch (p) {
    case PortDevices::Presence::Present:
        return QCoreApplication::translate("PortDevices", "present");
    case PortDevices::Presence::Missing:
        return QCoreApplication::translate("PortDevices", "missing");
    case PortDevices::Presence::NoPort:
        return QCoreApplication::translate("PortDevices", "no port found");
    }
    return {};
}

} // namespace

PortDevices::PortDevices(QStringList listed) : m_listed(std::move(listed)) {
    for (qsizetype i = 0, n = m_listed.size(); i < n; ++i) m_listed << resolved(m_listed[i]);
}

PortDevices::Presence PortDevices::presence(const QString& device) const {
    const QString path = device.trimmed();
    if (path.isEmpty()) return Presence::Missing;
    if (m_listed.contains(path) || m_listed.contains(resolved(path))) return Presence::Present;
    const QFileInfo file(path);
    if (!file.exists()) return Presence::Missing;
    // The system lists no pseudo-terminals, yet they are serial lines (a simulator's, say).
    return resolved(path).startsWith(QLatin1String("/dev/pts/")) ? Presence::Present
                                                                 : Presence::NoPort;
}

QString PortDevices::entryText(int port, const QString& device) const {
    return QStringLiteral("%1: %2 (%3)")
        .arg(portName(port), device, presenceText(presence(device)));
}

QString PortDevices::portName(int port) {
    return QStringLiteral("COM%1").arg(port);
}

bool PortDevices::choose(SerialDeviceMap& map, int port, const QString& device) {
    QString wanted = device.trimmed();
    if (wanted.isEmpty()) wanted = SerialDeviceMap::defaultDevice(port);
    if (wanted == map.device(port)) return false;
    // Kept as a choice even when it is the default: a save then writes it over the device
    // the settings file named before.
    map.setDevice(port, wanted);
    return true;
}

} // namespace tamrix
