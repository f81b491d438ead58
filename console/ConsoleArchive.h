// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/core/RunRecord.h"

#include <QString>
#include <QStringList>

namespace tamrix {

// The console's verbs on the run archive: runs, run-export and import-log. They need no
// instrument, and read while the program records (the archive's WAL readers).
namespace consolearchive {

bool isVerb(const QString& word);
// Runs `verb` with the words after it; returns the exit status.
int run(const QString& verb, const QStringList& args);
QString usage();
// The fields runs prints for a run, from its number to its notes, tab-separated by the caller;
// `whileOpen` stands for the end of a run still being recorded.
QStringList runFields(const RunInfo& r, const QString& whileOpen);

constexpr int ExitUsage = 64;
constexpr int ExitNotArchive = 65; // no run archive, or one that cannot be opened
constexpr int ExitNoArchive = 66;  // runs, run-export: no such file

} // namespace consolearchive
} // namespace tamrix
