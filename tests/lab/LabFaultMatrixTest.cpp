// SPDX-License-Identifier: GPL-3.0-or-later
// The lab's database away while a run is recorded: each kind of outage at each point of a run.
// Whatever happened, the run ends up in the lab complete and once, and only what needs
// someone is told.
#include "LabFixture.h"
#include "lab/core/LabReplicator.h"
#include "lab/core/LabSender.h"

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

enum class Outage { Stopped, Crashed, LoginRefused };
enum class Scenario { MidRun, RunEndsMeanwhile, WholeRun };

struct Cell {
    Outage outage;
    Scenario scenario;
};

std::string nameOf(const ::testing::TestParamInfo<Cell>& info) {
    const char* outages[] = {"Stopped", "Crashed", "LoginRefused"};
    const char* scenarios[] = {"MidRun", "RunEndsMeanwhile", "WholeRun"};
    return std::string(outages[int(info.param.outage)]) + "_" + scenarios[int(info.param.scenario)];
}

class LabFaultMatrix : public LabTest, public ::testing::WithParamInterface<Cell> {
protected:
    void begin(Outage o) {
        bool ok = false;
        switch (o) {
        case Outage::Stopped: server->stop(); break;
        case Outage::Crashed: server->stop(true); break;
        case Outage::LoginRefused:
            server->sql(QStringLiteral("ALTER ROLE tamrix_writer PASSWORD 'changed'"), database,
                        &ok);
            ASSERT_TRUE(ok);
            server->sql(QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM "
                                       "pg_stat_activity WHERE usename = 'tamrix_writer'"),
                        database, &ok);
            ASSERT_TRUE(ok);
            break;
        }
    }
    void end(Outage o) {
        bool ok = false;
        if (o == Outage::LoginRefused) {
            server->sql(QStringLiteral("ALTER ROLE tamrix_writer PASSWORD '%1'")
                            .arg(QLatin1String(WriterPassword)),
                        database, &ok);
            ASSERT_TRUE(ok);
        } else {
            ASSERT_TRUE(server->start());
        }
    }
};

TEST_P(LabFaultMatrix, TheRunArrivesCompleteAndOnce) {
    const Cell cell = GetParam();
    Recording r(dir.path(QStringLiteral("Runs.sqlite")));
    LabReplicator replicator(settings(), QStringLiteral("bay-3"), r.store.path(), {20, 20, 200, 2});
    QStringList told;
    int failedPasses = 0;
    int goodPasses = 0;
    qint64 sent = 0;
    QObject::connect(&replicator, &LabReplicator::told, [&](const QString& m) { told << m; });
    QObject::connect(&replicator, &LabReplicator::passed,
                     [&](qint64 readings, bool, bool connected) {
                         sent += readings;
                         failedPasses += connected ? 0 : 1;
                         goodPasses += connected ? 1 : 0;
                     });
    replicator.start();
    // The outage is noticed before it ends: a pass has failed in it.
    auto outage = [&] {
        begin(cell.outage);
        failedPasses = 0;
        r.record(150); // something to send meanwhile
        ASSERT_TRUE(waitFor([&] { return failedPasses >= 2; }, 30000));
    };

    if (cell.scenario == Scenario::WholeRun) {
        // Logged in first: a login still under way while the password changes could pass and
        // keep a session the outage never ends (a slow machine, the sanitizer build).
        ASSERT_TRUE(waitFor([&] { return goodPasses >= 1; }, 30000));
        outage();
        r.record(2350);
        r.end();
        end(cell.outage);
    } else {
        // Mid-run the outage comes while a backlog is being sent, most likely mid-batch.
        r.record(cell.scenario == Scenario::MidRun ? 12000 : 2500);
        ASSERT_TRUE(waitFor([&] { return sent >= 1000; }));
        outage();
        r.record(1000);
        if (cell.scenario == Scenario::RunEndsMeanwhile) r.end();
        end(cell.outage);
        if (cell.scenario == Scenario::MidRun) {
            r.record(500);
            r.end();
        }
    }
    const qint64 total = r.next;
    const bool arrived = waitFor([&] {
        return count(
                   QStringLiteral("SELECT count(*) FROM runs WHERE uuid = '%1'").arg(r.run.uuid)) ==
               1;
    });
    replicator.stop();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(labReadings(r.run.uuid), total);
    EXPECT_EQ(readingsOf(r.run.uuid), r.expected());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM events")), (total + 99) / 100);
    EXPECT_EQ(r.store.unsentReadings(LabSender::destinationOf(settings())), 0);
    // A server away is waited out in silence; a refused login needs someone, once.
    EXPECT_EQ(told.size(), cell.outage == Outage::LoginRefused ? 1 : 0)
        << told.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(OutageByScenario, LabFaultMatrix,
                         ::testing::Values(Cell{Outage::Stopped, Scenario::MidRun},
                                           Cell{Outage::Stopped, Scenario::RunEndsMeanwhile},
                                           Cell{Outage::Stopped, Scenario::WholeRun},
                                           Cell{Outage::Crashed, Scenario::MidRun},
                                           Cell{Outage::Crashed, Scenario::RunEndsMeanwhile},
                                           Cell{Outage::Crashed, Scenario::WholeRun},
                                           Cell{Outage::LoginRefused, Scenario::MidRun},
                                           Cell{Outage::LoginRefused, Scenario::RunEndsMeanwhile},
                                           Cell{Outage::LoginRefused, Scenario::WholeRun}),
                         nameOf);

} // namespace
