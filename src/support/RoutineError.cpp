// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RoutineError.h"

#include "platform/Dialogs.h"

namespace tamrix {

// Builds the box text from number and description, the number filled in first, so a "%1" inside
// the description stays as written.
void showRoutineError(Dialogs& dialogs, const QString& routine, int number,
                      const QString& description) {
    dialogs.messageBox(QStringLiteral("Error: %1. %2").arg(number).arg(description), routine,
                       MsgButtons::Ok, MsgIcon::None);
}

} // namespace tamrix
