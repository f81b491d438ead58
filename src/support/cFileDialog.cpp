// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cFileDialog.h"

#include "platform/Dialogs.h"
#include "support/RoutineError.h"

#include <QStringList>
#include <optional>

namespace tamrix {

namespace {

// "Text (*.txt)|*.txt|All|*.*" in the form the boxes take: "Text (*.txt);;All (*.*)". A
// description that already ends in its patterns keeps them once.
std::optional<QString> boxFilter(const QString& filter) {
    // An empty filter is valid and means no filters; nullopt is kept for a malformed one.
    if (filter.isEmpty()) return QString();
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Descriptions and patterns alternate, so an odd number of parts means one lacks its partner,
    // and parts[i + 1] below would run past the end.
    if (parts.size() % 2 != 0) return std::nullopt;
    QStringList out;
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        // "*.bmp;*.jpg" becomes "*.bmp *.jpg"; a stray semicolon adds no empty pattern.
        const QString patterns =
            parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        const QString shown = QStringLiteral("(%1)").arg(patterns);
        const QString& description = parts[i];
        out << (description.endsWith(shown) ? description : description + QLatin1Char(' ') + shown);
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace

// FileName serves as both start path and result. It changes only when a file is chosen, so a
// cancelled box leaves it as it was.
bool cFileDialog::Show(bool open) {
    const auto filter = boxFilter(Filter);
    if (!filter) {
        showRoutineError(m_dialogs, QStringLiteral("Show"), InvalidArgumentError,
                         QStringLiteral("Invalid procedure call or argument"));
        return false;
    }
    FileRequest r;
    r.open = open;
    r.title = DialogTitle;
    r.filter = *filter;
    // The separators number one less than the filters, hence the added one.
    const qsizetype filters = filter->isEmpty() ? 0 : filter->count(QStringLiteral(";;")) + 1;
    // FilterIndex counts from 1, the request from 0. With two filters, 2 becomes 1, while 0 or 3
    // selects the first.
    r.filterIndex = FilterIndex >= 1 && FilterIndex <= filters ? FilterIndex - 1 : 0;
    r.startPath = TrimNulls(FileName);
    r.defaultSuffix = DefaultExt;
    // Each flag counts in one direction only: the existence check when opening, the overwrite
    // question when saving.
    r.mustExist = open && (Flags & FileMustExist);
    r.confirmOverwrite = !open && (Flags & OverwritePrompt);
    r.owner = hWndParent;
    const QString chosen = TrimNulls(m_dialogs.chooseFile(r));
    if (chosen.isEmpty()) return false;
    FileName = chosen;
    return true;
}

QString TrimNulls(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

} // namespace tamrix
