// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <random>

namespace tamrix::sim {

// Which faults to inject, for reliability tests. 0 turns a fault off.
struct FaultSettings {
    int dropEvery = 0;       // no reply to every Nth command
    int corruptEvery = 0;    // bad checksum on every Nth reply
    int garbageEvery = 0;    // noise bytes before every Nth reply
    int disconnectAfter = 0; // TCP: close the connection after N replies
    int delayMs = 0;         // each reply this late
    int lateEvery = 0;       // every Nth reply lateMs late (instead of delayMs)
    int lateMs = 2100;
    int baud = 0; // pace output at baud / 10 bytes a second
};

// Counts commands and replies and decides which of them a fault hits. One plan serves the
// whole run; the disconnect count starts afresh with every connection. While paused, no fault
// hits and nothing is counted, so a test can end a fault at a moment of its choosing.
class FaultPlan {
public:
    explicit FaultPlan(FaultSettings settings) : m_settings(settings) {}

    const FaultSettings& settings() const { return m_settings; }
    void setPaused(bool paused) { m_paused = paused; }
    bool paused() const { return m_paused; }

    // For each command with a good checksum: true when it gets no reply.
    bool dropCommand() { return !m_paused && hits(m_settings.dropEvery, ++m_commands); }
    // How late a reply leaves now.
    int delayMs() const { return m_paused ? 0 : m_settings.delayMs; }
    // How late the next reply leaves, counting it for the late fault; *late tells whether that
    // fault hit it.
    int replyDelayMs(bool* late);

    // The bytes to send for a reply frame: noise in front and a spoiled checksum as due.
    // *note names what was done (empty when nothing).
    QByteArray spoil(const QByteArray& frame, QByteArray* note);

    // For each reply sent on a connection that has sent `sentOnConnection` replies so far,
    // counting this one: true when the connection closes after it.
    bool closeAfter(int sentOnConnection) const {
        return !m_paused && m_settings.disconnectAfter > 0 &&
               sentOnConnection >= m_settings.disconnectAfter;
    }

private:
    static bool hits(int every, long long count) { return every > 0 && count % every == 0; }

    FaultSettings m_settings;
    bool m_paused = false;
    long long m_commands = 0;
    long long m_replies = 0;
    long long m_delayed = 0;
    std::mt19937 m_random{7};
};

} // namespace tamrix::sim
