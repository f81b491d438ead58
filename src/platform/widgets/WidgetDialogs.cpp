// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/WidgetDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace tamrix {

namespace {

// Puts the program's dialog requests to the user through Qt's modal dialogs. The helpers above the
// class methods translate buttons and icons to Qt's values and the pressed button back to an
// answer. Each method blocks until its dialog is closed and returns the result directly, with an
// empty value when an input or file dialog is cancelled.
QMessageBox::StandardButtons standardButtons(MsgButtons b) {
    switch (b) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Reached only by a value outside the enumerators; the box then still has a button to close
    // it.
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(MsgIcon i) {
    switch (i) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

MsgAnswer answerOf(int button) {
    switch (button) {
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    default: return MsgAnswer::Ok;
    }
}

} // namespace

MsgAnswer WidgetDialogs::messageBox(const QString& text, const QString& title, MsgButtons buttons,
                                    MsgIcon icon, bool systemModal) {
    // Without a fixed parent the box belongs to the window in use, so that it appears over it.
    QWidget* owner = m_parent ? m_parent : QApplication::activeWindow();
    QMessageBox box(boxIcon(icon), title, text, standardButtons(buttons), owner);
    // Both are set before exec() shows the box, as changing window flags hides a visible window.
    if (systemModal) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    return answerOf(box.exec());
}

std::optional<QString> WidgetDialogs::inputBox(const QString& prompt, const QString& title,
                                               const QString& defaultText) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    // Keeps a cancelled dialog apart from an empty text that was confirmed with OK.
    if (!ok) return std::nullopt;
    return text;
}

QString WidgetDialogs::openFileName(const QString& title, const QString& filter,
                                    const QString& startPath) {
    // Qt takes the start path before the filter, the reverse of this method's order; both are
    // strings, so a swap would compile.
    return QFileDialog::getOpenFileName(m_parent, title, startPath, filter);
}

QString WidgetDialogs::saveFileName(const QString& title, const QString& filter,
                                    const QString& startPath) {
    return QFileDialog::getSaveFileName(m_parent, title, startPath, filter);
}

QString WidgetDialogs::chooseFile(const FileRequest& r) {
    // Null when the owner is missing or is not a widget; m_parent then takes its place.
    QWidget* owner = qobject_cast<QWidget*>(r.owner);
    QFileDialog box(owner ? owner : m_parent, r.title, QString(), r.filter);
    box.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Only opening with mustExist insists on an existing file; otherwise a new name may be typed.
    box.setFileMode(r.open && r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    box.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
    box.setDefaultSuffix(r.defaultSuffix);
    // Qt splits the filter text at ";;", and filterIndex counts from 0: with "A (*.a);;B (*.b)", 1
    // selects B. An index out of range, such as -1, leaves Qt's own choice.
    const QStringList filters = box.nameFilters();
    if (r.filterIndex >= 0 && r.filterIndex < filters.size())
        box.selectNameFilter(filters[r.filterIndex]);
    if (!r.startPath.isEmpty()) box.selectFile(r.startPath);
    if (box.exec() != QDialog::Accepted) return {};
    // value(0) gives an empty string instead of failing should the list be empty.
    return box.selectedFiles().value(0);
}

} // namespace tamrix
