// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lab/core/LabReplicator.h"
#include "monitor/core/LabArchiveSettings.h"

#include <QObject>
#include <QString>
#include <memory>

namespace tamrix {

class Dialogs;

// The window's copy of the run archive into the lab's database: the replicator on its own
// thread, and what it tells shown as a non-blocking notice (one per outage), withdrawn once the
// database takes runs again. The benchmark builds it the same way.
class ProgramLab {
public:
    // `context` receives the replicator's queued signals (the main window).
    ProgramLab(Dialogs& dialogs, QObject* context);
    ~ProgramLab();
    ProgramLab(const ProgramLab&) = delete;
    ProgramLab& operator=(const ProgramLab&) = delete;

    // A relative PasswordFile lies beside the settings file, as the broker's does.
    static LabArchiveSettings resolved(LabArchiveSettings s, const QString& settingsFolder);

    // Starts copying `archivePath` when `s` is enabled; false when it was not started.
    bool start(const LabArchiveSettings& s, const QString& instrumentId, const QString& archivePath,
               LabReplicator::Timing timing = LabReplicator::Timing{});
    // Ends the replicator's thread, waiting at most for the batch in flight.
    void stop();
    LabReplicator* replicator() const { return m_replicator.get(); }
    // Whether a notice of the lab's database is standing.
    bool telling() const { return m_telling; }

private:
    Dialogs& m_dialogs;
    QObject* m_context;
    QString m_place;
    bool m_telling = false;
    std::unique_ptr<LabReplicator> m_replicator;
};

} // namespace tamrix
