// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

namespace tamrix {

struct ConsoleOptions {
    enum class Transport { None, Tcp, Serial, Usb };
    Transport transport = Transport::None;
    QString host;
    quint16 port = 0;
    QString device;
    qint32 baud = 19200;
    QString usbSerial;
    QString usbSim;          // socket of simulated USB devices; empty: the real ones through libusb
    double retrySeconds = 0; // how long to keep trying to connect; 0: once
    QString verb;            // empty: commands from standard input
    QStringList arguments;   // of the verb
    bool help = false;
    QString error; // set when the command line is unusable

    static ConsoleOptions parse(const QStringList& args);
    static QString usage();
};

// Command text from a command-line word: "\xHH" is the byte HH, "\\" a backslash.
QByteArray decodeCommandText(const QString& word);

} // namespace tamrix
