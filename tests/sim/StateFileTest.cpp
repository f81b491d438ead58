// SPDX-License-Identifier: GPL-3.0-or-later
#include "StateFile.h"
#include "SimModelFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace tamrix::sim;

namespace {

// Runs StateFile against real files in a temporary directory. One test saves from the instrument's
// change callback and loads the result into a fresh instrument. The rest put damaged, oversized or
// non-regular files at the path and check what load reports and what becomes of the old bytes. The
// instruments are set and questioned by command texts through SimModelFixture, while two small
// helpers read and write the files without StateFile.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A fatal assertion needs a function that returns void, and it leaves only this helper: the
    // calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(StateFile, KeepsFilmsAndParametersAcrossRuns) {
    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    {
        SimModelFixture f;
        StateFile state(path);
        EXPECT_TRUE(state.load(f.instrument).isEmpty()) << "a missing file is a first run";
        QString error;
        // The save runs inside the command that changes a stored value, so the two commands below
        // are what write the file.
        f.instrument.onStoredChange = [&] {
            ASSERT_TRUE(state.save(f.instrument, &error)) << error.toStdString();
        };
        // The film is named by the byte 0x93, outside ASCII, so the file must bring back such a
        // name unharmed.
        ASSERT_EQ(f.run(QByteArray("A\x93"
                                   "ZNSE____ 5.263 95 0.617 2.000 1.900 125 6"))
                      .status,
                  'A');
        ASSERT_EQ(f.run("C4.5 6.5 1 20 2 200 1 ").status, 'A');
    }
    // A new instrument and a new StateFile share nothing with the first run but the path.
    SimModelFixture next;
    EXPECT_TRUE(StateFile(path).load(next.instrument).isEmpty());
    EXPECT_EQ(next.data(QByteArray("A\x93?")), "ZNSE____ 5.263 95 0.617 2.000 1.900 125 6");
    EXPECT_EQ(next.data("C?"), "4.5 6.5 1 20 2 200 1");
    EXPECT_EQ(next.data("A1?"), "FILM_1__ 1.000 100 1.000 1.000 0.000 0 63");
}

TEST(StateFile, DamagedFileIsMovedAsideAndDefaultsUsed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    SimModelFixture good;
    ASSERT_EQ(good.run("B1 1 1 1 1 1 1 1 1 1 1 ").status, 'A');
    QByteArray wrongCount =
        StateFile::serialize({good.instrument.films(), good.instrument.params()});
    // B takes 11 values and this makes them 12. It relies on the spacing serialize writes: with no
    // match the file would stay valid, load would report nothing and the test would fail.
    wrongCount.replace("\"B\": [", "\"B\": [\n 7,");
    const QByteArray damaged[] = {"{ \"kind\": \"tamrix-sim state\", \"films\": [", "[]", "",
                                  wrongCount};
    for (const QByteArray& bytes : damaged) {
        writeFile(path, bytes);
        SimModelFixture f;
        StateFile state(path);
        const QString message = state.load(f.instrument);
        EXPECT_TRUE(message.contains(path) && message.contains("defaults"))
            << message.toStdString();
        EXPECT_TRUE(message.contains(path + ".damaged")) << message.toStdString();
        // The last case holds ones for B, so values taken over before the refusal would show here.
        EXPECT_EQ(f.data("B?"), "0.25 0 1 0 4 100 100 100 100 100 100");
        EXPECT_EQ(contents(path + ".damaged"), bytes) << "the damaged content is kept";
        EXPECT_FALSE(QFile::exists(path));
        QString error;
        EXPECT_TRUE(state.save(f.instrument, &error));
        EXPECT_TRUE(StateFile::parse(contents(path), &error)) << error.toStdString();
        // Frees the name for the next round, which would otherwise get a numbered one.
        QFile::remove(path + ".damaged");
    }
}

TEST(StateFile, SecondDamagedFileDoesNotReplaceTheFirst) {
    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    writeFile(path + ".damaged", "first");
    writeFile(path, "second");
    SimModelFixture f;
    EXPECT_TRUE(StateFile(path).load(f.instrument).contains(path + ".damaged-2"));
    EXPECT_EQ(contents(path + ".damaged"), "first");
    EXPECT_EQ(contents(path + ".damaged-2"), "second");
}

TEST(StateFile, WhatIsNotARegularFileIsNeitherReadNorReplaced) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Opening the pipe would block for ever and reading the device would never end.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        SimModelFixture f;
        StateFile state(path);
        const QString message = state.load(f.instrument);
        EXPECT_TRUE(message.contains("not a regular file")) << message.toStdString();
        QString error;
        EXPECT_TRUE(state.save(f.instrument, &error)) << "nothing is written, and that is no error";
        // A save that put a new file in place of the old would have turned the pipe into a regular
        // file.
        EXPECT_TRUE(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    }
}

TEST(StateFile, OversizedFileIsSetAsideUnread) {
    QTemporaryDir dir;
    const QString path = dir.filePath("state.json");
    // One byte over the limit. Blanks are no valid state either, so the message has to name the
    // size to show which check refused the file.
    writeFile(path, QByteArray(StateFile::MaxSize + 1, ' '));
    SimModelFixture f;
    const QString message = StateFile(path).load(f.instrument);
    EXPECT_TRUE(message.contains("more than a state file can")) << message.toStdString();
    EXPECT_EQ(QFileInfo(path + ".damaged").size(), StateFile::MaxSize + 1);
}
