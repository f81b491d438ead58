// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tamrix {

struct CommSettings;

// One way to the instrument (serial line, TCP, USB) as a transaction drives it: discard what
// is pending, write the frame, then read and wait in turns until the reply is in.
class Transport {
public:
    virtual ~Transport() = default;

    // Opens the connection the settings name, or keeps one that stands; true when frames can
    // go out now. A transport may show its own message, and may settle a setting (USB takes
    // the one instrument attached when the stored one is missing).
    virtual bool open(CommSettings& settings) = 0;
    // Whether open() shows its own message boxes for what fails; the link keeps them for the
    // first failure of a loss. What a transport records elsewhere it records either way.
    virtual void setReportFailures(bool report) { (void)report; }
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Drops input that arrived before the frame about to be written, without waiting for any.
    virtual void discardInput() = 0;
    // The same after a reply that came alone and whole, when the peer owes nothing: a transport
    // may then drop only what it holds, without asking the OS for more (a system call that
    // finds nothing in nearly every transaction).
    virtual void discardHeldInput() { discardInput(); }
    // Hands the whole frame to the line; false when it could not go out.
    virtual bool write(const QByteArray& frame) = 0;
    // What has arrived, as much as this transport feeds the receiver per round of the reply
    // wait; empty when nothing waits. Valid until the next call.
    virtual QByteArrayView read() = 0;
    // Sleeps in the event loop until input may have arrived or msLeft has passed.
    virtual void waitForInput(int msLeft) = 0;
    // A transport that reads in blocks (USB) may ask that the rest of a block be dropped once
    // the reply is complete; the stream transports hand the receiver all they read.
    virtual bool stopsAtReply() const { return false; }

    // Where these settings reach the instrument, as the operator names it ("/dev/ttyUSB0",
    // "127.0.0.1:2101").
    virtual QString where(const CommSettings&) const { return {}; }
    // Why the last open failed, as the operator reads it ("connection refused by
    // 127.0.0.1:2101"); empty when it did not fail or the transport cannot tell.
    virtual QString openFailure() const { return {}; }
};

} // namespace tamrix
