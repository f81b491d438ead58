// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/CommSettings.h"
#include "link/LinkStatus.h"
#include "link/NoTransport.h"
#include "link/Receiver.h"
#include "link/SerialDeviceMap.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace tamrix {

class Clock;
class Dialogs;
class EventPump;
class SerialPort;
class SerialTransport;
class TcpClient;
class TcpTransport;

// The one connection to the instrument: opens the transport of CommType, identifies the
// instrument, and runs every command as one transaction at a time.
class Link {
public:
    Link(EventPump& pump, const Clock& clock, Dialogs& dialogs);
    ~Link();

    // The controls the program hands over once; the link builds its transports on them (none
    // when null). The link uses no other port or socket.
    void Comm_SetPortControl(SerialPort* port);
    void Comm_SetSocketControl(TcpClient* socket);
    // The transport of CommType 1. Without one, no instrument is found on USB.
    void setUsbTransport(std::unique_ptr<Transport> usb);

    CommSettings comm;
    SerialDeviceMap& devices() { return m_devices; }

    bool Comm_OpenPort(qint16 port);
    bool Comm_ClosePort();
    // Why the last open of the serial port failed, worded as for the status bar ("cannot open
    // /dev/ttyS0: permission denied — ..."); empty after one that succeeded.
    QString portFailure() const;

    // Shows its "Instrument not found." (and the serial port's message) at the first failure
    // after a good connect only: a program that keeps trying to reach an instrument that is
    // away tells the operator once per loss.
    bool Comm_Connect();
    // The next connect that fails shows its message even when the loss was told already: the
    // operator asked for this one (Find in the communications window).
    void reportNextFailure() { m_lossReported = false; }
    // A good reply of another shape than the command's (see replyFits) is taken for a late reply
    // to an earlier command: dropped, and the command asked again once after a quiet line; a
    // second one ends the transaction as a timeout. A command typed by the operator (the
    // console, the communications test) passes `AsTyped`: its reply is shown whatever it is.
    enum class Replies { Checked, AsTyped };
    QByteArray Comm_Send(QByteArrayView command, Replies replies = Replies::Checked);

    qint16 Comm_GetStatus() const { return m_state.status; }
    void Comm_SetStatus(qint16 code) { m_state.status = code; }
    bool Comm_IsOnline() const { return m_state.Online; }
    QByteArray Comm_GetVersion() const;
    int Comm_GetFilmCount() const;
    qint16 Comm_GetSensorCount() const { return m_sensorCount; }

    const LinkState& state() const { return m_state; }

    // Where the last connect went ("/dev/ttyUSB0", "127.0.0.1:2101"), why it failed (empty
    // after a good one), and the last transaction that went wrong.
    const QString& where() const { return m_where; }
    const QString& connectFailure() const { return m_connectFailure; }
    const LinkError& lastError() const { return m_lastError; }
    // A reply that arrived whole but could not be used (a number too large): noted as the
    // last error like one the link found itself.
    void noteReplyProblem(QByteArrayView command, const QString& text);

    // Events processed in a reply wait may give a command of their own (a transfer started
    // meanwhile): it first carries the transaction on the wire to its end (at most the reply
    // limit), keeping that transaction's reply for its caller, or waits at most boundMs for a
    // connect under way. True when the link is idle.
    bool waitUntilIdle(int boundMs);

    // The program is closing: no frame goes out from now on. A transaction waiting for its
    // reply ends as it would; every later one ends at once as "Lost Communications".
    void stopSending() { m_stopped = true; }
    bool sendingStopped() const { return m_stopped; }

    // Reply limit of one transaction, in seconds.
    static constexpr double ReplyLimit = 1.0;
    // After a transaction timed out, its reply may still come. Before the next frame goes out,
    // the line must have been quiet this long (everything arriving meanwhile is dropped), but
    // the wait never lasts longer than QuietLimit.
    static constexpr double QuietGuard = 0.75;
    static constexpr double QuietLimit = 3.0;

private:
    // The transport of CommType, picked anew at every use as the setting may change while a
    // transaction processes events.
    Transport& transport();
    // One frame out and its reply in, without the check of the reply's shape.
    QByteArray transact(QByteArrayView command, Replies replies);
    QByteArray Comm_WaitReply(quint64 transaction);
    // The outcome of `transaction`, carried to its end by waitUntilIdle.
    QByteArray endedEarly(quint64 transaction);
    bool transmit(const QByteArray& frame);
    void awaitQuietLine(Transport& transport);
    bool feedFromTransport(Transport& transport);
    void noteOutcome(QByteArrayView command);
    void connectFailed(const QString& why);

    EventPump& m_pump;
    const Clock& m_clock;
    Dialogs& m_dialogs;
    SerialDeviceMap m_devices;
    std::unique_ptr<SerialTransport> m_serial;
    std::unique_ptr<TcpTransport> m_tcp;
    std::unique_ptr<Transport> m_usb;
    NoTransport m_none{m_pump};
    LinkState m_state;
    QByteArray m_frame; // the frame going out, its buffer kept from one transaction to the next
    QByteArray m_reply; // likewise the reply handed to the caller
    qint16 m_sensorCount = 0;
    qint16 m_toldSensors = 0;      // the count of the last "J" that was answered,
    QByteArray m_toldBy;           // and the identity of the instrument that answered it
    bool m_replyMayFollow = false; // the last transaction timed out with its frame sent
    // The last reply ended with the last byte read, on this transport: nothing followed it, so
    // the next discard need not ask the OS (see transmit).
    Transport* m_quietOn = nullptr;
    bool m_frameEndedRead = false; // the last bytes fed ended a frame
    bool m_lossReported = false;   // a failed connect was reported since the last good one
    bool m_mismatched = false;     // the last command got another's reply, twice
    bool m_stopped = false;
    quint64 m_transactions = 0; // transactions begun
    bool m_onWire = false;      // the last one begun waits for its reply
    struct EarlyEnd {
        quint64 transaction = 0;
        qint16 status = 0;
        QByteArray reply;
    };
    std::optional<EarlyEnd> m_endedEarly;
    QString m_where;
    QString m_connectFailure;
    LinkError m_lastError;
};

} // namespace tamrix
