// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "commands/SysParams.h"
#include "link/Link.h"
#include "link/SerialDeviceMap.h"
#include "monitor/core/DataLogSettings.h"
#include "monitor/core/ViewSettings.h"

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
};

// Reads every setting from the file at iniPath; a missing file or key gives the defaults.
// Numbers are read with "." as decimal point, or "," when the text has no "."; a text that is no
// number (or does not fit the setting) gives the setting's default.
void LoadSettings(const QString& iniPath, ProgramSettings& s);

// Writes every setting back, "." as decimal point. Does nothing when the file does not exist.
void SaveSettings(const QString& iniPath, const ProgramSettings& s);

// The [CommSettings] EAddress used when the file has none.
QString defaultEthernetAddress();

} // namespace tamrix
