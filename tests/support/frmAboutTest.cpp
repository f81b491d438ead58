// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/about/frmAbout.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "ScratchDir.h"

#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimeZone>
#include <ctime>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Answers only for the tools named as installed.
struct ToolShell : FakeShell {
    // Set by the test before the click; left empty, it stands for a system with none of the tools.
    QStringList installed;
    // The base class records the call first, so a tool that is not found still appears in the list
    // of attempts. Its own result is ignored.
    int startProgram(const QString& program, const QStringList& arguments,
                     const QString& folder) override {
        FakeShell::startProgram(program, arguments, folder);
        return installed.contains(program) ? Launched : FileNotFound;
    }
    // Program names in the order they were tried, failed attempts included.
    QStringList started() const {
        QStringList names;
        for (const auto& p : programs) names << p.program;
        return names;
    }
};

// Holds what the About box needs. A test fills in the info and then calls open, which builds the
// box from it; calling open again replaces the box. The box is the last member and so goes first,
// before the dialogs and shell it was given.
struct AboutBox {
    ScratchDir dir;
    FakeDialogs dialogs;
    ToolShell shell;
    AboutInfo info{{QStringLiteral("Tamrix Comm"), {}, QStringLiteral("Tamrix Comm"), 1, 0, 5, {}},
                   {},
                   QStringLiteral("Copyright the developers. GPL-3.0-or-later."),
                   {}};
    std::unique_ptr<frmAbout> box;

    void open() { box = std::make_unique<frmAbout>(info, dialogs, shell); }
    QString label(const char* name) const {
        auto* l = box->findChild<QLabel*>(QLatin1String(name));
        EXPECT_NE(l, nullptr) << name;
        // The check above marks the test as failed but does not stop it, so a missing label must
        // not be dereferenced here.
        return l ? l->text() : QString();
    }
    QPushButton* button(const char* name) const {
        return box->findChild<QPushButton*>(QLatin1String(name));
    }
};

} // namespace

// Only the major number is set off by a dot; minor and revision follow each other directly, so 2,
// 10 and 3 give 2.103.
TEST(frmAbout, VersionIsMajorDotMinorAndRevisionRunTogether) {
    EXPECT_EQ(frmAbout::versionText(1, 0, 5), QStringLiteral("Version: 1.05"));
    EXPECT_EQ(frmAbout::versionText(0, 1, 0), QStringLiteral("Version: 0.10"));
    EXPECT_EQ(frmAbout::versionText(2, 10, 3), QStringLiteral("Version: 2.103"));
}

TEST(frmAbout, ShowsTitleVersionBuildDateAndNotice) {
    // Two in the morning (UTC) of 15 March: the evening before in New York, where this runs.
    qputenv("TZ", "America/New_York");
    // Makes the C library take up the changed TZ variable.
    tzset();
    AboutBox a;
    a.info.programFile = a.dir.write(QStringLiteral("tamrix-comm"), "program");
    QFile program(a.info.programFile);
    // The file has to be open for its time to be set.
    ASSERT_TRUE(program.open(QIODevice::ReadWrite));
    ASSERT_TRUE(program.setFileTime(QDateTime(QDate(2026, 3, 15), QTime(2, 0), QTimeZone::utc()),
                                    QFileDevice::FileModificationTime));
    program.close();
    a.open();
    EXPECT_EQ(a.box->windowTitle(), QStringLiteral("About Tamrix Comm"));
    EXPECT_EQ(a.label("lblTitle"), QStringLiteral("Tamrix Comm"));
    EXPECT_EQ(a.label("lblVersion"), QStringLiteral("Version: 1.05"));
    // The box shows the UTC date. In New York it is still 22:00 on 14 March, so a conversion to
    // local time would show the wrong day.
    EXPECT_EQ(a.label("lblDate"), QStringLiteral("Date: ") +
                                      QLocale().toString(QDate(2026, 3, 15), QLocale::ShortFormat));
    EXPECT_EQ(a.label("lblDescription"), a.info.legalNotice);
    EXPECT_FALSE(a.box->findChild<QLabel*>(QStringLiteral("picIcon"))->pixmap().isNull());
    // Asks for isHidden because the box has not been shown yet, and isVisible would be false for
    // every label in it.
    EXPECT_TRUE(a.box->findChild<QLabel*>(QStringLiteral("lblSettings"))->isHidden());
    EXPECT_EQ(a.button("cmdOK")->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(a.button("cmdOK")->isDefault());
    EXPECT_EQ(a.button("cmdSysInfo")->text(), QStringLiteral("&System Info..."));
    // Takes the time zone back out, so that later tests in the same process do not run in New
    // York.
    qunsetenv("TZ");
    tzset();

    // Where the settings are kept, when the program says so.
    a.info.settingsFolder = QStringLiteral("/home/lab/.config/Tamrix Comm");
    // Builds a new box, since the first was made without a settings folder.
    a.open();
    EXPECT_FALSE(a.box->findChild<QLabel*>(QStringLiteral("lblSettings"))->isHidden());
    EXPECT_EQ(a.label("lblSettings"), QStringLiteral("Settings: /home/lab/.config/Tamrix Comm"));

    // The box must be visible first, or the check that OK closes it would pass without a click.
    a.box->show();
    a.button("cmdOK")->click();
    EXPECT_FALSE(a.box->isVisible());
}

TEST(frmAbout, SystemInfoStartsTheFirstToolThereIs) {
    const QStringList tools = frmAbout::systemInfoTools();
    ASSERT_EQ(tools.size(), 3);
    for (int found = 0; found < tools.size(); ++found) {
        AboutBox a;
        // Leaves out the first tools of the list: with found = 2 only the third is installed, so
        // all three are tried. With found = 0 the first one starts and the others are not touched.
        a.shell.installed = tools.mid(found);
        a.open();
        a.button("cmdSysInfo")->click();
        EXPECT_EQ(a.shell.started(), tools.mid(0, found + 1));
        EXPECT_TRUE(a.dialogs.messages.empty());
    }

    // With no tool installed, each is tried once, then a single message appears and the box stays
    // open.
    AboutBox none;
    none.open();
    none.box->show();
    none.button("cmdSysInfo")->click();
    EXPECT_EQ(none.shell.started(), tools);
    ASSERT_EQ(none.dialogs.messages.size(), 1u);
    const ShownMessage& m = none.dialogs.messages[0];
    EXPECT_EQ(m.text, QStringLiteral("System Information Is Unavailable At This Time"));
    EXPECT_EQ(m.title, QStringLiteral("Tamrix Comm"));
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
    EXPECT_EQ(m.icon, MsgIcon::None);
    EXPECT_TRUE(none.box->isVisible());
}
