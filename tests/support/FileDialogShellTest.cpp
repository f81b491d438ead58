// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "support/cFileDialog.h"
#include "support/cShellExecute.h"

#include <QObject>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

// Checks two wrappers, the file box and the launcher, against fakes that record each request and
// give scripted answers. For the file box the tests compare the properties set beforehand with the
// request that reaches the dialogs, then look at the name left in the box. For the launcher they
// compare the calls that reach the shell with the code returned. Bad input must stop before either
// fake is asked and show error 5 under the name of the method.
TEST(cFileDialog, ShowAsksWithItsPropertiesAndTakesTheChosenPath) {
    FakeDialogs dialogs;
    QObject owner;
    cFileDialog box(dialogs);
    box.DialogTitle = QStringLiteral("New Log File");
    box.DefaultExt = QStringLiteral("txt");
    box.Filter = QStringLiteral("Data Files (*.txt)|*.txt|Logs|*.log;*.xls");
    box.FilterIndex = 2;
    box.Flags = cFileDialog::OverwritePrompt | cFileDialog::HideReadOnly;
    box.hWndParent = &owner;
    box.FileName = QStringLiteral("datalog.xls");
    // The 20 units are the 15 of the path, a NUL and "rest". The name must end at the NUL.
    dialogs.files.push_back(QString::fromUtf16(u"/data/run 5.txt\0rest", 20));

    ASSERT_TRUE(box.Show(true));
    EXPECT_EQ(box.FileName, QStringLiteral("/data/run 5.txt"));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const FileRequest& r = dialogs.fileRequests[0];
    EXPECT_TRUE(r.open);
    EXPECT_EQ(r.title, QStringLiteral("New Log File"));
    // Each pair of description and patterns becomes one filter, with semicolons turned into
    // spaces. The first description already shows its pattern, so it is not added again.
    EXPECT_EQ(r.filter, QStringLiteral("Data Files (*.txt);;Logs (*.log *.xls)"));
    // FilterIndex counts from 1 and the request from 0, so 2 becomes 1.
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.startPath, QStringLiteral("datalog.xls"));
    EXPECT_EQ(r.defaultSuffix, QStringLiteral("txt"));
    EXPECT_FALSE(r.mustExist); // a new file may be named in the open box
    // OverwritePrompt is set but has no effect on the open box.
    EXPECT_FALSE(r.confirmOverwrite);
    EXPECT_EQ(r.owner, &owner);

    // The save box asks before replacing; the open box with FileMustExist takes existing files
    // only; an index outside the filters selects the first.
    box.Flags = cFileDialog::OverwritePrompt | cFileDialog::FileMustExist;
    box.FilterIndex = 7;
    // The answers are used in order, a.txt for the save box and b.txt for the open box. Their
    // requests are entries 1 and 2, after the one made above.
    dialogs.files = {QStringLiteral("a.txt"), QStringLiteral("b.txt")};
    EXPECT_TRUE(box.Show(false));
    EXPECT_TRUE(box.Show(true));
    EXPECT_FALSE(dialogs.fileRequests[1].open);
    EXPECT_TRUE(dialogs.fileRequests[1].confirmOverwrite);
    // FileMustExist is set too, but it does not bind the save box, which may name a new file.
    EXPECT_FALSE(dialogs.fileRequests[1].mustExist);
    EXPECT_TRUE(dialogs.fileRequests[2].mustExist);
    EXPECT_EQ(dialogs.fileRequests[2].filterIndex, 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(cFileDialog, CancelKeepsTheNameAndABadFilterIsReported) {
    FakeDialogs dialogs;
    cFileDialog box(dialogs);
    box.FileName = QStringLiteral("tamrix.txt");
    EXPECT_FALSE(box.Show(true)); // no answer scripted: cancelled
    EXPECT_EQ(box.FileName, QStringLiteral("tamrix.txt"));
    EXPECT_EQ(dialogs.fileRequests[0].filter, QString());

    // The last description has no pattern after it. That is found before the box opens, so the
    // request count stays at 1 and the scripted x.txt is never taken.
    box.Filter = QStringLiteral("Data Files (*.txt)|*.txt|All");
    dialogs.files.push_back(QStringLiteral("x.txt"));
    EXPECT_FALSE(box.Show(true));
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Show"));
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Error: 5. Invalid procedure call or argument"));
    EXPECT_EQ(box.FileName, QStringLiteral("tamrix.txt"));
}

TEST(cShellExecute, LaunchesThroughTheShellAndReturnsTrueOrTheFailureCode) {
    FakeDialogs dialogs;
    FakeShell shell;
    cShellExecute launcher(dialogs, shell);
    EXPECT_EQ(launcher.LaunchDocument(QStringLiteral("run 1.txt")), cShellExecute::LaunchSucceeded);
    shell.result = Shell::FileNotFound;
    // A failure comes back as the shell's own code, here 2 for a file not found, and shows no
    // message.
    EXPECT_EQ(launcher.LaunchDocument(QStringLiteral("gone.txt")), 2);
    EXPECT_EQ(shell.documents, (QStringList{"run 1.txt", "gone.txt"}));

    shell.result = Shell::Launched;
    // Each entry must arrive as one argument, unchanged: "a b" is not split at the blank and $HOME
    // is not expanded.
    const QStringList args{"a b", "; rm -rf x", "$HOME"};
    EXPECT_EQ(launcher.LaunchProgram(QStringLiteral("dgdiscvr"), args, QString()),
              cShellExecute::LaunchSucceeded);
    ASSERT_EQ(shell.programs.size(), 1u);
    EXPECT_EQ(shell.programs[0].program, QStringLiteral("dgdiscvr"));
    EXPECT_EQ(shell.programs[0].arguments, args);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(cShellExecute, NameThatCannotBeAFileIsReportedAndNothingRuns) {
    FakeDialogs dialogs;
    FakeShell shell;
    cShellExecute launcher(dialogs, shell);
    EXPECT_EQ(launcher.LaunchDocument(QString()), 0);
    // Three characters with a NUL in the middle, which no file name can hold. Like the empty name,
    // it gives 0 without reaching the shell.
    EXPECT_EQ(launcher.LaunchProgram(QString::fromUtf16(u"a\0b", 3), {}, QString()), 0);
    EXPECT_TRUE(shell.documents.isEmpty());
    EXPECT_TRUE(shell.programs.empty());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("LaunchDocument"));
    EXPECT_EQ(dialogs.messages[1].title, QStringLiteral("LaunchProgram"));
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Error: 5. Invalid procedure call or argument"));
}
