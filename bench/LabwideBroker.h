// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace tamrix::bench {

// The broker's half of labwide_bench; 0 when every reading arrived once and in order.
int brokerHalf(QCoreApplication& app);

} // namespace tamrix::bench
