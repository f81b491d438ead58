// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/core/ReportData.h"

#include "archive/core/RunStore.h"

#include <QDir>

namespace tamrix {

// Fills `data` from the store and stops at the first run that is not there, naming it in the
// message. An unknown reference is noticed only after the run itself was loaded, so on failure
// `data` may be partly filled. The reference fields are emptied first, so a reused `data` keeps no
// earlier reference.
QString loadReportData(const RunStore& store, qint64 id, qint64 reference, ReportData& data) {
    auto missing = [&](qint64 n) {
        return QStringLiteral("There is no run %1 in \"%2\".")
            .arg(n)
            .arg(QDir::toNativeSeparators(store.path()));
    };
    const auto run = store.run(id);
    if (!run) return missing(id);
    data.run = *run;
    data.readings = store.readings(id);
    data.events = store.events(id);
    data.reference.reset();
    data.referenceReadings.clear();
    if (reference > 0) {
        data.reference = store.run(reference);
        if (!data.reference) return missing(reference);
        data.referenceReadings = store.readings(reference);
    }
    return {};
}

} // namespace tamrix
