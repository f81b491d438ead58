// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix::fakes {

// Path of one of the project's executables (tamrix-sim, tamrix-console) in the build.
inline QString executablePath(const char* name) {
    QString dir = qEnvironmentVariable("TAMRIX_BIN");
#ifdef TAMRIX_BIN_DIR
    if (dir.isEmpty()) dir = QStringLiteral(TAMRIX_BIN_DIR);
#endif
    return dir + QLatin1Char('/') + QLatin1String(name);
}

} // namespace tamrix::fakes
