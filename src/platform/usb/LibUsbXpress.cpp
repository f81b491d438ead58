// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/usb/LibUsbXpress.h"

#include "platform/SharedLibrary.h"

#include <algorithm>
#include <libusb.h>
#include <limits>

namespace tamrix {

using namespace libusbrules;

// libusb is opened at the first call that needs it: a program on TCP or RS-232 never maps it,
// nor libudev behind it.
#define TAMRIX_LIBUSB_FUNCTIONS(X)                                                                 \
    X(libusb_init)                                                                                 \
    X(libusb_exit)                                                                                 \
    X(libusb_strerror)                                                                             \
    X(libusb_get_device_list)                                                                      \
    X(libusb_free_device_list)                                                                     \
    X(libusb_ref_device)                                                                           \
    X(libusb_unref_device)                                                                         \
    X(libusb_get_device_descriptor)                                                                \
    X(libusb_get_bus_number)                                                                       \
    X(libusb_get_port_numbers)                                                                     \
    X(libusb_get_active_config_descriptor)                                                         \
    X(libusb_get_config_descriptor)                                                                \
    X(libusb_free_config_descriptor)                                                               \
    X(libusb_open)                                                                                 \
    X(libusb_close)                                                                                \
    X(libusb_claim_interface)                                                                      \
    X(libusb_release_interface)                                                                    \
    X(libusb_get_string_descriptor_ascii)                                                          \
    X(libusb_clear_halt)                                                                           \
    X(libusb_bulk_transfer)

// Finds USB devices with a bulk pipe and moves bytes over it through libusb functions bound at run
// time. SI_GetNumDevices() comes first: it starts libusb and fills m_listed, whose positions are
// the device numbers that SI_GetProductString() and SI_Open() take. SI_Open() turns a position
// into a handle number in m_open, and the transfer calls work from that entry alone, so a later
// listing does not disturb them. Reads go through the entry's pending buffer, because whole
// packets are fetched whatever size the caller wants. Once a transfer finds the device missing,
// the entry is marked gone and only closing it still succeeds.
struct LibUsb {
    TAMRIX_LIBUSB_FUNCTIONS(TAMRIX_LIBRARY_POINTER)
};

namespace {

// Copies the nested descriptor into a flat list, one entry per alternate setting, so the same
// interface number may appear several times. Nothing in the result points into the descriptor,
// which the caller frees right after.
std::vector<Interface> interfacesOf(const libusb_config_descriptor& config) {
    std::vector<Interface> out;
    for (int i = 0; i < config.bNumInterfaces; ++i) {
        const libusb_interface& itf = config.interface[i];
        for (int a = 0; a < itf.num_altsetting; ++a) {
            const libusb_interface_descriptor& alt = itf.altsetting[a];
            Interface x{alt.bInterfaceNumber, alt.bAlternateSetting, {}};
            for (int e = 0; e < alt.bNumEndpoints; ++e) {
                const libusb_endpoint_descriptor& ep = alt.endpoint[e];
                x.endpoints.push_back({ep.bEndpointAddress, ep.bmAttributes, ep.wMaxPacketSize});
            }
            out.push_back(std::move(x));
        }
    }
    return out;
}

// A failure does not stop the listing: it leaves the fields read so far and no pipe, and a device
// without a pipe is not counted.
DeviceInfo infoOf(const LibUsb& usb, libusb_device* device) {
    DeviceInfo info;
    libusb_device_descriptor d{};
    if (usb.libusb_get_device_descriptor(device, &d) != 0) return info;
    info.vendor = d.idVendor;
    info.product = d.idProduct;
    info.bus = usb.libusb_get_bus_number(device);
    // USB allows at most seven ports in a path, so eight entries are enough. An error comes back
    // as a negative depth and leaves the path empty.
    quint8 ports[8];
    const int depth = usb.libusb_get_port_numbers(device, ports, int(sizeof ports));
    if (depth > 0) info.ports.assign(ports, ports + depth);
    // Only the vendor's devices are looked into further.
    if (info.vendor != SiliconLabsVendor) return info;
    libusb_config_descriptor* config = nullptr;
    // A device that is not configured has no active configuration; its first one, index 0, is then
    // read instead.
    if (usb.libusb_get_active_config_descriptor(device, &config) != 0 &&
        usb.libusb_get_config_descriptor(device, 0, &config) != 0)
        return info;
    info.pipe = findBulkPipe(interfacesOf(*config));
    usb.libusb_free_config_descriptor(config);
    return info;
}

// Text that is too long is cut to leave room for the terminating zero. Four characters are copied
// to positions 0 to 3 and the zero goes to position 4.
void fill(UsbXpress::StringBuffer& buffer, const QByteArray& text) {
    const auto n = std::min<qsizetype>(text.size(), qsizetype(buffer.size()) - 1);
    std::copy_n(text.constData(), n, buffer.data());
    buffer[size_t(n)] = '\0';
}

} // namespace

// The order matters: interfaces are released before their handles close, and handles and listed
// devices are let go before the context they belong to ends. If libusb was never loaded, both
// lists are empty and m_usb is not touched.
LibUsbXpress::~LibUsbXpress() {
    for (auto& [handle, o] : m_open) {
        m_usb->libusb_release_interface(o.handle, o.pipe.interface);
        m_usb->libusb_close(o.handle);
    }
    forgetList();
    if (m_context) m_usb->libusb_exit(m_context);
}

// m_context marks a completed start. After a failed load or start it is null, so the next listing
// tries again from the beginning.
libusb_context* LibUsbXpress::context() {
    if (m_context) return m_context;
    std::string why;
    m_usb = loadSharedLibrary<LibUsb>(
        "libusb-1.0.so.0",
        [](void* library, LibUsb& functions, std::string& why) {
            // The macro list continues the expression that begins with true, once for each
            // function named in it.
            return true TAMRIX_LIBUSB_FUNCTIONS(TAMRIX_LIBRARY_BIND);
        },
        why);
    if (!m_usb)
        throw UsbXpressError(UsbXpressError::LibraryNotLoaded,
                             "libusb-1.0 could not be loaded: " + why);
    const int rc = m_usb->libusb_init(&m_context);
    if (rc != 0) {
        m_context = nullptr;
        throw UsbXpressError(UsbXpressError::LibraryNotLoaded,
                             std::string("libusb-1.0 could not be started: ") +
                                 m_usb->libusb_strerror(rc));
    }
    return m_context;
}

// Gives back the reference that SI_GetNumDevices() took on each device. An open handle has its own
// reference, so its device outlives the list.
void LibUsbXpress::forgetList() {
    for (const Listed& d : m_listed) m_usb->libusb_unref_device(d.device);
    m_listed.clear();
}

// The negative check comes before the cast, which would turn -1 into a huge index. The pointer is
// good until the next listing replaces m_listed.
const LibUsbXpress::Listed* LibUsbXpress::listed(qint32 device) const {
    if (device < 0 || size_t(device) >= m_listed.size()) return nullptr;
    return &m_listed[size_t(device)];
}

// Null for a number that was never handed out or is already closed. Opening or closing other
// handles leaves the pointer valid, since map entries do not move.
LibUsbXpress::Open* LibUsbXpress::find(Handle handle) {
    const auto it = m_open.find(handle);
    return it == m_open.end() ? nullptr : &it->second;
}

// Each successful call renumbers the devices, so positions from an earlier call may now mean other
// devices.
qint16 LibUsbXpress::SI_GetNumDevices(qint32& count) {
    libusb_context* ctx = context();
    libusb_device** list = nullptr;
    const ssize_t n = m_usb->libusb_get_device_list(ctx, &list);
    if (n < 0) return statusOfLibusbError(int(n));
    std::vector<DeviceInfo> infos;
    infos.reserve(size_t(n));
    for (ssize_t i = 0; i < n; ++i) infos.push_back(infoOf(*m_usb, list[i]));
    // The old list is dropped only now, so a failed enumeration above leaves the earlier numbers
    // usable.
    forgetList();
    // Positions come back in the library's order, not the system's: a result of {3, 1} makes
    // list[3] device 0 and list[1] device 1. The infos can be moved from because the positions are
    // already worked out.
    for (size_t i : usbXpressDevices(infos))
        m_listed.push_back({m_usb->libusb_ref_device(list[i]), std::move(infos[i])});
    // The 1 also drops the list's own reference on every device, which is why those kept were
    // referenced first.
    m_usb->libusb_free_device_list(list, 1);
    count = qint32(m_listed.size());
    return UsbSuccess;
}

// Success with `text` left empty means that the device has no serial number.
qint16 LibUsbXpress::serialNumber(const Listed& d, QByteArray& text) {
    libusb_device_descriptor desc{};
    if (const int rc = m_usb->libusb_get_device_descriptor(d.device, &desc); rc != 0)
        return statusOfLibusbError(rc);
    if (desc.iSerialNumber == 0) return UsbSuccess; // the device has none
    // The string is read over the device's control pipe: through our handle when it is open,
    // else through one opened for the purpose.
    libusb_device_handle* handle = nullptr;
    // Comparing pointers is enough: SI_Open() holds a reference, so the address cannot pass to
    // another device while the handle is open.
    for (const auto& [h, o] : m_open)
        if (o.device == d.device && !o.gone) handle = o.handle;
    const bool own = handle == nullptr;
    if (own)
        if (const int rc = m_usb->libusb_open(d.device, &handle); rc != 0)
            return statusOfLibusbError(rc);
    unsigned char buffer[256];
    const int n = m_usb->libusb_get_string_descriptor_ascii(handle, desc.iSerialNumber, buffer,
                                                            int(sizeof buffer));
    // Only a handle opened here is closed; a borrowed one still belongs to its entry in m_open.
    if (own) m_usb->libusb_close(handle);
    if (n < 0) return statusOfLibusbError(n);
    text = QByteArray(reinterpret_cast<const char*>(buffer), n);
    return UsbSuccess;
}

// On any failure `buffer` keeps its old content. An unknown option is reported only after the
// device number has been found valid.
qint16 LibUsbXpress::SI_GetProductString(qint32 device, StringBuffer& buffer, qint32 option) {
    const Listed* d = listed(device);
    if (!d) return UsbDeviceNotFound;
    QByteArray text;
    if (option == ProductId) {
        text = productIdText(d->info.product);
    } else if (option == SerialNumber) {
        if (const qint16 status = serialNumber(*d, text); status != UsbSuccess) return status;
    } else {
        return UsbInvalidParameter;
    }
    fill(buffer, text);
    return UsbSuccess;
}

// The caller gets a number of our own, not the libusb handle, and `handle` is written only once
// the interface is claimed.
qint16 LibUsbXpress::SI_Open(qint32 device, Handle& handle) {
    const Listed* d = listed(device);
    if (!d || !d->info.pipe) return UsbDeviceNotFound;
    libusb_device_handle* h = nullptr;
    if (const int rc = m_usb->libusb_open(d->device, &h); rc != 0) return statusOfLibusbError(rc);
    // A kernel driver bound to the interface keeps it (claiming fails as busy): the device
    // then belongs to someone else, and we take nothing away from them.
    if (const int rc = m_usb->libusb_claim_interface(h, d->info.pipe->interface); rc != 0) {
        m_usb->libusb_close(h);
        return statusOfLibusbError(rc);
    }
    // Numbers run from 1 up and start again at 1 after the largest, passing over those still open,
    // so 0 is not handed out. A closed number is not reused until the count has gone round, so a
    // stale handle is refused rather than reaching a newer device.
    do m_next = m_next == std::numeric_limits<Handle>::max() ? 1 : m_next + 1;
    while (m_open.count(m_next));
    handle = m_next;
    m_open.emplace(handle, Open{h, d->device, *d->info.pipe, {}, {}, false});
    // This reference is separate from the list's and is given back in SI_Close().
    m_usb->libusb_ref_device(d->device);
    return UsbSuccess;
}

qint16 LibUsbXpress::SI_SetBaudRate(Handle handle, qint32 baud) {
    Open* o = find(handle);
    if (!o) return UsbInvalidHandle;
    if (o->gone) return UsbDeviceGone;
    // The frames travel on the bulk pipe as they are; no line rate is set from the host.
    return baud > 0 ? UsbSuccess : UsbInvalidParameter;
}

// Accepts a handle whose device is gone, as this is how its entry is freed. The erase comes last
// because `o` points into the map.
qint16 LibUsbXpress::SI_Close(Handle handle) {
    Open* o = find(handle);
    if (!o) return UsbInvalidHandle;
    // Fails harmlessly when the device is gone; the handle is freed either way.
    m_usb->libusb_release_interface(o->handle, o->pipe.interface);
    m_usb->libusb_close(o->handle);
    m_usb->libusb_unref_device(o->device);
    m_open.erase(handle);
    return UsbSuccess;
}

// The gone mark is never taken back: a device plugged in again has to be listed and opened anew.
// Clearing a stall does not hide it, as the caller still gets the status of the failed transfer.
qint16 LibUsbXpress::failed(Open& o, int error, quint8 endpoint) {
    if (error == LIBUSB_ERROR_NO_DEVICE) {
        o.gone = true;
        return UsbDeviceGone;
    }
    // A stalled endpoint stays stalled until cleared; the next transfer may then go through.
    if (error == LIBUSB_ERROR_PIPE) m_usb->libusb_clear_halt(o.handle, endpoint);
    return statusOfLibusbError(error);
}

// Success does not mean that bytes came: a time-out counts as success too, so callers look at
// o.pending. With 64-byte packets, a wish for 10 bytes still asks for at least 64, and whatever
// exceeds the wish waits in o.pending.
qint16 LibUsbXpress::readChunk(Open& o, int wanted) {
    o.chunk.resize(readChunkSize(wanted, o.pipe.inPacketSize));
    int got = 0;
    const int rc = m_usb->libusb_bulk_transfer(o.handle, o.pipe.in,
                                               reinterpret_cast<unsigned char*>(o.chunk.data()),
                                               int(o.chunk.size()), &got, ReadTimeoutMs);
    // A read that timed out may still have brought part of a transfer.
    if (got > 0) o.pending.append(o.chunk.constData(), got);
    if (rc == 0 || rc == LIBUSB_ERROR_TIMEOUT) return UsbSuccess;
    return failed(o, rc, o.pipe.in);
}

qint16 LibUsbXpress::SI_FlushBuffers(Handle handle, bool transmit, bool receive) {
    (void)transmit; // SI_Write hands every frame to the device whole: nothing waits on our side
    Open* o = find(handle);
    if (!o) return UsbInvalidHandle;
    if (o->gone) return UsbDeviceGone;
    if (!receive) return UsbSuccess;
    o->pending.clear();
    // Asking for 1 byte makes each round the smallest read allowed. The first round that brings
    // nothing ends the loop, and the limit keeps a device that sends without pause from holding
    // the caller here.
    for (int round = 0; round < FlushRounds; ++round) {
        if (const qint16 status = readChunk(*o, 1); status != UsbSuccess) return status;
        if (o->pending.isEmpty()) break;
        o->pending.clear();
    }
    return UsbSuccess;
}

// `written` is meaningful on failure too: if 64 of 100 bytes left before the time-out, it is 64
// and the status is an error. A length of 0 succeeds without any transfer.
qint16 LibUsbXpress::SI_Write(Handle handle, const char* bytes, qint32 length, qint32& written) {
    written = 0;
    Open* o = find(handle);
    if (!o) return UsbInvalidHandle;
    if (o->gone) return UsbDeviceGone;
    if (length < 0 || (length > 0 && !bytes)) return UsbInvalidParameter;
    if (length == 0) return UsbSuccess;
    int sent = 0;
    // libusb takes the buffer as writable for both directions; an OUT transfer only reads it.
    const int rc = m_usb->libusb_bulk_transfer(
        o->handle, o->pipe.out, reinterpret_cast<unsigned char*>(const_cast<char*>(bytes)), length,
        &sent, WriteTimeoutMs);
    written = sent;
    if (rc != 0) return failed(*o, rc, o->pipe.out);
    // A transfer that ends without an error but short still counts as failed, since the device has
    // only part of the frame.
    return sent == length ? UsbSuccess : UsbTransferFailed;
}

// The device is asked only when nothing is pending, so one call may return less than is on its
// way: with 3 bytes pending and 10 wanted, it returns those 3. If 64 bytes arrive for a wish of
// 10, the other 54 serve the next calls without a transfer. Success with `returned` at 0 means
// that nothing has come yet.
qint16 LibUsbXpress::SI_Read(Handle handle, char* buffer, qint32 toRead, qint32& returned) {
    returned = 0;
    Open* o = find(handle);
    if (!o) return UsbInvalidHandle;
    if (o->gone) return UsbDeviceGone;
    if (toRead < 0 || (toRead > 0 && !buffer)) return UsbInvalidParameter;
    qint16 status = UsbSuccess;
    if (o->pending.isEmpty() && toRead > 0) status = readChunk(*o, toRead);
    // What did arrive is handed over even when the transfer then failed.
    returned = takeInput(o->pending, buffer, toRead);
    return status;
}

} // namespace tamrix
