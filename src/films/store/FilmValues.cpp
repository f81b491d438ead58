// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/store/FilmValues.h"

#include "support/NumberText.h"

namespace tamrix {

QString valueText(const QVariant& v) {
    if (v.isNull()) return {};
    // Text is shown as it is stored, so "007" stays "007" and is not shortened to "7".
    if (v.metaType().id() == QMetaType::QString) return v.toString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? shortestText(d) : v.toString();
}

std::optional<double> numericValue(const QVariant& v) {
    if (isEmptyValue(v)) return std::nullopt;
    if (v.metaType().id() == QMetaType::QString) return strictNumber(v.toString().toLatin1());
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

bool isEmptyValue(const QVariant& v) {
    return v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
}

std::optional<QVariant> typedValue(const QString& text) {
    QString t = text.trimmed();
    // This optional holds a null QVariant, which callers can tell apart from nullopt, the answer
    // for a text that is no number.
    if (t.isEmpty()) return QVariant();
    // "1,5" becomes "1.5", while "1,234.5" has a point already and goes to strictNumber with its
    // comma.
    if (!t.contains(QLatin1Char('.'))) t.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto v = strictNumber(t.toLatin1());
    if (!v) return std::nullopt;
    return QVariant(*v);
}

} // namespace tamrix
