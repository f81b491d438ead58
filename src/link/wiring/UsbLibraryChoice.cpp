// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/wiring/UsbLibraryChoice.h"

#include "platform/usb/LibUsbXpress.h"
#include "platform/usb/SimUsbXpress.h"

namespace tamrix {

UsbLibraryChoice::UsbLibraryChoice() : m_library(std::make_unique<LibUsbXpress>()) {}

UsbLibraryChoice::~UsbLibraryChoice() = default;

void UsbLibraryChoice::choose(const QString& simulatorSocket) {
    if (simulatorSocket == m_socket) return;
    m_socket = simulatorSocket;
    m_library.reset(); // real devices are let go before the simulated ones are reached, and back
    if (m_socket.isEmpty())
        m_library = std::make_unique<LibUsbXpress>();
    else
        m_library = std::make_unique<SimUsbXpress>(m_socket);
}

} // namespace tamrix
