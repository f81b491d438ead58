// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tamrix::faults {

// What one cell of the fault matrix found, and its row.
struct CellResult {
    QString fault, scenario, transport;
    bool recovered = false;
    double seconds = -1;   // fault end to the first good reading (or transfer)
    int steps = -1;        // ticks (or transfer tries) after the fault's end up to that one
    bool transfer = false; // steps counts transfer tries
    bool wentOffLine = false;
    int boxes = 0;   // error events: reports in message boxes from the fault's start on
    int hangUps = 0; // times the instrument was gone (or the connection closed) in the fault
    std::optional<int> logLost, logTorn;
    double cpuPercent = 0; // of one core, from the fault's start to its end
    int unsent = 0;        // values shown, plotted, logged or stored that were never sent
    QStringList notes;     // what went wrong, for the lines below the row
    QStringList missed;    // goals not met

    static QString header();
    QString row() const;
};

} // namespace tamrix::faults
