// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace tamrix {

class Dialogs;

// The k-th blank-separated word of a compressed reply as a number. A word that is missing or
// not a number throws ReplyConversionError; `what` names the value in its message.
double replyNumber(Dialogs& dialogs, const QByteArray& words, int k, const QString& what);

} // namespace tamrix
