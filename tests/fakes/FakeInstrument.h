// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakePump.h"
#include "link/Checksum.h"
#include "platform/SerialPort.h"
#include "platform/TcpClient.h"

#include <QByteArrayList>
#include <QMap>
#include <algorithm>
#include <functional>
#include <optional>

namespace tamrix::fakes {

// One answer of the fake instrument: a reply frame with a status letter and data, raw bytes,
// or silence; delivered after `delay` seconds of fake time.
struct FakeReply {
    char status = 'A';
    QByteArray data;
    // Takes precedence over status and data, so a test can send a damaged or partial frame.
    std::optional<QByteArray> raw; // sent as is instead of a frame
    // Wins over everything else, raw bytes included.
    bool silent = false;
    // Above zero, so the answer is not there when the write returns; it arrives once the fake
    // clock has moved 2 ms and the pump runs.
    double delay = 0.002;

    static FakeReply ok(QByteArray d) {
        FakeReply r;
        r.data = std::move(d);
        return r;
    }
    // Carries a status letter and no data.
    static FakeReply refuse(char letter) {
        FakeReply r;
        r.status = letter;
        return r;
    }
    static FakeReply none() {
        FakeReply r;
        r.silent = true;
        return r;
    }
};

// Decodes command frames, records the commands and answers them through the pump.
class FakeInstrument {
public:
    explicit FakeInstrument(FakePump& pump) : m_pump(pump) {}

    // Fixed replies by command text; a handler, when set, decides first.
    QMap<QByteArray, QByteArray> replies;
    // Returning nullopt passes the command on to the fixed replies, so a handler can deal with a
    // few commands and leave the rest.
    std::function<std::optional<FakeReply>(const QByteArray& command)> handler;
    // Holds the decoded command texts, while badFrames keeps rejected frames whole, as they came
    // in.
    QByteArrayList commands;
    QByteArrayList badFrames;

    // Decodes the frame, picks an answer and schedules its delivery on the pump. `deliver` runs
    // after this call has returned, so whatever it refers to must still exist then.
    void receive(const QByteArray& frame, std::function<void(QByteArray)> deliver) {
        const auto cmd = decode(frame);
        if (!cmd) {
            // A frame that fails decoding gets no reply at all, so the sender has to run into its
            // own timeout.
            badFrames << frame;
            return;
        }
        // Recorded before answering, so a handler already finds its own command at the end of the
        // list.
        commands << *cmd;
        FakeReply r = answer(*cmd);
        if (r.silent) return;
        const QByteArray bytes = r.raw ? *r.raw : buildReplyFrame(r.status, r.data);
        m_pump.schedule(r.delay, [deliver, bytes] { deliver(bytes); });
    }

    static std::optional<QByteArray> decode(const QByteArray& frame) {
        // The shortest frame has five bytes: '!', the length, one command byte and two checksum
        // bytes.
        if (frame.size() < 5 || frame[0] != '!') return std::nullopt;
        // The length is sent with 34 added: '%' is 37 and announces 3 command bytes, for a frame
        // of 7 in all. The cast keeps bytes above 127 from turning negative.
        const int n = quint8(frame[1]) - 34;
        if (n < 1 || frame.size() != n + 4) return std::nullopt;
        // The checksum covers the length byte and the command, but not the leading '!'.
        if (Comm_CRCText(frame.mid(1, n + 1)) != frame.right(2)) return std::nullopt;
        return frame.mid(2, n);
    }

private:
    FakeReply answer(const QByteArray& cmd) {
        if (handler)
            if (auto r = handler(cmd)) return *r;
        const auto it = replies.find(cmd);
        if (it != replies.end()) return FakeReply::ok(*it);
        // A command that neither the handler nor the map knows is refused, not met with silence.
        return FakeReply::refuse('C');
    }

    FakePump& m_pump;
};

// Moves up to maxSize bytes from the front of inbox to data.
inline qint64 takeInput(QByteArray& inbox, char* data, qint64 maxSize) {
    // What does not fit stays for the next read: with 10 bytes waiting and room for 4, it returns
    // 4 and leaves 6.
    const qint64 n = std::min<qint64>(maxSize, inbox.size());
    std::copy_n(inbox.constData(), n, data);
    inbox.remove(0, n);
    return n;
}

class FakeTcpClient : public TcpClient {
public:
    // Without an instrument, writes on an open connection still succeed but are never answered.
    explicit FakeTcpClient(FakeInstrument* instrument = nullptr) : m_instrument(instrument) {}

    bool reachable = true; // whether a connect succeeds
    Failure unreachableAs = Failure::Refused;
    bool connected = false;
    QByteArray inbox;
    QStringList connects; // "host:port" of every connect started
    int discards = 0;

    void connectToHost(const QString& host, quint16 port) override {
        connects << QStringLiteral("%1:%2").arg(host).arg(port);
        // The outcome is known at once, without waiting. An existing connection stays up even if
        // `reachable` has since been cleared.
        if (!connected) connected = reachable;
    }
    bool isConnected() const override { return connected; }
    void close() override { connected = false; }
    void discardInput() override {
        ++discards;
        inbox.clear();
    }
    bool write(const QByteArray& bytes) override {
        if (!connected) return false;
        // The reply is appended to the inbox later, from the pump, so this client must outlive any
        // scheduled delivery.
        if (m_instrument) m_instrument->receive(bytes, [this](QByteArray b) { inbox += b; });
        return true;
    }
    qint64 bytesAvailable() const override { return inbox.size(); }
    qint64 read(char* data, qint64 maxSize) override { return takeInput(inbox, data, maxSize); }
    Failure failure() const override {
        // None while connected or before the first attempt; after that, not being connected
        // reports the chosen failure.
        return connected || connects.isEmpty() ? Failure::None : unreachableAs;
    }
    QString errorString() const override { return QStringLiteral("Network unreachable"); }

private:
    FakeInstrument* m_instrument;
};

class FakeSerialPort : public SerialPort {
public:
    explicit FakeSerialPort(FakeInstrument* instrument = nullptr) : m_instrument(instrument) {}

    QStringList available{QStringLiteral("/dev/ttyS0")}; // devices that can be opened
    bool failWrites = false;
    bool denied = false; // devices that exist but may not be used
    bool opened = false;
    QString dev;
    qint32 baud = 0;
    QByteArray inbox;
    QStringList log; // "open DEV", "close DEV"

    void setDevice(const QString& d) override { dev = d; }
    QString device() const override { return dev; }
    void setBaud(qint32 b) override { baud = b; }
    bool open() override {
        // Logged before the outcome is decided, so failed attempts show up as well.
        log << QStringLiteral("open ") + dev;
        // `denied` beats the list: even a listed device then fails to open.
        if (denied || !available.contains(dev)) return false;
        opened = true;
        return true;
    }
    void close() override {
        log << QStringLiteral("close ") + dev;
        opened = false;
    }
    bool isOpen() const override { return opened; }
    QString errorString() const override {
        return denied ? QStringLiteral("Permission denied")
                      : QStringLiteral("No such file or directory");
    }
    bool permissionDenied() const override { return denied; }
    void discardInput() override { inbox.clear(); }
    bool write(const QByteArray& bytes) override {
        // A failed write never reaches the instrument, so its command list stays as it was.
        if (!opened || failWrites) return false;
        if (m_instrument) m_instrument->receive(bytes, [this](QByteArray b) { inbox += b; });
        return true;
    }
    qint64 bytesAvailable() const override { return inbox.size(); }
    qint64 read(char* data, qint64 maxSize) override { return takeInput(inbox, data, maxSize); }

private:
    FakeInstrument* m_instrument;
};

} // namespace tamrix::fakes
