// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/LinkStatus.h"

#include <QString>
#include <optional>

namespace tamrix {

class Link;

// What the status bar tells about the link.
struct LinkStateView {
    bool online = false;
    qint16 commType = 0;
    QString where;   // "/dev/ttyUSB0", "127.0.0.1:2101"
    qint32 baud = 0; // of a serial line
    QString version; // the firmware version, when known
    LinkError lastError;
    QString offLineReason;          // why the last connect failed
    std::optional<int> reconnectIn; // seconds to the next try; none: no tries
    bool reconnecting = false;      // a try runs now
};

// What the link itself can tell of its state (everything but the reconnect tries).
LinkStateView linkStateOf(const Link& link);

// For example "Connected: TCP 127.0.0.1:2101, Ver. 4.10 — last error: Timeout (P1) at
// 14:03:12", or "Off line: connection refused by 127.0.0.1:2101 — reconnecting in 8 s".
// In the installed language, for the window.
QString linkStateText(const LinkStateView& v);

// The same in English, as the run archive keeps it (and hands it on to the lab), so that
// stored runs read alike whatever language the window that recorded them spoke.
QString linkStateSourceText(const LinkStateView& v);

// A stored English text in the installed language; one an older program stored already
// translated is shown as it is.
QString translatedLinkStateText(const QString& text);

} // namespace tamrix
