// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace tamrix {

class Dialogs;
class FilmStore;
class TransferHost;

// Films to and from CSV files (FilmCsv), so recipes can travel between machines: an export
// writes every film with its material's density and Z-factor; an import adds the films it
// accepts after the last FilmNum and reports each row it refused, and why.
class FilmExchange {
public:
    // The host gives the progress window, the edits not yet stored and the database to import
    // into; the dialogs ask for the files and tell the outcome.
    FilmExchange(FilmStore& store, Dialogs& dialogs, TransferHost& host)
        : m_store(store), m_dialogs(dialogs), m_host(host) {}

    void mnuFileExport_Click();
    void mnuFileImport_Click();

    // Taken when shown, once the language is installed.
    static QString Filter();
    // Larger files are refused before they are read: thousands of films fit in far less.
    static constexpr qint64 MaxImportBytes = 4 * 1024 * 1024;

private:
    // The rows of the film database as an export writes them, header first.
    std::optional<QList<QStringList>> exportRows(FilmStore& db);
    // Adds one row; empty when it was added, otherwise why it was refused. A database error
    // sets `failed`.
    QString importRow(FilmStore& db, const QStringList& header, const QStringList& row,
                      int& nextNumber, bool& failed);
    // The material an imported film gets; nullopt (with `why`) when the row is refused.
    std::optional<QVariant> importMaterial(FilmStore& db, const QString& name,
                                           const QVariant& density, const QVariant& zFactor,
                                           QString& why, bool& failed);
    void tell(const QString& text, bool trouble);

    FilmStore& m_store;
    Dialogs& m_dialogs;
    TransferHost& m_host;
    // What the database holds, read once per import so that each row costs the same.
    QSet<QString> m_filmNames;
    QHash<QString, std::pair<QVariant, QVariant>> m_materials; // first row of each name
    QHash<std::pair<double, double>, QString> m_materialByValues;
};

} // namespace tamrix
