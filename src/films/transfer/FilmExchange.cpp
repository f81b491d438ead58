// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/transfer/FilmExchange.h"

#include "films/core/FilmRules.h"
#include "films/core/ProgressWindow.h"
#include "films/store/FilmColumns.h"
#include "films/store/FilmStore.h"
#include "films/store/FilmValues.h"
#include "films/transfer/FilmCsv.h"
#include "films/transfer/TransferHost.h"
#include "platform/Dialogs.h"
#include "support/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>

namespace tamrix {

QString FilmExchange::Filter() {
    return QCoreApplication::translate("FilmExchange", "CSV Files (*.csv)");
}

namespace {

// Taken when shown, once the language is installed.
QString ExportTitle() {
    return QCoreApplication::translate("FilmExchange", "Export Films");
}
// Taken when shown, once the language is installed.
QString ImportTitle() {
    return QCoreApplication::translate("FilmExchange", "Import Films");
}
// A count's message in the words that agree with it: `one` for 1, `many` (taking the count as
// %1) otherwise.
QString counted(qsizetype n, const char* one, const char* many) {
    // The number fills %1 in `many`, which leaves %2 for the path; `one` has no place for the
    // number, so its %1 is the path. Either way the caller adds one more arg for the path.
    return n == 1 ? QCoreApplication::translate("FilmExchange", one)
                  : QCoreApplication::translate("FilmExchange", many).arg(n);
}
constexpr int HighestFilmNumber = 99;
// Further refusals are still counted in the message, but not listed.
constexpr int RefusalsListed = 20;

// The numeric columns a row may carry, in the order they are stored.
const QString* const FilmNumbers[] = {&col::Tooling, &col::EndThick, &col::ThickSet, &col::TimeSet,
                                      &col::SensorAvg};

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

// `trouble` picks the title as well as the icon: true gives the import title, false the export
// title. Failed exports therefore call the message box themselves.
void FilmExchange::tell(const QString& text, bool trouble) {
    m_dialogs.messageBox(text, trouble ? ImportTitle() : ExportTitle(), MsgButtons::Ok,
                         trouble ? MsgIcon::Exclamation : MsgIcon::Information);
}

std::optional<QList<QStringList>> FilmExchange::exportRows(FilmStore& db) {
    // The store gives the films in the order of the export's fields.
    const auto films = db.filmsWithMaterials();
    if (!films) return std::nullopt;
    // The header counts as a row here, so the number of films is the size less one.
    QList<QStringList> rows{FilmCsv::exportFields()};
    for (const QVariantList& film : *films) {
        QStringList row;
        for (const QVariant& v : film) row << valueText(v);
        rows << row;
    }
    return rows;
}

void FilmExchange::mnuFileExport_Click() {
    if (!m_store.isOpen()) {
        m_dialogs.messageBox(
            QCoreApplication::translate("FilmExchange",
                                        "No film database is open, so there are no films to "
                                        "export."),
            ExportTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    QString path = m_dialogs.saveFileName(ExportTitle(), Filter(), m_host.folder());
    if (path.isEmpty()) return;
    // "films" becomes "films.csv", while "films.txt" keeps the suffix it was given.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    // This comes before exportRows, so that what it stores is among the rows read.
    m_host.storeEdits();
    const auto rows = exportRows(m_store);
    if (!rows) {
        m_host.databaseError(m_store.error());
        return;
    }
    // A FIFO or device chosen as the file is left as it is, not renamed over.
    if (const auto e = notRegularFile(path)) {
        m_dialogs.messageBox(QCoreApplication::translate(
                                 "FilmExchange", "The films could not be written to \"%1\": %2.")
                                 .arg(shown(path), e->description),
                             ExportTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    QSaveFile out(path);
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failure at any
    // of these steps leaves an existing file with its old contents.
    if (!out.open(QIODevice::WriteOnly) || out.write(FilmCsv::write(*rows)) < 0 || !out.commit()) {
        m_dialogs.messageBox(QCoreApplication::translate(
                                 "FilmExchange", "The films could not be written to \"%1\": %2.")
                                 .arg(shown(path), out.errorString()),
                             ExportTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    tell(counted(rows->size() - 1,
                 QT_TRANSLATE_NOOP("FilmExchange", "1 film was exported to \"%1\"."),
                 QT_TRANSLATE_NOOP("FilmExchange", "%1 films were exported to \"%2\"."))
             .arg(shown(path)),
         false);
}

// The file is read, parsed and its header checked before the database is touched. All rows then go
// into one transaction: a refused row is left out and the rest go on, while a database error or a
// cancel undoes the whole import.
void FilmExchange::mnuFileImport_Click() {
    const QString path = m_dialogs.openFileName(ImportTitle(), Filter(), m_host.folder());
    if (path.isEmpty()) return;
    FileError problem;
    const auto bytes = readRegularFile(path, MaxImportBytes, &problem);
    if (!bytes) {
        tell(QCoreApplication::translate("FilmExchange",
                                         "Nothing was imported: \"%1\" could not be read (%2).")
                 .arg(shown(path), problem.description),
             true);
        return;
    }
    const FilmCsv::Table table = FilmCsv::read(*bytes);
    if (!table.error.isEmpty()) {
        tell(QCoreApplication::translate("FilmExchange",
                                         "Nothing was imported from \"%1\": %2 (line %3).")
                 .arg(shown(path), table.error)
                 .arg(table.errorLine),
             true);
        return;
    }
    // The header names the fields; those we do not know are left out.
    QStringList header;
    const QStringList known = FilmCsv::exportFields();
    // value(0) gives an empty list when the file has no rows, so an empty file is turned away by
    // the FilmName check below.
    for (const QString& name : table.rows.value(0)) {
        QString match;
        for (const QString& f : known)
            if (f.compare(name.trimmed(), Qt::CaseInsensitive) == 0) match = f;
        // An unknown name is kept as an empty entry, because importRow pairs header and row by
        // position.
        header << match;
    }
    if (!header.contains(col::FilmName)) {
        tell(QCoreApplication::translate(
                 "FilmExchange",
                 "Nothing was imported from \"%1\": its first line must be a header "
                 "row naming the fields, FilmName among them.")
                 .arg(shown(path)),
             true);
        return;
    }
    if (!m_host.ensureDatabase()) return;
    m_host.storeEdits();
    FilmStore& db = m_store;
    const auto first = db.nextFilmNumber();
    // The transaction is begun only when the first number could be read. From here on, each way
    // out has to commit or roll back.
    if (!first || !db.transaction()) {
        m_host.databaseError(db.error());
        return;
    }
    int next = *first;
    // importRow and importMaterial check against these three instead of asking the database for
    // each row. They are filled anew each time, since a rolled back import leaves names in them
    // that were not stored.
    m_filmNames.clear();
    m_materials.clear();
    m_materialByValues.clear();
    const auto names = db.filmNames();
    // The materials are not asked for when the names failed, so that error() still tells of the
    // first failure.
    const auto materials = names ? db.materials() : std::nullopt;
    if (!names || !materials) {
        m_host.databaseError(db.error());
        db.rollback();
        return;
    }
    for (const QString& name : *names) m_filmNames.insert(name);
    // Read last to first, so that the first row of a name or of values is the one kept.
    for (auto m = materials->crbegin(); m != materials->crend(); ++m) {
        m_materials.insert(m->name, {m->density, m->zFactor});
        const auto d = numericValue(m->density), z = numericValue(m->zFactor);
        // A material without two usable numbers can be found by its name, but not by its values.
        if (d && z) m_materialByValues.insert({*d, *z}, m->name);
    }
    const qsizetype total = table.rows.size() - 1;
    m_host.showProgress(QCoreApplication::translate("FilmExchange", "Importing Films"), true);
    QStringList refused;
    int added = 0;
    bool failed = false;
    bool cancelled = false;
    // Row 0 is the header. `failed` ends the loop, whereas a mere refusal does not.
    for (qsizetype r = 1; r < table.rows.size() && !failed; ++r) {
        // Progress and cancelling are handled at rows 256, 512 and so on. Pending events are
        // processed before the cancel flag is read, so that a cancel among them counts at once.
        if (r % 256 == 0) {
            m_host.setProgress(ProgressWindow::percentOf(int(r), int(total)));
            m_host.processPending();
            if ((cancelled = m_host.progressCancelled())) break;
        }
        // importRow moves `next` on itself when it gives a number away.
        const QString why = importRow(db, header, table.rows[r], next, failed);
        if (why.isEmpty())
            ++added;
        else
            refused << QCoreApplication::translate("FilmExchange", "Line %1: %2")
                           .arg(table.lines[r])
                           .arg(why);
    }
    m_host.hideProgress();
    if (cancelled) {
        db.rollback();
        tell(QCoreApplication::translate(
                 "FilmExchange", "The import was cancelled: nothing was imported from \"%1\".")
                 .arg(shown(path)),
             true);
        return;
    }
    if (failed || !db.commit()) {
        // The text is taken before the rollback, so that the message tells of the call that
        // failed.
        const QString error = db.error();
        db.rollback();
        m_host.databaseError(
            error + QCoreApplication::translate("FilmExchange", "\nNo film was imported."));
        return;
    }
    m_host.reload();

    QString text =
        counted(added, QT_TRANSLATE_NOOP("FilmExchange", "1 film was imported from \"%1\"."),
                QT_TRANSLATE_NOOP("FilmExchange", "%1 films were imported from \"%2\"."))
            .arg(shown(path));
    if (!refused.isEmpty()) {
        text +=
            counted(refused.size(), QT_TRANSLATE_NOOP("FilmExchange", "\n\n1 row was refused:\n"),
                    QT_TRANSLATE_NOOP("FilmExchange", "\n\n%1 rows were refused:\n"));
        // With 23 refusals, 20 are listed and the line after them says "... and 3 more."
        text += refused.mid(0, RefusalsListed).join(QLatin1Char('\n'));
        if (refused.size() > RefusalsListed)
            text += QCoreApplication::translate("FilmExchange", "\n... and %1 more.")
                        .arg(refused.size() - RefusalsListed);
    }
    m_dialogs.messageBox(text, ImportTitle(), MsgButtons::Ok,
                         refused.isEmpty() ? MsgIcon::Information : MsgIcon::Exclamation);
}

// Returns an empty text when the film was added, otherwise the reason it was not. `failed` is set
// as well when the database was at fault, which ends the import. The checks come before any write,
// so a row refused by them leaves nothing behind.
QString FilmExchange::importRow(FilmStore& db, const QStringList& header, const QStringList& row,
                                int& nextNumber, bool& failed) {
    // A row shorter than the header is accepted; its missing fields are treated like columns the
    // file does not have.
    if (row.size() > header.size())
        return QCoreApplication::translate("FilmExchange", "it has %1 fields, the header %2")
            .arg(row.size())
            .arg(header.size());
    QMap<QString, QString> field;
    // When the header names a field twice, the column further right overwrites the other.
    for (qsizetype i = 0; i < row.size(); ++i)
        if (!header[i].isEmpty()) field[header[i]] = row[i];

    const QString name = field.value(col::FilmName);
    if (name.isEmpty()) return QCoreApplication::translate("FilmExchange", "it has no film name");
    if (name.size() > FilmNameLength)
        return QCoreApplication::translate("FilmExchange",
                                           "the film name \"%1\" is longer than %2 characters")
            .arg(name)
            .arg(FilmNameLength);
    if (isReservedFilmName(name))
        return QCoreApplication::translate("FilmExchange",
                                           "UnitFilm and NewFilm cannot be used for film names");
    if (hasControlCharacter(name))
        return QCoreApplication::translate(
                   "FilmExchange",
                   "the film name \"%1\" contains a control character, which cannot "
                   "be sent to the instrument")
            .arg(printableName(name));
    if (!filmNameCanTravel(name))
        return QCoreApplication::translate(
                   "FilmExchange",
                   "the film name \"%1\" contains \"!\", which cannot be sent to the "
                   "instrument")
            .arg(name);
    // The set grows with each film added, so a name repeated within the file is refused the second
    // time.
    if (m_filmNames.contains(name))
        return QCoreApplication::translate("FilmExchange", "a film named \"%1\" exists already")
            .arg(name);

    // Every number first, so that a refused row adds no material either.
    QMap<QString, QVariant> number;
    for (const QString* column : {&col::Density, &col::ZFactor, &col::Tooling, &col::EndThick,
                                  &col::ThickSet, &col::TimeSet, &col::SensorAvg}) {
        // A column the file lacks gets no entry, while an empty cell gets a null one; only the
        // latter is passed on to addRow.
        if (!field.contains(*column)) continue;
        const auto v = typedValue(field.value(*column));
        if (!v)
            return QCoreApplication::translate("FilmExchange", "%1 \"%2\" is not a number")
                .arg(*column, field.value(*column));
        number[*column] = *v;
    }
    QString why;
    // operator[] yields a null value for a missing column, so for the material a missing density
    // and an empty one are the same.
    const auto material = importMaterial(db, field.value(col::Material), number[col::Density],
                                         number[col::ZFactor], why, failed);
    // A null material inside the optional is no refusal: the film is then stored without one.
    if (!material) return why;

    QList<std::pair<QString, QVariant>> values{
        {col::FilmName, name},
        {col::Material, *material},
        {col::FilmNum, nextNumber <= HighestFilmNumber ? QVariant(nextNumber) : QVariant()}};
    for (const QString* column : FilmNumbers)
        if (number.contains(*column)) values.append({*column, number[*column]});
    if (!db.addRow(col::Film, values)) {
        failed = true;
        return db.error();
    }
    // The number moves on only after a film is stored, so a refused row leaves no gap. Starting
    // from 98, three films get 98, 99 and no number.
    if (nextNumber <= HighestFilmNumber) ++nextNumber;
    m_filmNames.insert(name);
    return {};
}

// Finds or creates the material for a film. The result is the name to store, a null value for a
// film without a material, or nullopt with the reason in `why`; `failed` is set too if the
// database refused the new material.
std::optional<QVariant> FilmExchange::importMaterial(FilmStore& db, const QString& name,
                                                     const QVariant& density,
                                                     const QVariant& zFactor, QString& why,
                                                     bool& failed) {
    const auto error = [&]() -> std::optional<QVariant> {
        failed = true;
        why = db.error();
        return std::nullopt;
    };
    const auto added = [&](const QString& material) -> std::optional<QVariant> {
        // A named material that is new here may come without its numbers; each missing one is
        // stored as 1.
        const QVariant d = density.isNull() ? QVariant(1.0) : density;
        const QVariant z = zFactor.isNull() ? QVariant(1.0) : zFactor;
        if (!db.addRow(col::Material,
                       {{col::Material, material}, {col::Density, d}, {col::ZFactor, z}}))
            return error();
        // Both lookups learn the new material, so later rows of the same file use it instead of
        // adding another.
        m_materials.insert(material, {d, z});
        m_materialByValues.insert({d.toDouble(), z.toDouble()}, material);
        return QVariant(material);
    };
    if (name.isEmpty()) {
        // Without a name, both numbers are needed to pick a material; with one of them missing the
        // film gets none.
        if (density.isNull() || zFactor.isNull()) return QVariant();
        // Like an upload: a material of those values, or a new UnitMat.
        const auto same = m_materialByValues.constFind({density.toDouble(), zFactor.toDouble()});
        if (same != m_materialByValues.constEnd()) return QVariant(*same);
        // The test also sees materials added earlier in this import, so two new ones do not get
        // the same name.
        return added(unitMaterialName(
            [this](const QString& candidate) { return m_materials.contains(candidate); }));
    }
    if (name.size() > MaterialNameLength) {
        why = QCoreApplication::translate("FilmExchange",
                                          "the material name \"%1\" is longer than %2 characters")
                  .arg(name)
                  .arg(MaterialNameLength);
        return std::nullopt;
    }
    const auto here = m_materials.constFind(name);
    if (here != m_materials.constEnd()) {
        // The material of that name here decides; a film that needs other values is refused
        // rather than changing the films that use it.
        const auto hereDensity = numericValue(here->first);
        const auto hereZ = numericValue(here->second);
        // Only numbers the row gives are compared. A row with the name alone takes the material as
        // it is, but a number given where the material here has none is a clash.
        const bool clash = (!density.isNull() && hereDensity != numericValue(density)) ||
                           (!zFactor.isNull() && hereZ != numericValue(zFactor));
        if (clash) {
            why = QCoreApplication::translate("FilmExchange",
                                              "the material %1 has density %2 and Z-factor %3 here")
                      .arg(name, valueText(here->first), valueText(here->second));
            return std::nullopt;
        }
        return QVariant(name);
    }
    return added(name);
}

} // namespace tamrix
