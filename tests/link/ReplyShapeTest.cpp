// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/ReplyShape.h"
#include "LinkFixture.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

constexpr const char* Version = "TAMRIX 4.10";
constexpr const char* Film = "AL_2____ 2.700 100 1.080 1.000 0.000 90 3";
constexpr const char* BGroup = "0.25 0 1 0 4 100 100 100 100 100 100";
constexpr const char* CGroup = "5000000 6000000 0 100 0 10 1";

} // namespace

// Each command against the replies of the others. A reply that is merely odd (empty, not a
// number, too few values) stays the command's own, whose reading or error the command has.
TEST(ReplyShape, EachCommandTellsAnotherCommandsReplyFromAnOddOwnOne) {
    const struct {
        const char* command;
        const char* reply;
        bool fits;
    } cases[] = {
        // readings and the shutter state
        {"P1", "5979882.1", true},
        {"P1", "", true},
        {"L2", "rate?", true}, // reads as 0
        {"M", "-", true},
        {"P1", "5000001.0 Hz", true}, // a unit after the number
        {"U?", "1 open", true},
        {"U?", "6", true}, // a count cannot be told from a state
        {"P1", Version, false},
        {"L1", Film, false},
        {"N6", "12345678 2.7 100 1.08 1 0 90 3", false}, // a film named in digits
        {"O", BGroup, false},
        {"M", CGroup, false},
        {"U?", "0.5 1", false},
        // a film
        {"A1?", Film, true},
        {"A1?", "12345678 2.7 100 1.08 1 0 90 3", true},
        {"A1?", "AL_2____", true},         // a name alone: the film's own error
        {"A1?", "SILVER__ 10.5 98", true}, // too few values: likewise
        {"A1?", "", true},
        {"A1?", "5979882.1", false},
        {"A1?", "1", false},
        {"A1?", BGroup, false},
        {"A1?", CGroup, false},
        // the parameter groups
        {"B?", BGroup, true},
        {"B?", "1 2 3 4 5 x 7 8 9 10 11", true}, // a value that is no number: its own error
        {"B?", "1 2 3 4 5 6 7 8 9 10", true},    // too short: likewise
        {"B?", "", true},
        {"B?", CGroup, false},
        {"B?", "0.62", false},
        {"B?", Film, false},
        {"B?", Version, false},
        {"C?", CGroup, true},
        {"C?", "1 2 3", true},
        {"C?", BGroup, false},
        {"C?", "5979882.1", false},
        {"C?", Film, false},
        // writes and operating commands: their replies are not used
        {"D1", "5979882.1", true},
        {"Z", Version, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(replyFits(c.command, c.reply), c.fits) << c.command << " <- \"" << c.reply << '"';
}

// A reply equal to the identity the link holds is the late reply of "@", whatever it looks like.
TEST(ReplyShape, TheIdentityIsAnotherCommandsReplyToAllButTheIdentify) {
    for (const char* command : {"P1", "A1?", "B?", "C?", "J"})
        EXPECT_FALSE(replyFits(command, "T410", "T410")) << command;
    EXPECT_TRUE(replyFits("P1", "T410", ""));
    EXPECT_TRUE(replyFits("@", "TAMRIX 4.10", "TAMRIX 4.10"));
}

// Through the link: the reading that got a film's reply asks again after a quiet line and takes
// its own; the identity it knows passes for no reading even when it is one word.
TEST(ReplyShape, AReadingGivenAnotherCommandsReplyIsAskedAgain) {
    for (const QByteArray stray : {QByteArray(Film), QByteArray("T4.10")}) {
        LinkFixture f("T4.10");
        ASSERT_TRUE(f.connect());
        int asked = 0;
        f.instrument.handler = [&](const QByteArray& cmd) -> std::optional<FakeReply> {
            if (cmd != "L1") return std::nullopt;
            return FakeReply::ok(++asked == 1 ? stray : QByteArray("0.62"));
        };
        EXPECT_EQ(f.link.Comm_Send("L1"), QByteArray("0.62")) << stray.constData();
        EXPECT_EQ(f.link.Comm_GetStatus(), StatusOk);
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(f.link.Comm_GetVersion(), QByteArray("4.10"));
    }
}
