// SPDX-License-Identifier: GPL-3.0-or-later
#include "Console.h"

#include "TerminalText.h"
#include "publish/InstrumentSamples.h"
#include "support/NumberText.h"
#include "support/TimeUtil.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

namespace tamrix {

namespace {

// What the error reporter is told about the program: the shared title, but the console's own
// product name and the folder it runs from.
ProgramInfo consoleInfo() {
    ProgramInfo p;
    p.title = applicationTitle();
    p.productName = QStringLiteral("tamrix-console");
    p.path = QCoreApplication::applicationDirPath();
    return p;
}

} // namespace

// Members are built in the order the class declares them, whatever this list says. The pump, the
// clock and the dialogs must therefore stay declared ahead of the link and the instrument, which
// are handed them here. Nothing is connected yet; run() does that.
Console::Console(const ConsoleOptions& options)
    : m_options(options), m_output(options.output),
      m_terminalOut(TerminalText::isTerminal(STDOUT_FILENO)),
      m_errors(m_dialogs, m_clock, consoleInfo(), QString()), m_link(m_pump, m_clock, m_dialogs),
      m_instrument(m_link, m_films, m_dialogs, m_clock) {
    // The choice comes first, since wireLink is handed the ports that hold this library.
    m_ports.usbLibrary.choose(options.usbSim);
    m_usb = &wireLink(m_link, m_ports, m_errors, m_pump, m_clock);
}

QString Console::historyFile() {
    // The generic folder carries no application name, so the program's folder is named outright
    // and does not depend on what this process calls itself.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/tamrix-comm/console_history");
}

// Hands the code back unchanged, so a caller can print and return in one statement. Callers pass 0
// where just the message matters.
int Console::fail(int code, const QString& message) {
    m_dialogs.printError(message);
    return code;
}

void Console::printBytes(const QByteArray& bytes) {
    // Written by length, so a zero byte in a reply does not cut it short. The flush below lets a
    // reader on a pipe have the line at once.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Console::printLine(const QString& line) {
    // On a pipe this undoes the fromLatin1 of shown(): byte 0xE9 became U+00E9 there and leaves as
    // 0xE9 again, so a reply passes through unaltered.
    printBytes(m_terminalOut ? line.toLocal8Bit() : line.toLatin1());
}

QString Console::shown(QByteArrayView bytes) const {
    return m_terminalOut ? TerminalText::escaped(bytes) : QString::fromLatin1(bytes);
}

void Console::setUpLink() {
    CommSettings& c = m_link.comm;
    if (m_options.transport == ConsoleOptions::Transport::Tcp) {
        c.CommType = CommEthernet;
        c.EAddress = m_options.host;
        c.EPort = QString::number(m_options.port);
    } else if (m_options.transport == ConsoleOptions::Transport::Usb) {
        c.CommType = CommUsb;
        c.USBSerNum = m_options.usbSerial;
    } else {
        c.CommType = CommSerial;
        // The link knows serial ports by number, so the device from the command line is entered in
        // the device map as port 1, and port 1 is selected.
        c.Port = 1;
        c.Baud = m_options.baud;
        m_link.devices().setDevice(1, m_options.device);
    }
}

bool Console::connect() {
    // Fills in the settings once; the later attempts in waitForInstrument and ensureLink call
    // Comm_Connect directly and rely on them.
    setUpLink();
    return m_link.Comm_Connect();
}

namespace {

// "connection refused by 127.0.0.1:2101" as a sentence of its own.
QString sentence(QString text) {
    // An empty text has no first character to change.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

bool sessionOnly(const QString& verb) {
    return verb == QLatin1String("help") || verb == QLatin1String("quit") ||
           verb == QLatin1String("exit");
}

} // namespace

int Console::run() {
    // A command line that cannot be run is refused before anything goes to the instrument.
    VerbCall call;
    // Without a verb, call stays empty, and that is what selects the session at the end.
    if (!m_options.verb.isEmpty()) {
        if (!VerbCall::isVerb(m_options.verb))
            return usageError(QStringLiteral("unknown verb ") + m_options.verb);
        if (sessionOnly(m_options.verb))
            return usageError(m_options.verb +
                              QStringLiteral(" belongs to a session (tamrix-console --help "
                                             "describes the command line)"));
        call = VerbCall::parse(m_options.verb, m_options.arguments, m_options.output);
        if (!call.error.isEmpty()) return usageError(call.error);
        // Settings that cannot publish are refused before the instrument is reached too.
        if (call.mqtt)
            if (const int code = startPublishing(call)) return code;
    }
    // The first attempt is made in any case. Waiting follows when it failed and a retry time was
    // given.
    const bool connected = connect() || (m_options.retrySeconds > 0 && waitForInstrument());
    if (!connected) {
        // The link has already printed what the program would show; when it showed nothing
        // (a TCP connection that was refused or did not come up), say why.
        if (m_dialogs.takeShown().isEmpty() || m_options.retrySeconds > 0)
            fail(0, connectFailure());
        if (m_publisher) {
            // The broker learns why, and that nobody watches: no will is left behind.
            m_publisher->publishStatus(statusSample(m_link));
            m_publisher->finish();
        }
        return StatusLost;
    }
    // What the connect printed is taken off the record, so that it is not mistaken later for the
    // message of a command.
    m_dialogs.takeShown();
    if (m_publisher) m_publisher->publishStatus(statusSample(m_link));
    return call.verb.isEmpty() ? session() : runCall(call);
}

QString Console::connectFailure() const {
    if (m_options.transport != ConsoleOptions::Transport::Usb)
        return sentence(m_link.connectFailure()) + QLatin1Char('.');
    const UsbState& s = m_usb->state();
    // No device at all is told apart from devices with other serial numbers; in the second case
    // those found are listed, so that the right one can be picked.
    if (s.USBCount == 0) return QStringLiteral("No instrument found on USB.");
    QStringList found;
    for (int i = 0; i < s.USBCount; ++i) found << s.USBSerList[size_t(i)];
    return QStringLiteral("No instrument %1 on USB (found: %2).")
        .arg(m_options.usbSerial, found.join(QStringLiteral(", ")));
}

bool Console::waitForInstrument() {
    fail(0, QStringLiteral("%1; trying again for up to %2 s.")
                .arg(sentence(m_link.connectFailure()), shortestText(m_options.retrySeconds)));
    // Times count from midnight. Plain subtraction across it would go negative, 10 - 86390 =
    // -86380, and the limit would not be reached; hence ElapsedSeconds below.
    const double start = m_clock.secondsSinceMidnight();
    ReconnectSchedule schedule;
    schedule.lost(start);
    for (;;) {
        const double now = m_clock.secondsSinceMidnight();
        // The limit is tested before an attempt, not during one, so an attempt begun in time may
        // end after it and still count.
        if (ElapsedSeconds(start, now) >= m_options.retrySeconds) return false;
        if (!schedule.due(now)) {
            // Nothing is due yet: a short wait in the event pump keeps the loop from spinning.
            m_pump.waitForEvents(250);
            continue;
        }
        schedule.trying(now);
        if (m_link.Comm_Connect()) return true;
    }
}

int Console::ensureLink() {
    const qint16 s = m_link.Comm_GetStatus();
    // Being on line is not enough: after a timeout or a loss the link is set up anew before the
    // next command.
    if (m_link.Comm_IsOnline() && s != StatusTimeout && s != StatusLost) return 0;
    // Emptied first, so that the test after the connect sees messages of this attempt alone.
    m_dialogs.takeShown();
    if (m_link.Comm_Connect()) return 0;
    if (m_dialogs.takeShown().isEmpty()) fail(0, connectFailure());
    return StatusLost;
}

int Console::transact(const QByteArray& command) {
    const QByteArray reply = m_link.Comm_Send(command, Link::Replies::AsTyped);
    // The status belongs to the latest transaction, so it is read before anything else uses the
    // link.
    const int status = m_link.Comm_GetStatus();
    if (status != StatusOk) return fail(status, Comm_StatusText(status));
    printLine(shown(reply));
    return StatusOk;
}

int Console::sendAll(const QStringList& commands) {
    if (commands.isEmpty()) return usageError(QStringLiteral("send needs at least one CMD"));
    // Every command is checked before the first goes out.
    QByteArrayList texts;
    // If the third of three commands cannot be decoded, the first two are not sent either.
    for (const QString& c : commands) {
        QString error;
        const auto text = decodeCommandText(c, &error);
        if (!text) return usageError(error);
        texts << *text;
    }
    // The first failure ends the list: the commands after it stay unsent, and its status becomes
    // the exit code.
    for (const QByteArray& t : texts)
        if (const int status = transact(t); status != StatusOk) return status;
    return 0;
}

} // namespace tamrix
