// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// What the MQTT client, the publisher, the settings check and the password file say of a
// problem is English, as the logs and the console keep it. The windows show it in their
// language: this turns one such text (or one holding another, "the broker refused the
// connection: bad user name or password") into the installed language. Any other text comes
// back as it is.
QString translatedPublishText(const QString& text);

} // namespace tamrix
