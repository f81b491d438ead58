// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/QtShell.h"
#include "ScratchDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

// Checks what QtShell returns for documents, programs and web addresses, working in a scratch
// folder. Refusals are judged by their code, while the successful start is also judged by the file
// the started program leaves behind.
TEST(QtShell, MissingDocumentOrProgramGivesItsCode) {
    ScratchDir dir;
    QtShell shell;
    // With the folder present the missing file is reported; with the folder "no" missing too, the
    // path is.
    EXPECT_EQ(shell.openDocument(dir.path(QStringLiteral("missing.txt"))), Shell::FileNotFound);
    EXPECT_EQ(shell.openDocument(dir.path(QStringLiteral("no/missing.txt"))), Shell::PathNotFound);
    EXPECT_EQ(shell.startProgram(QStringLiteral("tamrix-no-such-program"), {}, QString()),
              Shell::FileNotFound);
    const QString notExecutable = dir.write(QStringLiteral("plain.txt"), "x");
    EXPECT_EQ(shell.startProgram(notExecutable, {}, QString()), Shell::AccessDenied);
}

// Arguments reach the program as they are: nothing in them is read by a shell.
TEST(QtShell, ProgramGetsItsArgumentsAsAListInItsFolder) {
    ScratchDir dir;
    QtShell shell;
    // A shell would split this at the semicolon and run both commands; as one argument it is the
    // name of one file.
    const QString odd = QStringLiteral("a b; touch injected $(touch injected2)");
    ASSERT_EQ(shell.startProgram(QStringLiteral("touch"), {odd}, dir.path(QString())),
              Shell::Launched);
    QElapsedTimer bound;
    // Launched does not mean touch has finished, so the file is polled for up to 10 seconds.
    bound.start();
    while (!dir.exists(odd) && bound.elapsed() < 10000) QThread::msleep(20);
    EXPECT_TRUE(dir.exists(odd));
    EXPECT_FALSE(dir.exists(QStringLiteral("injected")));
    EXPECT_FALSE(dir.exists(QStringLiteral("injected2")));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(QStringLiteral("injected"))));
}

// Only web addresses reach the desktop's browser: the desktop would hand any other scheme to
// whatever program claims it.
TEST(QtShell, OpensOnlyWebAddresses) {
    QtShell shell;
    for (const char* url : {"javascript:alert(1)", "mailto:lab@example.org", "tamrix:run",
                            "file:///etc/passwd", "data:text/html,x", "ftp://example.org/"})
        EXPECT_EQ(shell.openUrl(QUrl(QLatin1String(url))), Shell::AccessDenied) << url;
}
