// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-sim: a stand-in for the instrument, over loopback TCP, a pty and simulated USB.
#include "CommandLog.h"
#include "FaultPlan.h"
#include "SimCommands.h"
#include "SimControl.h"
#include "SimInstrument.h"
#include "SimOptions.h"
#include "SimPty.h"
#include "SimTcpServer.h"
#include "SimUsbServer.h"
#include "StateFile.h"
#include "platform/SignalWatcher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

using namespace tamrix::sim;

namespace {

// Builds one simulated instrument from the command line and serves it over whichever of TCP, pty
// and USB the options name, all sharing the same commands, faults and log. Bad options end the
// program with code 2, a part that cannot start with code 1. Lines telling where to connect go to
// stdout and complaints to stderr, so a parent process can read the two apart.
void complain(const QString& text) {
    std::fprintf(stderr, "tamrix-sim: %s\n", qPrintable(text));
    std::fflush(stderr);
}

// Whoever started us waits for these lines to learn where to connect.
void announce(const QString& line) {
    std::fprintf(stdout, "%s\n", qPrintable(line));
    // A piped stdout is normally block-buffered, so without the flush the waiting parent would not
    // see the line.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString error;
    const auto options = SimOptions::parse(app.arguments().mid(1), &error);
    if (!options) {
        complain(error + QStringLiteral(" (see --help)"));
        return 2;
    }
    if (options->help) {
        std::fputs(qPrintable(SimOptions::usage()), stdout);
        return 0;
    }

    tamrix::SignalWatcher stopSignals;
    if (!stopSignals.install(&error)) {
        complain(error);
        return 1;
    }
    // Quitting the event loop lets main() return and its locals be destroyed, which is what
    // removes the pty's symlink.
    QObject::connect(&stopSignals, &tamrix::SignalWatcher::stopRequested, &app,
                     &QCoreApplication::quit);

    QElapsedTimer uptime;
    uptime.start();
    // The instrument's clock counts seconds since start, so 1500000000 ns reads as 1.5.
    SimInstrument instrument(options->instrument,
                             [&uptime] { return double(uptime.nsecsElapsed()) / 1e9; });
    std::unique_ptr<StateFile> state;
    if (!options->statePath.isEmpty()) {
        state = std::make_unique<StateFile>(options->statePath);
        const QString message = state->load(instrument);
        if (!message.isEmpty()) complain(message);
        // Set only after load(), so that loading does not set off a save through this callback.
        instrument.onStoredChange = [&instrument, &state] {
            QString saveError;
            if (!state->save(instrument, &saveError)) complain(saveError);
        };
    }
    CommandLog log;
    if (!options->logPath.isEmpty() && !log.open(options->logPath, &error)) {
        complain(error);
        return 1;
    }
    log.setReplies(options->logReplies);
    FaultPlan faults(options->faults);
    instrument.setSensorFaults(options->sensorFaults);
    SimCommands commands(instrument);
    // Shared holds references, so the three objects must outlive every transport; being declared
    // earlier, they are destroyed later.
    const SimSession::Shared shared{commands, faults, log};

    std::unique_ptr<SimTcpServer> tcp;
    if (options->tcpAddress) {
        tcp = std::make_unique<SimTcpServer>(shared);
        if (!tcp->listen(*options->tcpAddress, options->tcpPort, &error)) {
            complain(error);
            return 1;
        }
        // An IPv6 address needs brackets to keep its colons apart from the port's, as in
        // [::1]:5000.
        const QString host = options->tcpAddress->protocol() == QAbstractSocket::IPv6Protocol
                                 ? QStringLiteral("[%1]").arg(options->tcpAddress->toString())
                                 : options->tcpAddress->toString();
        // The port is asked of the server, because a requested port of 0 lets the system choose
        // one.
        announce(QStringLiteral("tcp %1:%2").arg(host).arg(tcp->port()));
    }
    std::unique_ptr<SimPty> pty;
    if (!options->ptyPath.isEmpty()) {
        pty = std::make_unique<SimPty>(shared);
        if (!pty->open(options->ptyPath, &error)) {
            complain(error);
            return 1;
        }
        announce(QStringLiteral("pty %1").arg(options->ptyPath));
    }
    std::unique_ptr<SimUsbServer> usb;
    if (!options->usbPath.isEmpty()) {
        usb = std::make_unique<SimUsbServer>(shared, options->usbDevices);
        if (!usb->listen(options->usbPath, &error)) {
            complain(error);
            return 1;
        }
        announce(QStringLiteral("usb %1").arg(options->usbPath));
    }
    std::unique_ptr<SimControl> control;
    if (options->control) {
        // The pty pointer is null when no pty was asked for. The control object is declared after
        // the pty and so goes before it.
        control = std::make_unique<SimControl>(faults, pty.get(), [](const QByteArray& line) {
            announce(QString::fromLocal8Bit(line));
        });
        control->listen(0);
    }
    // A limit of 1.5 becomes 1500 ms; with 0 or less no timer is set.
    if (options->seconds > 0)
        QTimer::singleShot(qint64(options->seconds * 1000), &app, &QCoreApplication::quit);
    return app.exec();
}
