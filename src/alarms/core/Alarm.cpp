// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/core/Alarm.h"

namespace tamrix {

// Gives alarm kinds and event types their fixed, untranslated names. Since these go into messages
// and the archive, changing one breaks whatever matches on the old name.
QString alarmKindName(AlarmKind kind) {
    switch (kind) {
    case AlarmKind::CrystalLow: return QStringLiteral("crystalLow");
    case AlarmKind::CrystalFailed: return QStringLiteral("crystalFailed");
    case AlarmKind::RateLow: return QStringLiteral("rateLow");
    case AlarmKind::RateHigh: return QStringLiteral("rateHigh");
    case AlarmKind::FinalThickness: return QStringLiteral("finalThickness");
    case AlarmKind::LinkLost: return QStringLiteral("linkLost");
    case AlarmKind::WriteFailed: return QStringLiteral("writeFailed");
    case AlarmKind::DiskLow: return QStringLiteral("diskLow");
    }
    // Reached only by a value that is no enumerator. The switch has no default, so a compiler can
    // warn when a new kind lacks its case.
    return {};
}

QString alarmEventName(AlarmEvent::Type type) {
    switch (type) {
    case AlarmEvent::Raised: return QStringLiteral("raised");
    case AlarmEvent::Cleared: return QStringLiteral("cleared");
    case AlarmEvent::Acknowledged: return QStringLiteral("acknowledged");
    case AlarmEvent::Escalated: return QStringLiteral("escalated");
    }
    return {};
}

} // namespace tamrix
