// SPDX-License-Identifier: GPL-3.0-or-later
// A recording program killed with SIGKILL loses at most what it had not committed, and its run
// is closed as interrupted by the next recorder, not by a reader.
#include "ArchiveFixture.h"
#include "ScratchDir.h"
#include "archive/core/RunStore.h"

#include <QElapsedTimer>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

TEST(KilledWriter, LosesAtMostTheLastSecondAndItsRunIsInterrupted) {
    ScratchDir dir;
    const QString path = dir.path(QStringLiteral("Runs.sqlite"));
    QProcess writer;
    writer.start(QStringLiteral(ARCHIVE_WRITER), {path});
    ASSERT_TRUE(writer.waitForStarted(10000));
    qint64 committed = 0;
    QElapsedTimer waited;
    waited.start();
    while (committed < 40 && waited.elapsed() < 30000 && writer.state() == QProcess::Running) {
        writer.waitForReadyRead(1000);
        while (writer.canReadLine()) {
            const QByteArray line = writer.readLine().trimmed();
            if (line.startsWith("committed ")) committed = line.mid(10).toLongLong();
        }
    }
    ASSERT_EQ(::kill(pid_t(writer.processId()), SIGKILL), 0);
    ASSERT_TRUE(writer.waitForFinished(10000));
    ASSERT_GE(committed, 40) << writer.readAllStandardError().toStdString();

    {
        // A reader (the console while the program runs) sees the run open and closes nothing.
        RunStore reader;
        ASSERT_EQ(reader.open(path, RunStore::Access::Read), QString());
        ASSERT_EQ(reader.runs({}).size(), 1u);
        EXPECT_EQ(reader.runs({})[0].endReason, QString());
    }
    RunStore next;
    ASSERT_EQ(next.open(path, RunStore::Access::Record), QString());
    EXPECT_EQ(next.interruptedAtOpen(), 1);
    const RunInfo run = next.runs({})[0];
    const auto readings = next.readings(run.id);
    // Everything up to the last commit it told, and not one reading made up.
    ASSERT_GE(qint64(readings.size()), committed);
    for (size_t n = 0; n < readings.size(); ++n) ASSERT_EQ(readings[n], madeUpReading(qint64(n)));
    EXPECT_EQ(run.endReason, QStringLiteral("interrupted"));
    EXPECT_EQ(run.duration, readings.back().elapsed);
    EXPECT_EQ(run.ended, run.started.addMSecs(qint64(readings.back().elapsed * 1000)));
    EXPECT_EQ(run.finalAvgThick, readings.back().avgThick);
}
