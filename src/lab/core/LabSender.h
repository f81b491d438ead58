// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunStore.h"
#include "lab/core/LabConnection.h"
#include "monitor/core/LabArchiveSettings.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace tamrix {

// Copies the run archive into the lab's database, batch by batch, on the thread that calls it
// (both of its connections belong to that thread). Each batch is one transaction on the
// server, and the archive's cursor moves only after its commit; a batch sent again after a
// lost answer adds nothing, as every row is keyed.
class LabSender {
public:
    // The archive's cursor for the lab: one per database, so that a second lab database (a
    // move to a new server) gets everything again.
    static QString destinationOf(const LabArchiveSettings& s);
    static constexpr int BatchRows = 1000;

    // `interrupt`, when given, lets another thread break off a pass; see LabInterrupt.
    LabSender(LabArchiveSettings settings, QString instrumentId, QString archivePath,
              std::shared_ptr<LabInterrupt> interrupt = {});
    ~LabSender();
    LabSender(const LabSender&) = delete;
    LabSender& operator=(const LabSender&) = delete;

    struct Pass {
        LabFailure failure = LabFailure::None;
        QString reason;    // why the pass stopped short
        bool done = false; // nothing committed in the archive is left unsent
        qint64 runs = 0, readings = 0, events = 0; // rows of this pass
        bool connected = false;                    // the server took the connection
    };
    // Sends at most `maxBatches` batches (all when negative); connects first when needed. Once
    // interrupted, a pass stops with the failure Away and the batch in flight unsent.
    Pass send(int maxBatches = -1);
    // Drops the server's connection (the archive's stays).
    void disconnect();
    const LabArchiveSettings& settings() const { return m_settings; }

private:
    QString openArchive();
    bool sendBatch(const RunStore::Unsent& u, QString* error);
    // What a failed statement means; `error` gets words when it had none.
    LabFailure failureOf(QString& error);

    LabArchiveSettings m_settings;
    QString m_instrument;
    QString m_archivePath;
    QString m_destination;
    QString m_connection;
    RunStore m_store;
    std::shared_ptr<LabInterrupt> m_interrupt;
    bool m_connected = false;
};

} // namespace tamrix
