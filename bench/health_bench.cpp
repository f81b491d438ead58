// SPDX-License-Identifier: GPL-3.0-or-later
// The link when the instrument misbehaves, over loopback TCP and a pty:
//  - what a silent instrument costs: the readout of one tick, the connect of the tick after it,
//    and each try while off line;
//  - resident memory while a peer floods the line without a sync character, once with nothing
//    reading (as while a message box is open) and once while the link polls, then the time
//    until a readout succeeds again after the flood.
//
//   health_bench [FLOOD_SECONDS]     default 60
#include "FakeDialogs.h"
#include "FloodPeer.h"
#include "Responders.h"
#include "commands/Instrument.h"
#include "link/Link.h"
#include "platform/QtEventPump.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTcpClient.h"
#include "platform/SystemClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <memory>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

struct Bench {
    QtEventPump pump;
    SystemClock clock;
    FakeDialogs dialogs;
    QtSerialPort serial;
    QtTcpClient tcp;
    Link link{pump, clock, dialogs};
    FilmTable films;
    Instrument cmds{link, films, dialogs, clock};

    Bench() {
        link.Comm_SetPortControl(&serial);
        link.Comm_SetSocketControl(&tcp);
    }
    void viaTcp(quint16 port) {
        link.comm.CommType = CommEthernet;
        link.comm.EAddress = QStringLiteral("127.0.0.1");
        link.comm.EPort = QString::number(port);
    }
    void viaPty(const QString& device) {
        link.comm.CommType = CommSerial;
        link.devices().setDevice(1, device);
    }
};

template <class F> double seconds(F&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

// An instrument that identifies itself and then, once `silent` is set, answers nothing.
auto goesSilent(const bool& silent) {
    return [&silent](const QByteArray& c) -> std::optional<QByteArray> {
        if (silent) return std::nullopt;
        if (c == "@") return buildReplyFrame('A', "TAMRIX 4.10");
        if (c == "J") return buildReplyFrame('A', "6");
        return buildReplyFrame('A', "5987654.3");
    };
}

void silent(const char* name, Bench& b, bool& silent) {
    if (!b.link.Comm_Connect() || b.cmds.ReadData()) {
        std::printf("%-4s silent instrument: no connection\n", name);
        return;
    }
    silent = true;
    const double readout = seconds([&] { b.cmds.ReadData(); });
    const double reconnect = seconds([&] { b.link.Comm_Connect(); });
    const double retry = seconds([&] { b.link.Comm_Connect(); });
    std::printf("%-4s silent instrument, 6 sensors: readout of a tick %.2f s (before: 20 commands "
                "of 1 s each), connect on the next tick %.2f s, each try off line %.2f s\n",
                name, readout, reconnect, retry);
}

void flood(const char* name, FloodPeer& peer, Bench& b, int floodSeconds) {
    if (!b.link.Comm_Connect()) {
        std::printf("%-4s flood: no connection\n", name);
        return;
    }
    const long long start = residentBytes();
    long long peak = start;
    const auto note = [&] { peak = std::max(peak, residentBytes()); };
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, note);
    sampler.start(100);

    peer.flooding = true;
    {
        // A modal box: its own event loop, nothing reads the link.
        QEventLoop box;
        QTimer::singleShot(floodSeconds * 1000, &box, &QEventLoop::quit);
        box.exec();
    }
    const long long boxPeak = peak;
    peak = residentBytes();
    const long long pollStart = peak;
    QElapsedTimer t;
    t.start();
    int readouts = 0;
    while (t.elapsed() < floodSeconds * 1000) {
        b.cmds.ReadData();
        ++readouts;
        b.pump.waitForEvents(250);
    }
    const long long pollPeak = peak;
    peer.flooding = false;
    double back = 0;
    t.restart();
    while (b.cmds.ReadData() && t.elapsed() < 30000) b.pump.waitForEvents(250);
    back = t.nsecsElapsed() / 1e9;
    sampler.stop();
    note();
    std::printf("%-4s flood of %d s with a box open: resident %.1f MB, grew by %.0f KiB at most\n",
                name, floodSeconds, start / 1048576.0, (boxPeak - start) / 1024.0);
    std::printf("%-4s flood of %d s while polling (%d readouts): grew by %.0f KiB at most; "
                "%.2f MB sent in all; a readout succeeded %.2f s after the flood\n",
                name, floodSeconds, readouts, (pollPeak - pollStart) / 1024.0,
                peer.flooded() / 1048576.0, back);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int floodSeconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    {
        bool quiet = false;
        TcpResponder tcp;
        tcp.answer = goesSilent(quiet);
        Bench b;
        b.viaTcp(tcp.port());
        silent("tcp", b, quiet);
    }
    {
        bool quiet = false;
        PtyResponder pty;
        pty.answer = goesSilent(quiet);
        Bench b;
        b.viaPty(pty.slavePath());
        silent("pty", b, quiet);
    }
    {
        FloodPeer peer(FloodPeer::Line::Tcp);
        Bench b;
        b.viaTcp(peer.port());
        flood("tcp", peer, b, floodSeconds);
    }
    {
        FloodPeer peer(FloodPeer::Line::Pty);
        Bench b;
        b.viaPty(peer.slavePath());
        flood("pty", peer, b, floodSeconds);
    }
    return 0;
}
