// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FaultPlan.h"
#include "SimInstrument.h"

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
    double seconds = 0; // 0: until killed
    QString statePath;
    QString logPath;
    SimConfig instrument;
    FaultSettings faults;
    bool help = false;

    // Parses arguments (without the program name); nullopt with the reason in *error.
    static std::optional<SimOptions> parse(const QStringList& arguments, QString* error);
    static QString usage();
};

} // namespace tamrix::sim
