// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/core/RunListModel.h"

#include "archive/core/RunStore.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace tamrix {

namespace {

// The store's column each list column sorts by.
const char* const SortColumn[RunListModel::Columns] = {
    "started",  "duration", "film_name",  "material",  "final_avg_thickness",
    "operator", "notes",    "end_reason", "instrument"};

// What a lab run sorts by in `column`.
QVariant sortKey(const RunInfo& r, const QString& instrument, int column) {
    // Texts are lower-cased because comparing strings in a QVariant minds the case: "Zinc" would
    // otherwise come before "gold".
    switch (column) {
    case RunListModel::Date: return r.started;
    case RunListModel::Duration: return r.duration;
    case RunListModel::Film: return r.film.FilmName.trimmed().toLower();
    case RunListModel::Material: return r.film.Material.toLower();
    // A run without a final thickness counts as below any real one: first when ascending, last
    // when descending.
    case RunListModel::FinalThickness: return r.finalAvgThick.value_or(-1e300);
    case RunListModel::Operator: return r.operatorName.toLower();
    case RunListModel::Notes: return r.notes.toLower();
    case RunListModel::End: return r.endReason;
    case RunListModel::Instrument: return instrument.toLower();
    }
    return {};
}

} // namespace

// Keeps only a reference, so the store must outlive the model. Nothing is read here; the list
// stays empty until a filter, a sort or reload() fills it.
RunListModel::RunListModel(const RunStore& store, QObject* parent)
    : QAbstractTableModel(parent), m_store(store) {}

void RunListModel::setFilter(const RunFilter& filter) {
    // Saved first, since the assignment below replaces the whole filter, sort included. While the
    // lab's runs are shown the new filter is only stored, and showLocal() applies it.
    const QString column = m_filter.sortColumn;
    const bool descending = m_filter.descending;
    m_filter = filter;
    m_filter.sortColumn = column;
    m_filter.descending = descending;
    reload();
}

void RunListModel::showLab(std::vector<RunInfo> runs, std::vector<QString> instruments) {
    beginResetModel();
    m_lab = true;
    m_error.clear();
    m_runs = std::move(runs);
    m_instruments = std::move(instruments);
    // Makes both vectors equally long, as sorting and data() index them by the same row. A run
    // without an instrument gets an empty name, and surplus names are dropped.
    m_instruments.resize(m_runs.size());
    sortLab();
    endResetModel();
}

void RunListModel::showLocal() {
    // Must come before reload(), which returns at once while the lab's runs are shown.
    m_lab = false;
    m_instruments.clear();
    reload();
}

QString RunListModel::instrumentAt(int row) const {
    return m_lab ? m_instruments.at(size_t(row)) : QString();
}

// Sorts row numbers rather than the runs, so that runs and instruments can be put in the same
// order: durations 30, 10, 20 ascending give the order 1, 2, 0. It changes rows without telling
// the views, so callers wrap it in a model reset.
void RunListModel::sortLab() {
    std::vector<size_t> order(m_runs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const QVariant ka = sortKey(m_runs[a], m_instruments[a], m_labColumn);
        const QVariant kb = sortKey(m_runs[b], m_instruments[b], m_labColumn);
        const auto c = QVariant::compare(ka, kb);
        // Descending asks for Greater instead of reversing the result, so runs with equal keys
        // keep their earlier order either way.
        return m_labOrder == Qt::DescendingOrder ? c == QPartialOrdering::Greater
                                                 : c == QPartialOrdering::Less;
    });
    std::vector<RunInfo> runs;
    std::vector<QString> instruments;
    for (size_t i : order) {
        runs.push_back(std::move(m_runs[i]));
        instruments.push_back(std::move(m_instruments[i]));
    }
    m_runs = std::move(runs);
    m_instruments = std::move(instruments);
}

void RunListModel::reload() {
    // The lab's runs are read again by whoever showed them.
    if (m_lab) return;
    beginResetModel();
    m_error.clear();
    // A store that is not open gives an empty list and no error text.
    m_runs = m_store.isOpen() ? m_store.runs(m_filter, &m_error) : std::vector<RunInfo>{};
    endResetModel();
}

// Searches the rows as they are now; the row found holds only until the next reset.
int RunListModel::rowOf(qint64 id) const {
    for (size_t i = 0; i < m_runs.size(); ++i)
        if (m_runs[i].id == id) return int(i);
    return -1;
}

int RunListModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent has none.
    return parent.isValid() ? 0 : int(m_runs.size());
}

int RunListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QString RunListModel::durationText(double seconds) {
    // Rounds before splitting, so 59.7 s gives 0:01:00 and not 0:00:60. Negative times count as 0,
    // and hours run on past 24: 90,000 s gives 25:00:00.
    const qint64 s = qint64(std::llround(std::max(0.0, seconds)));
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString RunListModel::endReasonShown(const QString& reason) {
    // The archive keeps the reason's code; the list says it in the window's language.
    static const char* const reasons[][2] = {
        {"stop", QT_TRANSLATE_NOOP("RunListModel", "stop")},
        {"close", QT_TRANSLATE_NOOP("RunListModel", "close")},
        {"signal", QT_TRANSLATE_NOOP("RunListModel", "signal")},
        {"interrupted", QT_TRANSLATE_NOOP("RunListModel", "interrupted")},
        {"imported", QT_TRANSLATE_NOOP("RunListModel", "imported")}};
    if (reason.isEmpty()) return QCoreApplication::translate("RunListModel", "open");
    for (const auto& [code, text] : reasons)
        if (reason == QLatin1String(code)) return QCoreApplication::translate("RunListModel", text);
    // A code not in the table is shown as it is.
    return reason;
}

QVariant RunListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const RunInfo& r = m_runs[size_t(index.row())];
    if (role == Qt::TextAlignmentRole)
        return index.column() == Duration || index.column() == FinalThickness
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    // The run's id, the same from any column of the row.
    if (role == Qt::UserRole) return r.id;
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
    case Date: return r.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Duration: return durationText(r.duration);
    case Film: return r.film.FilmName.trimmed();
    case Material: return r.film.Material;
    case FinalThickness:
        return r.finalAvgThick ? QString::number(*r.finalAvgThick, 'f', 3) : QString();
    case Operator: return r.operatorName;
    case Notes:
        // One line in the list; the whole notes in the tooltip and the editor.
        return role == Qt::ToolTipRole ? r.notes : r.notes.section(QLatin1Char('\n'), 0, 0);
    case End: return endReasonShown(r.endReason);
    case Instrument: return m_lab ? m_instruments[size_t(index.row())] : QString();
    }
    return {};
}

QVariant RunListModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // Answered before the table below, which ends at End and has no entry for it.
    if (section == Instrument) return tr("Instrument");
    static const char* const names[Instrument] = {QT_TRANSLATE_NOOP("RunListModel", "Date"),
                                                  QT_TRANSLATE_NOOP("RunListModel", "Duration"),
                                                  QT_TRANSLATE_NOOP("RunListModel", "Film"),
                                                  QT_TRANSLATE_NOOP("RunListModel", "Material"),
                                                  QT_TRANSLATE_NOOP("RunListModel", "Final kÅ"),
                                                  QT_TRANSLATE_NOOP("RunListModel", "Operator"),
                                                  QT_TRANSLATE_NOOP("RunListModel", "Notes"),
                                                  QT_TRANSLATE_NOOP("RunListModel", "End")};
    // With Instrument handled above, this leaves 0 to 7, the entries of names. A new column needs
    // its name at the same position, and its entries in SortColumn, sortKey and data().
    return section >= 0 && section < Columns
               ? QCoreApplication::translate("RunListModel", names[section])
               : QVariant();
}

void RunListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= Columns) return;
    // The lab's sort has its own column and order, so it leaves the archive's sort in m_filter as
    // it was.
    if (m_lab) {
        beginResetModel();
        m_labColumn = column;
        m_labOrder = order;
        sortLab();
        endResetModel();
        return;
    }
    // The archive's runs have no instrument to sort by, so the last sort stays.
    if (column == Instrument) return;
    m_filter.sortColumn = QString::fromLatin1(SortColumn[column]);
    m_filter.descending = order == Qt::DescendingOrder;
    reload();
}

} // namespace tamrix
