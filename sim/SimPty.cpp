// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimPty.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace tamrix::sim {

namespace {

// Runs one simulator session over a pseudo-terminal that clients reach through a symlink. open()
// sets up the pair of descriptors, the link, the session and the notifier, in that order; from
// then on readable bytes go from the master to the session, and its replies come back through
// write(). hangUp() undoes this and is shared by open() and the destructor. Error texts are built
// from errno, so they must be made before another call can change it.
QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

} // namespace

SimPty::SimPty(SimSession::Shared shared, QObject* parent) : QObject(parent), m_shared(shared) {}

SimPty::~SimPty() {
    hangUp();
}

// Can be called at any time, also twice or before the first open(), as each step tests or resets
// what it releases.
void SimPty::hangUp() {
    // The notifier goes first, since it watches the master descriptor that is closed further down.
    m_notifier.reset();
    m_session.reset();
    // Remove the link only while it still leads to this pty; another run may own it by now.
    if (!m_linkPath.isEmpty() && QFileInfo(m_linkPath).symLinkTarget() == m_slavePath)
        QFile::remove(m_linkPath);
    if (m_slave >= 0) ::close(m_slave);
    if (m_master >= 0) ::close(m_master);
    m_slave = m_master = -1;
}

// A failure part way leaves the descriptors open until the next open() or the destructor runs
// hangUp().
bool SimPty::open(const QString& linkPath, QString* error) {
    hangUp();
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        *error = systemError("cannot create a pseudo-terminal");
        return false;
    }
    // Copied at once, because ptsname() may return a static buffer that a later call overwrites.
    m_slavePath = QString::fromLocal8Bit(ptsname(m_master));
    m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
    termios raw{};
    if (m_slave < 0 || tcgetattr(m_slave, &raw) != 0) {
        *error = systemError("cannot open the pseudo-terminal's slave side");
        return false;
    }
    // Without raw mode the terminal would echo replies back to the master, where they would be
    // read as commands, and would translate line ends.
    cfmakeraw(&raw);
    tcsetattr(m_slave, TCSANOW, &raw);
    // onReadable() reads until nothing is left and write() detects a full line; on a blocking
    // master both would hang.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);

    // The link test comes first because exists() follows links and is false for one whose pty is
    // gone.
    const QFileInfo existing(linkPath);
    if (existing.isSymLink()) {
        QFile::remove(linkPath);
    } else if (existing.exists()) {
        *error = QStringLiteral("%1 exists and is not a symlink; not replacing it").arg(linkPath);
        return false;
    }
    const QByteArray target = QFile::encodeName(m_slavePath);
    if (::symlink(target.constData(), QFile::encodeName(linkPath).constData()) != 0) {
        *error = systemError(qPrintable(QStringLiteral("cannot create symlink %1").arg(linkPath)));
        return false;
    }
    m_linkPath = linkPath;

    // With an empty close function the session skips the disconnect fault on this line.
    m_session = std::make_unique<SimSession>(
        m_shared, [this](const QByteArray& b) { write(b); }, std::function<void()>());
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SimPty::onReadable);
    return true;
}

void SimPty::onReadable() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            m_session->receive(QByteArrayView(buffer, n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return; // EAGAIN: all read
    }
}

void SimPty::write(const QByteArray& bytes) {
    qsizetype done = 0;
    bool flushed = false;
    // A write may take part of the bytes: if 60 of 100 go out, the next round offers the remaining
    // 40.
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (!flushed) {
            // The line is full because nobody reads it: like a serial line with no listener,
            // what waits there is lost. Clear it and carry on.
            tcflush(m_slave, TCIFLUSH);
            // One flush per call: if the line stalls again, the rest of the reply is given up
            // instead of looping forever.
            flushed = true;
        } else {
            return;
        }
    }
}

} // namespace tamrix::sim
