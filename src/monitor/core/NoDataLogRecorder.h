// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/DataLogRecorder.h"

namespace tamrix {

// Stands in for the data log until it exists: writes nothing.
class NoDataLogRecorder : public DataLogRecorder {
public:
    void InitDataLog() override {}
    void writeRunStart() override {}
    void UpdateDataLog() override {}
    void writeRunEnd() override {}
};

} // namespace tamrix
