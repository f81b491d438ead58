// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "link/wiring/UsbLibraryChoice.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTcpClient.h"

namespace tamrix {

class CErrHandler;
class Clock;
class EventPump;
class Link;
class UsbTransport;

// The ports a link of the program or the console talks through: the serial port and the TCP
// client over Qt, and the USB library (libusb, or the simulator's devices when chosen).
struct LinkPorts {
    QtSerialPort serial;
    QtTcpClient tcp;
    UsbLibraryChoice usbLibrary;
};

// Gives `link` its serial, TCP and USB transports over `ports`, which must outlive it; USB
// errors go to `errors`. The USB transport, which the link owns, for its state.
UsbTransport& wireLink(Link& link, LinkPorts& ports, CErrHandler& errors, EventPump& pump,
                       const Clock& clock);

} // namespace tamrix
