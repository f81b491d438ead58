// SPDX-License-Identifier: GPL-3.0-or-later
#include "UsbdevfsInstrument.h"

#include "link/Checksum.h"

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <linux/usbdevice_fs.h>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>

namespace tamrix::fakes {

namespace {

// Seconds from the steady clock, handed to the simulated instrument as its time source, so setting
// the system time does not disturb it.
double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Valid just for data resolved with the size of a whole usbdevfs_urb. The reference lives as long
// as `d` is held.
usbdevfs_urb& urbOf(UMockdevIoctlData* d) {
    return *reinterpret_cast<usbdevfs_urb*>(d->data);
}

// A string descriptor: its length, type 3 and the text in UTF-16LE.
QByteArray stringDescriptor(const QByteArray& ascii) {
    QByteArray d;
    // The length counts its own two header bytes: a text of 4 characters gives 10. It has to fit
    // one byte, which allows up to 126 characters.
    d.append(char(2 + 2 * ascii.size())).append('\x03');
    for (char c : ascii) d.append(c).append('\0');
    return d;
}

} // namespace

UsbdevfsInstrument::UsbdevfsInstrument(UMockdevTestbed* bed, QByteArray node, QByteArray serial)
    : m_bed(bed), m_node(std::move(node)), m_serial(std::move(serial)),
      m_handler(umockdev_ioctl_base_new()), m_instrument(sim::SimConfig{}, now) {
    // The handler keeps a plain pointer to this object, so the object must stay where it is until
    // the destructor disconnects it.
    g_signal_connect(m_handler, "handle-ioctl", G_CALLBACK(onIoctl), this);
    GError* error = nullptr;
    if (!umockdev_testbed_attach_ioctl(m_bed, m_node.constData(), m_handler, &error)) {
        const std::string why = error ? error->message : "unknown error";
        g_clear_error(&error);
        // The destructor does not run when a constructor throws, so the handler's reference is
        // dropped here. The message was copied before the error that owned it was cleared.
        g_object_unref(m_handler);
        throw std::runtime_error("cannot emulate " + m_node.toStdString() + ": " + why);
    }
}

UsbdevfsInstrument::~UsbdevfsInstrument() {
    // Detached first, so that the node no longer leads to the handler while the rest is taken
    // down.
    umockdev_testbed_detach_ioctl(m_bed, m_node.constData(), nullptr);
    g_signal_handlers_disconnect_by_data(m_handler, this);
    g_object_unref(m_handler);
    std::lock_guard lock(m_mutex);
    // URBs the client submitted but did not reap still hold their references here.
    for (auto* queue : {&m_waiting, &m_done})
        for (Urb& u : *queue) release(u);
}

// Arms a flag only. submit() uses it up at the next complete command, and the device goes once an
// IN transfer is left waiting after that.
void UsbdevfsInstrument::unplugInTheNextTransaction() {
    std::lock_guard lock(m_mutex);
    m_unplugArmed = true;
}

bool UsbdevfsInstrument::unplugged() const {
    std::lock_guard lock(m_mutex);
    return m_gone;
}

void UsbdevfsInstrument::stallInTheNextTransaction() {
    std::lock_guard lock(m_mutex);
    m_stallArmed = true;
}

int UsbdevfsInstrument::haltsCleared() const {
    std::lock_guard lock(m_mutex);
    return m_haltsCleared;
}

// A copy taken under the lock, so the test can walk it while the worker thread adds more.
std::vector<UsbdevfsInstrument::Exchange> UsbdevfsInstrument::exchanges() const {
    std::lock_guard lock(m_mutex);
    return m_exchanges;
}

std::vector<unsigned long> UsbdevfsInstrument::unknownRequests() const {
    std::lock_guard lock(m_mutex);
    return m_unknown;
}

std::vector<unsigned> UsbdevfsInstrument::claimed() const {
    std::lock_guard lock(m_mutex);
    return m_claimed;
}

// Either pointer may be null, and both are reset, so a second call on the same Urb does nothing.
void UsbdevfsInstrument::release(Urb& u) {
    if (u.buffer) g_object_unref(u.buffer);
    if (u.urb) g_object_unref(u.urb);
    u = {};
}

// Holds the lock for the whole request. handle() and the private methods below it rely on that and
// must not lock m_mutex themselves, as it is not recursive.
gboolean UsbdevfsInstrument::onIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client,
                                     gpointer self) {
    auto* d = static_cast<UsbdevfsInstrument*>(self);
    std::lock_guard lock(d->m_mutex);
    const auto [result, error] = d->handle(client);
    umockdev_ioctl_client_complete(client, result, error);
    // Dropped only now: completing writes the memory they hold back to the client.
    for (gpointer object : d->m_later) g_object_unref(object);
    d->m_later.clear();
    return TRUE;
}

UsbdevfsInstrument::Result UsbdevfsInstrument::handle(UMockdevIoctlClient* client) {
    const gulong request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    // After an unplug the kernel still hands over the URBs it ended; nothing else works.
    if (request == USBDEVFS_REAPURBNDELAY || request == USBDEVFS_REAPURB) return reap(arg);
    if (m_gone) return {-1, ENODEV};
    switch (request) {
    case USBDEVFS_SUBMITURB: return submit(arg);
    case USBDEVFS_DISCARDURB: return discard(arg);
    case USBDEVFS_GET_CAPABILITIES: {
        UMockdevIoctlData* caps = umockdev_ioctl_data_resolve(arg, 0, sizeof(__u32), nullptr);
        if (!caps) return {-1, EFAULT};
        const __u32 value = USBDEVFS_CAP_ZERO_PACKET | USBDEVFS_CAP_BULK_CONTINUATION |
                            USBDEVFS_CAP_NO_PACKET_SIZE_LIM | USBDEVFS_CAP_REAP_AFTER_DISCONNECT;
        std::memcpy(caps->data, &value, sizeof value);
        // Written to, so it must outlive the completion that copies it back. The requests below
        // that just read their argument drop it at once.
        m_later.push_back(caps);
        return {0, 0};
    }
    case USBDEVFS_CLAIMINTERFACE:
    case USBDEVFS_RELEASEINTERFACE: {
        UMockdevIoctlData* number = umockdev_ioctl_data_resolve(arg, 0, sizeof(unsigned), nullptr);
        if (!number) return {-1, EFAULT};
        unsigned itf = 0;
        std::memcpy(&itf, number->data, sizeof itf);
        g_object_unref(number);
        if (itf != 0) return {-1, ENOENT}; // it has one interface
        // Erasing first keeps one entry when the interface is claimed twice. Releasing it
        // unclaimed succeeds as well.
        std::erase(m_claimed, itf);
        if (request == USBDEVFS_CLAIMINTERFACE) m_claimed.push_back(itf);
        return {0, 0};
    }
    case USBDEVFS_CLEAR_HALT: {
        UMockdevIoctlData* endpoint =
            umockdev_ioctl_data_resolve(arg, 0, sizeof(unsigned), nullptr);
        if (!endpoint) return {-1, EFAULT};
        unsigned address = 0;
        std::memcpy(&address, endpoint->data, sizeof address);
        g_object_unref(endpoint);
        // Clearing an endpoint that is not halted succeeds too, but is not counted.
        if (address == BulkIn && m_halted) {
            m_halted = false;
            ++m_haltsCleared;
        }
        return {0, 0};
    }
    case USBDEVFS_SETINTERFACE:
    case USBDEVFS_RESETEP:
    case USBDEVFS_RESET: return {0, 0};
    default: m_unknown.push_back(request); return {-1, ENOTTY};
    }
}

// Returns 0 once the URB is accepted, even if the transfer itself fails: that outcome travels in
// the URB's status and is seen on reaping. An accepted URB's references pass to m_waiting or
// m_done; a refused one is released here.
UsbdevfsInstrument::Result UsbdevfsInstrument::submit(UMockdevIoctlData* arg) {
    Urb u;
    u.urb = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_urb), nullptr);
    if (!u.urb) return {-1, EFAULT};
    usbdevfs_urb& urb = urbOf(u.urb);
    if (urb.buffer_length > 0)
        u.buffer = umockdev_ioctl_data_resolve(u.urb, offsetof(usbdevfs_urb, buffer),
                                               gsize(urb.buffer_length), nullptr);
    if (urb.buffer_length < 0 || (urb.buffer_length > 0 && !u.buffer)) {
        release(u);
        return {-1, EFAULT};
    }
    urb.actual_length = 0;
    if (urb.type == USBDEVFS_URB_TYPE_CONTROL && urb.endpoint == 0) {
        control(u);
    } else if (urb.type == USBDEVFS_URB_TYPE_BULK && urb.endpoint == BulkOut) {
        const QByteArrayView bytes(
            reinterpret_cast<const char*>(u.buffer ? u.buffer->data : nullptr), urb.buffer_length);
        // One transfer may complete no command, one or several; each gets its own exchange, in
        // order.
        for (const sim::ReceivedCommand& c : m_framer.feed(bytes)) {
            Exchange e{c.text, {}};
            if (m_unplugArmed) {
                m_unplugArmed = false;
                m_swallowed = true; // pulled before it answers
            } else {
                const sim::SimReply r = m_commands.execute(c.text);
                e.reply = buildReplyFrame(r.status, r.data);
                m_toHost += e.reply;
            }
            m_exchanges.push_back(std::move(e));
            // The stall begins after the command has run. Its reply stays in m_toHost if no
            // transfer was waiting for it, and can be read once the halt is cleared.
            m_halted = m_halted || std::exchange(m_stallArmed, false);
        }
        urb.actual_length = urb.buffer_length;
        // Finished before deliver(), so the client reaps the OUT transfer ahead of an IN transfer
        // that this command's reply completes.
        finish(u, 0);
        deliver();
    } else if (urb.type == USBDEVFS_URB_TYPE_BULK && urb.endpoint == BulkIn && m_halted) {
        finish(u, -EPIPE);
    } else if (urb.type == USBDEVFS_URB_TYPE_BULK && urb.endpoint == BulkIn) {
        m_waiting.push_back(u);
        deliver();
        // Bytes left from earlier replies are served first. The device goes when a transfer finds
        // nothing to read after the swallowed command.
        if (m_swallowed && !m_waiting.empty()) disconnect();
    } else {
        release(u);
        return {-1, ENOENT}; // no such endpoint
    }
    return {0, 0};
}

void UsbdevfsInstrument::control(Urb& u) {
    usbdevfs_urb& urb = urbOf(u.urb);
    if (urb.buffer_length < 8) return finish(u, -EINVAL);
    const auto* setup = u.buffer->data;
    // The setup packet's fields are little-endian. Bytes 2 and 3 of 03 03 make 0x0303: type 3, a
    // string, at index 3, the serial number.
    const unsigned value = setup[2] | setup[3] << 8, length = setup[6] | setup[7] << 8;
    QByteArray answer;
    if (setup[0] == 0x80 && setup[1] == 6 && value >> 8 == 3) { // GET_DESCRIPTOR, a string
        if ((value & 0xFF) == 0)
            answer = QByteArray("\x04\x03\x09\x04", 4); // US English only
        else if ((value & 0xFF) == SerialIndex)
            answer = stringDescriptor(m_serial);
    }
    if (answer.isEmpty()) return finish(u, -EPIPE); // a request it does not know stalls
    // The buffer starts with the 8 setup bytes and the data follows them. A 10-byte descriptor
    // asked for with length 4 is cut to 4, and actual_length leaves the setup bytes out.
    const int n = std::min({int(answer.size()), int(length), urb.buffer_length - 8});
    std::memcpy(u.buffer->data + 8, answer.constData(), size_t(n));
    urb.actual_length = n;
    finish(u, 0);
}

// Runs until either the transfers or the bytes run out. With 100 bytes queued and two transfers of
// 64 waiting, the first takes 64 and the second ends short with 36.
void UsbdevfsInstrument::deliver() {
    while (!m_waiting.empty() && !m_toHost.isEmpty()) {
        Urb u = m_waiting.front();
        m_waiting.pop_front();
        usbdevfs_urb& urb = urbOf(u.urb);
        const int n = std::min(int(m_toHost.size()), urb.buffer_length);
        std::memcpy(u.buffer->data, m_toHost.constData(), size_t(n));
        m_toHost.remove(0, n);
        urb.actual_length = n;
        finish(u, 0);
    }
}

// Takes over the references in `u`. A caller that took it from m_waiting must also remove it
// there, or both queues would release it.
void UsbdevfsInstrument::finish(Urb u, int status) {
    urbOf(u.urb).status = status;
    m_done.push_back(u);
}

void UsbdevfsInstrument::disconnect() {
    m_gone = true;
    // URBs already in m_done keep their status and are reaped ahead of these.
    while (!m_waiting.empty()) {
        finish(m_waiting.front(), -ESHUTDOWN);
        m_waiting.pop_front();
    }
}

UsbdevfsInstrument::Result UsbdevfsInstrument::discard(UMockdevIoctlData* arg) {
    // The argument is the URB's address itself.
    gulong address = 0;
    // Copied as a number, not resolved as a pointer, and bounded by the argument's own length.
    std::memcpy(&address, arg->data, std::min(sizeof address, size_t(arg->data_len)));
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (it->urb->client_addr != address) continue;
        Urb u = *it;
        m_waiting.erase(it);
        // A discarded URB is still owed to the client, which gets it back by reaping.
        finish(u, -ECONNRESET);
        return {0, 0};
    }
    return {-1, EINVAL}; // done already: it is reaped as it is
}

UsbdevfsInstrument::Result UsbdevfsInstrument::reap(UMockdevIoctlData* arg) {
    // Both reap requests come here and neither blocks: an empty queue answers EAGAIN, or ENODEV
    // once the device is gone and the last URB is handed over.
    if (m_done.empty()) return {-1, m_gone ? ENODEV : EAGAIN};
    // Resolved before the queue is touched, so a bad argument loses no URB.
    UMockdevIoctlData* slot = umockdev_ioctl_data_resolve(arg, 0, sizeof(void*), nullptr);
    if (!slot) return {-1, EFAULT};
    Urb u = m_done.front();
    m_done.pop_front();
    // The client learns which URB ended, and gets its status, length and data back with it.
    umockdev_ioctl_data_set_ptr(slot, 0, u.urb);
    // The references move to m_later, and onIoctl() drops them after completing the request.
    m_later.insert(m_later.end(), {slot, u.urb});
    if (u.buffer) m_later.push_back(u.buffer);
    return {0, 0};
}

} // namespace tamrix::fakes
