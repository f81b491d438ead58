// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/wiring/LinkWiring.h"

#include "link/Link.h"
#include "link/UsbTransport.h"

#include <memory>

namespace tamrix {

// Lends the link the serial and TCP ports by address, but builds the USB transport here and hands
// it over.
UsbTransport& wireLink(Link& link, LinkPorts& ports, CErrHandler& errors, EventPump& pump,
                       const Clock& clock) {
    link.Comm_SetPortControl(&ports.serial);
    link.Comm_SetSocketControl(&ports.tcp);
    auto usb = std::make_unique<UsbTransport>(ports.usbLibrary, errors, pump, clock);
    // Bound before the move empties `usb`; the object keeps its heap address, so the reference
    // outlasts the pointer.
    UsbTransport& made = *usb;
    link.setUsbTransport(std::move(usb));
    return made;
}

} // namespace tamrix
