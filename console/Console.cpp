// SPDX-License-Identifier: GPL-3.0-or-later
#include "Console.h"

#include "link/ReconnectSchedule.h"
#include "platform/usb/LibUsbXpress.h"
#include "platform/usb/SimUsbXpress.h"
#include "support/NumberText.h"
#include "support/TimeUtil.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace tamrix {

namespace {

std::unique_ptr<UsbXpress> usbLibrary(const QString& simSocket) {
    if (simSocket.isEmpty()) return std::make_unique<LibUsbXpress>();
    return std::make_unique<SimUsbXpress>(simSocket);
}

ProgramInfo consoleInfo() {
    ProgramInfo p;
    p.title = applicationTitle();
    p.productName = QStringLiteral("tamrix-console");
    p.path = QCoreApplication::applicationDirPath();
    return p;
}

} // namespace

Console::Console(const ConsoleOptions& options)
    : m_options(options), m_errors(m_dialogs, m_clock, consoleInfo(), QString()),
      m_usbLibrary(usbLibrary(options.usbSim)), m_link(m_pump, m_clock, m_dialogs),
      m_instrument(m_link, m_films, m_dialogs, m_clock), m_out(stdout) {
    m_link.Comm_SetPortControl(&m_serial);
    m_link.Comm_SetSocketControl(&m_tcp);
    auto usb = std::make_unique<UsbTransport>(*m_usbLibrary, m_errors, m_pump);
    m_usb = usb.get();
    m_link.setUsbTransport(std::move(usb));
    m_out.setEncoding(QStringConverter::Latin1);
}

int Console::fail(int code, const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    return code;
}

bool Console::connect() {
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
        c.Port = 1;
        c.Baud = m_options.baud;
        m_link.devices().setDevice(1, m_options.device);
    }
    return m_link.Comm_Connect();
}

namespace {

// "connection refused by 127.0.0.1:2101" as a sentence of its own.
QString sentence(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

} // namespace

int Console::run() {
    const bool connected = connect() || (m_options.retrySeconds > 0 && waitForInstrument());
    if (!connected) {
        // The link has already printed what the program would show; when it showed nothing
        // (a TCP connection that was refused or did not come up), say why.
        if (m_dialogs.takeShown().isEmpty() || m_options.retrySeconds > 0)
            fail(0, connectFailure());
        return StatusLost;
    }
    m_dialogs.takeShown();
    return runVerb();
}

QString Console::connectFailure() const {
    if (m_options.transport != ConsoleOptions::Transport::Usb)
        return sentence(m_link.connectFailure()) + QLatin1Char('.');
    const UsbState& s = m_usb->state();
    if (s.USBCount == 0) return QStringLiteral("No instrument found on USB.");
    QStringList found;
    for (int i = 0; i < s.USBCount; ++i) found << s.USBSerList[size_t(i)];
    return QStringLiteral("No instrument %1 on USB (found: %2).")
        .arg(m_options.usbSerial, found.join(QStringLiteral(", ")));
}

bool Console::waitForInstrument() {
    fail(0, QStringLiteral("%1; trying again for up to %2 s.")
                .arg(sentence(m_link.connectFailure()), shortestText(m_options.retrySeconds)));
    const double start = m_clock.secondsSinceMidnight();
    ReconnectSchedule schedule;
    schedule.lost(start);
    for (;;) {
        const double now = m_clock.secondsSinceMidnight();
        if (ElapsedSeconds(start, now) >= m_options.retrySeconds) return false;
        if (!schedule.due(now)) {
            m_pump.waitForEvents(250);
            continue;
        }
        schedule.trying(now);
        if (m_link.Comm_Connect()) return true;
    }
}

int Console::transact(const QByteArray& command) {
    const QByteArray reply = m_link.Comm_Send(command);
    const int status = m_link.Comm_GetStatus();
    if (status != StatusOk) return fail(status, Comm_StatusText(status));
    printLine(QString::fromLatin1(reply));
    return StatusOk;
}

int Console::sendAll(const QStringList& commands) {
    if (commands.isEmpty()) return fail(ExitUsage, QStringLiteral("send needs at least one CMD"));
    for (const QString& c : commands)
        if (const int status = transact(decodeCommandText(c)); status != StatusOk) return status;
    return 0;
}

int Console::interactive() {
    // stdio's getline: one read of the input serves many lines, where QFile on a pipe reads a
    // byte at a time, and on stdin's FILE asks for the position twice a line.
    char* buffer = nullptr;
    size_t capacity = 0;
    int last = 0;
    for (ssize_t n; (n = ::getline(&buffer, &capacity, stdin)) > 0;) {
        QByteArray line(buffer, qsizetype(n));
        while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        last = transact(decodeCommandText(QString::fromLocal8Bit(line)));
    }
    std::free(buffer);
    return last == StatusOk ? 0 : last;
}

} // namespace tamrix
