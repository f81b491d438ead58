// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QObject;

namespace tamrix {

class Dialogs;

// The file-open and file-save boxes as the windows ask for them: set the properties, then Show.
class cFileDialog {
public:
    // Flags understood; the others of the classic set change nothing here.
    static constexpr long OverwritePrompt = 0x2;  // save box: ask before replacing a file
    static constexpr long HideReadOnly = 0x4;     // there is no read-only check box to hide
    static constexpr long FileMustExist = 0x1000; // open box: only an existing file

    explicit cFileDialog(Dialogs& dialogs) : m_dialogs(dialogs) {}

    QString DialogTitle;
    QString DefaultExt; // without the dot; added to a name chosen without an extension
    // Description and pattern pairs separated by "|"; several patterns of one pair by ";".
    QString Filter;
    qint16 FilterIndex = 1; // from 1; out of range selects the first
    long Flags = 0;
    QObject* hWndParent = nullptr;
    // Kept for callers that set it; the chosen path is never cut.
    long MaxFileSize = 260;
    QString FileName;

    // Shows the open box (open) or the save box offering FileName; true when the user
    // confirmed, and FileName is then the chosen path. A Filter whose parts do not pair up is
    // shown as an error titled "Show" and gives false.
    bool Show(bool open);

private:
    Dialogs& m_dialogs;
};

// The text up to its first NUL character (all of it when there is none).
QString TrimNulls(const QString& text);

} // namespace tamrix
