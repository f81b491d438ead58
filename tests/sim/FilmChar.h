// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Film number n as a command spells it: one character, '0' + n.
inline QByteArray filmChar(int n) {
    return QByteArray(1, char(48 + n));
}
