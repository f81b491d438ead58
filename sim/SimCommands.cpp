// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimCommands.h"

#include "SimInstrument.h"
#include "support/NumberText.h"

namespace tamrix::sim {

namespace {

// Turns one command text into a status letter and data. The first character picks a handler and
// the rest is its argument. The instrument is advanced before any handler reads or changes it, and
// handlers check their argument before they set anything, so a refused command leaves films,
// parameters and shutter as they were set.
const SimReply BadData{'D', {}};

SimReply ok(QByteArray data = {}) {
    return {'A', std::move(data)};
}
SimReply ok(const QString& text) {
    return {'A', text.toLatin1()};
}

} // namespace

std::optional<int> decimalArgument(QByteArrayView text) {
    // Four digits keep v at 9999 or below, so it cannot overflow. Signs and spaces are refused,
    // leading zeros are not: "007" gives 7.
    if (text.isEmpty() || text.size() > 4) return std::nullopt;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

SimReply SimCommands::execute(QByteArrayView command) {
    // An empty command has no letter, so it is answered as unknown before command[0] is read.
    if (command.isEmpty()) return {'C', {}};
    m_instrument.advance();
    const char letter = command[0];
    const QByteArrayView arg = command.sliced(1);
    switch (letter) {
    case '@': return arg.isEmpty() ? ok(m_instrument.version()) : BadData;
    case 'J': return arg.isEmpty() ? ok(QByteArray::number(m_instrument.sensorCount())) : BadData;
    case 'P':
    case 'L':
    case 'N':
    case 'M':
    case 'O': return measurement(letter, arg);
    case 'A': return film(arg);
    case 'D': return select(arg);
    case 'B':
    case 'C': return group(letter, arg);
    case 'U': return shutter(arg);
    case 'Z':
    case 'S':
    case 'T': return operate(letter, arg);
    default: return {'C', {}};
    }
}

// M and O read averages and refuse any argument; P, L and N need a sensor number from 1 to
// sensorCount().
SimReply SimCommands::measurement(char letter, QByteArrayView arg) {
    if (letter == 'M' || letter == 'O') {
        if (!arg.isEmpty()) return BadData;
        return letter == 'M' ? ok(fixedText(m_instrument.averageRate(), 2))
                             : ok(fixedText(m_instrument.averageThickness(), 3));
    }
    const auto s = decimalArgument(arg);
    if (!s || *s < 1 || *s > m_instrument.sensorCount()) return BadData;
    switch (letter) {
    case 'P': return ok(fixedText(m_instrument.frequency(*s), 1));
    case 'L': return ok(fixedText(m_instrument.rate(*s), 2));
    // Only N is left here, as execute() passes no other letter.
    default: return ok(fixedText(m_instrument.thickness(*s), 3));
    }
}

SimReply SimCommands::film(QByteArrayView arg) {
    if (arg.isEmpty()) return BadData;
    // The film number is a single character offset by 48, not a decimal text: '1' is film 1 and
    // ':' is film 10, if filmCount() goes that far. A character below '1' gives zero or less and
    // is refused.
    const int n = static_cast<quint8>(arg[0]) - 48;
    if (n < 1 || n > m_instrument.filmCount()) return BadData;
    const QByteArrayView text = arg.sliced(1);
    if (text == "?") return ok(m_instrument.film(n).wireText());
    const auto f = SimFilm::fromWire(text);
    // A film whose answer would not fit a reply frame could never be read back.
    if (!f || f->wireText().size() > MaxReplyData) return BadData;
    m_instrument.setFilm(n, *f);
    return ok();
}

SimReply SimCommands::select(QByteArrayView arg) {
    // Here the film number is written in decimal digits, unlike in film(): "10" selects film 10.
    const auto n = decimalArgument(arg);
    if (!n || *n < 1 || *n > m_instrument.filmCount()) return BadData;
    m_instrument.selectFilm(*n);
    return ok();
}

SimReply SimCommands::group(char letter, QByteArrayView arg) {
    if (arg == "?") return ok(m_instrument.params().groupText(letter));
    // The change is made on a copy, so a text that setGroup() refuses, or one whose answer would
    // be too long for a reply, never reaches the instrument.
    SimParams p = m_instrument.params();
    if (!p.setGroup(letter, arg) || p.groupText(letter).size() > MaxReplyData) return BadData;
    m_instrument.setParams(p);
    return ok();
}

SimReply SimCommands::shutter(QByteArrayView arg) {
    if (arg == "?") return ok(QByteArray(m_instrument.shutterOpen() ? "1" : "0"));
    // The whole argument must match, so "01" is refused.
    if (arg != "0" && arg != "1") return BadData;
    m_instrument.setShutter(arg == "1");
    return ok();
}

SimReply SimCommands::operate(char letter, QByteArrayView arg) {
    if (!arg.isEmpty()) return BadData;
    if (letter == 'Z')
        m_instrument.resetDefaults();
    else if (letter == 'S')
        m_instrument.zeroThickness();
    // 'T' restarts the instrument's run clock, which nothing on the link reads.
    return ok();
}

} // namespace tamrix::sim
