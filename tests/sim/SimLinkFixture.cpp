// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimLinkFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace tamrix::sim {

void SimLinkFixture::SetUpTestSuite() {
    // The real transports and the event pump need an application object; gtest's main has none.
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "sim_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
}

bool SimLinkFixture::failedStart(const QString& line) {
    ADD_FAILURE() << "simulator said \"" << line.toStdString()
                  << "\": " << sim.process().readAllStandardError().toStdString();
    return false;
}

bool SimLinkFixture::startSim(SimTransport transport, QStringList extra) {
    link.Comm_SetPortControl(&serial);
    link.Comm_SetSocketControl(&tcp);
    if (transport == SimTransport::Tcp) {
        const QString line = sim.start(QStringList{"--tcp", "127.0.0.1:0"} + extra);
        if (!line.startsWith("tcp 127.0.0.1:")) return failedStart(line);
        link.comm.CommType = CommEthernet;
        link.comm.EAddress = QStringLiteral("127.0.0.1");
        link.comm.EPort = line.section(':', -1);
        return true;
    }
    // A name of its own: the serial port's lock file is named after it.
    ptyPath = dir.filePath(QStringLiteral("tamrix-pty-%1").arg(QCoreApplication::applicationPid()));
    const QString line = sim.start(QStringList{"--pty", ptyPath} + extra);
    if (line != "pty " + ptyPath) return failedStart(line);
    link.comm.CommType = CommSerial;
    link.comm.Port = 1;
    link.comm.Baud = 19200;
    link.devices().setDevice(1, ptyPath);
    return true;
}

void SimLinkFixture::settle(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) pump.waitForEvents(int(ms - t.elapsed()));
}

} // namespace tamrix::sim
