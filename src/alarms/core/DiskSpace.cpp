// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/core/DiskSpace.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/statvfs.h>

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
        // statvfs asks the file system itself; QStorageInfo also needs the folder's mount in
        // the mount table, which a chroot or a container may not show.
        struct statvfs fs {};
        if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0) continue;
        const double mb = double(fs.f_bavail) * double(fs.f_frsize) / 1e6;
        least = least ? std::min(*least, mb) : mb;
    }
    return least;
}

} // namespace tamrix
