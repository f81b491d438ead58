// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/core/ChartSettings.h"

namespace tamrix {

// Cycles through six fixed colours: series 7 gives (7 - 1) % 6 = 0, the first again, as does any
// number below 1.
quint32 defaultSeriesColour(int series) {
    static constexpr std::array<quint32, 6> colours = {0x2f7fd6, 0xe8710a, 0x2ca02c,
                                                       0xd62728, 0x9467bd, 0x17a2b8};
    const int k = series < 1 ? 0 : (series - 1) % int(colours.size());
    return colours[size_t(k)];
}

} // namespace tamrix
