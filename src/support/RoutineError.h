// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

class Dialogs;

// Error numbers the utility routines report.
enum RoutineErrorNumber { InvalidArgumentError = 5, OutOfMemoryError = 7, InternalError = 51 };

// How a utility routine reports an unexpected error before it gives up and its caller goes on:
// "Error: <number>. <description>", OK button, titled with the routine's name.
void showRoutineError(Dialogs& dialogs, const QString& routine, int number,
                      const QString& description);

} // namespace tamrix
