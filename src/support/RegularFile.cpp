// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RegularFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tamrix {

namespace {

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return QStringLiteral("a folder");
    if (S_ISFIFO(mode)) return QStringLiteral("a FIFO");
    if (S_ISCHR(mode)) return QStringLiteral("a character device");
    if (S_ISBLK(mode)) return QStringLiteral("a block device");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    return QStringLiteral("no ordinary file");
}

// A folder gets EISDIR and every other kind EINVAL, so a caller can tell a folder by the number
// alone.
FileError notRegular(const QString& path, mode_t mode) {
    return {S_ISDIR(mode) ? EISDIR : EINVAL,
            QStringLiteral("\"%1\" is not a regular file but %2").arg(shown(path), kindOf(mode))};
}

// The system's own words, as every file routine reports them.
FileError systemError(int number, const QString&) {
    return {number, QString::fromStdString(std::generic_category().message(number))};
}

} // namespace

// The result holds either an open descriptor with its size and mode, or an error; a descriptor
// that fails the checks is closed before returning.
RegularFile RegularFile::open(const QString& path, int flags, unsigned mode) {
    RegularFile f;
    if (path.isEmpty()) {
        f.m_error = FileError{ENOENT, QStringLiteral("no file is named")};
        return f;
    }
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a FIFO to read would wait for a writer and never reach the check
    // below. O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC, mode_t(mode));
    if (fd < 0) {
        // Saved at once, because the stat call below may overwrite errno.
        const int e = errno;
        // A FIFO without a reader refuses a writer with ENXIO, a folder one with EISDIR: say
        // what the path is rather than the call's word for it.
        struct stat st {};
        if (::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode))
            f.m_error = notRegular(path, st.st_mode);
        else
            f.m_error = systemError(e, path);
        return f;
    }
    f.m_fd = fd;
    struct stat st {};
    // Asks about the descriptor, not the path, so the answer holds for the file really opened even
    // if the path has been replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        f.m_error = systemError(errno, path);
        f.close();
    } else if (!S_ISREG(st.st_mode)) {
        f.m_error = notRegular(path, st.st_mode);
        f.close();
    } else {
        f.m_size = qint64(st.st_size);
        f.m_mode = unsigned(st.st_mode);
    }
    return f;
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_fd(other.m_fd), m_size(other.m_size), m_mode(other.m_mode),
      m_error(std::move(other.m_error)) {
    // Ownership moves with the number; otherwise both destructors would close the same descriptor.
    other.m_fd = -1;
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        // Releases the descriptor held so far, which would leak once overwritten.
        close();
        m_fd = other.m_fd;
        m_size = other.m_size;
        m_mode = other.m_mode;
        m_error = std::move(other.m_error);
        other.m_fd = -1;
    }
    return *this;
}

RegularFile::~RegularFile() {
    close();
}

int RegularFile::close() {
    if (m_fd < 0) return 0;
    const int r = ::close(m_fd);
    // Forgotten even when the close failed: the number may already belong to another file, so it
    // must not be closed twice.
    m_fd = -1;
    return r;
}

// An empty result means either a regular file or a path that could not be examined.
std::optional<FileError> notRegularFile(const QString& path) {
    struct stat st {};
    // stat itself never waits, whatever the path names; a missing file is for the caller.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    if (!S_ISREG(st.st_mode)) return notRegular(path, st.st_mode);
    return {};
}

// Reads until end of file instead of relying on the size seen at opening, which may be outdated.
// `error` may be null.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxSize, FileError* error) {
    const auto fail = [error](const FileError& e) {
        if (error) *error = e;
        return std::nullopt;
    };
    RegularFile f = RegularFile::open(path, O_RDONLY);
    if (!f.isOpen()) return fail(*f.error());
    const auto tooLarge = [&](qint64 size) {
        return fail({EFBIG, QStringLiteral("\"%1\" is larger than %2 bytes (%3 bytes)")
                                .arg(shown(path))
                                .arg(maxSize)
                                .arg(size)});
    };
    if (f.size() > maxSize) return tooLarge(f.size());
    // One byte more than the limit tells a file that grew meanwhile.
    QByteArray bytes(qsizetype(std::min(f.size(), maxSize) + 1), Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        // A 10-byte file gets an 11-byte buffer: one read fills 10, the next returns 0 and ends
        // the loop. If the file grew and filled all 11, the buffer doubles to 22, but never beyond
        // maxSize + 1.
        if (got == bytes.size()) {
            if (got > maxSize) return tooLarge(got);
            bytes.resize(qsizetype(std::min(2 * got, maxSize + 1)));
        }
        const ssize_t n = ::read(f.fd(), bytes.data() + got, size_t(bytes.size() - got));
        // A signal interrupted the read before any byte arrived, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(systemError(errno, path));
        // The buffer has room at this point, so 0 can only mean end of file.
        if (n == 0) break;
        got += n;
    }
    bytes.truncate(qsizetype(got));
    return bytes;
}

} // namespace tamrix
