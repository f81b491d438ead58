// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CommandFramer.h"
#include "OutputQueue.h"

#include <QObject>
#include <functional>

namespace tamrix::sim {

class CommandLog;
class FaultPlan;
class SimCommands;

// One client on one line: takes its bytes, answers each command frame through the faults and
// the output queue, and logs it. The instrument, faults and log are shared by every session.
class SimSession : public QObject {
    Q_OBJECT
public:
    struct Shared {
        SimCommands& commands;
        FaultPlan& faults;
        CommandLog& log;
    };

    // close, when given, ends the connection (for the disconnect fault).
    SimSession(Shared shared, OutputQueue::Sink write, std::function<void()> close,
               QObject* parent = nullptr);

    void receive(QByteArrayView bytes);
    // Replies answered but not yet handed to the line.
    qsizetype pendingBytes() const { return m_out.pendingBytes(); }

private:
    void answer(const QByteArray& command);

    Shared m_shared;
    std::function<void()> m_close;
    CommandFramer m_framer;
    OutputQueue m_out;
    int m_replies = 0;
    bool m_closing = false;
};

} // namespace tamrix::sim
