// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/core/DiskSpace.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

namespace tamrix {

std::optional<double> leastFreeMegabytes(const QStringList& filePaths) {
    std::optional<double> least;
    for (const QString& path : filePaths) {
        if (path.isEmpty()) continue;
        QString folder = QFileInfo(path).absolutePath();
        while (!QFileInfo(folder).isDir()) {
            const QString parent = QFileInfo(folder).path();
            if (parent == folder) break;
            folder = parent;
        }
        const QStorageInfo storage(folder);
        if (!storage.isValid() || !storage.isReady()) continue;
        const double mb = double(storage.bytesAvailable()) / 1e6;
        least = least ? std::min(*least, mb) : mb;
    }
    return least;
}

} // namespace tamrix
