// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tamrix {

// The link status code: how the last transaction ended, or 9 while one runs.
enum LinkStatusCode : qint16 {
    StatusOk = 0,
    StatusTimeout = 1,
    StatusNoData = 2,
    StatusNotReady = 3,
    StatusBadCommand = 4,
    StatusBadData = 5,
    StatusBadMode = 6,
    StatusChecksum = 7,
    StatusPortNotReady = 8,
    StatusBusy = 9,
    StatusLost = 10,
};

// Text shown for a code by the communications test and the console. Code 0 has none (the
// reply itself is shown).
QString Comm_StatusText(int code);

// The same text in English, as the link keeps it: its last error and its reasons feed the run
// archive and the lab's broker, which read the same words whatever a window speaks.
QString statusSourceText(int code);

// A text statusSourceText made, in the installed language; any other comes back as it is.
QString translatedStatusText(const QString& text);

// Link status code of a reply's status letter.
qint16 statusOfLetter(char letter);

// The last transaction that went wrong, for the operator: what it was, which command, when.
struct LinkError {
    QString text; // empty: nothing went wrong yet
    QByteArray command;
    QDateTime when;
};

} // namespace tamrix
