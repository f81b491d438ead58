// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/core/ArchiveBacklog.h"

#include "commands/Instrument.h"
#include "commands/ReadingJson.h"
#include "publish/core/Messages.h"

#include <algorithm>

namespace tamrix {

// The key of the cursors and outbox rows in the store; under another value, those already stored
// would not be found.
const QString ArchiveBacklog::Destination = QStringLiteral("mqtt");

namespace {

// The row counts sensors from 0, Readings from 1. Missing values become 0 and can then not be told
// from a measured 0.
Readings readingsOf(const ReadingRow& row) {
    Readings r;
    for (int k = 0; k < ReadingRow::Sensors; ++k) {
        r.Freq[k + 1] = row.freq[std::size_t(k)].value_or(0);
        r.Rate[k + 1] = row.rate[std::size_t(k)].value_or(0);
        r.Thick[k + 1] = row.thick[std::size_t(k)].value_or(0);
    }
    r.AvgRate = row.avgRate;
    r.AvgThick = row.avgThick.value_or(0);
    r.Elapsed = row.elapsed;
    return r;
}

} // namespace

// Looks in memory first, then in the store. nullptr means the run is unknown, has no cursor or was
// sent whole. Both marks start at the stored cursor, so readings handed out but not confirmed
// before go out again.
ArchiveBacklog::RunState* ArchiveBacklog::state(qint64 run) {
    if (const auto it = m_runs.find(run); it != m_runs.end()) return &it->second;
    const auto cursor = m_store.cursor(Destination, run);
    const auto info = m_store.run(run);
    if (!cursor || !info || cursor->runSent) return nullptr;
    RunState& s = m_runs[run];
    s.started = info->started;
    s.confirmed = s.handedOut = cursor->lastReading;
    return &s;
}

std::pair<qint64, qint64> ArchiveBacklog::runReading() {
    const qint64 run = usable() ? m_store.currentRun() : 0;
    if (!run) return {0, -1};
    if (m_begun != run) {
        // A new run gets a cursor at -1, before reading 0, so that state() can find it. An
        // existing cursor is left alone, or confirmed readings would be sent again.
        if (!m_store.cursor(Destination, run))
            m_store.advanceCursor(Destination, SentCursor{run, -1, 0, false});
        m_begun = run;
    }
    return {run, m_store.nextReadingNumber()};
}

bool ArchiveBacklog::keep(const QByteArray& topic, const QByteArray& payload, bool retained,
                          const QDateTime& time) {
    if (!usable()) return false;
    // Its place among the readings of the run being recorded, which the time alone cannot
    // give: a reading's time is the run's start plus its elapsed time.
    const qint64 run = m_begun && m_store.currentRun() == m_begun ? m_begun : 0;
    // Outside a run that runReading() has begun, the message gets run 0 and place -1, and take()
    // orders it by time.
    return m_store
        .keepOutgoing(Destination, {0, time, topic, payload, retained, run,
                                    run ? m_store.nextReadingNumber() : -1})
        .isEmpty();
}

void ArchiveBacklog::liveDelivered(qint64 run, qint64 n, double elapsed) {
    RunState* s = usable() ? state(run) : nullptr;
    if (!s) return;
    if (s->liveFirst < 0) s->liveFirst = n;
    s->liveLast = std::max(s->liveLast, n);
    s->lastElapsed = std::max(s->lastElapsed, elapsed);
    settle(run, *s);
}

void ArchiveBacklog::rewind(double minGapSeconds) {
    // Saved before the states are cleared, or progress confirmed but not yet written would be lost
    // and those readings sent twice.
    save(true);
    m_minGap = minGapSeconds;
    m_runs.clear();
    m_outbox.clear();
    m_outboxOutstanding.clear();
    m_outboxAfter = 0;
    if (!usable()) return;
    for (const qint64 run : m_store.openCursors(Destination)) state(run);
}

bool ArchiveBacklog::replayDone(qint64 run, const RunState& s) const {
    // Nothing may be waiting or unconfirmed. With liveFirst 10, the run being recorded is done at
    // handedOut 9.
    if (!s.outstanding.empty() || !s.buffer.empty()) return false;
    if (s.exhausted) return true;
    // The run being recorded: done once the replay reaches the first live reading.
    return run == m_store.currentRun() && s.liveFirst >= 0 && s.handedOut >= s.liveFirst - 1;
}

// Finds the number up to which nothing is open, since a cursor cannot record gaps. With handedOut
// 20, readings 15 and 18 unconfirmed and 19 first in the buffer, it is min(20, 14, 18) = 14.
void ArchiveBacklog::settle(qint64 run, RunState& s) {
    qint64 to = s.handedOut;
    if (!s.outstanding.empty()) to = std::min(to, *s.outstanding.begin() - 1);
    if (!s.buffer.empty()) to = std::min(to, s.buffer.front().n - 1);
    // Live readings confirmed after their run ended (the last ticks' PUBACKs) count as well,
    // or the run's tail would be read from the archive and sent a second time.
    const bool caughtUp = s.outstanding.empty() && s.buffer.empty() && s.liveFirst >= 0 &&
                          s.handedOut >= s.liveFirst - 1;
    // Here the live readings join on: with handedOut 20, liveFirst 21 and liveLast 30, both marks
    // move to 30.
    if (caughtUp || replayDone(run, s)) to = s.handedOut = std::max(s.handedOut, s.liveLast);
    if (to > s.confirmed) {
        s.confirmed = to;
        s.saved = false;
    }
}

void ArchiveBacklog::refill(qint64 run, RunState& s) {
    const bool current = run == m_store.currentRun();
    const auto rows = m_store.readingsAfter(run, s.handedOut, BatchRows);
    if (rows.empty()) {
        // For an ended run an empty batch is the end. For the one being recorded it can also mean
        // that nothing more is committed yet.
        if (!current) s.exhausted = true;
        // Everything before the first live reading is committed and gone.
        else if (s.liveFirst >= 0 && m_store.committedReadings() >= s.liveFirst)
            s.handedOut = std::max(s.handedOut, s.liveFirst - 1);
        return;
    }
    for (const auto& [n, row] : rows) {
        if (current && s.liveFirst >= 0 && n >= s.liveFirst) {
            s.handedOut = std::max(s.handedOut, s.liveFirst - 1);
            return;
        }
        // Moves over skipped rows too, otherwise the next batch would begin with them again.
        s.handedOut = n;
        // The broker gets them at the pace the live ones have.
        if (m_minGap > 0 && row.elapsed < s.lastElapsed + m_minGap * 0.95) continue;
        // With a gap of 10 s and the last reading at 100 s, one at 109 s was skipped and one at
        // 109.6 s gets here; the 5 percent lets slightly early readings pass.
        s.lastElapsed = row.elapsed;
        BacklogMessage m;
        m.topic = m_root + "/reading";
        m.time = s.started.addMSecs(qint64(row.elapsed * 1000.0));
        m.payload =
            markedJson(ReadingJson::stamped(m.time.toLocalTime(), row.elapsed, readingsOf(row),
                                            row.sensorCount(), QStringLiteral("running"), m_sys),
                       n, true);
        m.run = run;
        m.n = n;
        s.buffer.push_back(std::move(m));
    }
    // Only skipped ones: what is confirmed moves over them.
    if (s.buffer.empty()) settle(run, s);
}

// Merges the outbox with the readings of the runs, up to `max` messages. What it returns stays
// outstanding until delivered() is called for it.
std::vector<BacklogMessage> ArchiveBacklog::take(int max) {
    std::vector<BacklogMessage> out;
    if (!usable()) return out;
    bool outboxRead = false;
    // With outboxRead, this limits a call to one batch from the outbox and one from each run, so
    // rows that yield no message cannot keep the loop going.
    std::set<qint64> runsRead;
    while (int(out.size()) < max) {
        if (m_outbox.empty() && !outboxRead) {
            outboxRead = true;
            for (auto& row : m_store.outbox(Destination, m_outboxAfter, BatchRows)) {
                m_outboxAfter = row.id;
                m_outbox.push_back({row.topic, markedJson(row.payload, std::nullopt, true),
                                    row.retained, row.time, 0, -1, row.id, row.run, row.n});
            }
        }
        RunState* oldest = nullptr;
        for (auto& [run, s] : m_runs) {
            // The run being recorded, caught up: its readings go live.
            const bool live = run == m_store.currentRun() && replayDone(run, s);
            if (s.buffer.empty() && !s.exhausted && !live && !runsRead.count(run)) {
                runsRead.insert(run);
                refill(run, s);
            }
            if (!s.buffer.empty()) {
                oldest = &s;
                break;
            }
        }
        bool fromOutbox = !m_outbox.empty();
        // In the same run, a kept message with place 5 goes after reading 4 and before reading 5.
        // Otherwise the times decide, and the kept message goes first when they are equal.
        if (fromOutbox && oldest) {
            const BacklogMessage& kept = m_outbox.front();
            const BacklogMessage& reading = oldest->buffer.front();
            fromOutbox =
                kept.inRun == reading.run ? kept.atN <= reading.n : kept.time <= reading.time;
        }
        if (fromOutbox) {
            m_outboxOutstanding.insert(m_outbox.front().outbox);
            out.push_back(std::move(m_outbox.front()));
            m_outbox.pop_front();
        } else if (oldest) {
            oldest->outstanding.insert(oldest->buffer.front().n);
            out.push_back(std::move(oldest->buffer.front()));
            oldest->buffer.pop_front();
        } else {
            break;
        }
    }
    // Runs that have ended and went whole are complete for the broker.
    for (auto it = m_runs.begin(); it != m_runs.end();) {
        if (it->first != m_store.currentRun() && replayDone(it->first, it->second)) {
            // Brings `confirmed` up to the end before the run is closed. With its cursor marked as
            // sent, state() returns nullptr for it from then on.
            settle(it->first, it->second);
            m_store.advanceCursor(Destination,
                                  SentCursor{it->first, it->second.confirmed, 0, true});
            it = m_runs.erase(it);
        } else {
            ++it;
        }
    }
    return out;
}

void ArchiveBacklog::delivered(const BacklogMessage& m) {
    // A nonzero outbox id marks a kept message. If it is not outstanding, for instance after
    // rewind(), the confirmation is ignored.
    if (m.outbox) {
        if (m_outboxOutstanding.erase(m.outbox)) m_outboxDone.push_back(m.outbox);
        return;
    }
    RunState* s = usable() ? state(m.run) : nullptr;
    if (!s) return;
    s->outstanding.erase(m.n);
    settle(m.run, *s);
}

qint64 ArchiveBacklog::dropBefore(const QDateTime& time) {
    if (!usable()) return 0;
    qint64 dropped = std::max<qint64>(m_store.dropOutgoingBefore(Destination, time), 0);
    for (auto& [run, s] : m_runs) {
        // Runs with readings in hand are left alone, as moving handedOut would pass over messages
        // still on their way.
        if (!s.buffer.empty() || !s.outstanding.empty()) continue;
        const double elapsed = double(s.started.msecsTo(time)) / 1000.0;
        const auto [count, last] = m_store.readingsBefore(run, s.handedOut, elapsed);
        dropped += count;
        s.handedOut = last;
        settle(run, s);
    }
    return dropped;
}

void ArchiveBacklog::save(bool now) {
    if (!usable() || (!now && m_saved.elapsed() < 1000)) return;
    m_saved.restart();
    for (auto& [run, s] : m_runs) {
        if (s.saved) continue;
        m_store.advanceCursor(Destination, SentCursor{run, s.confirmed, 0, false});
        s.saved = true;
    }
    // The ids stay listed until their removal succeeds, so the next save() tries again after a
    // failure.
    if (m_store.removeOutgoing(m_outboxDone).isEmpty()) m_outboxDone.clear();
}

} // namespace tamrix
