// SPDX-License-Identifier: GPL-3.0-or-later
// Serial at line speed: tamrix-console and the C client (bench/cclient.c) reading 6-sensor
// measurement sets from tamrix-sim, its shutter open, through a pty relay that paces each direction
// at 9600, 19200 and 115200 Bd (ten bit times a byte, one byte after another, as a UART sends
// them). A set's time is the run of N sets less the run of one, over N - 1; the wire bound is the
// bytes the relay carried for a set, at the line's rate. The ratio compares each peer's time over
// its own wire bound.
//
// Then the program's own polling (ReadData and the shutter reading of each 250 ms tick) over a
// fake link, its frequencies standing still: the bytes a second it puts on the wire, and the share
// of a 19200 Bd line, with the rates and thicknesses asked again each 0.75 s and without them.
//
//   poll_bench [N [ROUNDS]]     defaults 20 and 3; the figures are the medians of ROUNDS
#include "LinkFixture.h"
#include "ProcessRun.h"
#include "SimProcess.h"
#include "TestPaths.h"

#include "commands/Instrument.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

using namespace tamrix;
using tamrix::bench::RunFigures;

namespace {

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

int openRaw(const char* path) {
    const int fd = ::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios raw{};
    if (fd >= 0 && tcgetattr(fd, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(fd, TCSANOW, &raw);
    }
    return fd;
}

// Copies bytes between the simulator's pty and a pty of its own for the client, each byte
// leaving a byte time after the one before it in the same direction.
class PacedRelay {
public:
    PacedRelay(int instrument, int baud) : m_byteTime(10.0 / baud) {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(m_master);
        unlockpt(m_master);
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_path = ptsname(m_master);
        // Held open, so that the master does not hang up between two clients.
        m_holder = openRaw(m_path.c_str());
        m_ways[0] = {instrument, m_master, {}, 0};
        m_ways[1] = {m_master, instrument, {}, 0};
        m_thread = std::thread([this] { run(); });
    }
    ~PacedRelay() {
        m_stop = true;
        m_thread.join();
        ::close(m_holder);
        ::close(m_master);
    }
    const std::string& clientPath() const { return m_path; }
    long bytes() const { return m_bytes.load(); }

private:
    struct Way {
        int from, to;
        std::deque<std::pair<double, char>> queue; // byte and when it leaves
        double lineFree;
    };

    void run() {
        while (!m_stop) {
            double next = now() + 0.01;
            for (const Way& w : m_ways)
                if (!w.queue.empty()) next = std::min(next, w.queue.front().first);
            const double wait = std::max(0.0, next - now());
            pollfd fds[2] = {{m_ways[0].from, POLLIN, 0}, {m_ways[1].from, POLLIN, 0}};
            const timespec t{time_t(wait), long((wait - double(time_t(wait))) * 1e9)};
            ppoll(fds, 2, &t, nullptr);
            for (int k = 0; k < 2; ++k) {
                if (!(fds[k].revents & POLLIN)) continue;
                char chunk[512];
                const ssize_t n = ::read(fds[k].fd, chunk, sizeof chunk);
                Way& w = m_ways[k];
                for (ssize_t i = 0; i < n; ++i) {
                    w.lineFree = std::max(now(), w.lineFree) + m_byteTime;
                    w.queue.emplace_back(w.lineFree, chunk[i]);
                }
            }
            const double at = now();
            for (Way& w : m_ways) {
                char out[512];
                size_t n = 0;
                while (!w.queue.empty() && w.queue.front().first <= at && n < sizeof out) {
                    out[n++] = w.queue.front().second;
                    w.queue.pop_front();
                }
                if (n > 0 && ::write(w.to, out, n) > 0) m_bytes += long(n);
            }
        }
    }

    double m_byteTime;
    int m_master = -1, m_holder = -1;
    std::string m_path;
    Way m_ways[2];
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_bytes{0};
    std::thread m_thread;
};

struct Peer {
    const char* name;
    std::vector<std::string> argv; // the device and the rate go after argv[0]
    bool setsOnStdin;              // the console reads "readings" lines, the client counts
    std::vector<double> perSet, bytes, overWire; // overWire: each round's time over its bytes' time
};

RunFigures runSets(const Peer& p, const std::string& device, int baud, int sets,
                   const std::string& linesOfSets) {
    std::vector<std::string> argv = {p.argv[0], "--serial", device, "--baud", std::to_string(baud)};
    argv.insert(argv.end(), p.argv.begin() + 1, p.argv.end());
    if (!p.setsOnStdin) argv.push_back(std::to_string(sets));
    return bench::runProcess(argv, p.setsOnStdin ? linesOfSets : "/dev/null");
}

// Bytes a second of the program's polling at 19200 Bd, all of it and without "L" and "N", over
// `seconds` of ticks with six sensors whose frequencies stand still. The replies are as long as
// the simulator's.
void programPolling(double seconds) {
    fakes::LinkFixture f("TAMRIX 4.10", 6);
    f.connect();
    FilmTable films;
    Instrument cmds(f.link, films, f.dialogs, f.clock);
    long all = 0, rates = 0;
    f.instrument.handler = [&](const QByteArray& c) -> std::optional<fakes::FakeReply> {
        QByteArray data;
        switch (c[0]) {
        case 'P': data = "5979882.1"; break;
        case 'L': data = "0.00"; break;
        case 'N': data = "1.234"; break;
        case 'M': data = "0.00"; break;
        case 'O': data = "1.234"; break;
        case 'U': data = "0"; break;
        default: return std::nullopt;
        }
        // "!", length, text, two checksum characters; a reply has its status letter too.
        const long bytes = long(c.size() + 4 + data.size() + 5);
        all += bytes;
        if (c[0] == 'L' || c[0] == 'N') rates += bytes;
        return fakes::FakeReply::ok(data);
    };
    const double start = f.clock.elapsed();
    while (f.clock.elapsed() - start < seconds) {
        const double tick = f.clock.elapsed();
        cmds.ReadData();
        cmds.GetShutter();
        f.clock.advance(std::max(0.0, tick + 0.25 - f.clock.elapsed()));
    }
    const double span = f.clock.elapsed() - start;
    const double line = 19200 / 10.0; // bytes a second, ten bit times a byte
    const double with = double(all) / span, without = double(all - rates) / span;
    std::printf("the program's polling, 6 sensors, frequencies standing still, %.0f s of 250 ms "
                "ticks, at 19200 Bd (%.0f bytes/s):\n",
                span, line);
    std::printf("  rates read again each %.2f s  %6.1f bytes/s  %5.1f %% of the line\n",
                Instrument::RateRefresh, with, with / line * 100);
    std::printf("  without                      %6.1f bytes/s  %5.1f %% of the line\n", without,
                without / line * 100);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const std::string many = bench::linesFile("readings", n), one = bench::linesFile("readings", 1);
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("sim.pty"));
    sim::SimProcess sim;
    const QString started = sim.start(
        {QStringLiteral("--pty"), link, QStringLiteral("--sensors"), QStringLiteral("6")});
    if (!started.startsWith(QLatin1String("pty "))) {
        std::printf("poll_bench: tamrix-sim did not start (%s)\n", qPrintable(started));
        return 1;
    }
    const int instrument = openRaw(QFile::encodeName(link).constData());

    std::printf("one 6-sensor measurement set through a paced pty, %d sets less 1, median of %d\n",
                n, rounds);
    double worst = 0;
    for (const int baud : {9600, 19200, 115200}) {
        std::vector<Peer> peers = {
            {"tamrix-console",
             {fakes::executablePath("tamrix-console").toStdString()},
             true,
             {},
             {},
             {}},
            {"C client", {TAMRIX_BENCH_DIR "/tamrix-cclient", "readings"}, false, {}, {}, {}},
        };
        PacedRelay relay(instrument, baud);
        if (baud == 9600) {
            // The shutter open, the crystals' frequencies move, and every set reads each
            // sensor's rate and thickness as well.
            const std::string open = bench::linesFile("U1", 1);
            bench::runProcess(
                {TAMRIX_BENCH_DIR "/tamrix-cclient", "--serial", relay.clientPath(), "lines"},
                open);
            std::remove(open.c_str());
        }
        for (int r = 0; r < rounds; ++r)
            for (Peer& p : peers) {
                const long b0 = relay.bytes();
                const RunFigures a = runSets(p, relay.clientPath(), baud, n, many);
                const long b1 = relay.bytes();
                const RunFigures b = runSets(p, relay.clientPath(), baud, 1, one);
                const long b2 = relay.bytes();
                if (a.exitCode != 0 || b.exitCode != 0) {
                    std::printf("poll_bench: %s failed at %d Bd (exit %d, %d)\n", p.name, baud,
                                a.exitCode, b.exitCode);
                    return 1;
                }
                p.perSet.push_back((a.wall - b.wall) / (n - 1) * 1e3);
                p.bytes.push_back(double((b1 - b0) - (b2 - b1)) / (n - 1));
                p.overWire.push_back(p.perSet.back() / (p.bytes.back() * 10.0 / baud * 1e3));
            }
        // The sets differ in size (a sensor whose frequency did not move between two sets is
        // read without its rate and thickness), so each peer is held against its own bytes.
        const double console = bench::median(peers[0].perSet),
                     client = bench::median(peers[1].perSet);
        const double consoleWire = bench::median(peers[0].bytes) * 10.0 / baud * 1e3;
        const double clientWire = bench::median(peers[1].bytes) * 10.0 / baud * 1e3;
        const double consoleOver = bench::median(peers[0].overWire);
        const double clientOver = bench::median(peers[1].overWire);
        const double ratio = consoleOver / clientOver;
        std::printf("  %6d Bd  tamrix-console %7.2f ms (wire %7.2f ms, %.3f of it)   C client "
                    "%7.2f ms (wire %7.2f ms, %.3f of it)   console / C client %.3f\n",
                    baud, console, consoleWire, consoleOver, client, clientWire, clientOver, ratio);
        worst = std::max(worst, ratio);
    }
    ::close(instrument);
    sim.stop();
    std::remove(many.c_str());
    std::remove(one.c_str());
    std::printf("ratio tamrix-console / C client (each over its wire bound), worst of the three "
                "rates: %.3f\n",
                worst);
    programPolling(60);
    return 0;
}
