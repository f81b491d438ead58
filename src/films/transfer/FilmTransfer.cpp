// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/transfer/FilmTransfer.h"

#include "commands/FilmText.h"
#include "commands/Instrument.h"
#include "films/core/FilmRules.h"
#include "films/core/ProgressWindow.h"
#include "films/store/FilmColumns.h"
#include "films/store/FilmStore.h"
#include "films/store/FilmValues.h"
#include "films/transfer/TransferHost.h"
#include "link/Link.h"
#include "support/NumberText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace tamrix {

namespace {

// The window's commands are out of reach while a transfer waits for the instrument.
class Busy {
public:
    explicit Busy(TransferHost& h) : m_h(h) { m_h.setBusy(true); }
    ~Busy() { m_h.setBusy(false); }

private:
    TransferHost& m_h;
};

// Positions as "1–3, 5".
QString positionList(QList<int> positions) {
    // Sorts its own copy, since the skipped positions come out of a hash set in no order. A
    // repeated position would end its range and be listed again.
    std::sort(positions.begin(), positions.end());
    QStringList parts;
    for (qsizetype k = 0; k < positions.size();) {
        // Extends the range while the next position follows directly. With 1, 2, 3, 5 the first
        // pass covers indexes 0 to 2 and gives "1–3"; the second starts at index 3 and gives "5".
        qsizetype last = k;
        while (last + 1 < positions.size() && positions[last + 1] == positions[last] + 1) ++last;
        parts << (last == k ? QString::number(positions[k])
                            : QStringLiteral("%1\u2013%2").arg(positions[k]).arg(positions[last]));
        k = last + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QString downloadReport(const QList<int>& written, const QList<int>& notWritten) {
    QString text =
        written.isEmpty()
            ? QCoreApplication::translate("FilmTransfer", "No film was written to the instrument.")
            : QCoreApplication::translate("FilmTransfer", "%1 %2 written to the instrument, %3 %4.")
                  .arg(written.size())
                  .arg(written.size() == 1
                           ? QCoreApplication::translate("FilmTransfer", "film was")
                           : QCoreApplication::translate("FilmTransfer", "films were"),
                       written.size() == 1
                           ? QCoreApplication::translate("FilmTransfer", "position")
                           : QCoreApplication::translate("FilmTransfer", "positions"),
                       positionList(written));
    if (!notWritten.isEmpty())
        text += QCoreApplication::translate("FilmTransfer", "\nNot written: %1 %2.")
                    .arg(notWritten.size() == 1
                             ? QCoreApplication::translate("FilmTransfer", "position")
                             : QCoreApplication::translate("FilmTransfer", "positions"),
                         positionList(notWritten));
    return text;
}

bool unanswered(qint16 status) {
    return status == StatusTimeout || status == StatusLost;
}

// canonicalFilePath() resolves links and relative parts, so two spellings of one file match. It is
// empty for a file that does not exist; without the test for that, two missing files would count
// as the same.
bool samePath(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

// A nonzero result of ReadFilm is a failure. Values that do not convert arrive as an exception,
// which becomes a message and false here, so that callers treat both failures alike.
bool FilmTransfer::readFilm(int film, int slot) {
    try {
        return !m_cmds.ReadFilm(qint16(film), qint16(slot));
    } catch (const ReplyConversionError& e) {
        m_host.ask(QCoreApplication::translate("FilmTransfer", "Get Film Error: ") +
                       QString::fromStdString(e.what()),
                   applicationTitle(), MsgButtons::Ok, MsgIcon::None);
        return false;
    }
}

// Comm_Connect() is tried only after an unanswered transaction, so a working link is left alone.
// The transfers ignore the result and let their next command show whether the instrument is there.
bool FilmTransfer::reconnectIfLost() {
    Link& link = m_cmds.link();
    return !unanswered(link.Comm_GetStatus()) || link.Comm_Connect();
}

// Has to follow the command in question directly, because the status is that of the last
// transaction. After an unanswered command GetShutter() is sent, and the status read next belongs
// to that question.
bool FilmTransfer::instrumentGone() {
    if (!unanswered(m_cmds.link().Comm_GetStatus())) return false;
    m_cmds.GetShutter();
    return unanswered(m_cmds.link().Comm_GetStatus());
}

// The transfers number by the order of this list: row r goes with instrument position r + 1. It is
// also empty after a database failure, which has then been reported.
QList<std::pair<qint64, QString>> FilmTransfer::filmList() {
    QList<std::pair<qint64, QString>> list;
    if (!m_store.isOpen()) return list; // no database, no films
    const auto films = m_store.rows(col::Film);
    if (!films) {
        m_host.databaseError(m_store.error());
        return list;
    }
    for (qsizetype r = 0; r < films->ids.size(); ++r)
        list.append({films->ids[r], films->records[r].value(col::FilmName).toString()});
    return list;
}

std::optional<FilmTransfer::StoredFilm> FilmTransfer::storedFilm(const QString& name,
                                                                 std::optional<qint64> row) {
    const auto films = m_store.rows(col::Film, col::FilmName, name.left(FilmNameLength));
    if (!films) {
        m_host.databaseError(m_store.error());
        return std::nullopt;
    }
    if (films->ids.isEmpty()) return std::nullopt;
    StoredFilm found;
    // `row` counts only when it is among the films found. With keys 4 and 9 under one name, row 9
    // picks index 1, while row 7 or no row picks index 0.
    found.film = films->records[row && films->ids.contains(*row) ? films->ids.indexOf(*row) : 0];
    // The film is returned even when this lookup fails or finds nothing; `material` then stays
    // empty and its values count as absent.
    const auto material =
        m_store.rows(col::Material, col::Material, found.film.value(col::Material));
    if (!material)
        m_host.databaseError(m_store.error());
    else if (!material->records.isEmpty())
        found.material = material->records.first();
    return found;
}

// The scratch database: a copy of the current one, or a new one when there is none yet. False
// (after a message) when the upload cannot start; the window is then on a database as before.
bool FilmTransfer::startUploadDatabase() {
    const QString source = m_host.databasePath(m_host.databaseName());
    const QString target = m_host.databasePath(UploadDatabase);
    const auto found = FilmStore::inspect(source);
    if (found.kind == FilmStore::Kind::Foreign) {
        m_host.ask(FilmStore::refusalText(source, found), applicationTitle(), MsgButtons::Ok,
                   MsgIcon::Exclamation);
        return false;
    }
    // The window lets go of its file before anything is copied or replaced. The two failures below
    // therefore open the current database again before they return.
    m_host.closeDatabase();
    if (found.kind == FilmStore::Kind::Ours) {
        // When the current database is already the scratch one there is nothing to copy, and the
        // upload goes on in that file.
        if (!samePath(source, target)) {
            if (const QString error = FilmStore::copy(source, target); !error.isEmpty()) {
                m_host.ask(QCoreApplication::translate(
                               "FilmTransfer",
                               "The upload could not start: the film database could "
                               "not be copied to \"%1\": %2.")
                               .arg(QDir::toNativeSeparators(target), error),
                           applicationTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
                m_host.openDatabase(m_host.databaseName());
                return false;
            }
        }
    } else {
        // There is no source to copy, so a scratch file left by an earlier upload is removed to
        // keep its films from mixing with the new ones.
        QFile::remove(target);
        const QString error = FilmStore::create(target);
        if (!error.isEmpty()) {
            m_host.databaseError(error);
            m_host.openDatabase(m_host.databaseName());
            return false;
        }
    }
    return m_host.openDatabase(UploadDatabase);
}

void FilmTransfer::cmdUpload_Click() {
    Busy busy(m_host);
    // Edits go in before the copy is made; stored later, they would land in the scratch database
    // instead of the current one.
    m_host.storeEdits();
    if (!startUploadDatabase()) return;
    m_host.setUploadUnsaved();
    m_host.showProgress(QCoreApplication::translate("FilmTransfer", "Reading Tamrix Films"));
    // Pressed while a poll of the main window was on the wire: its reply comes first.
    m_cmds.link().waitUntilIdle(IdleWaitMs);
    // Still away, the instrument fails the first read, which tells the operator.
    reconnectIfLost();
    const int count = m_cmds.link().Comm_GetFilmCount();
    // The position whose read failed. 0 can mean none because positions start at 1; it also stays
    // 0 after a database failure, which CommToDBFilm() has already reported.
    int failed = 0;
    for (int i = 1; i <= count; ++i) {
        m_host.setProgress(ProgressWindow::percentOf(i, count));
        // Film i is read into slot i, which CommToDBFilm(i) then stores. The first failure ends
        // the loop, and films stored before it are not taken back.
        if (!readFilm(i, i)) {
            failed = i;
            break;
        }
        if (!CommToDBFilm(i)) break;
    }
    if (failed)
        m_host.ask(
            QCoreApplication::translate("FilmTransfer", "Error reading Film number %1").arg(failed),
            QCoreApplication::translate("FilmTransfer", "Upload Error!"), MsgButtons::Ok,
            MsgIcon::Critical);
    m_host.hideProgress();
    m_host.reload();
}

bool FilmTransfer::CommToDBFilm(int n) {
    if (!m_store.storeFilm(m_cmds.films()[n])) {
        m_host.databaseError(m_store.error());
        return false;
    }
    return true;
}

void FilmTransfer::cmdDownload_Click(int index) {
    const QList<std::pair<qint64, QString>> list = filmList();
    // Dnload All puts list row i at position i whatever its number: one unnumbered row at the
    // top moves every film, so the operator confirms what is replaced.
    const int all = std::min(int(list.size()), m_cmds.link().Comm_GetFilmCount());
    // A download of selected rows asks nothing. With 12 films listed and room for 9 on the
    // instrument, `all` is 9 and the question names positions 1–9.
    if (index == 1 && all > 0) {
        const QString question =
            all == 1
                ? QCoreApplication::translate(
                      "FilmTransfer", "Write 1 film to position 1 of the instrument, replacing "
                                      "the film there?")
                : QCoreApplication::translate(
                      "FilmTransfer", "Write %1 films to positions 1\u2013%1 of the instrument, "
                                      "replacing the films there?")
                      .arg(all);
        if (m_host.ask(question, applicationTitle(), MsgButtons::YesNo, MsgIcon::Question) !=
            MsgAnswer::Yes)
            return;
    }
    Busy busy(m_host);
    m_host.setBusyCursor(true);
    m_host.storeEdits();
    // The order matters: once the transaction on the wire has finished, reconnectIfLost() judges
    // its outcome and not an earlier one, and GetShutter() goes out on a link that had its chance
    // to recover.
    m_cmds.link().waitUntilIdle(IdleWaitMs);
    reconnectIfLost();
    // An open shutter stops the download before a film is written. This return resets the cursor
    // itself, as Busy gives back only the commands.
    if (m_cmds.GetShutter() == 1) {
        m_host.ask(QCoreApplication::translate("FilmTransfer",
                                               "Please close shutter before downloading films."),
                   QCoreApplication::translate("FilmTransfer", "Shutter is opened!"),
                   MsgButtons::Ok, MsgIcon::Exclamation);
        m_host.setBusyCursor(false);
        return;
    }
    m_host.showProgress(QCoreApplication::translate("FilmTransfer", "Writing Tamrix Films"));
    const int n = std::min(int(list.size()), m_cmds.link().Comm_GetFilmCount());
    // Taken once and handed to VerifyFilms() too, so both passes cover the same rows even though
    // the verification moves the window from film to film.
    const QList<int> selected = m_host.selectedRows();
    QSet<int> skipped;
    QList<int> written, failed;
    bool cancelled = false;
    // i is the position on the instrument and i - 1 the list row: with index 0 and just row 2
    // selected, i = 3 is the one written.
    for (int i = 1; i <= n && !cancelled; ++i) {
        if (index != 1 && !selected.contains(i - 1)) continue;
        m_host.setProgress(ProgressWindow::percentOf(i, n));
        const QString& name = list[i - 1].second;
        QString why;
        // Tested before DBFilmToComm(), whose lookup cuts the name to this length and could then
        // find a different film.
        if (name.size() > FilmNameLength) {
            why =
                QCoreApplication::translate(
                    "FilmTransfer", "Film Name for film #%1 = %2.\nThe Film Name is longer than %3 "
                                    "characters, so this film was not written.")
                    .arg(i)
                    .arg(printableName(name))
                    .arg(FilmNameLength);
        } else if (!DBFilmToComm(i, name, list[i - 1].first, &why)) {
            // A store failure has been reported by now, so no message follows. Failed positions
            // are not put in `skipped`, so the verification still looks at them.
            failed << i;
            continue;
        } else if (const QString& sent = m_cmds.films()[i].FilmName;
                   why.isEmpty() && !filmNameCanTravel(sent)) {
            // The framing has no escape for a "!", and the receiver drops control characters:
            // the command would only time out, or store a name that cannot be read back.
            why = QCoreApplication::translate(
                      "FilmTransfer",
                      "Film Name for film #%1 = %2.\nThe Film Name cannot contain %3, "
                      "so this film was not written.")
                      .arg(i)
                      .arg(printableName(sent),
                           hasControlCharacter(sent)
                               ? QCoreApplication::translate("FilmTransfer", "control characters")
                               : QStringLiteral("\"!\""));
        }
        // The refusals meet here: a name too long, a value that is no number, or a name that
        // cannot travel. OK goes on with the next film; Cancel ends the loop and leaves out the
        // verification.
        if (!why.isEmpty()) {
            skipped << i;
            cancelled = m_host.ask(why, applicationTitle(), MsgButtons::OkCancel,
                                   MsgIcon::Information) == MsgAnswer::Cancel;
            continue;
        }
        (m_cmds.WriteFilm(qint16(i)) == StatusOk ? written : failed) << i;
        // The verification's first read-back then fails and says so, once.
        if (instrumentGone()) break;
    }
    m_host.hideProgress();
    if (!cancelled) VerifyFilms(index, selected, skipped);
    if (!list.isEmpty()) m_host.showFilm(0, true);
    m_host.setBusyCursor(false);
    m_host.ask(downloadReport(written, failed + skipped.values()), applicationTitle(),
               MsgButtons::Ok, MsgIcon::Information);
}

bool FilmTransfer::DBFilmToComm(int n, const QString& name, std::optional<qint64> row,
                                QString* unsendable) {
    FilmRecord& slot = m_cmds.films()[n];
    const auto stored = storedFilm(name, row);
    if (!stored) {
        slot.FilmName = QStringLiteral("NotAFilm");
        return false;
    }
    const QSqlRecord& film = stored->film;
    slot.FilmNum = qint16(n);
    // A value the row lacks leaves the slot's own, as a missing material does; a value that is
    // there but no number ("nan", a blob) is never sent as the slot's old one.
    QString why;
    // Copies a number into its field or notes why it cannot. The first reason is kept while later
    // fields are still taken, so the message names the first bad column in the order of the calls.
    const auto take = [&why](const QVariant& v, const QString& column, double& field) {
        if (isEmptyValue(v)) return;
        const auto number = numericValue(v);
        if (number && std::isfinite(*number)) {
            field = *number;
        } else if (why.isEmpty()) {
            const bool text =
                v.metaType().id() == QMetaType::QString || (number && !std::isfinite(*number));
            why = text
                      ? QCoreApplication::translate("FilmTransfer", "its %1 \"%2\" is not a number")
                            .arg(column, printableName(valueText(v)))
                      : QCoreApplication::translate("FilmTransfer", "its %1 is not a number")
                            .arg(column);
        }
    };
    if (const QVariant v = film.value(col::FilmName); !v.isNull()) slot.FilmName = v.toString();
    const std::pair<double*, const QString*> values[] = {{&slot.Tooling, &col::Tooling},
                                                         {&slot.EndThick, &col::EndThick},
                                                         {&slot.ThickSet, &col::ThickSet},
                                                         {&slot.TimeSet, &col::TimeSet}};
    for (const auto& [field, column] : values) take(film.value(*column), *column, *field);
    // A local is used because sensorAvgToSend() converts the stored value, depending on the number
    // of sensors. Without a stored value, or once a bad one was found, the slot keeps its own.
    double sensors = slot.SensorAvg;
    take(film.value(col::SensorAvg), col::SensorAvg, sensors);
    if (!isEmptyValue(film.value(col::SensorAvg)) && why.isEmpty())
        slot.SensorAvg = sensorAvgToSend(sensors, m_host.twoSensor());
    if (const QSqlRecord& material = stored->material; !material.isEmpty()) {
        take(material.value(col::Density), col::Density, slot.Density);
        take(material.value(col::ZFactor), col::ZFactor, slot.ZFactor);
    }
    // The result stays true because the film exists. The refusal travels through `unsendable`
    // alone, so a caller that passes none does not hear of it.
    if (!why.isEmpty() && unsendable)
        *unsendable =
            QCoreApplication::translate("FilmTransfer", "Film #%1 (%2) was not written: %3.")
                .arg(n)
                .arg(printableName(slot.FilmName.trimmed()), why);
    return true;
}

} // namespace tamrix
