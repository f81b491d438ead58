// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/LinkStatus.h"
#include <QCoreApplication>
#include <iterator>

namespace tamrix {

namespace {

// Indexed by LinkStatusCode, 0 to 10, so a new code needs its text at the same position. Slot 0 is
// null because StatusOk has no text.
const char* const StatusTexts[] = {
    nullptr,
    QT_TRANSLATE_NOOP("LinkStatus", "Timeout"),
    QT_TRANSLATE_NOOP("LinkStatus", "No Data"),
    QT_TRANSLATE_NOOP("LinkStatus", "Not Ready"),
    QT_TRANSLATE_NOOP("LinkStatus", "Bad Command"),
    QT_TRANSLATE_NOOP("LinkStatus", "Bad Data"),
    QT_TRANSLATE_NOOP("LinkStatus", "Bad Mode"),
    QT_TRANSLATE_NOOP("LinkStatus", "Checksum Error"),
    QT_TRANSLATE_NOOP("LinkStatus", "Port Not Ready"),
    QT_TRANSLATE_NOOP("LinkStatus", "Instrument Busy"),
    QT_TRANSLATE_NOOP("LinkStatus", "Lost Communications"),
};
const char* const UnknownStatus = QT_TRANSLATE_NOOP("LinkStatus", "Unknown Error");

// Null for code 0 only: 7 gives "Checksum Error", while -1 or 11 falls outside the table and gives
// "Unknown Error".
const char* statusText(int code) {
    if (code == StatusOk) return nullptr;
    if (code < 0 || code >= int(std::size(StatusTexts))) return UnknownStatus;
    return StatusTexts[code];
}

} // namespace

QString Comm_StatusText(int code) {
    const char* text = statusText(code);
    return text ? QCoreApplication::translate("LinkStatus", text) : QString();
}

QString statusSourceText(int code) {
    const char* text = statusText(code);
    return text ? QString::fromLatin1(text) : QString();
}

// Compares the whole text, case included. linkReason patterns use it too, for a status text held
// inside them.
QString translatedStatusText(const QString& text) {
    for (const char* t : StatusTexts)
        if (t && text == QLatin1String(t)) return QCoreApplication::translate("LinkStatus", t);
    // Kept outside the table, so the loop above cannot find it.
    if (text == QLatin1String(UnknownStatus))
        return QCoreApplication::translate("LinkStatus", UnknownStatus);
    return text;
}

// The receiver calls this once the frame's checksum has matched.
qint16 statusOfLetter(char letter) {
    switch (letter) {
    case 'A': return StatusOk;
    case 'B': return StatusNotReady;
    case 'C': return StatusBadCommand;
    case 'D': return StatusBadData;
    case 'E': return StatusBadMode;
    // An unknown letter must still give a code other than StatusBusy, since leaving that state is
    // what marks the reply as complete.
    default: return StatusBadData;
    }
}

} // namespace tamrix
