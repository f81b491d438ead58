// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-comm killed with SIGKILL in the middle of a run: what it had committed to the run
// archive is there at its next start, and the run is closed as interrupted.
#include "ProgramOnDesktop.h"
#include "archive/core/RunStore.h"

#include <csignal>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

class ProgramKill : public ProgramOnDesktop {
protected:
    // The archive's runs as a reader beside the program sees them.
    std::vector<RunInfo> runs() const {
        RunStore store;
        if (!store.open(m_dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Read)
                 .isEmpty())
            return {};
        return store.runs({});
    }
    std::vector<ReadingRow> readings(qint64 run) const {
        RunStore store;
        if (!store.open(m_dir.path(QStringLiteral("Runs.sqlite")), RunStore::Access::Read)
                 .isEmpty())
            return {};
        return store.readings(run);
    }
    bool runOpen() const {
        const auto r = runs();
        return r.size() == 1 && r[0].endReason.isEmpty();
    }
};

} // namespace

TEST_F(ProgramKill, ARunKilledMidwayKeepsItsCommittedReadingsAndIsInterrupted) {
    startSim({"--sensors", "3"});
    const QByteArray archive = "[Archive]\r\nEnable=1\r\nFile=Runs.sqlite\r\n";
    startProgram(archive);
    ASSERT_TRUE(mainWindowOnline()) << shot("kill-start");
    // The run buttons take the focus by Tab; Open Shutter starts a run as START does. Where the
    // focus starts depends on when the film list was filled: the first Tab may reach the film
    // box, whose space opens its list, which would take every later key. Escape before each
    // press closes a list the last one opened and leaves the focus on its box, so that the walk
    // goes on along the window's chain. A press that started a run is given time to reach the
    // archive on a busy machine: the next Tab and space would press another button.
    for (int i = 0; i < 8 && !runOpen(); ++i) {
        ASSERT_TRUE(m_desktop.keys(
            {QStringLiteral("Escape"), QStringLiteral("Tab"), QStringLiteral("space")}));
        DesktopSession::waitUntil([&] { return runOpen(); }, 5000);
    }
    ASSERT_TRUE(runOpen()) << shot("kill-no-run");
    const qint64 id = runs()[0].id;
    std::vector<ReadingRow> before;
    ASSERT_TRUE(DesktopSession::waitUntil(
        [&] {
            before = readings(id);
            return before.size() >= 12;
        },
        15000));
    // What was committed last before the kill.
    before = readings(id);
    ASSERT_EQ(::kill(pid_t(m_comm.processId()), SIGKILL), 0);
    ASSERT_TRUE(m_comm.waitForFinished(10000));
    EXPECT_EQ(m_comm.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(runOpen()) << "a reader closes nothing";

    startProgram(archive);
    ASSERT_TRUE(mainWindowOnline()) << shot("kill-again");
    ASSERT_TRUE(DesktopSession::waitUntil([&] {
        const auto r = runs();
        return r.size() == 1 && !r[0].endReason.isEmpty();
    }));
    const RunInfo run = runs()[0];
    EXPECT_EQ(run.endReason, QStringLiteral("interrupted"));
    const std::vector<ReadingRow> after = readings(id);
    ASSERT_GE(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    // Closed with its last reading's time.
    EXPECT_NEAR(run.duration, after.back().elapsed, 0.5);
    EXPECT_TRUE(DesktopSession::stopProcess(m_comm));
}
