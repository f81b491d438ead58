// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileUtil.h"

#include <QFileInfo>

namespace tamrix {

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString GetNamePart(const QString& path) {
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

} // namespace tamrix
