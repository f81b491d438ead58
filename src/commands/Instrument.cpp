// SPDX-License-Identifier: GPL-3.0-or-later
#include "Instrument.h"

#include "Link.h"

namespace tamrix {

Instrument::Instrument(Link& link, FilmTable& films) : m_link(link), m_films(films) {}

qint16 Instrument::sendForStatus(QByteArrayView command) {
    m_link.Comm_Send(command);
    return m_link.Comm_GetStatus();
}

} // namespace tamrix
