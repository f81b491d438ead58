// SPDX-License-Identifier: GPL-3.0-or-later
// The verification of a download: each film written is read back and compared with the store.
#include "films/transfer/FilmTransfer.h"

#include "commands/FilmText.h"
#include "commands/Instrument.h"
#include "films/core/FilmRules.h"
#include "films/core/ProgressWindow.h"
#include "films/store/FilmColumns.h"
#include "films/store/FilmValues.h"
#include "films/transfer/TransferHost.h"
#include "link/Link.h"
#include "support/NumberText.h"

#include <QCoreApplication>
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

} // namespace

// Films are read back into slot 0, so the slots the download prepared stay as they are. The list
// is read anew and must have the same order as in the download, since row i - 1 is compared with
// position i.
void FilmTransfer::VerifyFilms(int mode, const QList<int>& selected, const QSet<int>& skip) {
    m_host.showProgress(QCoreApplication::translate("FilmVerify", "Verifying Tamrix Films"));
    m_host.processPending();
    const QList<std::pair<qint64, QString>> list = filmList();
    const int n = std::min(int(list.size()), m_cmds.link().Comm_GetFilmCount());
    for (int i = 1; i <= n; ++i) {
        // With mode 0, rows 0 and 2 selected and skip {3}, only position 1 is read; position 3 was
        // not written, so a difference there would say nothing.
        if ((mode != 1 && !selected.contains(i - 1)) || skip.contains(i)) continue;
        // The window follows the verification; what it shows may store a change first.
        m_host.showFilm(i - 1, false);
        m_host.setProgress(ProgressWindow::percentOf(i, n));
        // Looked up after showFilm(), so that a change stored by it takes part in the comparison.
        // A film not found under its listed name is passed over.
        const auto stored = storedFilm(list[i - 1].second, list[i - 1].first);
        if (!stored) continue;
        // A read-back that failed has no fresh values to compare.
        if (!readFilm(i, 0)) {
            // One lost reply costs just this film. When the second question goes unanswered too,
            // reading on would only add timeouts.
            if (instrumentGone()) break;
            continue;
        }
        if (!compare(i, *stored)) break;
    }
    m_host.hideProgress();
}

bool FilmTransfer::compare(int n, const StoredFilm& inStore) {
    const FilmRecord& back = m_cmds.films()[0];
    const QSqlRecord& film = inStore.film;
    const QSqlRecord& material = inStore.material;
    // True means go on with the next field. Cancel makes compare() return false, which ends the
    // whole verification.
    const auto differs = [&](int field, const QString& value, const QString& dbValue) {
        return ShowFilmMismatch(n, field, value, dbValue) != MsgAnswer::Cancel;
    };

    if (const QVariant name = film.value(col::FilmName); !isEmptyValue(name)) {
        const QString capitals = name.toString().toUpper().trimmed();
        // The instrument may give the name back as it was written, blanks as "_".
        const bool same = back.FilmName.trimmed() == capitals ||
                          back.FilmName == QString::fromLatin1(filmNameText(name.toString()));
        if (!same && !differs(1, back.FilmName, capitals)) return false;
    }
    // The field numbers index FieldLabels and must stay in step with it.
    const std::tuple<int, double, QVariant> numbers[] = {
        {2, back.Density, material.value(col::Density)},
        {3, back.Tooling, film.value(col::Tooling)},
        {4, back.ZFactor, material.value(col::ZFactor)},
        {5, back.EndThick, film.value(col::EndThick)},
        {6, back.ThickSet, film.value(col::ThickSet)},
        {7, back.TimeSet, film.value(col::TimeSet)},
    };
    for (const auto& [field, read, stored] : numbers) {
        // Without a stored value the download left the slot's own, so there is nothing to compare
        // with. The same holds for a film without a material.
        if (isEmptyValue(stored)) continue;
        const auto v = numericValue(stored);
        // The comparison is exact, with no tolerance. A stored value that is no number cannot
        // match and is shown as its text.
        if (v && *v == read) continue;
        if (!differs(field, shortestText(read), v ? shortestText(*v) : stored.toString()))
            return false;
    }
    if (const QVariant sensors = film.value(col::SensorAvg); !isEmptyValue(sensors)) {
        // The value read is compared with the converted one, but the message shows the stored
        // value unconverted.
        const auto v = numericValue(sensors);
        if (!v || back.SensorAvg != sensorAvgToVerify(*v, m_host.twoSensor()))
            if (!differs(8, shortestText(back.SensorAvg),
                         v ? shortestText(*v) : sensors.toString()))
                return false;
    }
    return true;
}

MsgAnswer FilmTransfer::ShowFilmMismatch(int n, int field, const QString& value,
                                         const QString& dbValue) {
    // `field` must be 1 to 8. With n 2, field 3, "100" and "98" the text begins "Film Tooling for
    // film #2 = 100."
    const QString label = QString::fromLatin1(FieldLabels[field]);
    // Both values go in with one arg() call, so a "%4" inside a film name is not taken for a
    // placeholder.
    return m_host.ask(QStringLiteral("%1 for film #%2 = %3.\nThe %1 should be %4")
                          .arg(label)
                          .arg(n)
                          .arg(value, dbValue),
                      applicationTitle(), MsgButtons::OkCancel, MsgIcon::Information);
}

} // namespace tamrix
