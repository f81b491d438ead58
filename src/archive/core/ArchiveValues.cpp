// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/core/ArchiveValues.h"

#include <QTimeZone>
#include <cmath>

namespace tamrix::archive {

QVariant stored(std::optional<double> v) {
    if (!v) return QVariant(QMetaType::fromType<double>());
    const double m = *v * 1000.0;
    if (std::isfinite(m) && std::fabs(m) < 9.0e15) {
        const qint64 i = std::llround(m);
        if (double(i) / 1000.0 == *v) return QVariant(i);
    }
    return QVariant(*v);
}

std::optional<double> loaded(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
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
    if (!t.isValid()) t = QDateTime::fromString(text, Qt::ISODate);
    return t.isValid() ? t.toUTC() : QDateTime();
}

} // namespace tamrix::archive
