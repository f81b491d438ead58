// SPDX-License-Identifier: GPL-3.0-or-later
// The real boxes show what they are given as it was typed: a text from a database, a file or
// the instrument may look like markup and must never be rendered as such.
#include "platform/widgets/WidgetDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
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
