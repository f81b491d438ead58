// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace tamrix {

class SerialDeviceMap;

// Serial ports 1..9 as the communications window lists them: the device each maps to, and
// whether that device is there now.
class PortDevices {
public:
    static constexpr int FirstPort = 1, LastPort = 9;

    enum class Presence {
        Present, // a serial port the system lists, or a pseudo-terminal
        Missing, // no such device
        NoPort,  // a device file, but no serial port the system knows of
    };

    // `listed`: the serial ports the system reports now (QSerialPortInfo: their names and
    // paths), which leaves pseudo-terminals out.
    explicit PortDevices(QStringList listed);

    Presence presence(const QString& device) const;
    // "COM1: /dev/ttyS0 (missing)".
    QString entryText(int port, const QString& device) const;

    // "COM1" .. "COM9".
    static QString portName(int port);
    // Points the port at `device` (an empty text is its default device); true when that
    // changed what the port opens. A port the settings had pointed elsewhere keeps the
    // default as its own choice, so that a save writes it over the old one.
    static bool choose(SerialDeviceMap& map, int port, const QString& device);

private:
    QStringList m_listed; // as given and resolved through links
};

} // namespace tamrix
