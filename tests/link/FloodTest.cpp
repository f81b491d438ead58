// SPDX-License-Identifier: GPL-3.0-or-later
// A peer that sends without end and without a sync character, over loopback TCP and a pty:
// memory stays flat while the link polls and while nothing reads (as under a message box),
// and the link comes back once the flood stops.
#include "FakeDialogs.h"
#include "FloodPeer.h"
#include "link/Link.h"
#include "platform/QtEventPump.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTcpClient.h"
#include "platform/SystemClock.h"

#include <QElapsedTimer>
#include <cstdio>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Far above what the capped buffers hold, far below what an uncapped one reaches in seconds.
constexpr long long GrowthCeiling = 48LL << 20;

struct FloodedLink : ::testing::TestWithParam<FloodPeer::Line> {
    QtEventPump pump;
    SystemClock clock;
    FakeDialogs dialogs;
    QtSerialPort serial;
    QtTcpClient tcp;
    Link link{pump, clock, dialogs};
    FloodPeer peer{GetParam()};
    long long start = 0, peak = 0;

    void SetUp() override {
        link.Comm_SetPortControl(&serial);
        link.Comm_SetSocketControl(&tcp);
        if (GetParam() == FloodPeer::Line::Tcp) {
            link.comm.CommType = CommEthernet;
            link.comm.EAddress = QStringLiteral("127.0.0.1");
            link.comm.EPort = QString::number(peer.port());
        } else {
            link.comm.CommType = CommSerial;
            link.devices().setDevice(1, peer.slavePath());
        }
        ASSERT_TRUE(link.Comm_Connect()) << dialogs.texts().join(' ').toStdString();
        start = peak = residentBytes();
    }
    // Notes the peak; false once memory has grown past the ceiling (the test then ends the
    // flood at once instead of filling the machine).
    bool withinCeiling() {
        peak = std::max(peak, residentBytes());
        return peak - start < GrowthCeiling;
    }
};

} // namespace

TEST_P(FloodedLink, MemoryStaysFlatAndTheLinkComesBack) {
    peer.flooding = true;
    // Nothing reads, as while a message box is open: the event loop alone runs.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 3000 && withinCeiling()) pump.waitForEvents(100);
    // Polling meanwhile: every command times out, the flood is no reply.
    t.restart();
    while (t.elapsed() < 3000 && withinCeiling()) {
        link.Comm_Send("P1");
        EXPECT_NE(link.Comm_GetStatus(), StatusOk);
    }
    peer.flooding = false;
    std::printf("flood of %lld bytes: resident memory grew by %lld KiB at most\n", peer.flooded(),
                (peak - start) / 1024);
    EXPECT_GT(peer.flooded(), 32 << 10); // well beyond what every buffer on the way holds
    EXPECT_LT(peak - start, GrowthCeiling);

    // The first command after the flood may still meet its tail; the line is quiet by the next.
    t.restart();
    QByteArray reply;
    while (reply.isEmpty() && t.elapsed() < 15000) reply = link.Comm_Send("P2");
    EXPECT_EQ(reply, QByteArray("v:P2"));
    EXPECT_EQ(link.Comm_Send("P3"), QByteArray("v:P3"));
}

INSTANTIATE_TEST_SUITE_P(Lines, FloodedLink,
                         ::testing::Values(FloodPeer::Line::Tcp, FloodPeer::Line::Pty),
                         [](const auto& info) {
                             return info.param == FloodPeer::Line::Tcp ? "Tcp" : "Pty";
                         });
