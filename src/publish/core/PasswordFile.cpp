// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/core/PasswordFile.h"

#include "support/RegularFile.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tamrix {

namespace {

// "no such file or directory"
QString systemError(int code) {
    // strerror answers in the locale's encoding, not necessarily in UTF-8. The text is copied at
    // once, as a later call may overwrite its buffer.
    QString text = QString::fromLocal8Bit(std::strerror(code));
    // The phrase follows a colon in the message, hence the small first letter; an empty string has
    // no character to index.
    if (!text.isEmpty()) text[0] = text[0].toLower();
    return text;
}

std::optional<QString> refuse(QString* problem, const QString& text) {
    if (problem) *problem = text;
    return std::nullopt;
}

} // namespace

std::optional<QString> PasswordFile::read(const QString& path, QString* problem) {
    const QString shown = QDir::toNativeSeparators(path);
    // The mode is taken from the file that was opened, so it cannot be swapped in between;
    // a FIFO would hold up the program in the open itself.
    const RegularFile file = RegularFile::open(path, O_RDONLY);
    if (!file.isOpen()) {
        // Both branches refuse the file; this test only chooses between the two wordings.
        const int openError = file.error()->number;
        if (openError == EINVAL || openError == EISDIR || notRegularFile(path))
            return refuse(problem,
                          QStringLiteral("the password file \"%1\" is no file").arg(shown));
        return refuse(problem, QStringLiteral("the password file \"%1\" cannot be read: %2")
                                   .arg(shown, systemError(openError)));
    }
    struct stat st {};
    st.st_mode = mode_t(file.mode());
    st.st_size = off_t(file.size());
    // With mode 0640 the group's read bit is set and the file is refused; 0600 passes. The mask
    // 07777 strips the file type from the mode shown, and four octal digits keep the leading zero.
    if (st.st_mode & (S_IRGRP | S_IROTH))
        return refuse(problem, QStringLiteral("the password file \"%1\" can be read by others than "
                                              "its owner (mode %2), so it is not used; make it the "
                                              "owner's alone (chmod 600 \"%1\")")
                                   .arg(shown, QStringLiteral("%1").arg(st.st_mode & 07777, 4, 8,
                                                                        QLatin1Char('0'))));
    // Exactly 4096 bytes still pass, 4097 do not.
    if (st.st_size > MaxSize)
        return refuse(problem, QStringLiteral("the password file \"%1\" is larger than %2 "
                                              "bytes: it holds no password")
                                   .arg(shown, QString::number(MaxSize)));
    QByteArray bytes(MaxSize + 1, '\0');
    qint64 got = 0;
    // One read may return fewer bytes than asked for, so it repeats until the end of the file or a
    // full buffer. The buffer also bounds the reading when the file grows after its size was
    // taken.
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd(), bytes.data() + got, size_t(bytes.size() - got));
        // Saved right away, because building the message below may change errno.
        const int readError = errno;
        if (n < 0 && readError == EINTR) continue;
        if (n < 0)
            return refuse(problem, QStringLiteral("the password file \"%1\" cannot be read: %2")
                                       .arg(shown, systemError(readError)));
        if (n == 0) break;
        got += n;
    }
    // Cuts off the unused NUL bytes, which would otherwise become part of a password that has no
    // line end.
    bytes.truncate(got);
    const qsizetype end = bytes.indexOf('\n');
    QByteArray line = end < 0 ? bytes : bytes.left(end);
    // A file with Windows line ends, "secret\r\n", gives "secret". Blanks are kept, since they may
    // belong to the password.
    if (line.endsWith('\r')) line.chop(1);
    // Only the first line counts: a file that begins with an empty line is refused even when text
    // follows.
    if (line.isEmpty())
        return refuse(problem,
                      QStringLiteral("the password file \"%1\" holds no password").arg(shown));
    return QString::fromUtf8(line);
}

} // namespace tamrix
