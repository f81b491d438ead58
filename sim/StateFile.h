// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SimFilm.h"
#include "SimParams.h"

#include <QString>
#include <optional>
#include <vector>

namespace tamrix::sim {

class SimInstrument;

// What a state file holds: every film position and both parameter groups.
struct StoredState {
    std::vector<SimFilm> films;
    SimParams params;
};

// Keeps the instrument's films and system parameters in a JSON file across runs. Each save
// replaces the whole file atomically, so a crash never leaves half a file behind.
class StateFile {
public:
    explicit StateFile(QString path) : m_path(std::move(path)) {}

    // Loads the file into the instrument. A missing file keeps the defaults. A damaged file is
    // moved aside so that nothing is lost, and the instrument starts from its defaults. Returns
    // what the operator must be told (empty when nothing went wrong).
    QString load(SimInstrument& instrument);
    // Writes the instrument's films and parameters; false with the reason in *error.
    bool save(const SimInstrument& instrument, QString* error) const;

    // Far more than 99 films and 18 parameters take; a larger file is not ours.
    static constexpr qint64 MaxSize = 1 << 20;

    static QByteArray serialize(const StoredState& state);
    static std::optional<StoredState> parse(const QByteArray& bytes, QString* reason);

private:
    QString m_path;
    bool m_writable = true; // false when a damaged file could not be moved aside
};

} // namespace tamrix::sim
