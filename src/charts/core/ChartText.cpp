// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/core/ChartText.h"

#include <QCoreApplication>

namespace tamrix {

// Picks the text a chart displays for a stored title or series name: first by comparison with a
// fixed list of English defaults, then by the pattern of the six sensor names. Text that matches
// neither comes back unchanged.
QString shownChartText(const QString& stored) {
    static const char* const defaults[] = {
        QT_TRANSLATE_NOOP("Chart", "Average Rate (A/s)"),
        QT_TRANSLATE_NOOP("Chart", "Sensor Rates (A/s)"),
        QT_TRANSLATE_NOOP("Chart", "Average Thickness (kA)"),
        QT_TRANSLATE_NOOP("Chart", "Sensor Thickness (kA)"),
        QT_TRANSLATE_NOOP("Chart", "Average Rate"),
        QT_TRANSLATE_NOOP("Chart", "Average Thickness"),
        QT_TRANSLATE_NOOP("Chart", "Elapsed Time (h:mm:ss)"),
        QT_TRANSLATE_NOOP("Chart", "Elapsed Time (s)"),
    };
    // The comparison is exact and case-sensitive, so a title differing from a default by one
    // character is not translated.
    for (const char* d : defaults)
        if (stored == QLatin1String(d)) return QCoreApplication::translate("Chart", d);
    // "Sensor 1" … "Sensor 6", the default names of the sensor charts' series.
    if (stored.size() == 8 && stored.startsWith(QLatin1String("Sensor ")) &&
        stored.back() >= u'1' && stored.back() <= u'6')
        return QCoreApplication::translate("Chart", "Sensor %1").arg(stored.back());
    return stored;
}

} // namespace tamrix
