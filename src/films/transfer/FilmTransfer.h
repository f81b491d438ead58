// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QSet>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace tamrix {

class FilmStore;
class Instrument;
class TransferHost;

// The transfers of films with the instrument: upload into the scratch copy of the current
// database, download of the listed films, and verification by reading them back. Failures of
// the instrument or the database are reported and end only the transfer. A transfer after one
// that lost the instrument connects again first, and a download or its verification ends once
// the instrument is gone.
class FilmTransfer {
public:
    FilmTransfer(Instrument& cmds, FilmStore& store, TransferHost& host)
        : m_cmds(cmds), m_store(store), m_host(host) {}

    // The scratch copy an upload goes into.
    static inline const QString UploadDatabase = QStringLiteral("UploadData.mdb");
    // The longest a transfer waits for a transaction already on the wire before its first read.
    static constexpr int IdleWaitMs = 2000;

    void cmdUpload_Click();
    // Index 0 writes the selected list rows, 1 all of them.
    void cmdDownload_Click(int index);
    // Reads back and compares list rows 1..min(rows, film count): those in `selected` (0-based
    // rows) for mode 0, all for mode 1; film positions in `skip` were not written.
    void VerifyFilms(int mode, const QList<int>& selected, const QSet<int>& skip = {});
    MsgAnswer ShowFilmMismatch(int n, int field, const QString& value, const QString& dbValue);

    // Prepares FilmTable slot n from the database film of that name (its first 8 characters;
    // `row` stays the film when several have the name). False when there is no such film: the
    // slot is then named "NotAFilm". A value of the film that is there but no number sets
    // `unsendable` to the message that says so: the slot must not be written then.
    bool DBFilmToComm(int n, const QString& name, std::optional<qint64> row = std::nullopt,
                      QString* unsendable = nullptr);
    // Stores slot n, just read from the instrument, in the current database. False after a
    // database failure was reported.
    bool CommToDBFilm(int n);

private:
    // A film of the store and the first material of its name (empty when there is none).
    struct StoredFilm {
        QSqlRecord film;
        QSqlRecord material;
    };
    // The film of that name (`row` when several have it), or nullopt when there is none or
    // the store failed (reported).
    std::optional<StoredFilm> storedFilm(const QString& name, std::optional<qint64> row);
    // The list as the store holds it: each film's key and name.
    QList<std::pair<qint64, QString>> filmList();
    // ReadFilm into `slot`; false when it failed (it said why itself) or its reply held
    // values that are no numbers (reported here).
    bool readFilm(int film, int slot);
    // False when the user pressed Cancel in a mismatch message.
    bool compare(int n, const StoredFilm& inStore);
    bool startUploadDatabase();
    // When the link's last transaction went unanswered, connect again as the main window's
    // next tick would; false when the instrument is still not there.
    bool reconnectIfLost();
    // After a command of a download or verification: true when it went unanswered and so does
    // a question that shows nothing (one lost reply is no reason to stop).
    bool instrumentGone();

    Instrument& m_cmds;
    FilmStore& m_store;
    TransferHost& m_host;
};

} // namespace tamrix
