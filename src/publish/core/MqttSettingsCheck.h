// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/core/MqttSettings.h"

#include <QString>

namespace tamrix {

// What keeps these settings from being used, as a phrase naming the key ("[MQTT] Port is 0;
// it must be a port number from 1 to 65535"); empty when nothing does. Only what can be told
// without the network and without the password file is checked.
QString mqttSettingsProblem(const MqttSettings& s);

// The settings with a relative PasswordFile taken from `folder` (the settings file's).
MqttSettings withPasswordFileIn(const MqttSettings& s, const QString& folder);

// "127.0.0.1:1883", "[::1]:1883": the broker the settings name.
QString brokerAddress(const MqttSettings& s);

// "tamrix/lab-3": the topics' first two levels.
QString topicRoot(const MqttSettings& s);

} // namespace tamrix
