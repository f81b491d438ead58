// SPDX-License-Identifier: GPL-3.0-or-later
// QtTcpClient over real loopback TCP, with the instrument's end served by the test.
#include "platform/QtTcpClient.h"
#include "link/Checksum.h"
#include "platform/QtEventPump.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>
#include <memory>

#include <sys/ioctl.h>
#include <unistd.h>

using namespace tamrix;

namespace {

constexpr int BoundMs = 5000;

struct Loopback {
    QtEventPump pump;
    QTcpServer server;
    std::unique_ptr<QTcpSocket> peer;
    QtTcpClient client;

    bool connect() {
        if (!server.listen(QHostAddress::LocalHost, 0)) return false;
        client.connectToHost(QStringLiteral("127.0.0.1"), server.serverPort());
        QElapsedTimer t;
        t.start();
        while ((!client.isConnected() || !server.hasPendingConnections()) && t.elapsed() < BoundMs)
            pump.waitForEvents(20);
        peer.reset(server.nextPendingConnection());
        return peer && client.isConnected();
    }
    void send(const QByteArray& bytes) {
        peer->write(bytes);
        peer->flush();
    }
    // Runs the event loop until Qt has read at least n bytes from the OS.
    bool qtHolds(qint64 n) {
        QElapsedTimer t;
        t.start();
        while (client.bytesAvailable() < n && t.elapsed() < BoundMs) pump.waitForEvents(20);
        return client.bytesAvailable() >= n;
    }
    // Waits without running the event loop, so Qt reads nothing, until the OS holds n bytes
    // for the client.
    bool osHolds(int n) {
        const int fd = int(client.socket().socketDescriptor());
        QElapsedTimer t;
        t.start();
        int pending = 0;
        while (::ioctl(fd, FIONREAD, &pending) == 0 && pending < n && t.elapsed() < BoundMs)
            ::usleep(1000);
        return pending == n;
    }
};

} // namespace

TEST(QtTcpClient, DiscardDropsWhatQtAndTheOsHoldWithoutAnError) {
    const QByteArray stale = buildReplyFrame('A', "stale reply");
    const QByteArray fresh = buildReplyFrame('A', "fresh reply");
    struct Case {
        const char* name;
        QByteArray readByQt, heldByOs;
    } cases[] = {
        {"nothing pending", "", ""},
        {"read in by Qt", stale, ""},
        {"held by the OS only", "", stale},
        {"both, more than one read of the OS", stale, stale + QByteArray(20000, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loopback l;
        ASSERT_TRUE(l.connect());
        if (!c.readByQt.isEmpty()) {
            l.send(c.readByQt);
            ASSERT_TRUE(l.qtHolds(c.readByQt.size()));
        }
        if (!c.heldByOs.isEmpty()) {
            l.send(c.heldByOs);
            ASSERT_TRUE(l.osHolds(int(c.heldByOs.size())));
        }
        ASSERT_EQ(l.client.bytesAvailable(), c.readByQt.size());

        l.client.discardInput();
        EXPECT_EQ(l.client.bytesAvailable(), 0);
        EXPECT_EQ(l.client.socket().error(), QAbstractSocket::UnknownSocketError);

        // The next reply arrives alone, on a connection that still stands.
        l.send(fresh);
        ASSERT_TRUE(l.qtHolds(fresh.size()));
        QByteArray got(256, '\0');
        got.resize(l.client.read(got.data(), got.size()));
        EXPECT_EQ(got, fresh);
        EXPECT_TRUE(l.client.isConnected());
        EXPECT_EQ(l.client.socket().error(), QAbstractSocket::UnknownSocketError);
    }
}

TEST(QtTcpClient, InputItHasNotBeenAskedForIsCapped) {
    Loopback l;
    ASSERT_TRUE(l.connect());
    for (int n = 0; n < 16; ++n) l.send(QByteArray(64 * 1024, 'x'));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) l.pump.waitForEvents(20);
    EXPECT_GT(l.client.bytesAvailable(), 0);
    EXPECT_LE(l.client.bytesAvailable(), TcpClient::ReadBufferBytes);

    // The rest waits in the OS and with the peer, whom TCP holds back; reading takes it all.
    qint64 total = 0;
    QByteArray chunk(TcpClient::ReadBufferBytes, '\0');
    t.restart();
    while (total < 16 * 64 * 1024 && t.elapsed() < BoundMs) {
        const qint64 n = l.client.read(chunk.data(), chunk.size());
        if (n == 0) l.pump.waitForEvents(20);
        total += n;
    }
    EXPECT_EQ(total, 16 * 64 * 1024);
}
