// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace tamrix {

// Whether a good reply's data (blanks around removed) has the shape the command's reply has:
// a version text for "@", a sensor count 1 to 9 for "J". These two fix what the link takes the
// instrument for until the next connect; replies to other commands are not looked at. A
// reply of another shape is a late one to an earlier command, which came after that command
// gave up.
bool replyFits(QByteArrayView command, QByteArrayView data);

} // namespace tamrix
