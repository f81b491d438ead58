// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <umockdev.h> // before Qt: GLib names a member "signals"

#include "CommandFramer.h"
#include "SimCommands.h"
#include "SimInstrument.h"

#include <QByteArray>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace tamrix::fakes {

// One instrument on the bus as usbdevfs shows it to libusb: the ioctls on its device node are
// answered from umockdev's worker thread as the kernel would answer them. Control transfers
// read its string descriptors; bulk OUT (0x01) carries command frames to the simulator's
// command set, bulk IN (0x81) brings its reply frames back. URBs complete asynchronously and
// are reaped, timed out (discarded) and, at an unplug, ended with -ESHUTDOWN like real ones.
class UsbdevfsInstrument {
public:
    // Attaches to the device node `node` of the testbed's device.
    UsbdevfsInstrument(UMockdevTestbed* bed, QByteArray node, QByteArray serial);
    ~UsbdevfsInstrument();
    UsbdevfsInstrument(const UsbdevfsInstrument&) = delete;
    UsbdevfsInstrument& operator=(const UsbdevfsInstrument&) = delete;

    // The next command frame goes unanswered and the device leaves the bus while the host
    // waits for the reply: that IN transfer ends as the kernel ends it at a disconnect, and
    // every later call on the node fails with ENODEV.
    void unplugInTheNextTransaction();
    bool unplugged() const;
    // The bulk IN endpoint stalls once the next command is in, and stays halted (failing every
    // IN transfer with -EPIPE) until the host clears the halt.
    void stallInTheNextTransaction();
    int haltsCleared() const;

    struct Exchange {
        QByteArray command; // as the instrument took it off the line
        QByteArray reply;   // the frame it sent back
    };
    std::vector<Exchange> exchanges() const;
    // usbdevfs requests it was asked and did not know (answered ENOTTY).
    std::vector<unsigned long> unknownRequests() const;
    // The interfaces claimed now.
    std::vector<unsigned> claimed() const;

    static constexpr quint8 BulkIn = 0x81, BulkOut = 0x01;
    static constexpr quint8 SerialIndex = 3; // iSerialNumber of its device descriptor

private:
    struct Urb {
        UMockdevIoctlData* urb = nullptr;    // the client's usbdevfs_urb, written back when reaped
        UMockdevIoctlData* buffer = nullptr; // its data
    };
    using Result = std::pair<long, int>; // the ioctl's return value and errno

    static gboolean onIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer self);
    Result handle(UMockdevIoctlClient* client);
    Result submit(UMockdevIoctlData* arg);
    Result reap(UMockdevIoctlData* arg);
    Result discard(UMockdevIoctlData* arg);
    void control(Urb& u);
    void deliver();
    void finish(Urb u, int status);
    void disconnect();
    static void release(Urb& u);

    UMockdevTestbed* m_bed;
    QByteArray m_node, m_serial;
    UMockdevIoctlBase* m_handler;
    sim::SimInstrument m_instrument;
    sim::SimCommands m_commands{m_instrument};
    sim::CommandFramer m_framer;

    mutable std::mutex m_mutex; // the worker thread answers, the test looks and arms
    QByteArray m_toHost;
    std::deque<Urb> m_waiting; // IN transfers the device has no data for yet
    std::deque<Urb> m_done;    // completed, to be reaped
    std::vector<Exchange> m_exchanges;
    std::vector<unsigned long> m_unknown;
    std::vector<unsigned> m_claimed;
    std::vector<gpointer> m_later; // data of the ioctl being answered
    bool m_unplugArmed = false, m_swallowed = false, m_gone = false;
    bool m_stallArmed = false, m_halted = false;
    int m_haltsCleared = 0;
};

} // namespace tamrix::fakes
