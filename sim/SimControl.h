// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace tamrix::sim {

class FaultPlan;
class SimPty;

// Control lines on standard input, for tests that start and end a fault at a moment they
// choose: "faults off", "faults on", "hangup" (the pty goes), "plug" (a new pty at the same
// path). Each line is answered on standard output once it has taken effect: "faults off",
// "faults on", "hangup", "pty PATH"; anything else with "error LINE".
class SimControl : public QObject {
    Q_OBJECT
public:
    using Output = std::function<void(const QByteArray&)>;

    // `pty` may be null (no --pty).
    SimControl(FaultPlan& faults, SimPty* pty, Output output, QObject* parent = nullptr);

    // Reads the lines of file descriptor `fd` as they come, until its end.
    void listen(int fd);
    // Carries out one line (without its line end) and answers it.
    void execute(const QByteArray& line);

private:
    void onReadable();

    FaultPlan& m_faults;
    SimPty* m_pty;
    Output m_output;
    int m_fd = -1;
    QByteArray m_pending;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace tamrix::sim
