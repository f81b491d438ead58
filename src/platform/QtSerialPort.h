// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SerialPort.h"

#include <QObject>
#include <QSerialPort>

namespace tamrix {

// SerialPort over QSerialPort. Works on real ports and on pseudo-terminals.
class QtSerialPort : public QObject, public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);
    ~QtSerialPort() override;

    void setDevice(const QString& device) override;
    QString device() const override { return m_port.portName(); }
    void setBaud(qint32 baud) override { m_baud = baud; }
    bool open() override;
    void close() override;
    bool isOpen() const override;
    QString errorString() const override { return m_error; }
    bool permissionDenied() const override { return m_denied; }

    void discardInput() override;
    bool write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override;
    qint64 read(char* data, qint64 maxSize) override;

private:
    void onError(QSerialPort::SerialPortError error);

    QSerialPort m_port;
    QString m_path; // the device's file
    qint32 m_baud = 19200;
    QString m_error;
    // Set on the first read or resource error: a hung-up port counts as closed at once, and
    // the actual close runs queued because Qt keeps reporting the error from inside its reader.
    bool m_hungUp = false;
    bool m_denied = false;
};

} // namespace tamrix
