// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class QObject;

namespace tamrix {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

// A file box with everything the program's file dialog class can ask of it.
struct FileRequest {
    bool open = true; // the open box, else the save box
    QString title;
    QString filter;                // "Description (*.a *.b);;Other (*)"
    int filterIndex = 0;           // filter selected at first, from 0
    QString startPath;             // the name offered
    QString defaultSuffix;         // added to a name chosen without one
    bool mustExist = false;        // open box: only a file that exists is accepted
    bool confirmOverwrite = false; // save box: ask before an existing file is chosen
    QObject* owner = nullptr;      // the window the box belongs to, when not the main one
};

// Message, input and file boxes. Modal in the program, scripted in tests, stderr in the console.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual MsgAnswer messageBox(const QString& text, const QString& title, MsgButtons buttons,
                                 MsgIcon icon, bool systemModal = false) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                            const QString& defaultText) = 0;
    // Empty text when the user cancels.
    virtual QString openFileName(const QString& title, const QString& filter,
                                 const QString& startPath) = 0;
    virtual QString saveFileName(const QString& title, const QString& filter,
                                 const QString& startPath) = 0;
    // The chosen path, or the empty text when the user cancels. Boxes that know only the
    // simple forms above answer through them.
    virtual QString chooseFile(const FileRequest& r) {
        return r.open ? openFileName(r.title, r.filter, r.startPath)
                      : saveFileName(r.title, r.filter, r.startPath);
    }
};

inline const QString& applicationTitle() {
    static const QString title = QStringLiteral("Tamrix Comm");
    return title;
}

} // namespace tamrix
