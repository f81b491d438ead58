// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tamrix {

class RunStore;

// Reads data log files (either log type, any number of runs a file, one to six sensors, a
// file cut short) into the run archive, each run as one run ended "imported". A run the
// archive holds already (same start and film) is skipped; a line that cannot be read is
// reported with its file and line number and the rest goes on. One pass over each file.
class DataLogImport {
public:
    struct Result {
        int imported = 0;
        int skipped = 0; // already in the archive
        qint64 readings = 0;
        QStringList problems; // "FILE:LINE: what"
        bool cancelled = false;
        QString error; // the archive could not take a run; the import stopped there
    };
    // Told the bytes read of all files so far and their total; returning false cancels (the
    // run being read is then left out, the runs before it stay).
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    static Result import(RunStore& store, const QStringList& files, const Progress& progress = {});
};

} // namespace tamrix
