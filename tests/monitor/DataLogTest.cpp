// SPDX-License-Identifier: GPL-3.0-or-later
// The data log file as the update cycle and the run mode write it, over the fake instrument.
#include "monitor/core/DataLog.h"
#include "ModeBits.h"
#include "MonitorFixture.h"
#include "ScratchDir.h"
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// A run clock that steps by exactly 0.25 s a tick, a film selected, and the log in a scratch
// folder. Before tick n of a run the instrument's thickness is 0.1 n kA and each crystal's
// frequency has fallen by 0.5 n Hz, so every line shows which reading it holds.
struct LoggedRun : MonitorFixture {
    ScratchDir dir;
    DataLog file{{dataLog, history, cmds, films, link, dialogs, clock, pump}};
    int n = 0;

    explicit LoggedRun(int sensors = 3, double timeOfDay = 12 * 3600.0) : MonitorFixture(sensors) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        recorder.forward = &file;
        dataLog.File = dir.path(QStringLiteral("run.txt"));
        dataLog.Type = 1;
        start();
        clock.setTimeOfDay(timeOfDay - 0.25);
        tick(); // the first film becomes active
    }
    void tick() {
        tamrix.thick = 0.1 * n;
        for (int j = 1; j <= 6; ++j) tamrix.freq[j] = 6e6 - 1e5 * j - 0.5 * n;
        clock.advance(0.25);
        ctl.tmrUpdate_Timer();
        ++n;
    }
    // START, `ticks` readings of the run, then STOP (whose tick reads once more).
    void run(int ticks) {
        ctl.cmdStartStop_Click();
        n = 0;
        tick();
        ASSERT_EQ(ctl.RunMode(), RunMode::Running);
        for (int k = 0; k < ticks; ++k) tick();
        ctl.cmdStartStop_Click();
        tick();
        ASSERT_EQ(ctl.RunMode(), RunMode::Ready);
    }
    QByteArray logged() const { return dir.read(QStringLiteral("run.txt")); }
    // As text, so that a difference shows as one.
    std::string loggedText() const { return logged().toStdString(); }
    QByteArrayList dataLines() const {
        QByteArrayList out;
        for (const QByteArray& l : logged().split('\n'))
            if (!l.isEmpty() && l[0] >= '0' && l[0] <= '9') out << l.chopped(1);
        return out;
    }
};

const QByteArray Header = "Time\tAvgThk\tAvgRate\tThk1\tRate1\tFreq1\tThk2...\r\n\r\n";

} // namespace

TEST(DataLog, RunIsRecordedByteForByte) {
    LoggedRun f;
    f.dataLog.Start = 1;
    f.dataLog.End = 3; // a reading at exactly 3 s is still recorded
    f.run(15);         // readings at 0.25 s .. 4 s
    EXPECT_EQ(f.loggedText(),
              (QByteArray("Start:   Date: 3/14/26   Time: 12:00:00   Film: FILM1___\r\n\r\n") +
               Header +
               "1.00\t0.400\t2.50\t0.400\t2.50\t5899998.0\t0.400\t2.50\t5799998.0\t0.400\t2.50"
               "\t5699998.0\r\n"
               "2.00\t0.800\t2.50\t0.800\t2.50\t5899996.0\t0.800\t2.50\t5799996.0\t0.800\t2.50"
               "\t5699996.0\r\n"
               "3.00\t1.200\t2.50\t1.200\t2.50\t5899994.0\t1.200\t2.50\t5799994.0\t1.200\t2.50"
               "\t5699994.0\r\n"
               "\r\nEnd:     Date: 3/14/26   Time: 12:00:04   Film: FILM1___\r\n\r\n\r\n")
                  .toStdString());
    EXPECT_TRUE(f.dialogs.messages.empty()) << f.dialogs.texts().join(" | ").toStdString();
}

// Values no read-out box could hold (etch mode, wide rates and thicknesses, a long run) are
// written whole with the log's own pictures, and a thickness from 1000 kA on stays empty.
TEST(DataLog, WideAndNegativeValuesAreWrittenWhole) {
    LoggedRun f(2);
    History& h = f.history;
    const auto i = size_t(h.HistIndex);
    h.AvgHistory[i] = {123456.789, -12345.678, -123.456};
    h.ChanHistory[i][1] = 12345.68;
    h.ChanHistory[i][2] = -1234.567;
    h.ChanFreq[1] = 12345678.94;
    h.ChanFreq[2] = -5.05;
    f.cmds.readings.Thick[1] = -12345.67;
    f.cmds.readings.Thick[2] = 1000;
    EXPECT_EQ(f.file.dataLine().toStdString(),
              "123456.79\t-123.456\t-12345.68\t-12345.670\t12345.68\t12345678.9\t\t-1234.57\t-5.1");
}

// The numbers take the locale's decimal separator, as the start line takes its date. A CTest
// entry of its own runs this under LC_ALL=de_DE.UTF-8, where the program's locale is the
// system's; elsewhere German is set here.
TEST(DataLog, NumbersTakeTheLocalesDecimalSeparator) {
    const QLocale german = qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("de_DE"))
                               ? QLocale::system()
                               : QLocale(QLocale::German, QLocale::Germany);
    ASSERT_EQ(german.decimalPoint(), QStringLiteral(","));
    LoggedRun f(1);
    QLocale::setDefault(german);
    f.dataLog.Interval = 0;
    f.run(1);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(f.logged().startsWith("Start:   Date: 14.03.26   Time: 12:00:00   Film: FILM1___"))
        << f.loggedText();
    EXPECT_EQ(f.dataLines(), (QByteArrayList{"0,25\t0,100\t2,50\t0,100\t2,50\t5899999,5",
                                             "0,50\t0,200\t2,50\t0,200\t2,50\t5899999,0"}));
}

TEST(DataLog, ANameWithoutAFolderIsTakenFromTheWorkingFolder) {
    LoggedRun f;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(f.dir.path(QStringLiteral("."))));
    f.dataLog.File = QStringLiteral("bare.txt");
    f.run(4);
    QDir::setCurrent(before);
    EXPECT_TRUE(f.dir.read(QStringLiteral("bare.txt")).startsWith("Start:   "));
    EXPECT_FALSE(QFile::exists(QDir(before).filePath(QStringLiteral("bare.txt"))));
}

// The installed program's log folder takes bare names only; a name with a folder, even a
// relative one, is where it says. A new file for each run deletes the file that is written.
TEST(DataLog, ABareNameIsTakenInTheLogFolder) {
    const struct {
        const char* name;
        const char* written;
    } cases[] = {
        {"bare.txt", "data/bare.txt"}, {"sub/rel.txt", "sub/rel.txt"}, {"abs.txt", "abs.txt"}};
    for (const auto& c : cases) {
        LoggedRun f;
        QDir().mkpath(f.dir.path(QStringLiteral("data")));
        QDir().mkpath(f.dir.path(QStringLiteral("sub")));
        const QString name = QString::fromLatin1(c.name);
        f.dataLog.Folder = f.dir.path(QStringLiteral("data"));
        f.dataLog.File = name == QLatin1String("abs.txt") ? f.dir.path(name) : name;
        f.dir.write(QString::fromLatin1(c.written), "old\r\n");
        const QString before = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(f.dir.path(QStringLiteral("."))));
        f.run(4);
        QDir::setCurrent(before);
        EXPECT_TRUE(f.dir.read(QString::fromLatin1(c.written)).startsWith("Start:   ")) << c.name;
        EXPECT_EQ(f.dir.exists(QStringLiteral("data/bare.txt")) +
                      f.dir.exists(QStringLiteral("bare.txt")) +
                      f.dir.exists(QStringLiteral("data/sub/rel.txt")),
                  int(name == QLatin1String("bare.txt")))
            << c.name;
    }
}

TEST(DataLog, LineHoldsSixSensorsAtMost) {
    const struct { int sensors, fields; } cases[] = {{1, 6}, {3, 12}, {6, 21}, {9, 21}};
    for (const auto& c : cases) {
        LoggedRun f(c.sensors);
        f.run(4);
        const QByteArrayList lines = f.dataLines();
        ASSERT_EQ(lines.size(), 1) << c.sensors;
        EXPECT_EQ(lines[0].split('\t').size(), c.fields) << c.sensors;
    }
}

TEST(DataLog, IntervalZeroRecordsEveryReadingAndWindowZeroToZeroNone) {
    LoggedRun every;
    every.dataLog.Interval = 0;
    every.run(3);
    QByteArrayList times;
    for (const QByteArray& l : every.dataLines()) times << l.split('\t')[0];
    EXPECT_EQ(times, (QByteArrayList{"0.25", "0.50", "0.75", "1.00"}));

    LoggedRun none;
    none.dataLog.End = 0;
    none.run(8);
    EXPECT_EQ(none.loggedText(),
              (QByteArray("Start:   Date: 3/14/26   Time: 12:00:00   Film: FILM1___\r\n\r\n") +
               Header + "\r\nEnd:     Date: 3/14/26   Time: 12:00:02   Film: FILM1___\r\n\r\n\r\n")
                  .toStdString());
}

TEST(DataLog, IntervalGoesOnAcrossMidnight) {
    LoggedRun f(3, 86400 - 2); // the run starts at 23:59:58
    f.run(15);
    QByteArrayList times;
    for (const QByteArray& l : f.dataLines()) times << l.split('\t')[0];
    EXPECT_EQ(times, (QByteArrayList{"1.00", "2.00", "3.00", "4.00"}));
    EXPECT_TRUE(f.logged().startsWith("Start:   Date: 3/14/26   Time: 23:59:58   Film: FILM1___"));
    EXPECT_TRUE(
        f.logged().endsWith("End:     Date: 3/15/26   Time: 0:00:02   Film: FILM1___\r\n\r\n\r\n"));
}

TEST(DataLog, OverwriteStartsAfreshAndAppendKeepsEveryRun) {
    LoggedRun f;
    f.dir.write(QStringLiteral("run.txt"), "old\r\n");
    f.run(4);
    f.run(4);
    EXPECT_TRUE(f.logged().startsWith("Start:"));
    EXPECT_EQ(f.logged().count("Start:"), 1);
    EXPECT_EQ(f.dataLines().size(), 1);

    f.dataLog.Type = 2;
    f.run(4);
    f.run(4);
    EXPECT_EQ(f.logged().count("Start:"), 3);
    EXPECT_EQ(f.logged().count("Time\tAvgThk"), 3);
    EXPECT_EQ(f.logged().count("End:     "), 3);
    EXPECT_EQ(f.dataLines().size(), 3);
    EXPECT_TRUE(f.dialogs.messages.empty());
}

TEST(DataLog, FileAboveOneMillionBytesIsOfferedForDeletion) {
    const struct {
        qint64 size;
        std::optional<MsgAnswer> answer; // nullopt: no question
        bool kept;
    } cases[] = {
        {1000000, std::nullopt, true},
        {1000001, MsgAnswer::Yes, false},
        {1000001, MsgAnswer::No, true},
    };
    for (const auto& c : cases) {
        LoggedRun f;
        f.dataLog.Type = 2;
        const QByteArray old = QByteArray(c.size - 2, 'x') + "\r\n";
        f.dir.write(QStringLiteral("run.txt"), old);
        if (c.answer) f.dialogs.answers.push_back(*c.answer);
        f.run(0);
        if (c.answer) {
            ASSERT_EQ(f.dialogs.messages.size(), 1u) << c.size;
            const ShownMessage& m = f.dialogs.messages[0];
            EXPECT_EQ(m.text, QStringLiteral("Log file size is 1000001. Delete?"));
            EXPECT_EQ(m.title, QStringLiteral("Tamrix Comm"));
            EXPECT_EQ(m.buttons, MsgButtons::YesNo);
        } else {
            EXPECT_TRUE(f.dialogs.messages.empty()) << c.size;
        }
        EXPECT_EQ(f.logged().startsWith(old), c.kept) << c.size;
        EXPECT_EQ(f.logged().count("Start:"), 1) << c.size;
    }
}

// START is taken in the update cycle: a log that cannot be replaced (here a folder) is told
// without waiting, naming it by its full path also when the settings give a bare name, and the
// run goes on.
TEST(DataLog, ALogThatCannotBeReplacedIsToldWithoutWaiting) {
    for (const bool bare : {false, true}) {
        SCOPED_TRACE(bare ? "bare name in the log folder" : "full path");
        LoggedRun f;
        const QString full = f.dataLog.File;
        if (bare) {
            f.dataLog.Folder = QFileInfo(full).path();
            f.dataLog.File = QFileInfo(full).fileName();
        }
        ASSERT_TRUE(QDir().mkpath(full));
        f.run(4);
        ASSERT_FALSE(f.dialogs.messages.empty());
        const ShownMessage& m = f.dialogs.messages[0];
        EXPECT_EQ(m.title, QStringLiteral("KillFile"));
        EXPECT_EQ(m.text,
                  QStringLiteral("Error: 21. \"%1\" is not a regular file but a folder").arg(full));
        EXPECT_TRUE(m.notice);
        EXPECT_EQ(m.about, QDir::toNativeSeparators(full));
        EXPECT_EQ(f.history.HistIndex, 6); // every reading of the run was filed
    }
}

TEST(DataLog, UnwritableFileIsToldOnceAndTheRunGoesOn) {
    LoggedRun f;
    f.dataLog.File = f.dir.path(QStringLiteral("gone/run.txt"));
    f.run(12);
    ASSERT_EQ(f.dialogs.messages.size(), 1u) << f.dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Error: 2. No such file or directory"));
    EXPECT_EQ(f.dialogs.messages[0].title, QStringLiteral("AppendToTextFile"));
    EXPECT_EQ(f.dialogs.messages[0].about,
              QDir::toNativeSeparators(f.dir.path(QStringLiteral("gone/run.txt"))));
    EXPECT_EQ(f.history.HistIndex, 14); // all 13 readings of the run were filed
    EXPECT_EQ(f.dataLog.File, f.dir.path(QStringLiteral("gone/run.txt")));

    // Each run that fails again is told again.
    f.run(4);
    EXPECT_EQ(f.dialogs.messages.size(), 2u);

    // Once the folder is back the next run is recorded whole; a new failure is told again.
    QDir().mkpath(f.dir.path(QStringLiteral("gone")));
    f.run(4);
    EXPECT_EQ(f.dialogs.messages.size(), 2u);
    EXPECT_EQ(f.dir.read(QStringLiteral("gone/run.txt")).count("\r\n"), 9);
    QDir(f.dir.path(QStringLiteral("gone"))).removeRecursively();
    f.run(4);
    EXPECT_EQ(f.dialogs.messages.size(), 3u);
}

// The log's folder cannot take the file, or its disk fills up during the run: told once per
// run, the run goes on, and the lines that are in the file stay whole.
TEST(DataLog, ALogThatCannotBeWrittenIsToldOnceAndKeepsItsLinesWhole) {
    const struct {
        const char* name;
        int error;
        const char* text;
    } cases[] = {
        {"read-only folder", 13, "Permission denied"},
        {"full disk", 28, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedRun f;
        const QString folder = f.dir.path(QStringLiteral("logs"));
        ASSERT_TRUE(QDir().mkpath(folder));
        f.dataLog.File = folder + QStringLiteral("/run.txt");
        ModeBits bits;
        std::optional<SmallDisk> disk;
        const QString filler = folder + QStringLiteral("/filler");
        if (c.error == 28) {
            disk.emplace(folder, 64);
            if (!disk->mounted()) {
                GTEST_SKIP() << "a 64 KiB tmpfs cannot be mounted here (" << qPrintable(disk->why())
                             << "): run as root to test a full disk";
            }
            // One page (4 KiB) left: the start of the run fits, its lines soon do not.
            ASSERT_TRUE(SmallDisk::fillLeaving(filler, 4096));
        } else {
            ASSERT_TRUE(bits.set(folder, ModeBits::ReadOnly));
        }
        f.run(200);
        ASSERT_EQ(f.dialogs.messages.size(), 1u) << f.dialogs.texts().join(" | ").toStdString();
        EXPECT_EQ(f.dialogs.messages[0].text,
                  QStringLiteral("Error: %1. %2").arg(c.error).arg(c.text));
        EXPECT_EQ(f.dialogs.messages[0].title, QStringLiteral("AppendToTextFile"));
        EXPECT_EQ(f.history.HistIndex, 202); // every reading of the run was filed

        const QByteArray log = f.dir.read(QStringLiteral("logs/run.txt"));
        if (c.error == 28) {
            // It filled during the run; the line that did not fit is not in it, not even in part.
            EXPECT_GT(log.count('\n'), 20);
            EXPECT_LE(log.size(), 4096);
            EXPECT_TRUE(log.endsWith("\r\n"));
            const QByteArrayList lines = log.split('\n');
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                const QByteArray& l = lines[i];
                EXPECT_TRUE(l.endsWith('\r')) << i;
                if (!l.isEmpty() && l[0] >= '0' && l[0] <= '9') {
                    EXPECT_EQ(l.count('\t'), 11) << l.constData(); // time, averages, 3 sensors
                }
            }
            QFile::remove(filler);
        } else {
            EXPECT_TRUE(log.isEmpty());
            bits.set(folder, ModeBits::Writable);
        }
        // Once it can be written, the next run is recorded whole and nothing more is told.
        f.dataLog.Type = 1;
        f.run(8);
        EXPECT_EQ(f.dialogs.messages.size(), 1u);
        const QByteArray next = f.dir.read(QStringLiteral("logs/run.txt"));
        EXPECT_TRUE(next.startsWith("Start:")) << next.left(80).constData();
        EXPECT_TRUE(next.endsWith("Film: FILM1___\r\n\r\n\r\n"));
    }
}
