// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/WidgetDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <utility>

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

// The answer that changes nothing, given while the program ends.
MsgAnswer refusal(MsgButtons b) {
    switch (b) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::YesNo: return MsgAnswer::No;
    default: return MsgAnswer::Cancel;
    }
}

// What a box that is not shown would have said, so that it is not lost.
void toStderr(const QString& title, const QString& text) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
}

// A window kept above the others keeps its boxes above it too.
void stayAboveLike(QWidget* box, const QWidget* owner) {
    if (owner && owner->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
}

const char* const NoticeProperty = "tamrixNotice";
const char* const AboutProperty = "tamrixAbout";

// The text, and the informative text beneath it, as they are: never markup.
void plainText(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

// Tells of windows shown and hidden anywhere in the application.
class WindowWatch : public QObject {
public:
    explicit WindowWatch(std::function<void(QEvent::Type, QWidget*)> seen)
        : m_seen(std::move(seen)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow()) m_seen(type, w);
        }
        return false;
    }

private:
    std::function<void(QEvent::Type, QWidget*)> m_seen;
};

} // namespace

WidgetDialogs::WidgetDialogs(QWidget* parent) : m_parent(parent) {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QObject::connect(app, &QApplication::focusChanged, &m_context,
                         [this](QWidget*, QWidget* now) {
                             if (now) noteActive(now->window());
                         });
        m_windowWatch = std::make_unique<WindowWatch>(
            [this](QEvent::Type type, QWidget* window) { watchWindows(type, window); });
        app->installEventFilter(m_windowWatch.get());
    }
}

void WidgetDialogs::watchWindows(QEvent::Type type, QWidget* window) {
    if (m_notices.isEmpty() || window->property(NoticeProperty).toBool() ||
        window->windowModality() == Qt::NonModal)
        return;
    if (type == QEvent::Show) {
        // A modal window blocks every window but its own: a notice left with the window
        // beneath could be neither seen above it nor closed until it goes. Moved once the
        // window is mapped, so that the window manager stacks the notice above it.
        QTimer::singleShot(0, &m_context, [this, modal = QPointer<QWidget>(window)] {
            if (modal && modal->isVisible()) reownNotices(modal);
        });
        return;
    }
    // A modal window that closes may be deleted next and take its notices with it: they go
    // back to the window the operator returns to.
    QWidget* next = QApplication::activeModalWidget();
    if (next == window || (next && !next->isVisible())) next = nullptr;
    for (auto it = m_recent.crbegin(); !next && it != m_recent.crend(); ++it)
        if (*it && *it != window && (*it)->isVisible()) next = it->data();
    if (!next) next = m_parent;
    if (next != window) reownNotices(next, window);
}

void WidgetDialogs::reownNotices(QWidget* window, const QWidget* from) {
    for (const auto& box : std::as_const(m_notices)) {
        if (!box || box->parentWidget() == window || (from && box->parentWidget() != from))
            continue;
        // A new parent hides the box; a notice is shown until it is closed.
        const QPoint at = box->pos();
        box->setParent(window, box->windowFlags());
        stayAboveLike(box, window);
        box->move(at);
        box->show();
        box->raise();
    }
}

void WidgetDialogs::noteActive(QWidget* window) {
    if (!window || window->property(NoticeProperty).toBool()) return;
    m_recent.removeAll(window);
    m_recent.removeAll(nullptr);
    m_recent.append(window);
    if (m_recent.size() > 8) m_recent.removeFirst();
}

WidgetDialogs::~WidgetDialogs() {
    // Taken out first: each box that goes tells the list, which must not change under the loop.
    const auto notices = std::exchange(m_notices, {});
    for (const auto& box : notices)
        if (box) delete box.data();
}

QWidget* WidgetDialogs::owner() const {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    // A notice closes on its own time and would take a box it owned with it.
    while (w && w->property(NoticeProperty).toBool()) w = w->parentWidget();
    if (w && w->isVisible()) return w->window();
    for (auto it = m_recent.crbegin(); it != m_recent.crend(); ++it)
        if (*it && (*it)->isVisible()) return it->data();
    return m_parent;
}

MsgAnswer WidgetDialogs::messageBox(const QString& text, const QString& title, MsgButtons buttons,
                                    MsgIcon icon, bool systemModal) {
    if (m_closing) {
        toStderr(title, text);
        return refusal(buttons);
    }
    QWidget* parent = owner();
    QMessageBox box(boxIcon(icon), title, text, standardButtons(buttons), parent);
    plainText(box);
    stayAboveLike(&box, parent);
    if (systemModal) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    return answerOf(box.exec());
}

void WidgetDialogs::notify(const Notice& n) {
    if (m_closing) {
        toStderr(n.title, n.text);
        return;
    }
    const QString subject = n.title + u'\n' + (n.about.isEmpty() ? n.text : n.about);
    if (QPointer<QMessageBox> shown = m_notices.value(subject)) {
        shown->setText(n.text);
        shown->setIcon(boxIcon(n.icon));
        return;
    }
    QWidget* parent = owner();
    auto* box = new QMessageBox(boxIcon(n.icon), n.title, n.text, QMessageBox::Ok, parent);
    box->setInformativeText(n.about);
    box->setProperty(NoticeProperty, true);
    box->setProperty(AboutProperty, n.about);
    plainText(*box);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    stayAboveLike(box, parent);
    m_notices.insert(subject, box);
    // While a box is in the list, its entry is this box: a withdrawn one leaves the list and
    // this connection at once. (Its pointer is not read here: the box is half destroyed.)
    QObject::connect(box, &QObject::destroyed, box, [this, subject] { m_notices.remove(subject); });
    box->show();
}

void WidgetDialogs::withdraw(const QString& about) {
    if (about.isEmpty()) return;
    for (auto it = m_notices.begin(); it != m_notices.end();) {
        QPointer<QMessageBox> box = it.value();
        if (box && box->property(AboutProperty).toString() != about) {
            ++it;
            continue;
        }
        // Gone from the list at once: the box is deleted later, and the next loss gets a new one.
        it = m_notices.erase(it);
        if (box) {
            QObject::disconnect(box, &QObject::destroyed, box, nullptr);
            box->done(QMessageBox::Ok);
        }
    }
}

void WidgetDialogs::closeAll() {
    m_closing = true;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (box->isVisible()) box->done(QMessageBox::Cancel);
        } else if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isModal()) {
            // Input and file boxes; the program's own windows close with the main window.
            if (qobject_cast<QInputDialog*>(dialog) || qobject_cast<QFileDialog*>(dialog))
                dialog->reject();
        }
    }
}

std::optional<QString> WidgetDialogs::inputBox(const QString& prompt, const QString& title,
                                               const QString& defaultText) {
    if (m_closing) return std::nullopt;
    QInputDialog box(owner());
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
    stayAboveLike(&box, box.parentWidget());
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return box.textValue();
}

QString WidgetDialogs::openFileName(const QString& title, const QString& filter,
                                    const QString& startPath) {
    if (m_closing) return {};
    return QFileDialog::getOpenFileName(owner(), title, startPath, filter);
}

QString WidgetDialogs::saveFileName(const QString& title, const QString& filter,
                                    const QString& startPath) {
    if (m_closing) return {};
    return QFileDialog::getSaveFileName(owner(), title, startPath, filter);
}

QString WidgetDialogs::chooseFile(const FileRequest& r) {
    if (m_closing) return {};
    QWidget* given = qobject_cast<QWidget*>(r.owner);
    QFileDialog box(given ? given : owner(), r.title, QString(), r.filter);
    stayAboveLike(&box, box.parentWidget());
    box.setAcceptMode(r.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    box.setFileMode(r.open && r.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    box.setOption(QFileDialog::DontConfirmOverwrite, !r.confirmOverwrite);
    box.setDefaultSuffix(r.defaultSuffix);
    const QStringList filters = box.nameFilters();
    if (r.filterIndex >= 0 && r.filterIndex < filters.size())
        box.selectNameFilter(filters[r.filterIndex]);
    if (!r.startPath.isEmpty()) box.selectFile(r.startPath);
    if (box.exec() != QDialog::Accepted) return {};
    return box.selectedFiles().value(0);
}

QStringList WidgetDialogs::chooseFiles(const FileRequest& r) {
    if (m_closing) return {};
    QWidget* given = qobject_cast<QWidget*>(r.owner);
    QFileDialog box(given ? given : owner(), r.title, QString(), r.filter);
    stayAboveLike(&box, box.parentWidget());
    box.setAcceptMode(QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::ExistingFiles);
    const QStringList filters = box.nameFilters();
    if (r.filterIndex >= 0 && r.filterIndex < filters.size())
        box.selectNameFilter(filters[r.filterIndex]);
    if (!r.startPath.isEmpty()) box.setDirectory(r.startPath);
    if (box.exec() != QDialog::Accepted) return {};
    return box.selectedFiles();
}

} // namespace tamrix
