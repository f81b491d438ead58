// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/core/ArchiveValues.h"

#include <QTimeZone>
#include <cmath>

namespace tamrix::archive {

QVariant stored(std::optional<double> v) {
    // A missing reading becomes a null that still has the type double.
    if (!v) return QVariant(QMetaType::fromType<double>());
    const double m = *v * 1000.0;
    // Below 9.0e15 a double holds every whole number exactly. The test also keeps infinities and
    // NaN from llround, whose result for them is undefined.
    if (std::isfinite(m) && std::fabs(m) < 9.0e15) {
        const qint64 i = std::llround(m);
        // 1.234 gives 1234, which divides back to the same double, so the integer is stored.
        // 0.12345 gives 123, which comes back as 0.123, so the double is stored.
        if (double(i) / 1000.0 == *v) return QVariant(i);
    }
    return QVariant(*v);
}

std::optional<double> loaded(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    // The type alone tells the two forms apart: 1234 is 1.234, while a double is the value itself.
    // A value written without stored() as an integer would come back a thousandth of its size.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return double(v.toLongLong()) / 1000.0;
    return v.toDouble();
}

QString isoText(const QDateTime& t) {
    if (!t.isValid()) return {};
    return t.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime fromIso(const QString& text) {
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Also takes times written without milliseconds.
    if (!t.isValid()) t = QDateTime::fromString(text, Qt::ISODate);
    return t.isValid() ? t.toUTC() : QDateTime();
}

QVariant textValue(const QString& s) {
    return QVariant(s.isNull() ? QStringLiteral("") : s);
}

namespace {

QString sysJson(const SysParams& sys) {
    QString out = QStringLiteral("{");
    for (int i = 0; i < SysParams::Count; ++i) {
        if (i) out += QLatin1Char(',');
        // 17 significant digits are enough to read back the same double. The key is written
        // without escaping, so it must hold no quote or backslash.
        out += QLatin1Char('"') + SysParams::key(i) + QStringLiteral("\":") +
               QString::number(sys[i], 'g', 17);
    }
    return out + QLatin1Char('}');
}

} // namespace

QVariantList runValues(const RunInfo& run) {
    const FilmRecord& f = run.film;
    // Stands for what is absent, such as the end of a run still open, where the fields passed
    // through textValue hold an empty text instead.
    const QVariant none(QMetaType::fromType<QString>());
    // The values are matched to columns by position alone, so adding or moving one here means
    // doing the same in the statements that bind them.
    return {QVariant(isoText(run.started)),
            run.ended.isValid() ? QVariant(isoText(run.ended)) : none,
            run.endReason.isEmpty() ? none : QVariant(run.endReason),
            textValue(run.instrumentVersion),
            textValue(run.linkText),
            QVariant(run.sensorCount),
            QVariant(int(f.FilmNum)),
            textValue(f.FilmName),
            textValue(f.Material),
            QVariant(f.Density),
            QVariant(f.Tooling),
            QVariant(f.ZFactor),
            QVariant(f.EndThick),
            QVariant(f.ThickSet),
            QVariant(f.TimeSet),
            QVariant(qint64(f.SensorAvg)),
            run.sys ? QVariant(sysJson(*run.sys)) : none,
            textValue(run.programVersion),
            textValue(run.host),
            textValue(run.operatorName),
            textValue(run.notes),
            run.finalAvgThick ? QVariant(*run.finalAvgThick)
                              : QVariant(QMetaType::fromType<double>()),
            QVariant(run.duration),
            run.source.isEmpty() ? none : QVariant(run.source)};
}

} // namespace tamrix::archive
