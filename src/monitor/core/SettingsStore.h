// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/SysParams.h"
#include "link/Link.h"
#include "link/SerialDeviceMap.h"
#include "monitor/core/AlarmSettings.h"
#include "monitor/core/DataLogSettings.h"
#include "monitor/core/ServiceSettings.h"
#include "monitor/core/ViewSettings.h"
#include "publish/core/MqttSettings.h"

#include <QString>

namespace tamrix {

// References into the program's long-lived objects that Monitor.ini fills and keeps.
struct ProgramSettings {
    CommSettings& comm;
    SerialDeviceMap& devices;
    DataLogSettings& dataLog;
    SysParams& sys;
    QString& dbFile;
    ViewSettings& view;
    ServiceSettings& services;
    MqttSettings& mqtt;
    // [Alarms]: read and written only when given.
    AlarmSettings* alarms = nullptr;
};

// Reads every setting from the file at iniPath in one read; a missing file or key gives the
// defaults. Numbers are read with "." as decimal point, or "," when the text has no "."; a
// text that is no number (or does not fit the setting) gives the setting's default.
// Returns what the operator must be told (a file that exists but cannot be read, or is too
// large, gives every default and is left as it is), or an empty text.
QString LoadSettings(const QString& iniPath, ProgramSettings& s);

// Reads the [MQTT] section alone, as LoadSettings reads it, for a program that publishes
// without the window (the console).
QString LoadMqttSettings(const QString& iniPath, MqttSettings& s);

// Reads the [Archive] section alone, for the console's run verbs.
QString LoadArchiveSettings(const QString& iniPath, ArchiveSettings& s);
// Reads the [LabArchive] section alone, for the console's lab verbs.
QString LoadLabArchiveSettings(const QString& iniPath, LabArchiveSettings& s);

// Writes every setting back, "." as decimal point, in one write of the file. Does nothing
// when the file does not exist. Returns what the operator must be told when the settings
// could not be saved, naming the file, or an empty text.
QString SaveSettings(const QString& iniPath, const ProgramSettings& s);

// The [CommSettings] EAddress used when the file has none.
QString defaultEthernetAddress();
// The [DBFile] Name used when the file has none.
QString defaultDatabaseFile();

} // namespace tamrix
