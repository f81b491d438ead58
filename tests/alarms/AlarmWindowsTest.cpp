// SPDX-License-Identifier: GPL-3.0-or-later
#include "CutControls.h"
#include "alarms/AlarmBanner.h"
#include "alarms/core/AlarmEngine.h"
#include "alarms/core/AlarmText.h"
#include "alarms/frmAlarms.h"
#include "support/language/Language.h"

#include <QApplication>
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

// Drives the alarm windows as a user would and compares what they show, word for word, with fixed
// expectations. Settings go into the dialog and are read back after edits. Lists of alarms go into
// the banner, whose rows are found by object names ending in their position, so renaming a widget
// breaks the lookup, which reports the missing name. The language cases install a translation on
// the whole application before they build or ask for any text, and their fixture puts English
// back. The layout case resizes the dialog and looks for cut words.
template <class W> W* child(QWidget& w, const char* name) {
    W* c = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// One fixed local time, so that the clock times in the banner can be compared as text: 30 s later
// reads 14:06:32 and 95 s later 14:07:37.
const QDateTime Raised(QDate(2026, 5, 1), QTime(14, 6, 2));

// Oldest first, the reverse of the order the banner shows: the crystal alarm is element 0 here but
// row 2 there, and the link alarm is row 1.
std::vector<Alarm> twoAlarms() {
    Alarm failed{AlarmKind::CrystalFailed,
                 2,
                 QStringLiteral("Crystal 2 failed: 4990000.0 Hz, outside 5.0 to 6.0 MHz"),
                 Raised,
                 true,
                 false,
                 false,
                 {}};
    // Raised 30 s after the crystal alarm and over 65 s later, but not acknowledged, so it must
    // still be listed, with both of its times.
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
    // The fractions 1.5 and 2.5 come back equal only if their fields do not round them.
    const AlarmSettings given{12, 0, 1.5, 4, 8, 1, 0, 1, 350, 1, 2.5};
    frmAlarms w(given);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Alarms"));
    // Read back before any edit: opening the window and accepting it must not alter a setting.
    EXPECT_EQ(w.settings(), given);
    EXPECT_EQ(child<QDoubleSpinBox>(w, "spnRateLow")->value(), 1.5);
    EXPECT_FALSE(child<QCheckBox>(w, "chkCrystalFailed")->isChecked());

    child<QDoubleSpinBox>(w, "spnRateHigh")->setValue(0); // Off
    child<QCheckBox>(w, "chkLinkLost")->setChecked(true);
    child<QDoubleSpinBox>(w, "spnEscalate")->setValue(10);
    // A copy of the whole record with just the three edits, so an edit that spills over into
    // another key fails the comparison too.
    AlarmSettings expected = given;
    expected.RateHigh = 0;
    expected.LinkLost = 1;
    expected.EscalateMinutes = 10;
    EXPECT_EQ(w.settings(), expected);
    // A limit of 0 switches the alarm off, and the field says so in a word rather than as a rate
    // of zero.
    EXPECT_EQ(child<QDoubleSpinBox>(w, "spnRateHigh")->text(), QStringLiteral("Off"));
}

TEST(frmAlarms, AnEmptyRateWindowIsRefusedAndSaidSo) {
    AlarmSettings s;
    s.RateLow = 2;
    s.RateHigh = 3;
    frmAlarms w(s);
    // Needed for the visibility checks: a child of a window that is not shown counts as invisible
    // whatever its own state.
    w.show();
    auto* ok = child<QDialogButtonBox>(w, "buttonBox")->button(QDialogButtonBox::Ok);
    auto* problem = child<QLabel>(w, "lblProblem");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(problem->isVisible());
    // Both limits are now 2. Equal limits leave no rate between them, so equality is refused as
    // well as a high below the low.
    child<QDoubleSpinBox>(w, "spnRateHigh")->setValue(2);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(problem->isVisible());
    EXPECT_EQ(problem->text(),
              QStringLiteral("Rate high must be above rate low, or one of them Off."));
    // With the low limit off, a high of 2 contradicts nothing. The edit to the other field alone
    // must bring OK back, so both fields have to trigger the check.
    child<QDoubleSpinBox>(w, "spnRateLow")->setValue(0);
    EXPECT_TRUE(ok->isEnabled());
}

TEST(AlarmBanner, ListsEachAlarmInWordsWithTimeAndAcknowledgesOneOrAll) {
    QMainWindow window;
    auto* banner = new AlarmBanner;
    // The window takes ownership of the banner, hence the bare new.
    window.setCentralWidget(banner);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The parent is on screen, so this shows that a banner without alarms hides itself.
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

    // The two signals are watched apart: a row's button must name one alarm, and the shortcut must
    // stand for the whole list.
    QSignalSpy one(banner, &AlarmBanner::acknowledge);
    QSignalSpy all(banner, &AlarmBanner::acknowledgeAll);
    QTest::mouseClick(child<QPushButton>(*banner, "cmdAcknowledge_2"), Qt::LeftButton);
    ASSERT_EQ(one.size(), 1);
    // Kind and sensor together identify the alarm. The row number would not do, since it shifts
    // when a newer alarm arrives.
    EXPECT_EQ(one.at(0).at(0).value<AlarmKind>(), AlarmKind::CrystalFailed);
    EXPECT_EQ(one.at(0).at(1).toInt(), 2);
    // The key goes to the window, not to the banner, so Ctrl+K has to work as a shortcut of the
    // window.
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(all.size(), 1);

    std::vector<Alarm> acked = twoAlarms();
    // Element 0 is the crystal alarm, shown as row 2. It is still active, so acknowledging changes
    // its word and takes its button away but leaves the row.
    acked[0].acknowledged = true;
    banner->setAlarms(acked);
    EXPECT_EQ(child<QLabel>(*banner, "lblAlarmState_2")->text(), QStringLiteral("Acknowledged"));
    // Looked up directly because the helper counts a missing widget as a failure. No events run
    // after setAlarms, so the old row's button must be gone from the banner when that call
    // returns.
    EXPECT_EQ(banner->findChild<QPushButton*>(QStringLiteral("cmdAcknowledge_2")), nullptr);
    banner->setAlarms({});
    EXPECT_FALSE(banner->isVisible());
}

TEST(AlarmBanner, StatusBarCount) {
    // No alarms give an empty text rather than "0 alarms"; one alarm takes the singular.
    EXPECT_EQ(alarmCountText(0), QString());
    EXPECT_EQ(alarmCountText(1), QStringLiteral("1 alarm"));
    EXPECT_EQ(alarmCountText(3), QStringLiteral("3 alarms"));
}

namespace {

// Back to English for the next case, whatever a case installed.
struct AlarmLanguage : ::testing::Test {
    // Runs even when an ASSERT has left the case early, which a last line in the case itself would
    // not.
    void TearDown() override { installTranslations(*qApp, QStringLiteral("en")); }
};

} // namespace

// The texts are kept in English and shown translated: each of the engine's patterns, with
// whatever it was filled in with, and an archived event with its word in front.
TEST_F(AlarmLanguage, TextsAreShownInTheWindowsLanguageFromTheirEnglish) {
    // The English is built from the engine's own pattern, so only the translations are spelled
    // out. A translation may reorder the values: the Japanese final thickness puts 2.500, the
    // second argument, before 2.503, the first.
    const struct {
        AlarmTextId id;
        QStringList args;
        const char* de;
        const char* ja;
    } cases[] = {
        {AlarmTextId::CrystalFailedMissing,
         {"2"},
         "Quarz 2 ausgefallen: keine Frequenz, während die anderen Sensoren messen",
         "水晶 2 不良: 他のセンサーは測定中なのに周波数がありません"},
        {AlarmTextId::CrystalFailedOutside,
         {"2", "4990000.0", "5.0", "6.0"},
         "Quarz 2 ausgefallen: 4990000.0 Hz, außerhalb von 5.0 bis 6.0 MHz",
         "水晶 2 不良: 4990000.0 Hz、5.0～6.0 MHz の範囲外"},
        {AlarmTextId::CrystalLow,
         {"3", "8"},
         "Quarz 3 fast verbraucht: noch 8 % seiner Lebensdauer",
         "水晶 3 残量低下: 寿命の残り 8 %"},
        {AlarmTextId::RateHigh,
         {"3.50", "3.00", "1"},
         "Rate zu hoch: 3.50 Å/s, über 3.00 Å/s seit 1 s",
         "レート上昇: 3.50 Å/s、1 秒間 3.00 Å/s を超過"},
        {AlarmTextId::RateLow,
         {"0.20", "1.00", "4"},
         "Rate zu niedrig: 0.20 Å/s, unter 1.00 Å/s seit 4 s",
         "レート低下: 0.20 Å/s、4 秒間 1.00 Å/s を下回る"},
        {AlarmTextId::FinalThickness,
         {"2.503", "2.500"},
         "Endschichtdicke erreicht: 2.503 kÅ von 2.500 kÅ",
         "最終膜厚に到達: 2.500 kÅ のうち 2.503 kÅ"},
        {AlarmTextId::LinkLost,
         {},
         "Verbindung während des Laufs verloren",
         "成膜中に通信が途絶えました"},
        // A failure that itself holds a marker and a colon is taken as it stands.
        {AlarmTextId::WriteFailed,
         {"Error: 28. No space left on device (%1)"},
         "Schreiben fehlgeschlagen: Error: 28. No space left on device (%1)",
         "書き込みに失敗しました: Error: 28. No space left on device (%1)"},
        {AlarmTextId::DiskLow,
         {"120", "500"},
         "Speicherplatz knapp: 120 MB frei, weniger als 500 MB",
         "ディスク残量低下: 空き 120 MB、500 MB 未満"},
    };
    for (const auto& c : cases) {
        QString source = alarmSourcePattern(c.id);
        // Each arg() fills the lowest marker left, so the arguments must be listed in marker
        // order. The "%1" inside the write failure survives because no further argument follows
        // it.
        for (const QString& a : c.args) source = source.arg(a);
        SCOPED_TRACE(source.toStdString());
        for (const char* lang : {"en", "de", "ja"}) {
            // The call returns the language it really installed. Stopping here tells a missing
            // translation apart from a wrong text.
            ASSERT_EQ(installTranslations(*qApp, QLatin1String(lang)), QLatin1String(lang));
            const QString shown = QLatin1String(lang) == QLatin1String("en") ? source
                                  : QLatin1String(lang) == QLatin1String("de")
                                      ? QString::fromUtf8(c.de)
                                      : QString::fromUtf8(c.ja);
            EXPECT_EQ(translatedAlarmText(source), shown) << lang;
            // The event's word and the alarm's text are translated separately and joined again, so
            // both have to change with the language.
            EXPECT_EQ(translatedAlarmEvent(QStringLiteral("raised: ") + source),
                      (QLatin1String(lang) == QLatin1String("de")   ? QStringLiteral("ausgelöst: ")
                       : QLatin1String(lang) == QLatin1String("ja") ? QStringLiteral("発生: ")
                                                                    : QStringLiteral("raised: ")) +
                          shown)
                << lang;
        }
    }
    // What no pattern made (an older program's text) is shown as it was kept; only the event's
    // own word in front is translated.
    installTranslations(*qApp, QStringLiteral("de"));
    // "Link lost" is only the start of a known pattern and "noted" is not a known event word: a
    // pattern must match the whole text, and an unknown word stays as it is.
    for (const char* kept : {"Crystal 2 is tired", "", "Link lost", "noted: Link lost"})
        EXPECT_EQ(translatedAlarmEvent(QString::fromUtf8(kept)), QString::fromUtf8(kept));
    EXPECT_EQ(translatedAlarmEvent(QStringLiteral("cleared: Crystal 2 is tired")),
              QStringLiteral("behoben: Crystal 2 is tired"));
}

// The engine keeps its texts in English whatever the windows speak (they are published and
// archived); the banner shows them in the windows' language.
TEST_F(AlarmLanguage, TheEngineKeepsEnglishAndTheBannerTranslates) {
    ASSERT_EQ(installTranslations(*qApp, QStringLiteral("de")), QStringLiteral("de"));
    AlarmSettings settings;
    settings.LinkLost = 1;
    const SysParams sys;
    AlarmEngine engine(settings, sys);
    AlarmInput in;
    in.now = Raised;
    in.running = true;
    in.online = false;
    // Running but offline raises the alarm on the first tick, while German is installed, so an
    // engine that translated its text would show it here.
    engine.tick(in);
    ASSERT_EQ(engine.alarms().size(), 1u);
    EXPECT_EQ(engine.alarms()[0].text, QStringLiteral("Link lost during the run"));

    AlarmBanner banner;
    // These alarms carry English text, as the engine's do. The banner is never shown, since its
    // labels are filled by setAlarms alone.
    banner.setAlarms(twoAlarms());
    EXPECT_EQ(child<QLabel>(banner, "lblAlarmText_1")->text(),
              QStringLiteral("Verbindung während des Laufs verloren"));
    EXPECT_EQ(child<QLabel>(banner, "lblAlarmText_2")->text(),
              QStringLiteral("Quarz 2 ausgefallen: 4990000.0 Hz, außerhalb von 5.0 bis 6.0 MHz"));
}

// Run by ctest in German and Japanese too (WindowLayout.Alarms_de, _ja): the longer words must
// not cut a caption or a field at the window's smallest size.
TEST(AlarmWindowLayout, NothingIsCutAtTheMinimumSize) {
    frmAlarms w(AlarmSettings{12, 0, 1.5, 4, 8, 1, 0, 1, 350, 1, 2.5});
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The smallest size is the larger of the layout's minimum and the one set on the window, in
    // each direction; the second size is the one the window asks for.
    for (const QSize& size : {w.minimumSizeHint().expandedTo(w.minimumSize()), w.sizeHint()}) {
        w.resize(size);
        // Lets the layout move the controls to the new size before they are measured.
        QApplication::processEvents();
        const QStringList cut = fakes::cutControls(w);
        EXPECT_TRUE(cut.isEmpty()) << size.width() << "x" << size.height() << ":\n  "
                                   << cut.join(QStringLiteral("\n  ")).toStdString();
    }
}
