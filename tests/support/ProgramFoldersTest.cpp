// SPDX-License-Identifier: GPL-3.0-or-later
// Which folders the program keeps its files in, and what a first run in the per-user folders
// starts from.
#include "support/ProgramFolders.h"
#include "ModeBits.h"
#include "ScratchDir.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// A program folder, and a home for the per-user folders (which do not exist yet).
struct Folders {
    // Has to stay the first member: the paths below are built from it during construction. It is
    // also destroyed last, after the mode bits.
    ScratchDir root;
    QString program = root.path(QStringLiteral("bin"));
    ProgramFolders::UserFolders user{root.path(QStringLiteral("home/config/tamrix-comm")),
                                     root.path(QStringLiteral("home/data/tamrix-comm"))};
    ModeBits bits;

    // Makes the program folder only. The per-user folders stay absent, so a test can tell whether
    // the code under test made them.
    Folders() { QDir().mkpath(program); }
    QString put(const QString& name, const QByteArray& bytes) {
        return root.write(QStringLiteral("bin/") + name, bytes);
    }
    bool makeProgramFolderReadOnly() { return bits.set(program, ModeBits::ReadOnly); }
    // A file that cannot be opened gives a marker text instead of empty bytes, so an empty
    // settings file and a missing one cannot be confused.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
};

} // namespace

TEST(ProgramFolders, AWritableProgramFolderKeepsEverythingBesideTheProgram) {
    Folders f;
    f.put(QStringLiteral("Monitor.ini"), "[View]\r\nDisplay=1\r\n");
    const ProgramFolders folders(f.program, f.user);
    EXPECT_FALSE(folders.perUser());
    EXPECT_EQ(folders.settingsFolder(), f.program);
    EXPECT_EQ(folders.dataFolder(), f.program);
    EXPECT_EQ(folders.settingsFile(), f.program + QStringLiteral("/Monitor.ini"));

    EXPECT_EQ(folders.prepareUserFolders(), QString());
    // Preparing has to do nothing when the program folder is in use; even the parent of the
    // per-user folders must not appear.
    EXPECT_FALSE(QFileInfo::exists(f.root.path(QStringLiteral("home"))));
    // The probe for writing leaves nothing behind.
    EXPECT_EQ(QDir(f.program).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Monitor.ini")});
}

// Of the eight files, the settings and the two charts go to the config folder and two databases to
// the data folder. UploadData.mdb, the program itself and notes.txt stay behind.
TEST(ProgramFolders, AFirstRunFromAReadOnlyFolderStartsFromWhatTheFolderHolds) {
    Folders f;
    // Installed files are seldom writable by the user: the copies must be.
    for (const char* name : {"Monitor.ini", "avg_dep.oc2", "ch_thk.dat", "Monitor.mdb",
                             "Coatings.mdb", "UploadData.mdb", "tamrix-comm", "notes.txt"})
        ASSERT_TRUE(f.bits.set(f.put(QLatin1String(name), QByteArray("<") + name + ">"),
                               ModeBits::ReadOnly));
    // Comes after the files are written, because a read-only folder takes no new entries.
    ASSERT_TRUE(f.makeProgramFolderReadOnly());

    const ProgramFolders folders(f.program, f.user);
    ASSERT_TRUE(folders.perUser());
    EXPECT_EQ(folders.settingsFolder(), f.user.config);
    EXPECT_EQ(folders.dataFolder(), f.user.data);
    EXPECT_EQ(folders.settingsFile(), f.user.config + QStringLiteral("/Monitor.ini"));

    EXPECT_EQ(folders.prepareUserFolders(), QString());
    const QDir::Filters files = QDir::Files | QDir::Hidden;
    // Sorting by name is case-sensitive, so the capital M comes before the small letters.
    EXPECT_EQ(QDir(f.user.config).entryList(files, QDir::Name),
              (QStringList{"Monitor.ini", "avg_dep.oc2", "ch_thk.dat"}));
    EXPECT_EQ(QDir(f.user.data).entryList(files, QDir::Name),
              (QStringList{"Coatings.mdb", "Monitor.mdb"}));
    for (const QString& copy :
         {folders.settingsFile(), f.user.config + "/avg_dep.oc2", f.user.data + "/Monitor.mdb"}) {
        QFile file(copy);
        // Opening for reading and writing fails if a copy kept the read-only mode of its source.
        EXPECT_TRUE(file.open(QIODevice::ReadWrite)) << copy.toStdString();
    }
    EXPECT_EQ(Folders::read(folders.settingsFile()), QByteArray("<Monitor.ini>"));
}

// Root may write anywhere; an installed program run as root still leaves /usr alone.
TEST(ProgramFolders, ProgramsInstalledInTheSystemUseThePerUserFoldersWhoeverRunsThem) {
    // These paths are only compared as text. The test never prepares the folders, so nothing is
    // created under /home.
    const ProgramFolders::UserFolders user{QStringLiteral("/home/op/.config/tamrix-comm"),
                                           QStringLiteral("/home/op/.local/share/tamrix-comm")};
    for (const char* folder : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const ProgramFolders folders(QLatin1String(folder), user);
        // The answer has to come from the location, since a test of writing would succeed for root
        // and keep the files beside the program.
        EXPECT_TRUE(folders.perUser()) << folder;
        EXPECT_EQ(folders.settingsFolder(), user.config) << folder;
    }
}

// The first preparation copies both files. The test then deletes the chart and rewrites the
// settings, and a second object on the same paths plays the next run, which must undo neither
// change.
TEST(ProgramFolders, LaterRunsKeepTheUsersFilesAndCopyNothingAgain) {
    Folders f;
    f.put(QStringLiteral("Monitor.ini"), "installed");
    f.put(QStringLiteral("avg_dep.oc2"), "installed chart");
    ASSERT_TRUE(f.makeProgramFolderReadOnly());
    const ProgramFolders folders(f.program, f.user);
    ASSERT_EQ(folders.prepareUserFolders(), QString());

    QFile::remove(f.user.config + QStringLiteral("/avg_dep.oc2")); // the user's own choice
    QFile ini(folders.settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("the user's settings");
    // Closing flushes the text to disk before the next run looks at the file.
    ini.close();

    EXPECT_EQ(ProgramFolders(f.program, f.user).prepareUserFolders(), QString());
    EXPECT_EQ(Folders::read(folders.settingsFile()), QByteArray("the user's settings"));
    // The program folder still holds this chart, so a run that filled in missing files one by one
    // would bring it back.
    EXPECT_FALSE(QFileInfo::exists(f.user.config + QStringLiteral("/avg_dep.oc2")));
}

// The settings store never creates its file, so the first run has to, or nothing is kept.
TEST(ProgramFolders, AFolderWithoutSettingsStartsAnEmptySettingsFile) {
    Folders f;
    ASSERT_TRUE(f.makeProgramFolderReadOnly());
    const ProgramFolders folders(f.program, f.user);
    EXPECT_EQ(folders.prepareUserFolders(), QString());
    EXPECT_EQ(Folders::read(folders.settingsFile()), QByteArray());
    // The data folder is made even though there was no database to copy into it.
    EXPECT_TRUE(QFileInfo(f.user.data).isDir());
}

TEST(ProgramFolders, PerUserFoldersThatCannotBeMadeAreReported) {
    Folders f;
    ASSERT_TRUE(f.makeProgramFolderReadOnly());
    // The parent has to exist before it is made read-only; the config folder below it can then not
    // be created.
    QDir().mkpath(f.root.path(QStringLiteral("home")));
    ASSERT_TRUE(f.bits.set(f.root.path(QStringLiteral("home")), ModeBits::ReadOnly));
    const ProgramFolders folders(f.program, f.user);
    // The result is the message itself, and an empty string means success. It names the config
    // folder, although the data folder could not be made either.
    EXPECT_EQ(folders.prepareUserFolders(),
              QStringLiteral("The folder \"%1\" could not be created, so the settings, charts and "
                             "films of this run cannot be kept.")
                  .arg(f.user.config));
}

TEST(ProgramFolders, ASettingsFileOfItsOwnMovesOnlyTheSettings) {
    Folders f;
    ASSERT_TRUE(f.makeProgramFolderReadOnly());
    ProgramFolders folders(f.program, f.user);
    const QString before = QDir::currentPath();
    // The relative name below needs a known base, here the parent of the program folder.
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(f.program).path()));
    folders.setSettingsFile(QStringLiteral("lab/../lab.ini"));
    // Going back before the checks shows that the name was made absolute when it was set, not when
    // it is asked for. The "lab/.." part is removed as well, though no folder "lab" exists.
    QDir::setCurrent(before);
    EXPECT_EQ(folders.settingsFile(), QFileInfo(f.program).path() + QStringLiteral("/lab.ini"));
    EXPECT_EQ(folders.settingsFolder(), f.user.config);
    EXPECT_EQ(folders.dataFolder(), f.user.data);
}
