// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <vector>

namespace tamrix::sim {

// One command frame taken off the line: its text, and whether its checksum matched.
struct ReceivedCommand {
    QByteArray text;
    bool checksumOk = true;
};

// The instrument's side of the framing: assembles command frames from bytes as they arrive.
// Anything before a sync character is line noise; a sync character always starts a new frame,
// also in the middle of one.
class CommandFramer {
public:
    std::vector<ReceivedCommand> feed(QByteArrayView bytes);

private:
    enum class State { Idle, Length, Body };
    State m_state = State::Idle;
    int m_expected = 0; // text + two checksum characters still to come, in all
    QByteArray m_frame; // length character, text and checksum so far
};

} // namespace tamrix::sim
