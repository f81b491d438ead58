// SPDX-License-Identifier: GPL-3.0-or-later
#include "lab/core/LabSender.h"

#include "archive/core/ArchiveValues.h"
#include "lab/core/LabSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace tamrix {

namespace {

// Moves unsent archive rows to the lab's database in a loop: take a batch from the store, insert
// it in one transaction, then advance the archive's cursor. send() drives this and opens the
// archive and the server connection when they are not open yet; both stay open between passes
// until a failure or disconnect() drops the server's. The commit must come before the cursor's
// move, or a failure between the two would lose rows. Failures are sorted into a LabFailure while
// the connection still exists, since that may take a probe of it.
QVariant number(const std::optional<double>& v) {
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<double>());
}

} // namespace

// Host, port and database alone form the key, so the same database reached under another host name
// counts as a new destination.
QString LabSender::destinationOf(const LabArchiveSettings& s) {
    return QStringLiteral("postgresql://%1:%2/%3").arg(s.Host).arg(s.Port).arg(s.Database);
}

// m_destination reads m_settings, not the moved-from parameter, and so relies on m_settings being
// declared first. Qt's connection names are shared by the whole process, hence a fresh uuid for
// each sender.
LabSender::LabSender(LabArchiveSettings settings, QString instrumentId, QString archivePath,
                     std::shared_ptr<LabInterrupt> interrupt)
    : m_settings(std::move(settings)), m_instrument(std::move(instrumentId)),
      m_archivePath(std::move(archivePath)), m_destination(destinationOf(m_settings)),
      m_connection(QStringLiteral("lab-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_interrupt(interrupt ? std::move(interrupt) : std::make_shared<LabInterrupt>()) {}

LabSender::~LabSender() {
    disconnect();
    QSqlDatabase::removeDatabase(m_connection);
}

void LabSender::disconnect() {
    m_interrupt->release();
    // The `false` keeps Qt from opening the connection just to close it. Its name stays registered
    // until the destructor removes it.
    if (QSqlDatabase::contains(m_connection)) QSqlDatabase::database(m_connection, false).close();
    m_connected = false;
}

QString LabSender::openArchive() {
    if (m_store.isOpen()) return {};
    return m_store.open(m_archivePath, RunStore::Access::Replicate);
}

// Readings, events and the run's row become visible together at the commit, or not at all. On
// false, `error` has the database's text and the transaction was rolled back.
bool LabSender::sendBatch(const RunStore::Unsent& u, QString* error) {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const QString uuid = u.run.uuid;
    auto failed = [&](const QSqlError& e) {
        *error = e.text();
        db.rollback();
        return false;
    };
    if (!db.transaction()) return failed(db.lastError());
    for (size_t first = 0; first < u.readings.size();
         first += size_t(labschema::ReadingsPerStatement)) {
        // The last statement takes what is left: 250 readings go as 100, 100 and 50. The SQL
        // depends on the row count, so it is prepared anew for each.
        const size_t rows =
            std::min(u.readings.size() - first, size_t(labschema::ReadingsPerStatement));
        QSqlQuery q(db);
        if (!q.prepare(labschema::insertReadings(int(rows)))) return failed(q.lastError());
        for (size_t i = first; i < first + rows; ++i) {
            const auto& [n, r] = u.readings[i];
            q.addBindValue(m_instrument);
            q.addBindValue(uuid);
            q.addBindValue(n);
            q.addBindValue(r.elapsed);
            q.addBindValue(r.avgRate);
            q.addBindValue(number(r.avgThick));
            for (int j = 0; j < ReadingRow::Sensors; ++j) {
                q.addBindValue(number(r.rate[size_t(j)]));
                q.addBindValue(number(r.thick[size_t(j)]));
                q.addBindValue(number(r.freq[size_t(j)]));
            }
            // An absent value is bound as a typed null, which the server stores as NULL and not as
            // 0.
            q.addBindValue(r.current ? QVariant(*r.current) : QVariant(QMetaType::fromType<int>()));
        }
        if (!q.exec()) return failed(q.lastError());
    }
    if (!u.events.empty()) {
        QSqlQuery q(db);
        if (!q.prepare(labschema::InsertEvent)) return failed(q.lastError());
        // One prepared statement serves all events, as positional binding starts over after each
        // exec.
        for (const auto& [id, e] : u.events) {
            for (const QVariant& v :
                 {QVariant(m_instrument), QVariant(uuid), QVariant(id), QVariant(e.elapsed),
                  archive::textValue(e.kind), archive::textValue(e.text)})
                q.addBindValue(v);
            if (!q.exec()) return failed(q.lastError());
        }
    }
    if (u.runRow) {
        QSqlQuery q(db);
        if (!q.prepare(labschema::InsertRun)) return failed(q.lastError());
        for (const QVariant& v : {QVariant(m_instrument), QVariant(uuid), QVariant(u.run.id)})
            q.addBindValue(v);
        for (const QVariant& v : archive::runValues(u.run)) q.addBindValue(v);
        if (!q.exec()) return failed(q.lastError());
    }
    if (!db.commit()) return failed(db.lastError());
    return true;
}

// Call this before disconnect() and after the rollback: PostgreSQL refuses even SELECT 1 inside a
// failed transaction, which would make an ordinary SQL error look like a lost server.
LabFailure LabSender::failureOf(QString& error) {
    const LabFailure kind = classifyLabError(error);
    if (kind != LabFailure::Other) return kind;
    // A connection lost mid-batch may leave Qt's words only ("database not open"), or none:
    // a connection that cannot answer a SELECT is the server away, not a fault to tell.
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery probe(db);
    if (!db.isOpen() || !probe.exec(QStringLiteral("SELECT 1"))) {
        if (error.trimmed().isEmpty()) error = QStringLiteral("the connection was lost");
        return LabFailure::Away;
    }
    return kind;
}

LabSender::Pass LabSender::send(int maxBatches) {
    Pass pass;
    const auto stopped = [&] {
        pass.failure = LabFailure::Away;
        pass.reason = QStringLiteral("the sending was stopped");
        return pass;
    };
    if (m_interrupt->interrupted()) return stopped();
    if (const QString error = openArchive(); !error.isEmpty()) {
        pass.failure = LabFailure::Other;
        pass.reason = error;
        return pass;
    }
    if (!m_connected) {
        const LabOpened opened = openLab(m_settings, m_connection);
        if (opened.failure != LabFailure::None) {
            pass.failure = opened.failure;
            pass.reason = opened.reason;
            return pass;
        }
        // A refused watch is reported as a stop, not as a connection failure.
        if (!m_interrupt->watch(opened.db)) {
            disconnect();
            return stopped();
        }
        if (QString error = labschema::ensure(opened.db); !error.isEmpty()) {
            pass.failure = failureOf(error);
            pass.reason = error;
            disconnect();
            return pass;
        }
        // Set only once the tables are there, so a pass that failed in ensure() connects and
        // checks again next time.
        m_connected = true;
    }
    pass.connected = true;
    // With 0 the pass connects but sends nothing. Reaching the limit leaves `done` false even if
    // that batch was the last, because only an empty nextUnsent() sets it.
    for (int batch = 0; maxBatches < 0 || batch < maxBatches; ++batch) {
        if (m_interrupt->interrupted()) return stopped();
        QString error;
        const auto u = m_store.nextUnsent(m_destination, BatchRows, &error);
        if (!error.isEmpty()) {
            pass.failure = LabFailure::Other;
            pass.reason = m_store.path() + QStringLiteral(": ") + error;
            return pass;
        }
        if (!u) {
            pass.done = true;
            return pass;
        }
        if (!sendBatch(*u, &error)) {
            // Asked before the error is classified, so that a statement broken off on purpose is
            // not reported as a fault.
            if (m_interrupt->interrupted()) {
                disconnect();
                return stopped();
            }
            pass.failure = failureOf(error);
            pass.reason = error;
            // A connection that failed mid-batch is not trusted again; the next pass opens a
            // new one and sends the batch again.
            disconnect();
            return pass;
        }
        // Should this fail, the batch goes again and the server keeps its first copy.
        if (const QString kept = m_store.advanceCursor(m_destination, u->next); !kept.isEmpty()) {
            pass.failure = LabFailure::Other;
            pass.reason = kept;
            return pass;
        }
        // Counts rows sent and passed by the cursor, including those the server already had and
        // skipped.
        pass.readings += qint64(u->readings.size());
        pass.events += qint64(u->events.size());
        pass.runs += u->runRow ? 1 : 0;
    }
    return pass;
}

} // namespace tamrix
