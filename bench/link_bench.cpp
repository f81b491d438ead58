// SPDX-License-Identifier: GPL-3.0-or-later
// Transaction time, CPU and heap use of the link over loopback TCP and a pty. The responder runs
// in a child process so that the figures are the link's alone.
#include "FakeDialogs.h"
#include "HeapCount.h"
#include "Responders.h"
#include "link/Link.h"
#include "platform/QtEventPump.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTcpClient.h"
#include "platform/SystemClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace tamrix;
using namespace tamrix::fakes;
using tamrix::bench::HeapCount;

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::optional<QByteArray> answer(const QByteArray& cmd) {
    if (cmd == "@") return buildReplyFrame('A', "TAMRIX 4.10");
    if (cmd == "J") return buildReplyFrame('A', "6");
    return buildReplyFrame('A', "5987654.3");
}

void measure(const char* name, Link& link, QtEventPump& pump) {
    if (!link.Comm_Connect()) {
        std::printf("%s: no connection\n", name);
        return;
    }
    const int n = 1000;
    std::vector<double> times;
    times.reserve(n);
    QElapsedTimer t;
    const double cpu0 = cpuSeconds();
    const HeapCount heap;
    for (int i = 0; i < n; ++i) {
        t.start();
        link.Comm_Send("P1");
        times.push_back(t.nsecsElapsed() / 1e6);
        if (link.Comm_GetStatus() != StatusOk)
            std::printf("%s: status %d\n", name, link.Comm_GetStatus());
    }
    const double cpu = cpuSeconds() - cpu0;
    const auto used = heap.figures();
    std::sort(times.begin(), times.end());
    std::printf("%-4s %d transactions: median %.3f ms, p99 %.3f ms, CPU %.1f us per transaction\n",
                name, n, times[n / 2], times[n * 99 / 100], cpu / n * 1e6);
    std::printf("%-4s heap per transaction: %.1f allocations, %.0f bytes, %.2f blocks of %zu KiB "
                "or more\n",
                name, double(used.allocations) / n, double(used.bytes) / n, double(used.large) / n,
                HeapCount::LargeBlock / 1024);

    // One late reply: the child answers "LATE" after 900 ms.
    const double cpuLate0 = cpuSeconds();
    t.start();
    const QByteArray r = link.Comm_Send("LATE");
    const double wall = t.nsecsElapsed() / 1e9;
    const double cpuLate = cpuSeconds() - cpuLate0;
    std::printf("%-4s late reply (%s) after %.3f s: CPU %.4f s = %.2f%% of the wait\n", name,
                r.isEmpty() ? "missed" : "received", wall, cpuLate, cpuLate / wall * 100);
    pump.processPending();
}

} // namespace

int main(int argc, char** argv) {
    // TCP: the child listens, tells the port through a pipe.
    int fds[2];
    if (pipe(fds) != 0) return 1;
    const pid_t tcpChild = fork();
    if (tcpChild == 0) {
        QCoreApplication app(argc, argv);
        TcpResponder r;
        const quint16 port = r.port();
        [[maybe_unused]] auto w = write(fds[1], &port, sizeof port);
        r.answer = answer;
        r.lateCommand = "LATE";
        r.lateMs = 900;
        return QCoreApplication::exec();
    }
    quint16 port = 0;
    [[maybe_unused]] auto rd = read(fds[0], &port, sizeof port);

    // pty: the child serves the master side of a fresh pair.
    PtyResponder pty(false);
    const pid_t ptyChild = fork();
    if (ptyChild == 0) {
        QCoreApplication app(argc, argv);
        PtyResponder& r = pty;
        r.serve();
        r.answer = answer;
        r.lateCommand = "LATE";
        r.lateMs = 900;
        return QCoreApplication::exec();
    }

    QCoreApplication app(argc, argv);
    QtEventPump pump;
    SystemClock clock;
    FakeDialogs dialogs;
    QtSerialPort serial;
    QtTcpClient tcp;
    Link link(pump, clock, dialogs);
    link.Comm_SetPortControl(&serial);
    link.Comm_SetSocketControl(&tcp);

    link.comm.CommType = CommEthernet;
    link.comm.EAddress = QStringLiteral("127.0.0.1");
    link.comm.EPort = QString::number(port);
    measure("tcp", link, pump);

    link.comm.CommType = CommSerial;
    link.comm.Baud = 115200;
    link.devices().setDevice(1, pty.slavePath());
    measure("pty", link, pump);

    kill(tcpChild, SIGTERM);
    kill(ptyChild, SIGTERM);
    waitpid(tcpChild, nullptr, 0);
    waitpid(ptyChild, nullptr, 0);
    return 0;
}
