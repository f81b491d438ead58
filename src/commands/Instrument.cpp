// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/Instrument.h"

#include "link/Link.h"
#include "platform/Clock.h"

#include <algorithm>

namespace tamrix {

Instrument::Instrument(Link& link, FilmTable& films, Dialogs& dialogs, const Clock& clock)
    : m_link(link), m_films(films), m_dialogs(dialogs), m_clock(clock) {
    // The present time rather than 0: ReadData takes a rate's age from here, so an unchanged
    // frequency of 0 skips the rate and thickness queries until 0.75 s have passed.
    std::fill(std::begin(m_rateReadAt), std::end(m_rateReadAt), clock.secondsSinceMidnight());
}

qint16 Instrument::sendForStatus(QByteArrayView command) {
    m_link.Comm_Send(command);
    return m_link.Comm_GetStatus();
}

} // namespace tamrix
