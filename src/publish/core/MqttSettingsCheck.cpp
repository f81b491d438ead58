// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/core/MqttSettingsCheck.h"

#include <QDir>
#include <cmath>

namespace tamrix {

namespace {

// Judges the MQTT settings and derives from them what a connection needs: the password file's full
// path, the broker's address and the topics' root. The check runs key by key and stops at the
// first problem, so one phrase comes back even when several keys are wrong. Wildcards and NUL are
// refused because MQTT allows neither in the name of a topic published to. The other functions
// check nothing themselves and build their result from whatever they are given.
bool hasWildcardOrNul(const QString& level) {
    return level.contains(QLatin1Char('+')) || level.contains(QLatin1Char('#')) ||
           level.contains(QChar(0));
}

bool hasBlankOrControl(const QString& text) {
    for (QChar c : text)
        if (c.isSpace() || c.category() == QChar::Other_Control) return true;
    return false;
}

} // namespace

// Host is judged without its outer blanks, as brokerAddress also takes it, so " broker " passes
// while "my broker" does not.
QString mqttSettingsProblem(const MqttSettings& s) {
    const QString host = s.Host.trimmed();
    if (host.isEmpty()) return QStringLiteral("[MQTT] Host is empty; it must name the broker");
    if (hasBlankOrControl(host))
        return QStringLiteral("[MQTT] Host \"%1\" is no host name or address").arg(host);
    if (s.Port < 1 || s.Port > 65535)
        return QStringLiteral("[MQTT] Port is %1; it must be a port number from 1 to 65535")
            .arg(s.Port);
    if (s.TLS != 0 && s.TLS != 1)
        return QStringLiteral("[MQTT] TLS is %1; it must be 0 or 1").arg(s.TLS);
    // A slash is allowed here, unlike in InstrumentId: the prefix may span several levels, but the
    // instrument has to stay a single one.
    if (s.TopicPrefix.isEmpty() || hasWildcardOrNul(s.TopicPrefix))
        return QStringLiteral("[MQTT] TopicPrefix \"%1\" cannot begin a topic: it must not be "
                              "empty or hold + or #")
            .arg(s.TopicPrefix);
    if (s.InstrumentId.isEmpty() || hasWildcardOrNul(s.InstrumentId) ||
        s.InstrumentId.contains(QLatin1Char('/')))
        return QStringLiteral("[MQTT] InstrumentId \"%1\" cannot be a topic level: it must not "
                              "be empty or hold /, + or #")
            .arg(s.InstrumentId);
    // NaN compares false with everything, so the range test alone would let it through.
    if (!std::isfinite(s.ReadingsHz) || s.ReadingsHz < 0)
        return QStringLiteral("[MQTT] ReadingsHz is %1; it must be 0 (every reading) or more")
            .arg(s.ReadingsHz);
    if (!std::isfinite(s.BacklogHours) || s.BacklogHours <= 0)
        return QStringLiteral("[MQTT] BacklogHours is %1; it must be more than 0")
            .arg(s.BacklogHours);
    if (!s.PasswordFile.isEmpty() && s.Username.isEmpty())
        return QStringLiteral("[MQTT] PasswordFile is set but Username is empty; a broker takes "
                              "a password only with a user name");
    return {};
}

MqttSettings withPasswordFileIn(const MqttSettings& s, const QString& folder) {
    MqttSettings r = s;
    // An empty name has to stay empty, since that means no password file; joined to the folder it
    // would count as one. An absolute path comes back with the folder ignored.
    if (!r.PasswordFile.isEmpty()) r.PasswordFile = QDir(folder).absoluteFilePath(r.PasswordFile);
    return r;
}

QString brokerAddress(const MqttSettings& s) {
    const QString host = s.Host.trimmed();
    const QString port = QString::number(s.Port);
    // A colon within the host marks an IPv6 address, whose brackets keep its own colons apart from
    // the one before the port.
    return host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QStringLiteral("]:") + port
                                           : host + QLatin1Char(':') + port;
}

QString topicRoot(const MqttSettings& s) {
    return s.TopicPrefix + QLatin1Char('/') + s.InstrumentId;
}

} // namespace tamrix
