// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakeInstrument.h"
#include "FakePump.h"
#include "link/Link.h"

namespace tamrix::fakes {

// A Link wired to a fake instrument on a fake TCP connection (serial on request), with fake
// time. Connect() identifies it as the given version with the given sensor count.
struct LinkFixture {
    FakeClock clock;
    FakePump pump{clock};
    FakeDialogs dialogs;
    FakeInstrument instrument{pump};
    FakeTcpClient tcp{&instrument};
    FakeSerialPort serial{&instrument};
    Link link{pump, clock, dialogs};

    explicit LinkFixture(QByteArray version = "TAMRIX 4.10", int sensors = 6) {
        link.Comm_SetPortControl(&serial);
        link.Comm_SetSocketControl(&tcp);
        link.comm.CommType = CommEthernet;
        link.comm.EAddress = QStringLiteral("127.0.0.1");
        link.comm.EPort = QStringLiteral("2101");
        instrument.replies["@"] = version;
        instrument.replies["J"] = QByteArray::number(sensors);
    }
    bool connect() {
        const bool ok = link.Comm_Connect();
        instrument.commands.clear();
        return ok;
    }
};

} // namespace tamrix::fakes
