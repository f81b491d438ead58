// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <optional>
#include <utility>
#include <vector>

namespace tamrix {

// One message of the backlog: what the broker did not confirm, sent again with its own time.
struct BacklogMessage {
    QByteArray topic;
    QByteArray payload; // marked "replay":true
    bool retained = false;
    QDateTime time;
    qint64 run = 0, n = -1;     // a reading of a recorded run
    qint64 outbox = 0;          // a kept message
    qint64 inRun = 0, atN = -1; // a kept message made during that run, before its reading atN
};

// Where the broker's messages wait while it is away, durably: the readings of a recorded run
// are in the run archive already (its cursor for the broker says how far the broker has
// confirmed them); everything else is kept in an outbox beside them.
class PublishBacklog {
public:
    virtual ~PublishBacklog() = default;
    virtual bool usable() const = 0;
    // <TopicPrefix>/<InstrumentId>, under which the replayed readings go.
    virtual void setTopicRoot(const QByteArray& root) = 0;
    // The run being recorded and the n its next reading gets (run 0: none recorded); begins
    // the broker's cursor of that run.
    virtual std::pair<qint64, qint64> runReading() = 0;
    // Keeps a message that is in no run; false when it cannot be kept.
    virtual bool keep(const QByteArray& topic, const QByteArray& payload, bool retained,
                      const QDateTime& time) = 0;
    // A live reading of a run that the broker confirmed.
    virtual void liveDelivered(qint64 run, qint64 n, double elapsed) = 0;
    // After a new connection: what was handed out and not confirmed goes again. Readings are
    // replayed at most one per `minGapSeconds` of their run (0: all of them).
    virtual void rewind(double minGapSeconds) = 0;
    // The oldest messages not yet handed out, at most `max`.
    virtual std::vector<BacklogMessage> take(int max) = 0;
    virtual void delivered(const BacklogMessage& m) = 0;
    // Forgets what was made before `time` and not sent; returns how many.
    virtual qint64 dropBefore(const QDateTime& time) = 0;
    // Writes down what was confirmed: at once when `now`, else at most once a second.
    virtual void save(bool now) = 0;
};

} // namespace tamrix
