// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileUtil.h"
#include "FakeDialogs.h"
#include "ScratchDir.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tamrix;

// Tests the helpers that look for a file, cut the name out of a path and copy a file. They work on
// real files in a scratch folder, and the copy tests also read the recorded dialogs, since a
// failed copy returns false and shows one message.
TEST(FileUtil, FileExistsOnlyForOrdinaryFiles) {
    fakes::ScratchDir dir;
    const QString file = dir.write(QStringLiteral("a.txt"), "x");
    QDir().mkpath(dir.path(QStringLiteral("folder")));
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FileExists(dir.path(QStringLiteral("missing.txt"))));
    EXPECT_FALSE(FileExists(dir.path(QStringLiteral("folder"))));
}

TEST(FileUtil, GetNamePartAfterLastSeparator) {
    const struct {
        const char *path, *name;
    } cases[] = {
        {"C:\\Logs\\run.txt", "run.txt"},
        {"/var/log/run.txt", "run.txt"},
        {"C:\\a/b\\c.txt", "c.txt"},
        {"run.txt", "run.txt"},
        {"folder\\", ""},
        {"", ""},
    };
    // Either kind of separator counts, whichever comes last: "C:\a/b\c.txt" gives "c.txt", and a
    // path ending in a separator gives an empty name.
    for (const auto& c : cases)
        EXPECT_EQ(GetNamePart(QString::fromLatin1(c.path)), QString::fromLatin1(c.name)) << c.path;
}

TEST(FileUtil, CopyFileReplacesALargerFileWithAnExactCopy) {
    fakes::ScratchDir dir;
    QByteArray bytes;
    // 12365 bytes, not a multiple of 4096, so a lost tail would show. Steps of 7 run through all
    // 256 byte values, line ends and NUL among them.
    for (int i = 0; i < 3 * 4096 + 77; ++i) bytes += char(i * 7);
    const QString source = dir.write(QStringLiteral("a.mdb"), bytes);
    // Longer than the source, so old bytes left past the end of the copy would be noticed.
    const QString target = dir.write(QStringLiteral("b.mdb"), QByteArray(50000, 'x'));
    fakes::FakeDialogs dialogs;
    EXPECT_TRUE(CopyFile(dialogs, source, target));
    EXPECT_EQ(dir.read(QStringLiteral("b.mdb")), bytes);
    EXPECT_TRUE(dialogs.messages.empty());
    // Onto itself, and into a new file.
    EXPECT_TRUE(CopyFile(dialogs, target, target));
    EXPECT_TRUE(CopyFile(dialogs, source, dir.path(QStringLiteral("new.mdb"))));
    EXPECT_EQ(dir.read(QStringLiteral("b.mdb")), bytes);
    EXPECT_EQ(dir.read(QStringLiteral("new.mdb")), bytes);
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path(QString())).entryList(QDir::Files).size(), 3);
}

TEST(FileUtil, CopyFileReportsFailuresAndLeavesTheTargetAlone) {
    fakes::ScratchDir dir;
    const QString target = dir.write(QStringLiteral("b.mdb"), "old");
    fakes::FakeDialogs dialogs;
    EXPECT_FALSE(CopyFile(dialogs, dir.path(QStringLiteral("missing.mdb")), target));
    EXPECT_EQ(dir.read(QStringLiteral("b.mdb")), QByteArray("old"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("CopyFile"));
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(
        QStringLiteral("Error: 2. No such file or directory (")))
        << qPrintable(dialogs.messages[0].text);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("missing.mdb")));

    // A destination whose folder does not exist.
    EXPECT_FALSE(CopyFile(dialogs, target, dir.path(QStringLiteral("no/such/folder/c.mdb"))));
    // The recorder still holds the first failure, so the new message is the second.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[1].text.startsWith(QStringLiteral("Error: ")));
    EXPECT_TRUE(dialogs.messages[1].text.contains(QStringLiteral("c.mdb")));
    // Here b.mdb was the source, and a failed copy must not change that either.
    EXPECT_EQ(dir.read(QStringLiteral("b.mdb")), QByteArray("old"));
}
