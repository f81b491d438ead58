// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>

class QMessageBox;
// Puts the Dialogs interface on top of Qt widgets: message boxes, text input and file choice are
// overrides that share one parent window, given at construction or replaced later through
// setParent().
class QWidget;

namespace tamrix {

// Dialogs as real Qt boxes; only the program links this. Each box belongs to the window the
// operator is in (the modal one when there is one), so that it shows above that window, takes
// its keys and gives the focus back to it when it closes; the main window when none is active.
class WidgetDialogs : public Dialogs {
public:
    // Made once the application exists: it follows which window is active from then on.
    explicit WidgetDialogs(QWidget* parent = nullptr);
    ~WidgetDialogs() override;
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
    QStringList chooseFiles(const FileRequest& r) override;
    // A box without modality, closed by its OK button.
    void notify(const Notice& n) override;
    void withdraw(const QString& about) override;
    void closeAll() override;

    // The window a box opened now belongs to.
    QWidget* owner() const;

private:
    void noteActive(QWidget* window);
    // The notices shown (those of `from` only, when given) go to `window`, keeping their
    // place on the screen.
    void reownNotices(QWidget* window, const QWidget* from = nullptr);
    void watchWindows(QEvent::Type type, QWidget* window);

    QWidget* m_parent;
    // The windows last active, the latest last: between a box closing and the focus coming
    // back no window is active, and the next box still belongs where the operator was.
    QList<QPointer<QWidget>> m_recent;
    QObject m_context;                      // ends the watch of the focus with this
    std::unique_ptr<QObject> m_windowWatch; // sees modal windows open and close
    bool m_closing = false;
    QHash<QString, QPointer<QMessageBox>> m_notices; // by subject, while shown
};

} // namespace tamrix
