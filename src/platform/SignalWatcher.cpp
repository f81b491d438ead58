// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SignalWatcher.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace tamrix {

namespace {

// Self-pipe: the handler may only do async-signal-safe things, so it writes the signal number
// and the event loop does the rest.
int pipeFds[2] = {-1, -1};
constexpr int Watched[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onSignal(int signalNumber) {
    const int saved = errno;
    const auto b = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &b, 1);
    // The clean end is asked for once; a second signal ends the program at once, whatever it
    // is stuck in.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signalNumber, &fallback, nullptr);
    errno = saved;
}

} // namespace

SignalWatcher::SignalWatcher(QObject* parent) : QObject(parent) {}

SignalWatcher::~SignalWatcher() {
    if (pipeFds[0] < 0) return;
    // Default handling comes back before the pipe closes, so no later signal writes to a closed or
    // reused descriptor.
    for (int s : Watched) std::signal(s, SIG_DFL);
    m_notifier.reset();
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

bool SignalWatcher::install(QString* error) {
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        *error = QStringLiteral("cannot create signal pipe: %1").arg(strerror(errno));
        return false;
    }
    // Pipe and notifier stand before the handlers go in, so the first signal already has somewhere
    // to go.
    m_notifier = std::make_unique<QSocketNotifier>(pipeFds[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
        unsigned char b = 0;
        // Takes one byte per activation; the notifier fires again while more wait.
        if (::read(pipeFds[0], &b, 1) == 1) emit stopRequested(b);
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : Watched) sigaction(s, &action, nullptr);
    return true;
}

} // namespace tamrix
