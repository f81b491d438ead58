// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunStore.h"
#include "publish/core/PublishBacklog.h"

#include <QElapsedTimer>
#include <deque>
#include <map>
#include <set>

namespace tamrix {

struct SysParams;

// The broker's backlog over the run archive: the readings of each recorded run go again from
// the broker's cursor of that run ("mqtt"), the rest from the archive's outbox. Runs the broker
// never began (imported ones, runs from before publishing) are never sent. Works on the
// store's own connection, on the window thread: SQL in batches of BatchRows only.
class ArchiveBacklog : public PublishBacklog {
public:
    static constexpr int BatchRows = 100;
    static const QString Destination;

    // `store` is the recorder's; it may open and close while the backlog lives.
    explicit ArchiveBacklog(RunStore& store) : m_store(store) { m_saved.start(); }
    // The crystal life in replayed readings, as the live ones have it.
    void useSystemParameters(const SysParams* sys) { m_sys = sys; }

    bool usable() const override { return m_store.isOpen(); }
    void setTopicRoot(const QByteArray& root) override { m_root = root; }
    std::pair<qint64, qint64> runReading() override;
    bool keep(const QByteArray& topic, const QByteArray& payload, bool retained,
              const QDateTime& time) override;
    void liveDelivered(qint64 run, qint64 n, double elapsed) override;
    void rewind(double minGapSeconds) override;
    std::vector<BacklogMessage> take(int max) override;
    void delivered(const BacklogMessage& m) override;
    qint64 dropBefore(const QDateTime& time) override;
    void save(bool now) override;

private:
    struct RunState {
        QDateTime started;
        qint64 confirmed = -1;                // the cursor: every reading up to it is done with
        qint64 handedOut = -1;                // replayed up to here
        qint64 liveFirst = -1, liveLast = -1; // live readings confirmed since the rewind
        double lastElapsed = -1e300;          // of the last reading replayed or confirmed live
        std::set<qint64> outstanding;         // replayed, not confirmed
        std::deque<BacklogMessage> buffer;    // read, not handed out
        bool exhausted = false;               // nothing more to replay
        bool saved = true;
    };
    RunState* state(qint64 run);
    void refill(qint64 run, RunState& s);
    bool replayDone(qint64 run, const RunState& s) const;
    void settle(qint64 run, RunState& s);

    RunStore& m_store;
    const SysParams* m_sys = nullptr;
    QByteArray m_root;
    double m_minGap = 0;
    std::map<qint64, RunState> m_runs;
    qint64 m_begun = 0; // the recorded run whose cursor exists
    qint64 m_outboxAfter = 0;
    std::deque<BacklogMessage> m_outbox;
    std::set<qint64> m_outboxOutstanding;
    std::vector<qint64> m_outboxDone;
    QElapsedTimer m_saved;
};

} // namespace tamrix
