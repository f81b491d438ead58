// SPDX-License-Identifier: GPL-3.0-or-later
// Transaction time, CPU and heap use of the link over loopback TCP and a pty, the responder in
// a child process so that the figures are the link's alone. Then the console against the plain
// C client (bench/cclient.c), each sending N x "P1" and 1 x "P1" to tamrix-sim over TCP: wall
// and CPU time and system calls per transaction are the difference over N - 1.
//
//   link_bench [N [ROUNDS]]     defaults 10000 and 5; the figures are the medians of ROUNDS
#include "FakeDialogs.h"
#include "HeapCount.h"
#include "ProcessRun.h"
#include "Responders.h"
#include "SimProcess.h"
#include "TestPaths.h"
#include "link/Link.h"
#include "platform/QtEventPump.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTcpClient.h"
#include "platform/SystemClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

using namespace tamrix;
using namespace tamrix::fakes;
using tamrix::bench::HeapCount;
using tamrix::bench::RunFigures;

namespace {

// Covers user plus kernel time of this process only. RUSAGE_SELF leaves out child processes, so
// the forked responders never enter the figures.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Both responder children answer through this. "P1" and "LATE" match neither test and get the
// reading, so the late reply differs from the ordinary ones only in its delay.
std::optional<QByteArray> answer(const QByteArray& cmd) {
    if (cmd == "@") return buildReplyFrame('A', "TAMRIX 4.10");
    if (cmd == "J") return buildReplyFrame('A', "6");
    return buildReplyFrame('A', "5987654.3");
}

// The caller must have put the transport's settings into link.comm first. A failed connection is
// printed and the method returns, so main() still goes on to its next step.
void measure(const char* name, Link& link, QtEventPump& pump) {
    if (!link.Comm_Connect()) {
        std::printf("%s: no connection\n", name);
        return;
    }
    const int n = 1000;
    std::vector<double> times;
    // Reserved before the HeapCount is made, so that push_back never grows the vector inside the
    // counted loop and only the transactions' own allocations show.
    times.reserve(n);
    QElapsedTimer t;
    const double cpu0 = cpuSeconds();
    const HeapCount heap;
    for (int i = 0; i < n; ++i) {
        t.start();
        link.Comm_Send("P1");
        times.push_back(t.nsecsElapsed() / 1e6);
        // A bad status is reported, but its time stays among the samples. Figures printed after
        // such a line therefore include failed transactions.
        if (link.Comm_GetStatus() != StatusOk)
            std::printf("%s: status %d\n", name, link.Comm_GetStatus());
    }
    const double cpu = cpuSeconds() - cpu0;
    // Taken straight after the loop, before the sort and the printing can add work or allocations
    // of their own.
    const auto used = heap.figures();
    // Sorting makes the percentiles plain indexes: with n = 1000 the median is times[500] and the
    // p99 is times[990].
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
    // CPU time over wall time shows whether the link sleeps or spins while it waits: 0.009 s of
    // CPU in a wait of 0.9 s prints as 1%.
    const double cpuLate = cpuSeconds() - cpuLate0;
    std::printf("%-4s late reply (%s) after %.3f s: CPU %.4f s = %.2f%% of the wait\n", name,
                r.isEmpty() ? "missed" : "received", wall, cpuLate, cpuLate / wall * 100);
    pump.processPending();
}

// Per transaction of one client: the run of n commands less the run of one, in microseconds.
struct PerTransaction {
    // systemCalls stays at -1 when the calls could not be counted; comparePeers tests for that
    // before printing the figure.
    double wall = 0, user = 0, system = 0, systemCalls = -1;
    double cpu() const { return user + system; }
};

// The three vectors gain one entry a round, already scaled to microseconds per transaction.
// systemCalls is counted once, outside the rounds.
struct Client {
    const char* name;
    std::vector<std::string> argv;
    std::vector<double> wall, user, system;
    double systemCalls = -1;

    // Each median is taken on its own, so the wall, user and system figures may come from
    // different rounds.
    PerTransaction figures() const {
        return {bench::median(wall), bench::median(user), bench::median(system), systemCalls};
    }
};

// Needs n of at least 2, because every figure is divided by n - 1, and at least one round for the
// medians. main() clamps both.
void comparePeers(int n, int rounds) {
    sim::SimProcess sim;
    // Port 0 lets the system choose a free port; the simulator's first line then tells which one
    // it got.
    const QString listening = sim.start({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:0")});
    if (!listening.startsWith(QLatin1String("tcp "))) {
        std::printf("peers: tamrix-sim did not start (%s)\n", qPrintable(sim.program()));
        return;
    }
    const std::string where = listening.mid(4).toStdString();
    const std::string console = executablePath("tamrix-console").toStdString();
    const std::string cclient = TAMRIX_BENCH_DIR "/tamrix-cclient";
    // The order matters: the ratios at the end take index 0 as the console, 1 as the C client and
    // 2 as the bare one.
    std::vector<Client> clients = {
        {"tamrix-console", {console, "--tcp", where}, {}, {}, {}},
        {"C client", {cclient, "--tcp", where, "lines"}, {}, {}, {}},
        {"C client --bare", {cclient, "--bare", "--tcp", where, "lines"}, {}, {}, {}},
    };
    const std::string many = bench::linesFile("P1", n), one = bench::linesFile("P1", 1);
    // Turns a difference in seconds into microseconds per transaction. With n = 10000, runs of
    // 1.01 s and 0.01 s differ by 1 s over 9999 transactions, about 100 us each.
    const double per = 1e6 / (n - 1);
    for (int r = 0; r < rounds; ++r)
        for (Client& c : clients) {
            // Process start, connection and exit happen in both runs, so subtracting the short one
            // from the long one leaves n - 1 transactions.
            const RunFigures a = bench::runProcess(c.argv, many);
            const RunFigures b = bench::runProcess(c.argv, one);
            if (a.exitCode != 0 || b.exitCode != 0) {
                std::printf("peers: %s failed (exit %d)\n", c.name, a.exitCode);
                return;
            }
            c.wall.push_back((a.wall - b.wall) * per);
            c.user.push_back((a.user - b.user) * per);
            c.system.push_back((a.system - b.system) * per);
        }
    // Counted in runs of their own, so that the tracing does not slow the timed ones. A negative
    // count from either run leaves the client's figure at -1.
    for (Client& c : clients) {
        const RunFigures a = bench::countSystemCalls(c.argv, many);
        const RunFigures b = bench::countSystemCalls(c.argv, one);
        if (a.systemCalls >= 0 && b.systemCalls >= 0)
            c.systemCalls = double(a.systemCalls - b.systemCalls) / (n - 1);
    }
    std::remove(many.c_str());
    std::remove(one.c_str());

    std::printf(
        "\nTCP transaction against tamrix-sim, %d x P1 minus 1 x P1, median of %d rounds:\n", n,
        rounds);
    for (const Client& c : clients) {
        const PerTransaction f = c.figures();
        std::printf("  %-16s wall %6.1f us   CPU %6.1f us (user %5.1f, kernel %5.1f)", c.name,
                    f.wall, f.cpu(), f.user, f.system);
        if (f.systemCalls >= 0)
            std::printf("   system calls %.2f\n", f.systemCalls);
        else
            std::printf("   system calls not counted (no strace)\n");
    }
    // Both C client variants serve as a divisor, so the console is compared with each of them in
    // turn.
    const PerTransaction p = clients[0].figures(), c = clients[1].figures(),
                         b = clients[2].figures();
    std::printf("ratio console / C client: wall %.2f, CPU %.2f, system calls %.2f "
                "(to the bare C client: %.2f, %.2f, %.2f)\n",
                p.wall / c.wall, p.cpu() / c.cpu(), p.systemCalls / c.systemCalls, p.wall / b.wall,
                p.cpu() / b.cpu(), p.systemCalls / b.systemCalls);
}

} // namespace

int main(int argc, char** argv) {
    // TCP: the child listens, tells the port through a pipe.
    int fds[2];
    if (pipe(fds) != 0) return 1;
    // Forked before this process has a QCoreApplication; each child builds its own and runs its
    // own event loop until the parent's SIGTERM.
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
    // Blocks until the child has written its port. The responder exists by then, so the link
    // cannot try to connect too early.
    [[maybe_unused]] auto rd = read(fds[0], &port, sizeof port);

    // pty: the child serves the master side of a fresh pair.
    PtyResponder pty(false);
    // The pair is opened before the fork, so the parent can ask for slavePath() while the child
    // serves the master.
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
    // Declared after the pump, clock, dialogs and both ports, so it is destroyed before them; it
    // is handed pointers to the ports below.
    Link link(pump, clock, dialogs);
    link.Comm_SetPortControl(&serial);
    link.Comm_SetSocketControl(&tcp);

    // One Link serves both measurements. Only the settings change between them, and measure()
    // connects anew with what it finds here.
    link.comm.CommType = CommEthernet;
    link.comm.EAddress = QStringLiteral("127.0.0.1");
    link.comm.EPort = QString::number(port);
    measure("tcp", link, pump);

    link.comm.CommType = CommSerial;
    // A pty does not pace its bytes at the baud rate, so this run shows the cost of the link and
    // not the time on a line.
    link.comm.Baud = 115200;
    link.devices().setDevice(1, pty.slavePath());
    measure("pty", link, pump);

    // The children never leave exec() by themselves. They are stopped and reaped here, so that
    // neither is still running while comparePeers() takes its timings.
    kill(tcpChild, SIGTERM);
    kill(ptyChild, SIGTERM);
    waitpid(tcpChild, nullptr, 0);
    waitpid(ptyChild, nullptr, 0);

    // atoi gives 0 for text that is not a number, which becomes 2 here and 1 for the rounds.
    const int n = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    comparePeers(n, rounds);
    return 0;
}
