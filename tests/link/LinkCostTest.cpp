// SPDX-License-Identifier: GPL-3.0-or-later
// What a TCP transaction costs the thread that runs it: system calls on the socket (counted by
// the kernel in /proc/thread-self/io) and heap blocks (counted by the malloc replacement linked
// into this test alone). The instrument is a plain socket peer on a thread of its own, which
// neither reads on this thread nor allocates.
#include "FakeDialogs.h"
#include "HeapCount.h"
#include "commands/Instrument.h"
#include "films/core/FilmRecord.h"
#include "link/Checksum.h"
#include "link/Link.h"
#include "platform/QtEventPump.h"
#include "platform/QtTcpClient.h"
#include "platform/SystemClock.h"

#include <QCoreApplication>
#include <atomic>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tamrix;
using namespace tamrix::fakes;
using tamrix::bench::HeapCount;

namespace {

// Read and write system calls of this thread so far, less those of the look itself.
struct SocketCalls {
    long reads = 0, writes = 0;
    static SocketCalls now() {
        SocketCalls c;
        std::ifstream io("/proc/thread-self/io");
        std::string key;
        long value = 0;
        while (io >> key >> value) {
            if (key == "syscr:") c.reads = value;
            if (key == "syscw:") c.writes = value;
        }
        return c;
    }
    static SocketCalls since(const SocketCalls& start) {
        const SocketCalls look = now(), end = now();
        return {2 * look.reads - end.reads - start.reads,
                2 * look.writes - end.writes - start.writes};
    }
};

// Answers every command frame with the reply prepared for it; the replies are built before the
// thread starts, so that it allocates nothing while the test counts.
class PeerThread {
public:
    PeerThread() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &n);
        m_port = ntohs(a.sin_port);
        ::listen(m_listen, 1);
    }
    ~PeerThread() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        ::close(m_listen);
    }
    quint16 port() const { return m_port; }
    // Replies: to "@", to "J", to anything else; `extra` follows every reply in the same write.
    void start(QByteArray extra = {}) {
        m_version = buildReplyFrame('A', "TAMRIX 4.10");
        m_count = buildReplyFrame('A', "6");
        m_value = buildReplyFrame('A', "5987654.3") + extra;
        m_thread = std::thread([this] { serve(); });
    }
    // Bytes nobody asked for; returns once they are in the client's socket.
    void sendStray(const QByteArray& bytes, int clientFd) {
        m_stray = bytes;
        m_strayWanted = true;
        int pending = 0;
        for (int i = 0; i < 2000 && pending < bytes.size(); ++i) {
            ::usleep(1000);
            ::ioctl(clientFd, FIONREAD, &pending);
        }
    }

private:
    void serve() {
        pollfd p{m_listen, POLLIN, 0};
        while (!m_stop && ::poll(&p, 1, 50) == 0) {
        }
        if (m_stop) return;
        const int fd = ::accept(m_listen, nullptr, nullptr);
        char in[512];
        size_t have = 0;
        while (!m_stop) {
            if (m_strayWanted.exchange(false)) [[maybe_unused]]
                auto w = ::write(fd, m_stray.constData(), size_t(m_stray.size()));
            pollfd q{fd, POLLIN, 0};
            if (::poll(&q, 1, 20) <= 0) continue;
            const ssize_t got = ::read(fd, in + have, sizeof in - have);
            if (got <= 0) break;
            have += size_t(got);
            // Whole frames: "!", length (command + 34), command, two checksum characters.
            while (have >= 2 && in[0] == '!' && have >= size_t(quint8(in[1]) - 34 + 4)) {
                const size_t len = size_t(quint8(in[1]) - 34 + 4);
                const QByteArray& r = in[2] == '@' ? m_version : in[2] == 'J' ? m_count : m_value;
                [[maybe_unused]] auto w = ::write(fd, r.constData(), size_t(r.size()));
                std::memmove(in, in + len, have - len);
                have -= len;
            }
            if (have > 0 && in[0] != '!') have = 0;
        }
        ::close(fd);
    }

    int m_listen = -1;
    quint16 m_port = 0;
    QByteArray m_version, m_count, m_value, m_stray;
    std::thread m_thread;
    std::atomic<bool> m_stop{false}, m_strayWanted{false};
};

struct TcpLink {
    QtEventPump pump;
    SystemClock clock;
    FakeDialogs dialogs;
    QtTcpClient tcp;
    Link link{pump, clock, dialogs};
    explicit TcpLink(quint16 port) {
        link.Comm_SetSocketControl(&tcp);
        link.comm.CommType = CommEthernet;
        link.comm.EAddress = QStringLiteral("127.0.0.1");
        link.comm.EPort = QString::number(port);
    }
};

} // namespace

// After warm-up, each transaction writes its frame once and reads its reply once (a read that
// finds nothing is a system call too), and a measurement set takes no block from the heap.
TEST(LinkCost, ATcpTransactionIsOneWriteOneReadAndNoHeap) {
    PeerThread peer;
    peer.start();
    TcpLink t(peer.port());
    ASSERT_TRUE(t.link.Comm_Connect());
    ASSERT_EQ(t.link.Comm_GetSensorCount(), 6);
    FilmTable films;
    Instrument cmds(t.link, films, t.dialogs, t.clock);
    for (int i = 0; i < 20; ++i) ASSERT_FALSE(cmds.ReadData());

    const int n = 50;
    const SocketCalls before = SocketCalls::now();
    for (int i = 0; i < n; ++i) {
        ASSERT_EQ(t.link.Comm_Send("P1"), QByteArray("5987654.3"));
        ASSERT_EQ(t.link.Comm_GetStatus(), StatusOk);
    }
    const SocketCalls used = SocketCalls::since(before);
    EXPECT_EQ(used.writes, n);
    EXPECT_EQ(used.reads, n);

    const HeapCount heap;
    for (int i = 0; i < n; ++i) {
        ASSERT_FALSE(cmds.ReadData());
        ASSERT_GE(cmds.GetShutter(), 0);
    }
    EXPECT_EQ(heap.figures().allocations, 0) << "over " << n << " sets of 6 sensors";
}

// Bytes after a reply (here the start of another frame), in the read that brought it, mean
// the peer is not done: the next frame
// goes out only after what the OS holds is dropped, so a stray frame sent meanwhile is not
// taken for the next reply.
TEST(LinkCost, BytesAfterAReplyMakeTheNextDiscardReadTheOs) {
    PeerThread peer;
    peer.start("!");
    TcpLink t(peer.port());
    ASSERT_TRUE(t.link.Comm_Connect());
    ASSERT_EQ(t.link.Comm_Send("P1"), QByteArray("5987654.3"));
    peer.sendStray(buildReplyFrame('A', "stray"), int(t.tcp.socket().socketDescriptor()));
    EXPECT_EQ(t.link.Comm_Send("P1"), QByteArray("5987654.3"));
    EXPECT_EQ(t.link.Comm_GetStatus(), StatusOk);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
