// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/frmStatus.h"
#include "platform/QtEventPump.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

Qt::CursorShape pointer() {
    const QCursor* c = QApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

} // namespace

TEST(ProgressWindowTest, ShowsTextAndIgnoresPercentsOutsideTheBar) {
    QtEventPump pump;
    frmStatus status(pump);
    auto* bar = status.findChild<QProgressBar*>(QStringLiteral("prgLoadStat"));
    auto* label = status.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_TRUE(bar && label);
    EXPECT_EQ(status.windowTitle(), QStringLiteral("Loading"));

    status.ProgressShow(QStringLiteral("Reading Tamrix Films"));
    EXPECT_TRUE(status.isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Reading Tamrix Films"));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(pointer(), Qt::WaitCursor);
    // Steps faster than the bar repaints show once its interval is up; the end shows at once.
    status.Progress(30);
    status.Progress(56);
    status.Progress(101);
    status.Progress(-1);
    for (int i = 0; i < 50 && bar->value() != 56; ++i) pump.waitForEvents(10);
    EXPECT_EQ(bar->value(), 56);
    status.Progress(70);
    status.Progress(100);
    EXPECT_EQ(bar->value(), 100);
    for (int i = 0; i < 10; ++i) pump.waitForEvents(10);
    EXPECT_EQ(bar->value(), 100); // no earlier step comes after it

    // A second show restarts the bar.
    status.ProgressShow(QStringLiteral("again"));
    EXPECT_EQ(bar->value(), 0);
    status.ProgressHide();
    EXPECT_FALSE(status.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ProgressWindowTest, HideRestoresTheCallersPointer) {
    QtEventPump pump;
    frmStatus status(pump);
    QApplication::setOverrideCursor(Qt::CrossCursor);
    status.ProgressShow(QStringLiteral("x"));
    status.ProgressHide();
    EXPECT_EQ(pointer(), Qt::CrossCursor);
    status.ProgressHide(); // a stray hide does not take the caller's pointer away
    EXPECT_EQ(pointer(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
