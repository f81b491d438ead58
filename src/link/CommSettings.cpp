// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/CommSettings.h"

namespace tamrix {

// Reads the port text, ignoring surrounding blanks; "0", "70000" and "abc" all give DefaultEPort.
quint16 portOfEPort(const QString& ePort) {
    bool numeric = false;
    const uint port = ePort.trimmed().toUInt(&numeric);
    return numeric && port >= 1 && port <= 65535 ? quint16(port) : DefaultEPort;
}

} // namespace tamrix
