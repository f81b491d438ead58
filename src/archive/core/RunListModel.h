// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <QAbstractTableModel>
#include <vector>

namespace tamrix {

class RunStore;

// The runs of the archive as the run browser lists them, one row a run. Searching and sorting
// are the store's (an index serves them), so a list of 10,000 runs is one query, not a sort here.
class RunListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Instrument: the lab's runs alone have one.
    enum Column {
        Date,
        Duration,
        Film,
        Material,
        FinalThickness,
        Operator,
        Notes,
        End,
        Instrument,
        Columns
    };

    explicit RunListModel(const RunStore& store, QObject* parent = nullptr);

    // Reads the runs again with `filter` (its sort is kept from the last sort()).
    void setFilter(const RunFilter& filter);
    const RunFilter& filter() const { return m_filter; }
    void reload();
    // Why the last read failed; empty when it did not.
    const QString& error() const { return m_error; }

    // The lab's runs in place of the archive's, each with the instrument it came from (sorted
    // here, as they are not the store's), until showLocal() reads the archive's again.
    void showLab(std::vector<RunInfo> runs, std::vector<QString> instruments);
    void showLocal();
    bool showsLab() const { return m_lab; }
    QString instrumentAt(int row) const;

    const RunInfo& runAt(int row) const { return m_runs.at(size_t(row)); }
    int rowOf(qint64 id) const; // -1 when not listed

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    static QString durationText(double seconds); // h:mm:ss
    // "stop", "interrupted", … and "open" for a run not ended, in the installed language.
    static QString endReasonShown(const QString& reason);

private:
    const RunStore& m_store;
    RunFilter m_filter;
    std::vector<RunInfo> m_runs;
    std::vector<QString> m_instruments; // beside m_runs while the lab's are shown
    bool m_lab = false;
    int m_labColumn = Date;
    Qt::SortOrder m_labOrder = Qt::DescendingOrder;
    void sortLab();
    QString m_error;
};

} // namespace tamrix
