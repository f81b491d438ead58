// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace tamrix {

// The main window's run mode. Writing it runs its transition even when it does not change.
enum class RunMode : qint16 {
    Off = 0,     // before connecting, and while the communications setup is open
    Ready = 1,   // polling, read-outs live, no history kept
    Running = 2, // a run: history, charts and the data log advance
    Closing = 3, // the window is going; nothing starts again
};

} // namespace tamrix
