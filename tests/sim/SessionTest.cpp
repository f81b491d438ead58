// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLog.h"
#include "FaultPlan.h"
#include "SimModelFixture.h"
#include "SimSession.h"
#include "link/Checksum.h"
#include "link/Receiver.h"

using namespace tamrix;
using namespace tamrix::sim;

namespace {

// A session without a transport: what it sends collects in `out`.
struct SessionFixture {
    // Members are initialised in the order declared, so model, faults and log must stay above the
    // session that is built from them. The session's output callback captures this and therefore
    // writes to the fixture it was created in.
    SimModelFixture model;
    FaultPlan faults;
    CommandLog log;
    QByteArray out;
    SimSession session{
        {model.commands, faults, log}, [this](const QByteArray& b) { out += b; }, {}};

    explicit SessionFixture(FaultSettings settings = {}) : faults(settings) {}

    // What the link's receiver makes of the output, fed as one piece.
    LinkState received(QByteArrayView command) {
        LinkState link;
        // The receiver is given the command the reply belongs to before the first byte arrives, as
        // the real link would have sent it.
        link.TxText = buildCommandFrame(command);
        link.status = 9;
        for (char c : out) Comm_ReceiveByte(link, quint8(c));
        return link;
    }
};

} // namespace

TEST(SimSession, AnswersGoodFramesOnly) {
    SessionFixture f;
    QByteArray bad = buildCommandFrame("J");
    // Changed after the frame was built, so the checksum still belongs to the old content.
    bad[2] = 'K';
    f.session.receive(bad);
    EXPECT_TRUE(f.out.isEmpty()) << "a bad checksum gets no reply";
    f.session.receive(buildCommandFrame("J"));
    EXPECT_EQ(f.out, buildReplyFrame('A', "6"));
    f.out.clear();
    // A refused command in a good frame is still answered, with status C and no data; silence is
    // kept for damaged frames.
    f.session.receive(buildCommandFrame("Q"));
    EXPECT_EQ(f.out, buildReplyFrame('C', ""));
}

TEST(SimSession, FaultsHitTheirCommandsAndReplies) {
    SessionFixture f({.dropEvery = 2, .corruptEvery = 3, .garbageEvery = 4});
    QByteArrayList seen;
    // Dropping every second command leaves commands 1, 3, 5, 7, 9 and 11 as replies 1 to 6. Every
    // third reply is spoilt, which is 3 and 6 (commands 5 and 11), and every fourth gets noise,
    // which is reply 4 (command 7).
    for (int i = 1; i <= 12; ++i) {
        f.out.clear();
        f.session.receive(buildCommandFrame("J"));
        const LinkState link = f.received("J");
        const bool noisy = f.out.size() > buildReplyFrame('A', "6").size();
        seen << (f.out.isEmpty() ? "none" : link.status == 7 ? "bad" : noisy ? "noisy" : "ok");
        if (noisy) {
            // Noise bytes stay within 1 to 32, just below '!' (33), so none of them can pass for
            // the start of a frame and the first '!' found is the real one.
            const QByteArray noise = f.out.left(f.out.indexOf('!'));
            for (char c : noise) EXPECT_TRUE(quint8(c) >= 1 && quint8(c) <= 32) << int(c);
            EXPECT_EQ(link.RxData, "6") << "noise before a whole reply does not hide it";
        }
    }
    // Commands 2, 4, 6... get nothing; replies are counted among those sent.
    EXPECT_EQ(seen, (QByteArrayList{"ok", "none", "ok", "none", "bad", "none", "noisy", "none",
                                    "ok", "none", "bad", "none"}));
}

TEST(SimSession, PausedFaultsHitNothingAndCountNothing) {
    SessionFixture f({.dropEvery = 2, .corruptEvery = 2, .garbageEvery = 2});
    const auto answer = [&f] {
        // Emptied before each command, so the verdict covers this reply alone.
        f.out.clear();
        f.session.receive(buildCommandFrame("J"));
        return f.out.isEmpty() ? "none" : f.received("J").status == 7 ? "bad" : "ok";
    };
    EXPECT_STREQ(answer(), "ok"); // command 1, reply 1
    f.faults.setPaused(true);
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(answer(), "ok") << i;
    f.faults.setPaused(false);
    // Counting goes on where it stopped: command 2 is dropped, reply 2 (command 3) spoilt.
    EXPECT_STREQ(answer(), "none");
    EXPECT_STREQ(answer(), "bad");

    FaultPlan late({.disconnectAfter = 1, .delayMs = 900});
    late.setPaused(true);
    // A pause also hides the settings that count nothing: the delay reads 0 and the limit of 1,
    // though passed by 5, closes nothing until the pause ends.
    EXPECT_EQ(late.delayMs(), 0);
    EXPECT_FALSE(late.closeAfter(5));
    late.setPaused(false);
    EXPECT_EQ(late.delayMs(), 900);
    EXPECT_TRUE(late.closeAfter(5));

    // Every third reply late, the others as delayMs says; paused replies are not counted.
    FaultPlan third({.delayMs = 5, .lateEvery = 3, .lateMs = 2500});
    std::vector<int> delays;
    bool hit = false;
    for (int i = 0; i < 4; ++i) delays.push_back(third.replyDelayMs(&hit));
    // The third call was late, yet the flag is false after the fourth: it is written anew by each
    // call and speaks only for the latest one.
    EXPECT_TRUE(!hit);
    third.setPaused(true);
    delays.push_back(third.replyDelayMs(&hit));
    third.setPaused(false);
    delays.push_back(third.replyDelayMs(&hit));
    delays.push_back(third.replyDelayMs(&hit));
    EXPECT_TRUE(hit);
    // Counted replies 1 to 4 give 5, 5, 2500, 5. The paused call gives 0 and is not counted, so
    // the next two are replies 5 and 6, and the sixth is late again.
    EXPECT_EQ(delays, (std::vector<int>{5, 5, 2500, 5, 0, 5, 2500}));
}
