// SPDX-License-Identifier: GPL-3.0-or-later
// The transports as the link drives them: what a read hands over, and the USB slot.
#include "LinkFixture.h"
#include "link/SerialTransport.h"
#include "link/TcpTransport.h"

#include <gtest/gtest.h>
#include <memory>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Reads in blocks, as the USB transport does, on the fake instrument.
class BlockTransport : public Transport {
public:
    BlockTransport(FakeInstrument& instrument, EventPump& pump, bool stopsAtReply)
        : m_instrument(instrument), m_pump(pump), m_stops(stopsAtReply) {}

    // The serial number goes into the caller's settings object, which lets the USB slot test see
    // that the link hands over its own comm and keeps what open wrote there.
    bool open(CommSettings& settings) override {
        settings.USBSerNum = QStringLiteral("TX-2"); // the one instrument attached
        return m_open = true;
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void discardInput() override { m_inbox.clear(); }
    bool write(const QByteArray& frame) override {
        // The callback may run after write has returned, so it adds to the inbox, where bytes
        // gather until the next read. It holds this, so the transport must still exist when the
        // instrument answers.
        m_instrument.receive(frame, [this](QByteArray b) { m_inbox += b; });
        return true;
    }
    QByteArrayView read() override {
        // The returned view points into m_block, which stays untouched until the next read, while
        // new bytes go to m_inbox. The swap leaves the previous block in the inbox; without the
        // clear it would be delivered a second time.
        m_block.swap(m_inbox);
        m_inbox.clear();
        return m_block;
    }
    void waitForInput(int msLeft) override { m_pump.waitForEvents(msLeft); }
    bool stopsAtReply() const override { return m_stops; }

private:
    FakeInstrument& m_instrument;
    EventPump& m_pump;
    bool m_stops;
    bool m_open = false;
    QByteArray m_inbox, m_block;
};

} // namespace

TEST(Transports, SerialReadsOneBytePerRoundTcpAllThatArrivedIntoOneBuffer) {
    FakeClock clock;
    FakePump pump{clock};
    FakeDialogs dialogs;
    SerialDeviceMap devices;
    FakeSerialPort port;
    port.inbox = "ab";
    SerialTransport serial(port, devices, dialogs, pump);
    EXPECT_EQ(serial.read().toByteArray(), QByteArray("a"));
    EXPECT_EQ(serial.read().toByteArray(), QByteArray("b"));
    EXPECT_TRUE(serial.read().isEmpty());

    FakeTcpClient client;
    TcpTransport tcp(client, pump, clock);
    client.inbox = "first reply";
    // The contents of this view are compared before the next read, because that read reuses the
    // memory. Afterwards only its address is used.
    const QByteArrayView first = tcp.read();
    EXPECT_EQ(first.toByteArray(), QByteArray("first reply"));
    client.inbox = "second";
    const QByteArrayView second = tcp.read();
    EXPECT_EQ(second.toByteArray(), QByteArray("second"));
    EXPECT_EQ(second.data(), first.data()); // no buffer of its own per read
    EXPECT_TRUE(tcp.read().isEmpty());
}

TEST(Transports, UsbSlotCarriesTheLinkAndMayStopFeedingAtTheReply) {
    const QByteArray frame = buildReplyFrame('A', "5.0");
    // The extra byte must differ from the frame's last one. If it were equal, the shifted checksum
    // would still match and feeding the whole block would go unnoticed.
    const QByteArray block = frame + (frame.back() == 'z' ? "y" : "z");
    for (bool stops : {true, false}) {
        SCOPED_TRACE(stops ? "stops at the reply" : "feeds the whole block");
        LinkFixture f;
        f.link.comm.CommType = CommUsb;
        f.link.setUsbTransport(std::make_unique<BlockTransport>(f.instrument, f.pump, stops));
        ASSERT_TRUE(f.connect());
        EXPECT_EQ(f.link.comm.USBSerNum, QStringLiteral("TX-2"));
        // Installed after the connect, because this handler gives the same block to whatever
        // command comes, the identifying ones included.
        f.instrument.handler = [block](const QByteArray&) -> std::optional<FakeReply> {
            FakeReply r;
            r.raw = block;
            return r;
        };
        // Fed, the byte after the frame takes its last checksum place and spoils it.
        EXPECT_EQ(f.link.Comm_Send("P1"), stops ? QByteArray("5.0") : QByteArray());
        EXPECT_EQ(f.link.Comm_GetStatus(), stops ? StatusOk : StatusChecksum);
    }

    // With no transport set for USB, the connect fails with a status and shows no message.
    LinkFixture none;
    none.link.comm.CommType = CommUsb;
    EXPECT_FALSE(none.link.Comm_Connect());
    EXPECT_EQ(none.link.Comm_GetStatus(), StatusLost);
    EXPECT_TRUE(none.dialogs.messages.empty());
}
