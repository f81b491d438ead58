// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimParams.h"

#include "support/NumberText.h"

#include <QList>

namespace tamrix::sim {

std::array<double, SimParams::Count> SimParams::defaults() {
    // Time base 0.25 s, simulate off, frequency display on, low rate resolution, filter 4,
    // tooling 100 % on every crystal; crystals good from 5 to 6 MHz; analog outputs 0..10 Å/s
    // and 0..100 kÅ; etch mode off.
    return {0.25, 0, 1, 0, 4, 100, 100, 100, 100, 100, 100, 5.0, 6.0, 0, 10, 0, 100, 0};
}

QByteArray SimParams::groupText(char group) const {
    QByteArray out;
    for (int i = first(group); i < first(group) + size(group); ++i) {
        if (!out.isEmpty()) out += ' ';
        out += shortestText(values[size_t(i)]).toLatin1();
    }
    return out;
}

bool SimParams::setGroup(char group, QByteArrayView text) {
    std::array<double, Count> next = values;
    int k = 0;
    for (const QByteArray& w : text.toByteArray().split(' ')) {
        if (w.isEmpty()) continue;
        const auto v = strictNumber(w);
        if (!v || k == size(group)) return false;
        next[size_t(first(group) + k++)] = *v;
    }
    if (k != size(group)) return false;
    values = next;
    return true;
}

} // namespace tamrix::sim
