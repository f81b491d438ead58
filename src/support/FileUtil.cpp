// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileUtil.h"

#include "support/RegularFile.h"
#include "support/RoutineError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tamrix {

namespace {

FileError systemError(int number) {
    return {number, QString::fromStdString(std::generic_category().message(number))};
}

// Closes on every path out of a routine.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }
    // Closes now and returns close's own result: some file systems report a failed write only
    // here.
    int close() {
        const int r = ::close(m_fd);
        m_fd = -1;
        return r;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// A new file's name lives in its folder: sync that too, so the file itself survives a power
// cut. File systems that cannot sync a folder have nothing to sync there.
void syncFolderOf(const QByteArray& path) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool endsInLineFeed(int fd, off_t size) {
    char last = 0;
    return ::pread(fd, &last, 1, size - 1) == 1 && last == '\n';
}

} // namespace

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString GetNamePart(const QString& path) {
    const qsizetype cut =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

std::optional<FileError> appendLine(const QString& file, QByteArrayView text) {
    if (file.isEmpty()) return systemError(ENOENT);
    const QByteArray path = QFile::encodeName(file);
    struct stat st {};
    const bool existed = ::stat(path.constData(), &st) == 0;
    // Read access is only for looking at the last byte; a file we may only write to is
    // appended to without that look. A FIFO or a device is refused: a FIFO without a reader
    // would swallow every line, and one whose reader stops would hold up the program.
    const int flags = O_APPEND | O_CREAT;
    RegularFile fd = RegularFile::open(file, O_RDWR | flags);
    const bool readable = fd.isOpen();
    if (!readable && fd.error()->number == EACCES) fd = RegularFile::open(file, O_WRONLY | flags);
    if (!fd.isOpen()) return fd.error();
    const off_t before = off_t(fd.size());

    QByteArray block;
    block.reserve(text.size() + 4);
    if (readable && before > 0 && !endsInLineFeed(fd.fd(), before)) block += "\r\n";
    block += text;
    block += "\r\n";
    if (!writeAll(fd.fd(), block.constData(), block.size())) {
        const int e = errno;
        // Half a block would glue itself to the next one: take it back.
        if (::ftruncate(fd.fd(), before) == 0) ::fdatasync(fd.fd());
        return systemError(e);
    }
    if (::fdatasync(fd.fd()) != 0) return systemError(errno);
    if (fd.close() != 0) return systemError(errno);
    if (!existed) syncFolderOf(path);
    return std::nullopt;
}

bool AppendToTextFile(Dialogs& dialogs, const QString& file, const QString& text) {
    if (const auto e = appendLine(file, text.toLatin1())) {
        showRoutineError(dialogs, QStringLiteral("AppendToTextFile"), e->number, e->description);
        return false;
    }
    return true;
}

qint64 GetFileSize(const QString& file) {
    const RegularFile f = RegularFile::open(file, O_RDONLY);
    return f.isOpen() ? f.size() : -1;
}

std::optional<FileError> removeFile(const QString& file) {
    // Only files are deleted: a log named /dev/null or a FIFO is not the program's to remove.
    if (auto e = notRegularFile(file)) return e;
    if (file.isEmpty() || ::unlink(QFile::encodeName(file).constData()) == 0 || errno == ENOENT)
        return std::nullopt;
    return systemError(errno);
}

bool KillFile(Dialogs& dialogs, const QString& file) {
    const auto e = removeFile(file);
    if (!e) return true;
    showRoutineError(dialogs, QStringLiteral("KillFile"), e->number, e->description);
    return false;
}

bool CopyFile(Dialogs& dialogs, const QString& source, const QString& destination) {
    const auto fail = [&dialogs](int number, const QString& path) {
        const FileError e = systemError(number);
        showRoutineError(
            dialogs, QStringLiteral("CopyFile"), e.number,
            QStringLiteral("%1 (%2)").arg(e.description, QDir::toNativeSeparators(path)));
        return false;
    };
    // Neither end may be a FIFO or a device: the copy would wait on it, or rename over it.
    for (const QString& end : {source, destination})
        if (const auto e = notRegularFile(end)) {
            showRoutineError(dialogs, QStringLiteral("CopyFile"), e->number, e->description);
            return false;
        }
    RegularFile in = RegularFile::open(source, O_RDONLY);
    if (!in.isOpen()) return fail(in.error()->number, source);

    // Written beside the destination and renamed over it only once complete and on disk, so an
    // interrupted copy leaves the old file whole.
    const QFileInfo target(destination);
    const QByteArray finalPath = QFile::encodeName(target.absoluteFilePath());
    QByteArray temporary =
        QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()) +
        ".XXXXXX";
    Descriptor out(::mkstemp(temporary.data()));
    if (out.get() < 0) return fail(errno, destination);
    const auto failOut = [&](int number) {
        ::unlink(temporary.constData());
        return fail(number, destination);
    };
    // The copy keeps the mode of the file it replaces; a new one gets the usual one.
    struct stat st {};
    const mode_t umaskNow = ::umask(0);
    ::umask(umaskNow);
    const mode_t mode =
        ::stat(finalPath.constData(), &st) == 0 ? st.st_mode & 07777 : 0666 & ~umaskNow;
    ::fchmod(out.get(), mode);

    constexpr qsizetype BlockSize = 4096;
    char block[BlockSize];
    for (;;) {
        const ssize_t n = ::read(in.fd(), block, BlockSize);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::unlink(temporary.constData());
            return fail(e, source);
        }
        if (n == 0) break;
        if (!writeAll(out.get(), block, n)) return failOut(errno);
    }
    if (::fsync(out.get()) != 0) return failOut(errno);
    if (out.close() != 0) return failOut(errno);
    if (::rename(temporary.constData(), finalPath.constData()) != 0) return failOut(errno);
    syncFolderOf(finalPath);
    return true;
}

} // namespace tamrix
