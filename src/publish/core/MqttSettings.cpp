// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/core/MqttSettings.h"

#include <QSysInfo>

namespace tamrix {

QString defaultInstrumentId() {
    return QSysInfo::machineHostName();
}

} // namespace tamrix
