// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimFilm.h"

#include "support/NumberText.h"

#include <QList>

namespace tamrix::sim {

namespace {

// Converts a film to and from its wire text: a name of fixed length, then the values separated by
// spaces. Both directions go through valueText(), so a parsed film holds its values as its own
// text would show them.
QString valueText(int index, double v) {
    switch (index) {
    case SimFilm::Tooling: return formatPicture(v, u"0");
    case SimFilm::TimeSet:
    case SimFilm::SensorAvg: return shortestText(v);
    default: return fixedText(v, 3);
    }
}

} // namespace

SimFilm SimFilm::defaults(int number, int sensors) {
    SimFilm f;
    // Padded to full length because fromWire() finds the end of the name by length alone.
    f.name = ("FILM_" + QByteArray::number(number)).leftJustified(NameLength, '_');
    // The last value has one bit set per sensor: 3 sensors give 8 - 1 = 7.
    f.values = {1.0, 100.0, 1.0, 1.0, 0.0, 0.0, double((1 << sensors) - 1)};
    return f;
}

QByteArray SimFilm::wireText() const {
    QByteArray out = name;
    for (int i = 0; i < ValueCount; ++i) out += ' ' + valueText(i, values[size_t(i)]).toLatin1();
    return out;
}

std::optional<SimFilm> SimFilm::fromWire(QByteArrayView text) {
    if (text.size() <= NameLength) return std::nullopt;
    SimFilm f;
    f.name = text.first(NameLength).toByteArray();
    const QList<QByteArray> words = text.sliced(NameLength).toByteArray().split(' ');
    int k = 0;
    for (const QByteArray& w : words) {
        if (w.isEmpty()) continue;
        const auto v = strictNumber(w);
        // The count is checked before the store, so an extra word cannot write past the array.
        if (!v || k == ValueCount) return std::nullopt;
        f.values[size_t(k)] = *strictNumber(valueText(k, *v).toLatin1());
        ++k;
    }
    if (k != ValueCount) return std::nullopt;
    return f;
}

} // namespace tamrix::sim
