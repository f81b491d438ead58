// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/AlarmBanner.h"
#include "alarms/frmAlarms.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

template <class W> W* child(QWidget& w, const char* name) {
    W* c = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

const QDateTime Raised(QDate(2026, 5, 1), QTime(14, 6, 2));

std::vector<Alarm> twoAlarms() {
    Alarm failed{AlarmKind::CrystalFailed,
                 2,
                 QStringLiteral("Crystal 2 failed: 4990000.0 Hz, outside 5.0 to 6.0 MHz"),
                 Raised,
                 true,
                 false,
                 false,
                 {}};
    Alarm link{AlarmKind::LinkLost,
               0,
               QStringLiteral("Link lost during the run"),
               Raised.addSecs(30),
               false,
               false,
               false,
               Raised.addSecs(95)};
    return {failed, link};
}

} // namespace

TEST(frmAlarms, ShowsEditsAndGivesBackEveryKey) {
    const AlarmSettings given{12, 0, 1.5, 4, 8, 1, 0, 1, 350, 1, 2.5};
    frmAlarms w(given);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Alarms"));
    EXPECT_EQ(w.settings(), given);
    EXPECT_EQ(child<QDoubleSpinBox>(w, "spnRateLow")->value(), 1.5);
    EXPECT_FALSE(child<QCheckBox>(w, "chkCrystalFailed")->isChecked());

    child<QDoubleSpinBox>(w, "spnRateHigh")->setValue(0); // Off
    child<QCheckBox>(w, "chkLinkLost")->setChecked(true);
    child<QDoubleSpinBox>(w, "spnEscalate")->setValue(10);
    AlarmSettings expected = given;
    expected.RateHigh = 0;
    expected.LinkLost = 1;
    expected.EscalateMinutes = 10;
    EXPECT_EQ(w.settings(), expected);
    EXPECT_EQ(child<QDoubleSpinBox>(w, "spnRateHigh")->text(), QStringLiteral("Off"));
}

TEST(frmAlarms, AnEmptyRateWindowIsRefusedAndSaidSo) {
    AlarmSettings s;
    s.RateLow = 2;
    s.RateHigh = 3;
    frmAlarms w(s);
    w.show();
    auto* ok = child<QDialogButtonBox>(w, "buttonBox")->button(QDialogButtonBox::Ok);
    auto* problem = child<QLabel>(w, "lblProblem");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(problem->isVisible());
    child<QDoubleSpinBox>(w, "spnRateHigh")->setValue(2);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(problem->isVisible());
    EXPECT_EQ(problem->text(),
              QStringLiteral("Rate high must be above rate low, or one of them Off."));
    child<QDoubleSpinBox>(w, "spnRateLow")->setValue(0);
    EXPECT_TRUE(ok->isEnabled());
}

TEST(AlarmBanner, ListsEachAlarmInWordsWithTimeAndAcknowledgesOneOrAll) {
    QMainWindow window;
    auto* banner = new AlarmBanner;
    window.setCentralWidget(banner);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(banner->isVisible());

    banner->setAlarms(twoAlarms());
    EXPECT_TRUE(banner->isVisible());
    // Newest first; state in words beside the icon, never colour alone.
    EXPECT_EQ(child<QLabel>(*banner, "lblAlarmState_1")->text(), QStringLiteral("Cleared"));
    EXPECT_EQ(child<QLabel>(*banner, "lblAlarmText_1")->text(),
              QStringLiteral("Link lost during the run"));
    EXPECT_EQ(child<QLabel>(*banner, "lblAlarmTime_1")->text(),
              QStringLiteral("raised 14:06:32, cleared 14:07:37"));
    EXPECT_EQ(child<QLabel>(*banner, "lblAlarmState_2")->text(), QStringLiteral("ALARM"));
    EXPECT_EQ(child<QLabel>(*banner, "lblAlarmTime_2")->text(), QStringLiteral("raised 14:06:02"));
    EXPECT_FALSE(child<QLabel>(*banner, "lblAlarmIcon_2")->pixmap().isNull());

    QSignalSpy one(banner, &AlarmBanner::acknowledge);
    QSignalSpy all(banner, &AlarmBanner::acknowledgeAll);
    QTest::mouseClick(child<QPushButton>(*banner, "cmdAcknowledge_2"), Qt::LeftButton);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.at(0).at(0).value<AlarmKind>(), AlarmKind::CrystalFailed);
    EXPECT_EQ(one.at(0).at(1).toInt(), 2);
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(all.size(), 1);

    std::vector<Alarm> acked = twoAlarms();
    acked[0].acknowledged = true;
    banner->setAlarms(acked);
    EXPECT_EQ(child<QLabel>(*banner, "lblAlarmState_2")->text(), QStringLiteral("Acknowledged"));
    EXPECT_EQ(banner->findChild<QPushButton*>(QStringLiteral("cmdAcknowledge_2")), nullptr);
    banner->setAlarms({});
    EXPECT_FALSE(banner->isVisible());
}

TEST(AlarmBanner, StatusBarCount) {
    EXPECT_EQ(alarmCountText(0), QString());
    EXPECT_EQ(alarmCountText(1), QStringLiteral("1 alarm"));
    EXPECT_EQ(alarmCountText(3), QStringLiteral("3 alarms"));
}
