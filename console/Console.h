// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ConsoleDialogs.h"
#include "ConsoleOptions.h"
#include "commands/Instrument.h"
#include "films/core/FilmRecord.h"
#include "link/Link.h"
#include "link/UsbTransport.h"
#include "platform/QtEventPump.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTcpClient.h"
#include "platform/SystemClock.h"
#include "platform/usb/UsbXpress.h"
#include "support/CErrHandler.h"

#include <QTextStream>
#include <memory>

namespace tamrix {

// The console's session: one link, connected like the program does, and the verbs on it.
class Console {
public:
    explicit Console(const ConsoleOptions& options);
    int run();

    static constexpr int ExitUsage = 64;

private:
    bool connect();
    // Keeps trying to connect, as the program does while off line, up to --retry seconds.
    bool waitForInstrument();
    int runVerb();
    int sendAll(const QStringList& commands);
    int interactive();
    // One transaction; prints the reply or the status text. Returns the status code.
    int transact(const QByteArray& command);
    int fail(int code, const QString& message);
    // Why a connect that showed nothing failed.
    QString connectFailure() const;

    // Verbs on the command set (ConsoleVerbs.cpp)
    int readings();
    int films();
    int printFilm(int n);
    int filmNumber(const QString& word, int& n);
    int writeFilm(const QStringList& args);
    int system();
    int writeSystem(const QStringList& args);
    int shutter(const QStringList& args);
    int statusOf(qint16 code);
    int usageError(const QString& message);
    // A failed command routine: its own message was printed already, else its status text.
    int linkFailure();
    void printLine(const QString& line);

    ConsoleOptions m_options;
    QtEventPump m_pump;
    SystemClock m_clock;
    ConsoleDialogs m_dialogs;
    QtSerialPort m_serial;
    QtTcpClient m_tcp;
    // The console writes no error log: the reporter's message is printed like any other.
    CErrHandler m_errors;
    std::unique_ptr<UsbXpress> m_usbLibrary;
    Link m_link;
    UsbTransport* m_usb = nullptr; // owned by the link
    FilmTable m_films;
    Instrument m_instrument;
    QTextStream m_out;
};

} // namespace tamrix
