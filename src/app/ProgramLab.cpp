// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramLab.h"

#include "lab/core/LabConnection.h"
#include "platform/Dialogs.h"

#include <QDir>

namespace tamrix {

// Runs one replicator at a time and turns its signals into a notice on the desktop. A message
// raises the notice under the place made from the settings, and later progress withdraws it under
// that same place. After stop(), start() may be called again.
ProgramLab::ProgramLab(Dialogs& dialogs, QObject* context)
    : m_dialogs(dialogs), m_context(context) {}

ProgramLab::~ProgramLab() {
    stop();
}

LabArchiveSettings ProgramLab::resolved(LabArchiveSettings s, const QString& settingsFolder) {
    // An empty name stays empty, since resolving it would give the folder itself. An absolute path
    // comes back unchanged.
    if (!s.PasswordFile.isEmpty())
        s.PasswordFile = QDir(settingsFolder).absoluteFilePath(s.PasswordFile);
    return s;
}

bool ProgramLab::start(const LabArchiveSettings& s, const QString& instrumentId,
                       const QString& archivePath, LabReplicator::Timing timing) {
    if (!s.enabled() || m_replicator) return false;
    m_place = labPlace(s);
    m_replicator = std::make_unique<LabReplicator>(s, instrumentId, archivePath, timing);
    // Both arrive queued on the window's thread, between ticks, never from inside one.
    QObject::connect(
        m_replicator.get(), &LabReplicator::told, m_context, [this](const QString& message) {
            m_telling = true;
            m_dialogs.notify({message, applicationTitle(), MsgIcon::Exclamation, m_place});
        });
    QObject::connect(m_replicator.get(), &LabReplicator::passed, m_context,
                     [this](qint64 readings, bool done, bool connected) {
                         // The fault has been mended: its notice no longer holds.
                         if (m_telling && connected && (readings > 0 || done)) {
                             // Being connected is not enough: with 0 readings passed and done
                             // false, the notice stays.
                             m_telling = false;
                             m_dialogs.withdraw(m_place);
                         }
                     });
    // Started after both connections are made, so that no early signal is lost.
    m_replicator->start();
    return true;
}

void ProgramLab::stop() {
    // Without a replicator this does nothing, so the destructor may follow an explicit stop().
    if (m_replicator) m_replicator->stop();
    m_replicator.reset();
}

} // namespace tamrix
