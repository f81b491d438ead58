// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' language: what is installed for a code or the system's languages, Qt's own texts
// with it, and the About box naming it.
#include "support/language/Language.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "support/about/frmAbout.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

QString aboutLanguageLine() {
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    AboutInfo info;
    info.program.title = QStringLiteral("Tamrix Comm");
    info.language = installedLanguageName();
    frmAbout box(info, dialogs, shell);
    return box.findChild<QLabel*>(QStringLiteral("lblLanguage"))->text();
}

// Back to English for the next case, whatever a case installed.
struct LanguageTest : ::testing::Test {
    void TearDown() override { installTranslations(*qApp, QStringLiteral("en")); }
};

} // namespace

TEST_F(LanguageTest, EachLanguageTranslatesTheWindowsAndQtsOwnTextsAndNamesItself) {
    const struct {
        const char* code;
        const char* installed;
        const char* name;
        const char* aboutLine;
        const char* qtCancel; // a button of Qt's own message boxes
    } cases[] = {
        {"de", "de", "Deutsch", "Sprache: Deutsch", "Abbrechen"},
        {"de_CH", "de", "Deutsch", "Sprache: Deutsch", "Abbrechen"},
        {"ja", "ja", "日本語", "言語: 日本語", "キャンセル"},
        {"en", "en", "English", "Language: English", "Cancel"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(installTranslations(*qApp, QString::fromUtf8(c.code)), QLatin1String(c.installed))
            << c.code;
        EXPECT_EQ(installedLanguageName(), QString::fromUtf8(c.name)) << c.code;
        EXPECT_EQ(aboutLanguageLine(), QString::fromUtf8(c.aboutLine)) << c.code;
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                  QString::fromUtf8(c.qtCancel))
            << c.code;
    }
}

TEST_F(LanguageTest, SwitchingBackToEnglishLeavesNoTranslatorBehind) {
    installTranslations(*qApp, QStringLiteral("de"));
    installTranslations(*qApp, QStringLiteral("ja"));
    installTranslations(*qApp, QStringLiteral("en"));
    EXPECT_EQ(QCoreApplication::translate("frmAbout", "Language: %1"),
              QStringLiteral("Language: %1"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST(Language, OnlyTheLanguagesOfTheProgramAreAccepted) {
    const struct {
        const char* code;
        bool known;
    } cases[] = {{"en", true},  {"de", true},   {"ja", true}, {"de_AT", true}, {"ja-JP", true},
                 {"fr", false}, {"deu", false}, {"", false},  {"xx", false},   {"C", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isProgramLanguage(QLatin1String(c.code)), c.known) << c.code;
}

// Run by ctest with LANG (and LC_ALL) set: de_DE gives German; C, or a language the program
// does not speak, English.
TEST_F(LanguageTest, TheSystemsLanguageIsTakenWhenNoneIsNamed) {
    const QString lang = qEnvironmentVariable("LC_ALL", qEnvironmentVariable("LANG"));
    const QString expected = lang.startsWith(QLatin1String("de"))   ? QStringLiteral("de")
                             : lang.startsWith(QLatin1String("ja")) ? QStringLiteral("ja")
                                                                    : QStringLiteral("en");
    EXPECT_EQ(installTranslations(*qApp), expected) << lang.toStdString();
}
