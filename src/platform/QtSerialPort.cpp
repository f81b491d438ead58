// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtSerialPort.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace tamrix {

QtSerialPort::QtSerialPort(QObject* parent) : QObject(parent) {
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
    m_port.setReadBufferSize(ReadBufferBytes);
}

QtSerialPort::~QtSerialPort() = default;

void QtSerialPort::setDevice(const QString& device) {
    if (m_port.isOpen()) m_port.close();
    // A full path keeps QSerialPort from prefixing /dev/ (ptys live elsewhere too).
    const QString path =
        device.contains(QLatin1Char('/')) ? QFileInfo(device).absoluteFilePath() : device;
    m_port.setPortName(path);
    m_path = path.contains(QLatin1Char('/')) ? path : QStringLiteral("/dev/") + path;
}

bool QtSerialPort::open() {
    // After a hang-up the queued close may not have run yet.
    if (m_port.isOpen()) m_port.close();
    m_hungUp = false;
    m_denied = false;
    m_error.clear();
    m_port.setBaudRate(m_baud);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        m_error = m_port.errorString();
        // Qt reports a device in use the same way; the file's own bits tell the two apart.
        const QByteArray path = QFile::encodeName(m_path);
        m_denied = ::faccessat(AT_FDCWD, path.constData(), R_OK | W_OK, AT_EACCESS) != 0 &&
                   errno == EACCES;
        return false;
    }
    // Fails with "Inappropriate ioctl" on a pty; the line works without it.
    m_port.setRequestToSend(false);
    m_port.clearError();
    return true;
}

void QtSerialPort::close() {
    m_hungUp = false;
    if (m_port.isOpen()) m_port.close();
}

bool QtSerialPort::isOpen() const {
    return m_port.isOpen() && !m_hungUp;
}

void QtSerialPort::discardInput() {
    // Empties QSerialPort's own buffer as well as the OS's.
    if (!isOpen()) return;
    if (m_port.bytesAvailable() == 0) {
        // Clearing an empty buffer would only give its memory back, to be taken again by the
        // next read: the OS's side alone is flushed.
        ::tcflush(int(m_port.handle()), TCIFLUSH);
        return;
    }
    m_port.clear(QSerialPort::Input);
    // A full read buffer stops Qt reading from the OS, and clearing it does not start it again;
    // a read that finds the buffer empty does.
    char c;
    m_port.peek(&c, 1);
}

bool QtSerialPort::write(const QByteArray& bytes) {
    if (!isOpen()) return false;
    // QSerialPort sends from the event loop and arms a write notifier for each write (a heap
    // block and a pass of the loop before anything goes out). With nothing queued the frame
    // goes straight to the device, which is open non-blocking; only what it does not take
    // waits in QSerialPort's queue.
    qsizetype sent = 0;
    if (m_port.bytesToWrite() == 0) {
        const ssize_t n = ::write(int(m_port.handle()), bytes.constData(), size_t(bytes.size()));
        if (n > 0)
            sent = qsizetype(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
    }
    if (sent == bytes.size()) return true;
    const qint64 rest = bytes.size() - sent;
    return m_port.write(bytes.constData() + sent, rest) == rest;
}

qint64 QtSerialPort::bytesAvailable() const {
    return isOpen() ? m_port.bytesAvailable() : 0;
}

qint64 QtSerialPort::read(char* data, qint64 maxSize) {
    if (!isOpen()) return 0;
    return std::max<qint64>(m_port.read(data, maxSize), 0);
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError) return;
    if (m_hungUp) return;
    m_hungUp = true;
    m_error = m_port.errorString();
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_hungUp && m_port.isOpen()) m_port.close();
        },
        Qt::QueuedConnection);
}

} // namespace tamrix
