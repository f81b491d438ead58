// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace tamrix::fakes {

struct ShownMessage {
    QString text, title;
    MsgButtons buttons;
    MsgIcon icon;
    bool systemModal;
    bool notice = false; // shown without waiting for an answer
    QString about;       // a notice's file or port
};

// Records every box shown and answers from a script (Ok/Yes when the script is empty).
class FakeDialogs : public Dialogs {
public:
    MsgAnswer messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon, bool systemModal = false) override {
        messages.push_back({text, title, buttons, icon, systemModal});
        if (!answers.empty()) {
            const MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgAnswer::Yes
                                                                                  : MsgAnswer::Ok;
    }
    void notify(const Notice& n) override {
        messages.push_back({n.text, n.title, MsgButtons::Ok, n.icon, false, true, n.about});
    }
    void withdraw(const QString& about) override { withdrawn << about; }
    std::optional<QString> inputBox(const QString& prompt, const QString&,
                                    const QString&) override {
        prompts.push_back(prompt);
        if (inputs.empty()) return std::nullopt;
        // Taken apart by hand: copying the optional itself trips a false gcc warning.
        const bool answered = inputs.front().has_value();
        const QString text = inputs.front().value_or(QString());
        inputs.pop_front();
        if (!answered) return std::nullopt;
        return text;
    }
    QString openFileName(const QString&, const QString&, const QString&) override {
        return takeFile();
    }
    QString saveFileName(const QString&, const QString&, const QString&) override {
        return takeFile();
    }
    QString chooseFile(const FileRequest& r) override {
        fileRequests.push_back(r);
        return takeFile();
    }

    // One answer of `files` names them all, one a line.
    QStringList chooseFiles(const FileRequest& r) override {
        fileRequests.push_back(r);
        return takeFile().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList texts() const {
        QStringList out;
        for (const auto& m : messages) out << m.text;
        return out;
    }

    std::vector<ShownMessage> messages;
    std::deque<MsgAnswer> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<QString> files; // answers of the file boxes; empty text cancels
    std::vector<FileRequest> fileRequests;
    QStringList prompts;
    QStringList withdrawn; // the files and ports whose notices were withdrawn, in order

private:
    // All three file boxes draw on this one queue, so answers must be scripted in the order the
    // boxes appear.
    QString takeFile() {
        if (files.empty()) return {};
        auto f = files.front();
        files.pop_front();
        return f;
    }
};

} // namespace tamrix::fakes
