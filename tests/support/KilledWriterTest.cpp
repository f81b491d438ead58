// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeDialogs.h"
#include "LogWriter.h"
#include "ScratchDir.h"
#include "support/FileUtil.h"

#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

// A writer killed in the middle of its appends: every line it was told was written is in the
// file, whole and in order, and the next append starts a line of its own.
TEST(AppendToTextFile, WriterKilledMidRunKeepsEveryAcknowledgedLine) {
    ScratchDir dir;
    const QString file = dir.path(QStringLiteral("killed.txt"));
    QProcess writer;
    writer.start(QStringLiteral(LOG_WRITER), {file});
    ASSERT_TRUE(writer.waitForStarted(10000)) << writer.errorString().toStdString();

    int acknowledged = 0;
    QByteArray pending;
    QElapsedTimer bound;
    bound.start();
    while (acknowledged < 300 && bound.elapsed() < 60000) {
        writer.waitForReadyRead(1000);
        pending += writer.readAllStandardOutput();
        while (pending.contains('\n')) {
            const qsizetype nl = pending.indexOf('\n');
            acknowledged = pending.left(nl).toInt();
            pending.remove(0, nl + 1);
        }
        ASSERT_NE(writer.state(), QProcess::NotRunning) << writer.readAllStandardError().data();
    }
    writer.kill(); // SIGKILL: no chance to finish the block it is writing
    ASSERT_TRUE(writer.waitForFinished(10000));
    pending += writer.readAllStandardOutput();
    for (const QByteArray& n : pending.split('\n'))
        if (!n.isEmpty()) acknowledged = n.toInt();
    ASSERT_GE(acknowledged, 300);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    qsizetype at = 0;
    int k = 1;
    for (;; ++k) {
        const QByteArray expected = writerLine(k) + "\r\n";
        if (bytes.mid(at, expected.size()) != expected) break;
        at += expected.size();
    }
    const int whole = k - 1;
    EXPECT_GE(whole, acknowledged);
    // After the whole lines at most the beginning of the one being written when it was killed.
    EXPECT_TRUE(writerLine(k).startsWith(bytes.mid(at))) << "stray bytes after line " << whole;

    FakeDialogs dialogs;
    ASSERT_TRUE(AppendToTextFile(dialogs, file, QStringLiteral("after")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    EXPECT_TRUE(after.startsWith(bytes.left(at)));
    EXPECT_TRUE(after.endsWith("\r\nafter\r\n"));
}
