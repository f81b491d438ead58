// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QComboBox;

namespace tamrix {

class Dialogs;

// The list position of the first entry of `combo` that begins with `text` (with `exact`: that
// equals it), letter case ignored; -1 when none does. Without a combo box that is an error,
// reported through `dialogs` ("Error: 5. ...", titled with the routine's name), result -1.
int FindStringComboBox(Dialogs& dialogs, const QComboBox* combo, const QString& text, bool exact);

} // namespace tamrix
