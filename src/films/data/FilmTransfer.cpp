// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/data/FilmTransfer.h"

#include "commands/FilmText.h"
#include "commands/Instrument.h"
#include "films/core/FilmRules.h"
#include "films/core/ProgressWindow.h"
#include "films/data/FilmEditor.h"
#include "films/data/FilmValues.h"
#include "films/store/FilmColumns.h"
#include "films/store/FilmStore.h"
#include "link/Link.h"
#include "platform/EventPump.h"
#include "support/FileUtil.h"
#include "support/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace tamrix {

namespace {

// Labels of the fields in the verification messages, fields 1 to 8.
const char* const FieldLabels[] = {"",
                                   "Film Name",
                                   "Film Density",
                                   "Film Tooling",
                                   "Film ZFactor",
                                   "Final Thickness",
                                   "Thickness Setpoint",
                                   "Time Setpoint",
                                   "Sensor Average"};

// The editor's commands are out of reach while a transfer waits for the instrument.
class Busy {
public:
    // The destructor ends the busy state on every way out of a command, early returns included. It
    // always sets false and does not restore an earlier state.
    explicit Busy(FilmEditor& e) : m_e(e) { m_e.setBusy(true); }
    ~Busy() { m_e.setBusy(false); }

private:
    FilmEditor& m_e;
};

// Positions as "1–3, 5".
QString positionList(QList<int> positions) {
    // Runs are found by comparing neighbours, so the order matters: the skipped positions come out
    // of a QSet in no fixed order. The list is a copy, and the caller's stays as it was.
    std::sort(positions.begin(), positions.end());
    QStringList parts;
    // The step is k = last + 1, not ++k, so a run is taken whole. For 5, 1, 2, 3 the sorted list
    // is 1, 2, 3, 5: k = 0 finds last = 2 and gives "1–3", then k = 3 gives "5".
    for (qsizetype k = 0; k < positions.size();) {
        qsizetype last = k;
        while (last + 1 < positions.size() && positions[last + 1] == positions[last] + 1) ++last;
        parts << (last == k ? QString::number(positions[k])
                            : QStringLiteral("%1\u2013%2").arg(positions[k]).arg(positions[last]));
        k = last + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QString downloadReport(const QList<int>& written, const QList<int>& notWritten) {
    QString text = written.isEmpty() ? QStringLiteral("No film was written to the instrument.")
                                     : QStringLiteral("%1 %2 written to the instrument, %3 %4.")
                                           .arg(written.size())
                                           .arg(written.size() == 1 ? QStringLiteral("film was")
                                                                    : QStringLiteral("films were"),
                                                written.size() == 1 ? QStringLiteral("position")
                                                                    : QStringLiteral("positions"),
                                                positionList(written));
    if (!notWritten.isEmpty())
        text += QStringLiteral("\nNot written: %1 %2.")
                    .arg(notWritten.size() == 1 ? QStringLiteral("position")
                                                : QStringLiteral("positions"),
                         positionList(notWritten));
    return text;
}

bool unanswered(qint16 status) {
    return status == StatusTimeout || status == StatusLost;
}

bool samePath(const QString& a, const QString& b) {
    // The canonical path resolves links and "..", and is empty for a file that does not exist. Two
    // missing files therefore never count as the same.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

bool FilmTransfer::readFilm(int film, int slot) {
    try {
        // ReadFilm() returns zero on success, hence the negation. The slot is the index in films()
        // where the values arrive: the upload reads film i into slot i, the verification reads
        // into slot 0 and so leaves slot i with what was sent.
        return !m_editor.parts().cmds.ReadFilm(qint16(film), qint16(slot));
    } catch (const ReplyConversionError& e) {
        // A reply that cannot be converted is told here and becomes an ordinary failure, so that
        // the loops of the callers can end or go on in their normal way.
        m_editor.parts().dialogs.messageBox(QStringLiteral("Get Film Error: ") +
                                                QString::fromStdString(e.what()),
                                            applicationTitle(), MsgButtons::Ok, MsgIcon::None);
        return false;
    }
}

bool FilmTransfer::reconnectIfLost() {
    Link& link = m_editor.parts().cmds.link();
    // True at once when the last command got an answer; the link is connected anew only after a
    // timeout or a loss.
    return !unanswered(link.Comm_GetStatus()) || link.Comm_Connect();
}

bool FilmTransfer::instrumentGone() {
    Instrument& cmds = m_editor.parts().cmds;
    if (!unanswered(cmds.link().Comm_GetStatus())) return false;
    // One command without an answer does not prove that the instrument is away. The shutter query
    // serves as a probe: its result is dropped, and only the status it leaves behind decides.
    cmds.GetShutter();
    return unanswered(cmds.link().Comm_GetStatus());
}

// The scratch database: a copy of the current one, or a new one when there is none yet. False
// (after a message) when the upload cannot start; the editor is then on a database as before.
bool FilmTransfer::startUploadDatabase() {
    const FilmEditorParts& p = m_editor.parts();
    const QString source = m_editor.resolve(p.dbFile);
    const QString target = m_editor.resolve(FilmEditor::UploadDatabase);
    const auto found = FilmStore::inspect(source);
    // A foreign file is refused before closeDatabase(), so the editor keeps the database it has
    // open.
    if (found.kind == FilmStore::Kind::Foreign) {
        p.dialogs.messageBox(FilmStore::refusalText(source, found), applicationTitle(),
                             MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    // From here on the editor has no database, so each failure below calls DBOpen() again before
    // it returns. dbFile still names the old file at that point.
    m_editor.closeDatabase();
    if (found.kind == FilmStore::Kind::Ours) {
        // After an earlier upload the editor may already be on the scratch database. Source and
        // target are then one file, and there is nothing to copy.
        if (!samePath(source, target)) {
            if (const QString error = FilmStore::copy(source, target); !error.isEmpty()) {
                p.dialogs.messageBox(QStringLiteral("The upload could not start: the film "
                                                    "database could not be copied to \"%1\": "
                                                    "%2.")
                                         .arg(QDir::toNativeSeparators(target), error),
                                     applicationTitle(), MsgButtons::Ok, MsgIcon::Exclamation);
                m_editor.DBOpen();
                return false;
            }
        }
    } else {
        // Reached when the current database does not exist. A scratch file from an earlier upload
        // is deleted, so that its films do not turn up in the new one.
        QFile::remove(target);
        const QString error = FilmStore::create(target);
        if (!error.isEmpty()) {
            m_editor.databaseError(error);
            m_editor.DBOpen();
            return false;
        }
    }
    // Switched only once the scratch file is in place.
    p.dbFile = FilmEditor::UploadDatabase;
    m_editor.DBOpen();
    return m_editor.database() != nullptr;
}

void FilmTransfer::cmdUpload_Click() {
    Busy busy(m_editor);
    const FilmEditorParts& p = m_editor.parts();
    // Pending edits have to be stored before the database is copied, or the scratch copy would
    // lack them.
    m_editor.storeEdits();
    if (!startUploadDatabase()) return;
    m_editor.setUploadUnsaved();
    p.progress.ProgressShow(QStringLiteral("Reading Tamrix Films"));
    // Still away, the instrument fails the first read, which tells the operator.
    reconnectIfLost();
    const int count = p.cmds.link().Comm_GetFilmCount();
    // Positions count from 1, so 0 means that no read failed. When storing fails the loop ends
    // with 0 as well, since CommToDBFilm() has then shown its own message. Films stored up to that
    // point stay in the scratch database.
    int failed = 0;
    for (int i = 1; i <= count; ++i) {
        p.progress.Progress(ProgressWindow::percentOf(i, count));
        if (!readFilm(i, i)) {
            failed = i;
            break;
        }
        if (!CommToDBFilm(i)) break;
    }
    if (failed)
        p.dialogs.messageBox(QStringLiteral("Error reading Film number %1").arg(failed),
                             QStringLiteral("Upload Error!"), MsgButtons::Ok, MsgIcon::Critical);
    p.progress.ProgressHide();
    // The views still hold the rows from before the loop, so each is read again before its list is
    // shown. The film's own display comes last.
    m_editor.datDBFilms.refresh();
    m_editor.showFilmList();
    m_editor.datMatAll.refresh();
    m_editor.showMaterialList();
    m_editor.ShowDBFilm();
}

bool FilmTransfer::CommToDBFilm(int n) {
    // Dereferenced without a check: startUploadDatabase() returned true, which it does only with a
    // database open.
    FilmStore& db = *m_editor.database();
    const auto name = db.storeFilm(m_editor.parts().cmds.films()[n]);
    if (!name) {
        m_editor.databaseError(db.error());
        return false;
    }
    m_editor.datDBSelected.showWhere(*name);
    return true;
}

void FilmTransfer::cmdDownload_Click(int index) {
    const FilmEditorParts& p = m_editor.parts();
    FilmEditorView& view = m_editor.view();
    // Dnload All puts list row i at position i whatever its number: one unnumbered row at the
    // top moves every film, so the operator confirms what is replaced.
    const int all = std::min(m_editor.datDBFilms.rowCount(), p.cmds.link().Comm_GetFilmCount());
    // Index 1 is the command for all films; any other index writes the selected rows only, without
    // this question. It is asked before Busy and storeEdits(), so a "No" leaves everything as it
    // was.
    if (index == 1 && all > 0) {
        const QString question =
            all == 1 ? QStringLiteral("Write 1 film to position 1 of the instrument, replacing "
                                      "the film there?")
                     : QStringLiteral("Write %1 films to positions 1\u2013%1 of the instrument, "
                                      "replacing the films there?")
                           .arg(all);
        if (p.dialogs.messageBox(question, applicationTitle(), MsgButtons::YesNo,
                                 MsgIcon::Question) != MsgAnswer::Yes)
            return;
    }
    Busy busy(m_editor);
    view.setBusyCursor(true);
    m_editor.storeEdits();
    reconnectIfLost();
    if (p.cmds.GetShutter() == 1) {
        p.dialogs.messageBox(QStringLiteral("Please close shutter before downloading films."),
                             QStringLiteral("Shutter is opened!"), MsgButtons::Ok,
                             MsgIcon::Exclamation);
        // The busy cursor has to be reset by hand on each way out, unlike the busy state, which
        // its guard ends.
        view.setBusyCursor(false);
        return;
    }
    p.progress.ProgressShow(QStringLiteral("Writing Tamrix Films"));
    // Counted again instead of reusing `all`, because storing the edits and reconnecting came in
    // between and either count may have changed.
    const int n = std::min(m_editor.datDBFilms.rowCount(), p.cmds.link().Comm_GetFilmCount());
    const QList<int> selected = view.selectedFilmRows();
    // A skipped film has been explained to the operator and is left out of the verification. A
    // failed one had no such dialog and is still read back. The final report lists both as not
    // written.
    QSet<int> skipped;
    QList<int> written, failed;
    bool cancelled = false;
    for (int i = 1; i <= n && !cancelled; ++i) {
        // Positions count from 1 and list rows from 0: position 1 is row 0.
        if (index != 1 && !selected.contains(i - 1)) continue;
        p.progress.Progress(ProgressWindow::percentOf(i, n));
        const QString name = m_editor.datDBFilms.valueAt(i - 1, col::FilmName).toString();
        QString why;
        if (name.size() > FilmNameLength) {
            why = QStringLiteral("Film Name for film #%1 = %2.\nThe Film Name is longer than %3 "
                                 "characters, so this film was not written.")
                      .arg(i)
                      .arg(printableName(name))
                      .arg(FilmNameLength);
        } else if (!DBFilmToComm(i, name, m_editor.datDBFilms.idAt(i - 1), &why)) {
            // No record was found for this row, so nothing is sent for it. A record with an
            // unusable value takes another way: DBFilmToComm() returns true and fills `why`.
            failed << i;
            continue;
        } else if (const QString& sent = p.cmds.films()[i].FilmName;
                   why.isEmpty() && !filmNameCanTravel(sent)) {
            // The framing has no escape for a "!", and the receiver drops control characters:
            // the command would only time out, or store a name that cannot be read back.
            why = QStringLiteral("Film Name for film #%1 = %2.\nThe Film Name cannot contain %3, "
                                 "so this film was not written.")
                      .arg(i)
                      .arg(printableName(sent), hasControlCharacter(sent)
                                                    ? QStringLiteral("control characters")
                                                    : QStringLiteral("\"!\""));
        }
        if (!why.isEmpty()) {
            skipped << i;
            // Cancel ends the loop and also drops the verification. Films written before it stay
            // in the instrument and are still reported.
            cancelled = p.dialogs.messageBox(why, applicationTitle(), MsgButtons::OkCancel,
                                             MsgIcon::Information) == MsgAnswer::Cancel;
            continue;
        }
        (p.cmds.WriteFilm(qint16(i)) == StatusOk ? written : failed) << i;
        // The verification's first read-back then fails and says so, once.
        if (instrumentGone()) break;
    }
    p.progress.ProgressHide();
    if (!cancelled) VerifyFilms(index, selected, skipped);
    if (m_editor.datDBFilms.rowCount() > 0) view.selectOnlyFilmRow(0);
    m_editor.ShowDBFilm();
    view.setBusyCursor(false);
    p.dialogs.messageBox(downloadReport(written, failed + skipped.values()), applicationTitle(),
                         MsgButtons::Ok, MsgIcon::Information);
}

bool FilmTransfer::DBFilmToComm(int n, const QString& name, std::optional<qint64> row,
                                QString* unsendable) {
    // A reference into the shared film slots: what is set here is what WriteFilm(n) finds
    // afterwards. The result is false only when no record was found; a bad value is told through
    // `unsendable` with a true result, so the caller has to look at both.
    FilmRecord& slot = m_editor.parts().cmds.films()[n];
    RecordView& film = m_editor.datDBSelected;
    // Several films may share a name. The row id picks the one from the list; if it is not among
    // the matches, the first match is taken.
    if (!film.showWhere(name.left(FilmNameLength), row)) m_editor.databaseError(film.error());
    if (!film.hasCurrent()) {
        slot.FilmName = QStringLiteral("NotAFilm");
        return false;
    }
    slot.FilmNum = qint16(n);
    // A value the row lacks leaves the slot's own, as a missing material does; a value that is
    // there but no number ("nan", a blob) is never sent as the slot's old one.
    QString why;
    // Only the first bad value is kept in `why`, and its field is left alone. With a Tooling of
    // "abc" and a bad EndThick, the message speaks of "abc" only.
    const auto take = [&why](const QVariant& v, const QString& column, double& field) {
        if (isEmptyValue(v)) return;
        const auto number = numericValue(v);
        if (number && std::isfinite(*number)) {
            field = *number;
        } else if (why.isEmpty()) {
            const bool text =
                v.metaType().id() == QMetaType::QString || (number && !std::isfinite(*number));
            why = text ? QStringLiteral("its %1 \"%2\" is not a number")
                             .arg(column, printableName(valueText(v)))
                       : QStringLiteral("its %1 is not a number").arg(column);
        }
    };
    if (const QVariant v = film.value(col::FilmName); !v.isNull()) slot.FilmName = v.toString();
    const std::pair<double*, const QString*> values[] = {{&slot.Tooling, &col::Tooling},
                                                         {&slot.EndThick, &col::EndThick},
                                                         {&slot.ThickSet, &col::ThickSet},
                                                         {&slot.TimeSet, &col::TimeSet}};
    for (const auto& [field, column] : values) take(film.value(*column), *column, *field);
    // Worked on in a copy, because the number has to pass through sensorAvgToSend() before it may
    // enter the slot. The slot is set only if the row has a value and nothing was wrong so far.
    double sensors = slot.SensorAvg;
    take(film.value(col::SensorAvg), col::SensorAvg, sensors);
    if (!isEmptyValue(film.value(col::SensorAvg)) && why.isEmpty())
        slot.SensorAvg = sensorAvgToSend(sensors, m_editor.twoSensor());
    RecordView& material = m_editor.datMaterial;
    // With several materials of one name the first in key order counts. A film with a NULL
    // material matches none, since "= NULL" is never true in SQL, and the slot keeps its density
    // and Z-factor.
    if (!material.showWhere(film.value(col::Material))) m_editor.databaseError(material.error());
    if (material.hasCurrent()) {
        take(material.value(col::Density), col::Density, slot.Density);
        take(material.value(col::ZFactor), col::ZFactor, slot.ZFactor);
    }
    // A caller that passes no string gets true and does not learn of the bad value.
    if (!why.isEmpty() && unsendable)
        *unsendable = QStringLiteral("Film #%1 (%2) was not written: %3.")
                          .arg(n)
                          .arg(printableName(slot.FilmName.trimmed()), why);
    return true;
}

void FilmTransfer::VerifyFilms(int mode, const QList<int>& selected, const QSet<int>& skip) {
    const FilmEditorParts& p = m_editor.parts();
    p.progress.ProgressShow(QStringLiteral("Verifying Tamrix Films"));
    p.pump.processPending();
    const int n = std::min(m_editor.datDBFilms.rowCount(), p.cmds.link().Comm_GetFilmCount());
    for (int i = 1; i <= n; ++i) {
        // The same choice of rows as in the download, with `mode` as its index.
        if ((mode != 1 && !selected.contains(i - 1)) || skip.contains(i)) continue;
        m_editor.view().setCurrentFilmRow(i - 1);
        // compare() takes its expected values from datDBSelected and datMaterial, so both have to
        // stand on film i before the read-back is compared.
        m_editor.ShowDBFilm();
        p.progress.Progress(ProgressWindow::percentOf(i, n));
        if (!m_editor.datDBSelected.hasCurrent()) continue;
        m_editor.datMaterial.showWhere(m_editor.datDBSelected.value(col::Material));
        // A read-back that failed has no fresh values to compare.
        if (!readFilm(i, 0)) {
            // A single failed read goes on to the next film; only an instrument that is gone ends
            // the loop, so that its absence is not reported once per film.
            if (instrumentGone()) break;
            continue;
        }
        if (!compare(i)) break;
    }
    p.progress.ProgressHide();
}

bool FilmTransfer::compare(int n) {
    const FilmRecord& back = m_editor.parts().cmds.films()[0];
    const RecordView& film = m_editor.datDBSelected;
    const RecordView& material = m_editor.datMaterial;
    const auto differs = [&](int field, const QString& value, const QString& dbValue) {
        // True means go on, not that the values differ: the operator answered the message with OK.
        // compare() in turn returns false only after a Cancel, so a film with mismatches that were
        // all accepted still gives true.
        return ShowFilmMismatch(n, field, value, dbValue) != MsgAnswer::Cancel;
    };

    if (const QVariant name = film.value(col::FilmName); !isEmptyValue(name)) {
        const QString capitals = name.toString().toUpper().trimmed();
        // The instrument may give the name back as it was written, blanks as "_".
        const bool same = back.FilmName.trimmed() == capitals ||
                          back.FilmName == QString::fromLatin1(filmNameText(name.toString()));
        if (!same && !differs(1, back.FilmName, capitals)) return false;
    }
    // The first member is the index into FieldLabels. Fields 1 and 8 are missing here because the
    // name and the sensor average need rules of their own.
    const std::tuple<int, double, QVariant> numbers[] = {
        {2, back.Density, material.value(col::Density)},
        {3, back.Tooling, film.value(col::Tooling)},
        {4, back.ZFactor, material.value(col::ZFactor)},
        {5, back.EndThick, film.value(col::EndThick)},
        {6, back.ThickSet, film.value(col::ThickSet)},
        {7, back.TimeSet, film.value(col::TimeSet)},
    };
    for (const auto& [field, read, stored] : numbers) {
        if (isEmptyValue(stored)) continue;
        const auto v = numericValue(stored);
        // Compared exactly, without a tolerance. A stored value that is no number never matches,
        // and the message shows it as the text it is.
        if (v && *v == read) continue;
        if (!differs(field, shortestText(read), v ? shortestText(*v) : stored.toString()))
            return false;
    }
    if (const QVariant sensors = film.value(col::SensorAvg); !isEmptyValue(sensors)) {
        const auto v = numericValue(sensors);
        // The stored number is first turned into what the instrument should report with its sensor
        // setup. The message shows the stored number, not the converted one.
        if (!v || back.SensorAvg != sensorAvgToVerify(*v, m_editor.twoSensor()))
            if (!differs(8, shortestText(back.SensorAvg),
                         v ? shortestText(*v) : sensors.toString()))
                return false;
    }
    return true;
}

MsgAnswer FilmTransfer::ShowFilmMismatch(int n, int field, const QString& value,
                                         const QString& dbValue) {
    const QString label = QString::fromLatin1(FieldLabels[field]);
    // The label fills both places marked %1. For field 3 of film 2, with "99.5" read and "100"
    // stored, it reads "Film Tooling for film #2 = 99.5." and below that "The Film Tooling should
    // be 100".
    return m_editor.parts().dialogs.messageBox(QStringLiteral("%1 for film #%2 = %3.\nThe %1 "
                                                              "should be %4")
                                                   .arg(label)
                                                   .arg(n)
                                                   .arg(value, dbValue),
                                               applicationTitle(), MsgButtons::OkCancel,
                                               MsgIcon::Information);
}

} // namespace tamrix
