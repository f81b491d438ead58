// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <optional>

namespace tamrix::sim {

class SimInstrument;

// What the instrument answers: a status letter ("A" accepted, "C" unknown command, "D" bad
// argument) and, for "A", the data.
struct SimReply {
    char status = 'A';
    QByteArray data;
};

// The instrument's command set: takes a command text apart, acts on the instrument and words
// the answer.
class SimCommands {
public:
    explicit SimCommands(SimInstrument& instrument) : m_instrument(instrument) {}

    SimReply execute(QByteArrayView command);

private:
    SimReply measurement(char letter, QByteArrayView arg);
    SimReply film(QByteArrayView arg);
    SimReply select(QByteArrayView arg);
    SimReply group(char letter, QByteArrayView arg);
    SimReply shutter(QByteArrayView arg);
    SimReply operate(char letter, QByteArrayView arg);

    SimInstrument& m_instrument;
};

// Longest data a reply frame can carry: its length character is m + 35 in one byte.
constexpr int MaxReplyData = 255 - 35 - 1;

// A plain decimal number of at most four digits, nothing else.
std::optional<int> decimalArgument(QByteArrayView text);

} // namespace tamrix::sim
