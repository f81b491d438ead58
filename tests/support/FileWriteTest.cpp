// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeDialogs.h"
#include "ScratchDir.h"
#include "support/FileUtil.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

TEST(AppendToTextFile, CreatesThenAppendsLatin1LinesWithCrLf) {
    ScratchDir dir;
    FakeDialogs dialogs;
    const QString file = dir.path(QStringLiteral("log.txt"));
    EXPECT_TRUE(AppendToTextFile(dialogs, file, QStringLiteral("Start\r\n")));
    EXPECT_TRUE(AppendToTextFile(dialogs, file, QStringLiteral("1.00\t\u00c5")));
    EXPECT_TRUE(AppendToTextFile(dialogs, file, QString()));
    // Each call ends its block with CR LF whatever the text holds: "Start\r\n" therefore gains a
    // blank line after it, and the null string adds a line end alone. U+00C5 is the single byte C5
    // in Latin-1, where UTF-8 would write two.
    EXPECT_EQ(dir.read(QStringLiteral("log.txt")), QByteArray("Start\r\n\r\n1.00\t\xc5\r\n\r\n"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(AppendToTextFile, FailureIsShownAndLeavesTheFileAsItWas) {
    ScratchDir dir;
    // A plain file standing where the first row's path needs a folder. The numbers in the messages
    // are the system's errno values: 20 for this, 2 for a missing folder, 21 for a folder used as
    // a file.
    dir.write(QStringLiteral("plain"), "x");
    QDir().mkpath(dir.path(QStringLiteral("folder")));
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"plain/log.txt", "Error: 20. Not a directory"},
        {"missing/log.txt", "Error: 2. No such file or directory"},
        {"folder", "Error: 21. \"%1\" is not a regular file but a folder"},
    };
    for (const auto& c : cases) {
        // New dialogs for each row, so exactly one message is expected every time.
        FakeDialogs dialogs;
        const QString path = dir.path(QLatin1String(c.name));
        EXPECT_FALSE(AppendToTextFile(dialogs, path, "line"));
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
        // The scratch folder's path is known only at run time, so it replaces %1 here; rows
        // without the mark stay as they are.
        EXPECT_EQ(dialogs.messages[0].text, QString::fromLatin1(c.message).replace("%1", path));
        EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("AppendToTextFile"));
        EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
    }
    EXPECT_EQ(dir.read(QStringLiteral("plain")), QByteArray("x"));
    // A failed append must not create the folder that was missing.
    EXPECT_FALSE(dir.exists(QStringLiteral("missing")));
}

TEST(AppendToTextFile, LineCutOffByACrashIsEndedBeforeTheNextBlock) {
    ScratchDir dir;
    FakeDialogs dialogs;
    // The last line has no CR LF, as after a write that was cut short. The append has to supply it
    // first, or the new block would run on as "2.00\t0.3.00\t0.7"; the torn line itself is kept.
    const QString file = dir.write(QStringLiteral("log.txt"), "1.00\t0.5\r\n2.00\t0.");
    EXPECT_TRUE(AppendToTextFile(dialogs, file, QStringLiteral("3.00\t0.7")));
    EXPECT_EQ(dir.read(QStringLiteral("log.txt")),
              QByteArray("1.00\t0.5\r\n2.00\t0.\r\n3.00\t0.7\r\n"));
}

TEST(GetFileSize, SizeOrMinusOneWhenItCannotBeOpened) {
    ScratchDir dir;
    QDir().mkpath(dir.path(QStringLiteral("folder")));
    EXPECT_EQ(GetFileSize(dir.write(QStringLiteral("a.txt"), QByteArray(1234, 'a'))), 1234);
    // An empty file gives 0, so callers can tell it from -1, which means that the name is missing,
    // a folder or null.
    EXPECT_EQ(GetFileSize(dir.write(QStringLiteral("empty.txt"), {})), 0);
    EXPECT_EQ(GetFileSize(dir.path(QStringLiteral("missing.txt"))), -1);
    EXPECT_EQ(GetFileSize(dir.path(QStringLiteral("folder"))), -1);
    EXPECT_EQ(GetFileSize(QString()), -1);
    // Asking for the size must not create the file, as opening it for writing would.
    EXPECT_FALSE(dir.exists(QStringLiteral("missing.txt")));
}

TEST(KillFile, DeletesAndIgnoresAMissingFile) {
    ScratchDir dir;
    FakeDialogs dialogs;
    const QString file = dir.write(QStringLiteral("a.txt"), "x");
    EXPECT_TRUE(KillFile(dialogs, file));
    EXPECT_FALSE(dir.exists(QStringLiteral("a.txt")));
    // The file is already gone, and the second call still succeeds without a message: what counts
    // is that no such file is left.
    EXPECT_TRUE(KillFile(dialogs, file));
    EXPECT_TRUE(dialogs.messages.empty());

    QDir().mkpath(dir.path(QStringLiteral("folder")));
    // The folder is empty, so a delete that also removed folders would succeed here; it has to be
    // refused with a message and still exist afterwards.
    EXPECT_FALSE(KillFile(dialogs, dir.path(QStringLiteral("folder"))));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("KillFile"));
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Error: 21. \"%1\" is not a regular file but a folder")
                  .arg(dir.path(QStringLiteral("folder"))));
    EXPECT_TRUE(QFileInfo(dir.path(QStringLiteral("folder"))).isDir());
}
