// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileUtil.h"

#include "support/RoutineError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tamrix {

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString GetNamePart(const QString& path) {
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

namespace {

// The error numbers and descriptions of the module routines for what went wrong with a file.
struct FileError {
    int number;
    const char* description;
};

FileError fileError(QFileDevice::FileError e, bool missing) {
    if (missing) return {53, "File not found"};
    switch (e) {
    case QFileDevice::PermissionsError: return {70, "Permission denied"};
    case QFileDevice::ResourceError: return {61, "Disk full"};
    case QFileDevice::ReadError:
    case QFileDevice::WriteError: return {57, "Device I/O error"};
    default: return {75, "Path/File access error"};
    }
}

bool syncToDisk(int fd) {
#ifdef Q_OS_UNIX
    return ::fsync(fd) == 0;
#else
    Q_UNUSED(fd);
    return true;
#endif
}

// A rename is only durable once the folder that holds it is synced too.
void syncFolderOf(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(path);
#endif
}

} // namespace

bool CopyFile(Dialogs& dialogs, const QString& source, const QString& destination) {
    const auto fail = [&dialogs](const QFileDevice& file, const QString& path, bool missing) {
        const FileError e = fileError(file.error(), missing);
        showRoutineError(dialogs, QStringLiteral("CopyFile"), e.number,
                         QStringLiteral("%1 (%2: %3)")
                             .arg(QLatin1String(e.description), QDir::toNativeSeparators(path),
                                  file.errorString()));
        return false;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return fail(in, source, !QFileInfo::exists(source));
    // Written beside the destination and renamed over it only once complete and on disk.
    QSaveFile out(destination);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) return fail(out, destination, false);
    constexpr qint64 BlockSize = 4096;
    char block[BlockSize];
    for (;;) {
        const qint64 n = in.read(block, BlockSize);
        if (n < 0) {
            out.cancelWriting();
            return fail(in, source, false);
        }
        if (n == 0) break;
        if (out.write(block, n) != n) {
            out.cancelWriting();
            return fail(out, destination, false);
        }
    }
    // QSaveFile renames without syncing: the data must be on disk before the name moves.
    if (!out.flush() || !syncToDisk(out.handle())) {
        out.cancelWriting();
        return fail(out, destination, false);
    }
    if (!out.commit()) return fail(out, destination, false);
    syncFolderOf(destination);
    return true;
}

} // namespace tamrix
