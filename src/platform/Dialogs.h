// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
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

// A message that must not hold up the code that raises it (the update cycle: link failures, a
// log that cannot be written): shown, and the caller goes on at once. A notice about the same
// thing replaces the one still shown, so a failure that repeats is one box, not a pile.
struct Notice {
    QString text, title;
    MsgIcon icon = MsgIcon::None;
    QString about; // the file or port it is about, shown under the text
};

// Message, input and file boxes. Modal in the program, scripted in tests, stderr in the console.
// Every box shows its text as plain text: texts from files, databases and the instrument are
// never rendered as markup.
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
    // Shown without waiting for an answer. Boxes that cannot show one without waiting show it as
    // a message box.
    virtual void notify(const Notice& n) { messageBox(n.text, n.title, MsgButtons::Ok, n.icon); }
    // The condition the notices about `about` (a file or port) told of is over: those still
    // shown close, so that nobody coming back is told of a loss that has passed.
    virtual void withdraw(const QString& about) { static_cast<void>(about); }
    // The program is ending: the boxes that are open close, and from now on none waits for an
    // answer (each gives the answer that changes nothing: No, Cancel, no text, no file).
    virtual void closeAll() {}
    // The chosen path, or the empty text when the user cancels. Boxes that know only the
    // simple forms above answer through them.
    virtual QString chooseFile(const FileRequest& r) {
        return r.open ? openFileName(r.title, r.filter, r.startPath)
                      : saveFileName(r.title, r.filter, r.startPath);
    }
    // The open box taking several existing files; none when the user cancels. Boxes that
    // choose one file at a time answer with that one.
    virtual QStringList chooseFiles(const FileRequest& r) {
        const QString one = chooseFile(r);
        return one.isEmpty() ? QStringList() : QStringList{one};
    }
};

inline const QString& applicationTitle() {
    static const QString title = QStringLiteral("Tamrix Comm");
    return title;
}

} // namespace tamrix
