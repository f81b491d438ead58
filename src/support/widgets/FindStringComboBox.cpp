// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/widgets/FindStringComboBox.h"

#include "support/RoutineError.h"

#include <QComboBox>

namespace tamrix {

// Looks an entry up by its text, scanning from position 0 and stopping at the first match, so the
// lowest position wins: with "Alpha" and "alp" in the list, "alp" gives 0, but 1 with exact. An
// empty list gives -1 without an error.
int FindStringComboBox(Dialogs& dialogs, const QComboBox* combo, const QString& text, bool exact) {
    if (!combo) {
        showRoutineError(dialogs, QStringLiteral("FindStringComboBox"), InvalidArgumentError,
                         QStringLiteral("Invalid procedure call or argument"));
        return -1;
    }
    for (int i = 0; i < combo->count(); ++i) {
        const QString entry = combo->itemText(i);
        if (exact ? entry.compare(text, Qt::CaseInsensitive) == 0
                  : entry.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

} // namespace tamrix
