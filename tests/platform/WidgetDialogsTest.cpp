// SPDX-License-Identifier: GPL-3.0-or-later
// The real boxes show what they are given as it was typed: a text from a database, a file or
// the instrument may look like markup and must never be rendered as such.
#include "platform/widgets/WidgetDialogs.h"
#include "support/widgets/WindowPlacer.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

const QString Link = QStringLiteral("<a href=\"x\">click</a>");
const QString Bold = QStringLiteral("<b>bold</b> & <i>more</i>");

// The open top-level box of that kind, or null.
template <class Box> Box* openBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<Box*>(w); box && box->isVisible()) return box;
    return nullptr;
}

// Every label of the box that shows `text`, and whether each shows it as typed.
::testing::AssertionResult showsAsTyped(const QWidget* box, const QString& text) {
    int found = 0;
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (label->text() != text) continue;
        ++found;
        if (label->textFormat() != Qt::PlainText)
            return ::testing::AssertionFailure()
                   << "\"" << text.toStdString() << "\" has the format "
                   << int(label->textFormat());
    }
    if (found == 0)
        return ::testing::AssertionFailure() << "no label shows \"" << text.toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

// Runs `check` on the modal box the dialogs are about to open, then closes it.
template <class Box> void whenOpen(const std::function<void(Box*)>& check) {
    QTimer::singleShot(0, [check] {
        Box* box = openBox<Box>();
        ASSERT_NE(box, nullptr);
        check(box);
        box->reject();
    });
}

} // namespace

// Message boxes, the notices and the file or port under them, and the input box's prompt.
TEST(WidgetDialogs, EveryBoxShowsItsTextAsTyped) {
    for (const QString& text : {Link, Bold}) {
        SCOPED_TRACE(text.toStdString());
        WidgetDialogs dialogs;

        whenOpen<QMessageBox>([&](QMessageBox* box) { EXPECT_TRUE(showsAsTyped(box, text)); });
        dialogs.messageBox(text, QStringLiteral("Title"), MsgButtons::Ok, MsgIcon::Critical);

        whenOpen<QInputDialog>([&](QInputDialog* box) { EXPECT_TRUE(showsAsTyped(box, text)); });
        EXPECT_FALSE(dialogs.inputBox(text, QStringLiteral("Title"), QString()));

        const QString about = QStringLiteral("/data/") + text;
        dialogs.notify({text, QStringLiteral("Notice"), MsgIcon::None, about});
        QMessageBox* notice = openBox<QMessageBox>();
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(showsAsTyped(notice, text));
        EXPECT_TRUE(showsAsTyped(notice, about));
        // The same subject again: the box shown takes the new text, still as typed.
        const QString again = text + QStringLiteral(" <br>again");
        dialogs.notify({again, QStringLiteral("Notice"), MsgIcon::None, about});
        EXPECT_EQ(openBox<QMessageBox>(), notice);
        EXPECT_TRUE(showsAsTyped(notice, again));
        notice->accept();
    }
}

// A modal window opened while a notice shows blocks every window but its own: the notice goes
// with it, shown and above it, and back to the window beneath when it closes (it would be
// deleted with a box that goes).
TEST(WidgetDialogs, NoticesFollowTheModalWindowThatOpens) {
    QWidget main;
    main.show();
    WidgetDialogs dialogs(&main);
    dialogs.notify({QStringLiteral("Instrument not found."), QStringLiteral("Notice"),
                    MsgIcon::None, QStringLiteral("127.0.0.1:2101")});
    QMessageBox* notice = openBox<QMessageBox>();
    ASSERT_NE(notice, nullptr);
    ASSERT_EQ(notice->parentWidget(), &main);

    QWidget* ownerWhileOpen = nullptr;
    bool shownWhileOpen = false;
    QDialog setup(&main);
    // Looked at once the window's own start has run.
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            ownerWhileOpen = notice->parentWidget();
            shownWhileOpen = notice->isVisible();
            setup.reject();
        });
    });
    setup.exec();
    EXPECT_EQ(ownerWhileOpen, &setup);
    EXPECT_TRUE(shownWhileOpen);
    EXPECT_EQ(notice->parentWidget(), &main);
    EXPECT_TRUE(notice->isVisible());

    // A message box that goes when it closes does not take the notice with it.
    QPointer<QMessageBox> kept(notice);
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            // The question, not the notice, which is a message box too.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_NE(box, notice);
            EXPECT_EQ(notice->parentWidget(), box);
            box->reject();
        });
    });
    dialogs.messageBox(QStringLiteral("Question"), QStringLiteral("Title"), MsgButtons::Ok,
                       MsgIcon::None);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->isVisible());
    notice->accept();
}

// The condition is over: only the notices about that file or port close.
TEST(WidgetDialogs, WithdrawClosesTheNoticesAboutThatPlaceOnly) {
    WidgetDialogs dialogs;
    dialogs.notify({QStringLiteral("Instrument not found."), QStringLiteral("Notice"),
                    MsgIcon::None, QStringLiteral("127.0.0.1:2101")});
    dialogs.notify({QStringLiteral("Error: 28. No space left on device"), QStringLiteral("Notice"),
                    MsgIcon::None, QStringLiteral("/data/run.txt")});
    const auto shown = [] {
        QStringList texts;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                texts << box->text();
        return texts;
    };
    ASSERT_EQ(shown().size(), 2);
    dialogs.withdraw(QStringLiteral("127.0.0.1:2101"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Error: 28. No space left on device")});
    // Shown again once the loss comes back.
    dialogs.notify({QStringLiteral("Instrument not found."), QStringLiteral("Notice"),
                    MsgIcon::None, QStringLiteral("127.0.0.1:2101")});
    EXPECT_EQ(shown().size(), 2);
    dialogs.closeAll();
}

// A box is centred on the window it belongs to, whatever its text makes of its size.
TEST(WidgetDialogs, ABoxIsCentredOnItsWindow) {
    QWidget main;
    // Wholly on the offscreen screen (800 x 600), where the box need not be moved to fit.
    main.setGeometry(40, 40, 720, 520);
    main.show();
    WindowPlacer placer(&main);
    WidgetDialogs dialogs(&main);
    const QString texts[] = {QStringLiteral("Short."),
                             QStringLiteral("The file \"/tmp/hostile.mdb\" is not a film database "
                                            "of Tamrix Comm: its table Film is a view.\n\nOpen "
                                            "or create another.")};
    for (const QString& text : texts) {
        QPoint centre;
        whenOpen<QMessageBox>([&](QMessageBox* box) { centre = box->frameGeometry().center(); });
        dialogs.messageBox(text, QStringLiteral("Title"), MsgButtons::Ok, MsgIcon::Exclamation);
        EXPECT_LE((centre - main.frameGeometry().center()).manhattanLength(), 4)
            << text.toStdString() << ": " << centre.x() << "," << centre.y();
    }
}
