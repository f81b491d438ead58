// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FaultPlan.h"
#include "SensorFaults.h"
#include "SimInstrument.h"
#include "SimUsbServer.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <optional>

namespace tamrix::sim {

// The simulator's command line.
struct SimOptions {
    std::optional<QHostAddress> tcpAddress; // loopback only
    quint16 tcpPort = 0;                    // 0: any free port
    QString ptyPath;
    QString usbPath; // local socket of the simulated USB devices
    std::vector<SimUsbServer::DeviceSpec> usbDevices;
    double seconds = 0; // 0: until killed
    QString statePath;
    QString logPath;
    bool logReplies = false; // the log names each reply's data too
    bool control = false;    // control lines on standard input (SimControl)
    SimConfig instrument;
    FaultSettings faults;
    SensorFaultSettings sensorFaults;
    bool help = false;

    // Parses arguments (without the program name); nullopt with the reason in *error.
    static std::optional<SimOptions> parse(const QStringList& arguments, QString* error);
    static QString usage();

    // The USB device served when --usb names no --usb-device.
    static SimUsbServer::DeviceSpec defaultUsbDevice() { return {"TX0001", "83F5"}; }
    static constexpr size_t MaxUsbDevices = 16;
};

} // namespace tamrix::sim
