// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileUtil.h"
#include "ScratchDir.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tamrix;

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
    for (const auto& c : cases)
        EXPECT_EQ(GetNamePart(QString::fromLatin1(c.path)), QString::fromLatin1(c.name)) << c.path;
}
