// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeDialogs.h"
#include "SimProcess.h"
#include "link/Link.h"
#include "platform/QtEventPump.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTcpClient.h"
#include "platform/SystemClock.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tamrix::sim {

enum class SimTransport { Tcp, Pty };

// Test name suffix of a transport parameter.
inline std::string transportName(const ::testing::TestParamInfo<SimTransport>& info) {
    return info.param == SimTransport::Tcp ? "Tcp" : "Pty";
}

// The program's own link, on the real Qt transports, talking to a tamrix-sim started for the
// test. The simulator is stopped in teardown whatever happened.
class SimLinkFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    // Starts the simulator on the transport with the extra arguments and points the link at
    // it (without connecting). False, with the reason recorded, when it did not come up.
    bool startSim(SimTransport transport, QStringList extra = {});
    bool connect() { return link.Comm_Connect(); }
    bool failedStart(const QString& firstLine);

    struct Answer {
        qint16 status;
        QByteArray reply;
    };
    Answer send(QByteArrayView command) {
        const QByteArray reply = link.Comm_Send(command);
        return {link.Comm_GetStatus(), reply};
    }
    // Lets the event loop run for about that long (the simulator's clock moves on meanwhile).
    void settle(int ms);

    QtEventPump pump;
    SystemClock clock;
    fakes::FakeDialogs dialogs;
    QtTcpClient tcp;
    QtSerialPort serial;
    Link link{pump, clock, dialogs};
    SimProcess sim;
    QTemporaryDir dir;
    QString ptyPath;
};

} // namespace tamrix::sim
