// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"

// Puts the Dialogs interface on top of Qt widgets: message boxes, text input and file choice are
// overrides that share one parent window, given at construction or replaced later through
// setParent().
class QWidget;

namespace tamrix {

// Dialogs as real modal Qt boxes; only the program links this.
class WidgetDialogs : public Dialogs {
public:
    explicit WidgetDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    MsgAnswer messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon, bool systemModal = false) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString openFileName(const QString& title, const QString& filter,
                         const QString& startPath) override;
    QString saveFileName(const QString& title, const QString& filter,
                         const QString& startPath) override;
    QString chooseFile(const FileRequest& r) override;

private:
    // Not owned: nothing here deletes it, so the widget must outlive its use or be replaced
    // through setParent() first.
    QWidget* m_parent;
};

} // namespace tamrix
