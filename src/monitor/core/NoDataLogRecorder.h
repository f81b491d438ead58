// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/DataLogRecorder.h"

namespace tamrix {

// Writes nothing: for running the window without a data log.
class NoDataLogRecorder : public DataLogRecorder {
public:
    void InitDataLog() override {}
    void writeRunStart() override {}
    void UpdateDataLog() override {}
    void writeRunEnd() override {}
};

} // namespace tamrix
