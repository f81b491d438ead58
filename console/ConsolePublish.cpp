// SPDX-License-Identifier: GPL-3.0-or-later
// watch --mqtt: the readings and the link state to the lab's broker, with the [MQTT] settings
// of the program's Monitor.ini, so that a machine without a desktop feeds the same topics.
#include "Console.h"

#include "monitor/core/SettingsStore.h"
#include "publish/InstrumentSamples.h"
#include "publish/core/MqttSettingsCheck.h"
#include "support/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tamrix {

namespace {

// Monitor.ini where Tamrix Comm beside this console keeps it: in the program's folder when
// that is writable (a portable copy, a build), else in the per-user configuration folder.
QString programSettingsFile() {
    const auto user = [](QStandardPaths::StandardLocation l) {
        const QString base = QStandardPaths::writableLocation(l);
        return base.isEmpty() ? QString() : base + QStringLiteral("/tamrix-comm");
    };
    return ProgramFolders(QCoreApplication::applicationDirPath(),
                          {user(QStandardPaths::GenericConfigLocation),
                           user(QStandardPaths::GenericDataLocation)})
        .settingsFile();
}

} // namespace

int Console::startPublishing(const VerbCall& call) {
    const QString file = call.settingsFile.isEmpty() ? programSettingsFile() : call.settingsFile;
    if (!call.settingsFile.isEmpty() && !QFileInfo(file).isFile())
        return fail(ExitNoSettings,
                    QStringLiteral("No settings file \"%1\".").arg(QDir::toNativeSeparators(file)));
    MqttSettings s;
    // A missing Monitor.ini of the program gives every default, as it does for the program.
    if (const QString problem = LoadMqttSettings(file, s); !problem.isEmpty())
        return fail(ExitBadSettings, problem);
    // --mqtt is the console's Enable=1.
    s.Enable = 1;
    s = withPasswordFileIn(s, QFileInfo(file).absolutePath());
    m_publisher = std::make_unique<MqttPublisher>(m_clock, m_pump);
    QObject::connect(m_publisher.get(), &MqttPublisher::stateChanged,
                     [this](const BrokerState& state) { brokerStateChanged(state); });
    if (const QString problem = m_publisher->configure(s); !problem.isEmpty()) {
        m_publisher.reset();
        return fail(ExitBadSettings, problem);
    }
    // What the broker is told until the instrument answers.
    setUpLink();
    m_publisher->publishStatus(statusSample(m_link));
    return 0;
}

void Console::brokerStateChanged(const BrokerState& s) {
    if (s.phase == m_brokerPhase) return;
    m_brokerPhase = s.phase;
    if (s.phase == BrokerState::Connected || s.phase == BrokerState::Away)
        m_brokerNews << QStringLiteral("broker: ") + brokerStateDetail(s);
}

} // namespace tamrix
