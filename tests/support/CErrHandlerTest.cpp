// SPDX-License-Identifier: GPL-3.0-or-later
// The error reporter: its stack, its messages and the report it appends to the error log.
#include "support/CErrHandler.h"
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "ScratchDir.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Drives CErrHandler with a fixed clock, recorded dialogs and a log in a scratch folder. The tests
// push procedure names, report errors and compare the two outputs, the message shown and the
// report appended to the log. Push and Pop must balance before the reporter is destroyed, or it
// shows one more message. The reporter is held by pointer so that a test can destroy it early and
// still read the dialogs.
struct Reporter {
    // 47109 seconds after midnight, which is 13:05:09.
    FakeClock clock{13 * 3600.0 + 5 * 60 + 9, QDate(2026, 3, 14)};
    FakeDialogs dialogs;
    ScratchDir dir;
    // Declared after the dialogs, clock and folder it is built from, so it is destroyed before
    // them and can still show its closing message.
    std::unique_ptr<CErrHandler> errors = std::make_unique<CErrHandler>(
        dialogs, clock,
        ProgramInfo{"Tamrix Comm", "Lab Tools", "Tamrix Comm Suite", 1, 2, 3, "/opt/tamrix"},
        dir.path("ERRORS.TXT"));

    // Checks on each call that every line ends in CR LF, then splits there. The final line end
    // leaves an empty last element, which the expected lists include.
    QStringList logLines() const {
        const QString text = QString::fromLatin1(dir.read("ERRORS.TXT"));
        EXPECT_TRUE(text.endsWith("\r\n"));
        EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n")));
        return text.split("\r\n");
    }
};

const QString NonFatal = QStringLiteral("Non Fatal Error:\n");

} // namespace

TEST(ErrorReport, NamesTheProcedureAndListsTheStackLineByLine) {
    Reporter r;
    r.errors->Push("A");
    r.errors->Push("B");
    r.errors->HandleError(5, "Invalid procedure call or argument");

    const QStringList lines = r.logLines();
    const QLocale locale;
    // The report writes the date in the user's locale, so the expected text is made the same way
    // instead of being spelled out.
    const QString date = locale.toString(QDate(2026, 3, 14), QLocale::ShortFormat);
    ASSERT_EQ(lines.size(), 25); // the last line end leaves an empty text after it
    // The rule has a fixed 36 characters, though this heading has 41.
    EXPECT_EQ(lines.mid(0, 2),
              (QStringList{"Tamrix Comm Application Error Information", QString(36, '=')}));
    EXPECT_TRUE(lines[2].startsWith("Current Time   : " + date + " ")) << lines[2].toStdString();
    // Only minutes and seconds are compared, because the locale may write the hour as 13 or as 1.
    EXPECT_TRUE(lines[2].contains("05:09")) << lines[2].toStdString();
    EXPECT_EQ(lines.mid(3),
              (QStringList{"Error String   : Invalid procedure call or argument",
                           "Error Number   : 5",
                           "Error Line     : 0",
                           "Error Procedure: B",
                           "",
                           "Procedure Stack",
                           "---------------",
                           "01  A",
                           "02    B",
                           "",
                           "",
                           "Additional Information",
                           "----------------------",
                           "Current Directory: " + QDir::toNativeSeparators(QDir::currentPath()),
                           "App Title: Tamrix Comm",
                           "App CompanyName: Lab Tools",
                           "App Major: 1",
                           "App Minor: 2",
                           "App Revision: 3",
                           "App Path: /opt/tamrix",
                           "App ProductName: Tamrix Comm Suite",
                           ""}));

    ASSERT_EQ(r.dialogs.messages.size(), 1u);
    EXPECT_EQ(r.dialogs.messages[0].text,
              "The following error has occurred in procedure: \nB on line 0\n"
              "Error (5) Invalid procedure call or argument");
    EXPECT_EQ(r.dialogs.messages[0].title, "Tamrix Comm");
    EXPECT_EQ(r.dialogs.messages[0].icon, MsgIcon::Critical);

    // Reports are appended; without the expanded block one ends after the stack.
    r.errors->IncludeExpandedInfo = false;
    // Takes B off, so the second report must name A.
    r.errors->Pop();
    r.errors->HandleError(7, "Out of memory", 42);
    const QStringList both = r.logLines();
    // Index 24 was the empty text after the first report and is now the heading of the second. The
    // time line, both[26], is compared with itself because its form was checked above.
    EXPECT_EQ(both.mid(24),
              (QStringList{"Tamrix Comm Application Error Information", QString(36, '='), both[26],
                           "Error String   : Out of memory", "Error Number   : 7",
                           "Error Line     : 42", "Error Procedure: A", "", "Procedure Stack",
                           "---------------", "01  A", "", ""}));
    r.errors->Pop();
}

TEST(ErrorReport, CutsTheDescriptionInTheLogOnlyAndLosesAReportThatCannotBeWritten) {
    Reporter r;
    // 300 characters, with the cut at 255 falling among the letters: the log keeps 250 x and
    // ABCDE, so a limit wrong by one would show.
    const QString longText = QString(250, 'x') + "ABCDEFGHIJ" + QString(40, 'y');
    r.errors->Push("Comm_FindUSBTamrix");
    r.errors->HandleError(57, longText);
    EXPECT_EQ(r.logLines()[3], "Error String   : " + longText.left(255));
    EXPECT_TRUE(r.dialogs.messages[0].text.endsWith("Error (57) " + longText));

    // The folder is missing and the reporter does not create it, so this report is lost from the
    // log while the message still appears.
    r.errors->Destination = r.dir.path("missing/ERRORS.TXT");
    r.errors->HandleError(57, "again");
    EXPECT_FALSE(r.dir.exists("missing"));
    EXPECT_EQ(r.dialogs.messages.size(), 2u); // shown all the same
    r.errors->Pop();
}

TEST(ErrorStack, UnderflowAndOverflowAreToldAndNeverStopTheCaller) {
    Reporter r;
    r.errors->Pop();
    EXPECT_EQ(r.dialogs.texts(), QStringList{NonFatal + "Error Stack Underflow."});
    EXPECT_EQ(r.dialogs.messages[0].icon, MsgIcon::Information);
    EXPECT_EQ(r.dialogs.messages[0].title, "Tamrix Comm");
    // Popping an empty stack leaves the level at 0, so a later Push still lands on level 1.
    EXPECT_EQ(r.errors->level(), 0);

    r.dialogs.messages.clear();
    for (int i = 1; i <= 100; ++i) r.errors->Push(QStringLiteral("P%1").arg(i));
    EXPECT_TRUE(r.dialogs.messages.empty());
    // The stack keeps 100 names. The 101st call is counted but its name is dropped, so that the
    // caller's matching Pop does not remove P100.
    r.errors->Push("P101");
    EXPECT_EQ(r.dialogs.texts(), QStringList{NonFatal + "Error Stack Overflow."});
    EXPECT_EQ(r.errors->level(), 101);
    EXPECT_EQ(r.errors->procedureAt(101), QString());

    r.errors->Pop(); // the 101st
    EXPECT_EQ(r.errors->level(), 100);
    EXPECT_EQ(r.errors->procedureAt(100), "P100");
    // The single message counted after this loop is still the overflow, so none of these pops was
    // taken for an underflow.
    for (int i = 0; i < 100; ++i) r.errors->Pop();
    EXPECT_EQ(r.errors->level(), 0);
    EXPECT_EQ(r.dialogs.messages.size(), 1u);
    r.errors.reset(); // balanced: nothing to tell at the end
    EXPECT_EQ(r.dialogs.messages.size(), 1u);
}

TEST(ErrorStack, AStackLeftAtTheEndIsToldOnce) {
    Reporter r;
    r.errors->Push("A");
    r.errors->Push("B");
    // The destructor finds two names left and tells the level and the top one.
    r.errors.reset();
    EXPECT_EQ(r.dialogs.texts(),
              QStringList{NonFatal + "Error Trace Stack = 2 on Terminate.\nProcedure: B"});

    // Deeper than the stack holds: the level is told, the name that was not kept is empty.
    Reporter deep;
    for (int i = 0; i < 105; ++i) deep.errors->Push("P");
    // Drops the overflow messages, leaving only what the destructor says.
    deep.dialogs.messages.clear();
    deep.errors.reset();
    EXPECT_EQ(deep.dialogs.texts(),
              QStringList{NonFatal + "Error Trace Stack = 105 on Terminate.\nProcedure: "});
}

TEST(ErrorReport, TheDefaultLogLivesInTheUserDataFolderWhichIsMadeForIt) {
    ScratchDir home;
    // The variable belongs to the whole process, so its value is kept and put back for the tests
    // that run later. It must be set before the path is asked for.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path("data").toLocal8Bit());
    const QString path = CErrHandler::defaultDestination();
    EXPECT_TRUE(path.startsWith(home.path("data"))) << path.toStdString();
    EXPECT_TRUE(path.endsWith("/ERRORS.TXT"));
    {
        FakeClock clock;
        FakeDialogs dialogs;
        ProgramInfo info;
        info.title = "Tamrix Comm";
        CErrHandler errors(dialogs, clock, info, path);
        errors.HandleError(1, "first");
    }
    // Nothing in this test creates the data folder, so a readable log shows that it was made on
    // the way.
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Error String   : first\r\n"));
    // A null array means the variable was not set at all. Writing it back would leave it set but
    // empty, so it is removed instead.
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
}
