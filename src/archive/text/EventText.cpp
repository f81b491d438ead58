// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/text/EventText.h"

#include "alarms/core/AlarmText.h"
#include "monitor/core/LinkStateText.h"

namespace tamrix {

// Compares the stored kind with the text of three enumerators; a kind that matches none of them
// falls through to the text as stored.
QString shownEventText(const RunEvent& e) {
    if (e.kind == eventKindText(EventKind::Alarm)) return translatedAlarmEvent(e.text);
    if (e.kind == eventKindText(EventKind::LinkLost) ||
        e.kind == eventKindText(EventKind::LinkBack))
        return translatedLinkStateText(e.text);
    return e.text;
}

} // namespace tamrix
