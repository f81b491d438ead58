// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Instrument.h"
#include "LinkFixture.h"

namespace tamrix::fakes {

// An Instrument over a connected fake link; the connect's own commands are forgotten.
struct InstrumentFixture : LinkFixture {
    FilmTable films;
    Instrument cmds{link, films};

    explicit InstrumentFixture(int sensors = 6) : LinkFixture("TAMRIX 4.10", sensors) { connect(); }
};

} // namespace tamrix::fakes
