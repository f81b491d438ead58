// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace tamrix {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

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
};

inline const QString& applicationTitle() {
    static const QString title = QStringLiteral("Tamrix Comm");
    return title;
}

} // namespace tamrix
