// SPDX-License-Identifier: GPL-3.0-or-later
#include "InstrumentFixture.h"
#include "commands/FilmText.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Runs the film commands against a fake instrument and checks the bytes sent, the film table, the
// link status and the message boxes. A test prepares replies by command text, or a handler that is
// asked first, then calls SelectFilm, ReadFilm or WriteFilm and looks at the recorded commands.
// ReadFilm takes a film number and a table slot, which may differ, and returns true on failure.
// The link keeps the status of the last transaction, so the order of calls within a test matters.
const QByteArray Al2Reply = "AL_2____ 2.700 100 1.080 1.000 0.000 90 3";

// Expects the fields of Al2Reply in the order they are sent: name, density, tooling, Z factor, end
// thickness, set thickness, set time, sensors. The film number is not part of the reply, so the
// caller gives it.
void expectAl2(const FilmRecord& film, qint16 filmNum) {
    EXPECT_EQ(film.FilmNum, filmNum);
    EXPECT_EQ(film.FilmName, QStringLiteral("AL_2____"));
    EXPECT_EQ(film.Density, 2.7);
    EXPECT_EQ(film.Tooling, 100);
    EXPECT_EQ(film.ZFactor, 1.08);
    EXPECT_EQ(film.EndThick, 1);
    EXPECT_EQ(film.ThickSet, 0);
    EXPECT_EQ(film.TimeSet, 90);
    // One bit per sensor: 3 is sensors 1 and 2.
    EXPECT_EQ(film.SensorAvg, 3);
}

} // namespace

TEST(SelectFilm, SendsDecimalNumberAndRemembersIt) {
    InstrumentFixture f;
    EXPECT_EQ(f.cmds.GetSelectedFilm(), 0);
    f.instrument.replies["D12"] = "";
    f.cmds.SelectFilm(12);
    EXPECT_EQ(f.instrument.commands, QByteArrayList{"D12"});
    EXPECT_EQ(f.cmds.GetSelectedFilm(), 12);

    // No reply is prepared for D3, so the fake refuses it. The number is remembered anyway,
    // because it is kept whatever the instrument answers.
    f.cmds.SelectFilm(3); // refused, still remembered
    EXPECT_EQ(f.link.Comm_GetStatus(), StatusBadCommand);
    EXPECT_EQ(f.cmds.GetSelectedFilm(), 3);

    f.instrument.commands.clear();
    // The status is still StatusBadCommand from film 3, which is enough to hold the command back;
    // the remembered number then stays 3 as well.
    f.cmds.SelectFilm(5); // link not idle: nothing happens
    EXPECT_TRUE(f.instrument.commands.isEmpty());
    EXPECT_EQ(f.cmds.GetSelectedFilm(), 3);
}

TEST(ReadFilm, RepliesWithRunsOfBlanks) {
    // The name is the first eight characters, not the first word, so a value may follow it without
    // a blank. Runs of blanks count as one, 100.0 is accepted for the tooling, and words after the
    // seventh value are ignored.
    const QByteArray replies[] = {
        Al2Reply,
        "AL_2____  2.700 100 1.080 1.000 0.000 90 3",
        "AL_2____    2.700   100  1.080 1.000     0.000 90  3",
        "AL_2____2.700 100 1.080 1.000 0.000 90 3",
        "AL_2____ 2.7 100.0 1.08 1 0 90 3 extra",
    };
    for (const QByteArray& reply : replies) {
        InstrumentFixture f;
        f.instrument.replies["A<?"] = reply; // film 12 is 48 + 12 = "<"
        EXPECT_FALSE(f.cmds.ReadFilm(12, 12));
        EXPECT_EQ(f.instrument.commands, QByteArrayList{"A<?"});
        expectAl2(f.films[12], 12);
        EXPECT_TRUE(f.dialogs.messages.empty()) << reply.constData();
    }
}

TEST(ReadFilm, IntoScratchSlotAndFilm99) {
    InstrumentFixture f;
    // Film 99 is the character 48 + 99 = 147, which lies outside ASCII and is therefore built as a
    // single byte.
    const QByteArray read99 = "A" + QByteArray(1, char(147)) + "?";
    f.instrument.replies[read99] = Al2Reply;
    EXPECT_FALSE(f.cmds.ReadFilm(99, 0));
    EXPECT_EQ(f.instrument.commands, QByteArrayList{read99});
    // FilmNum holds the number of the film read, 99, not the slot it was put into; slot 99 stays
    // untouched.
    expectAl2(f.films[0], 99);
    EXPECT_EQ(f.films[99].FilmNum, 0);
}

TEST(ReadFilm, FailuresLeaveTheSlotAlone) {
    struct Case {
        const char* what;
        qint16 statusBefore;
        std::optional<FakeReply> reply;
        QString message;
    } cases[] = {
        {"busy", StatusBusy, std::nullopt, "Get Film Error: Busy"},
        {"8 characters", StatusOk, FakeReply::ok("AL_2____"), "Get Film Error: AL_2____"},
        {"name and blanks", StatusOk, FakeReply::ok("AL_2____   "), "Get Film Error: AL_2____"},
        {"refused", StatusOk, FakeReply::refuse('C'), "Get Film Error: "},
        {"timeout", StatusOk, FakeReply::none(), "Get Film Error: "},
    };
    for (const auto& c : cases) {
        InstrumentFixture f;
        f.films[4].FilmName = QStringLiteral("KEEP");
        if (c.reply) f.instrument.handler = [&c](const QByteArray&) { return c.reply; };
        f.link.Comm_SetStatus(c.statusBefore);
        EXPECT_TRUE(f.cmds.ReadFilm(4, 4)) << c.what;
        // One command even after a timeout: a failed read is not sent again.
        EXPECT_EQ(f.instrument.commands.size(), c.reply ? 1 : 0) << c.what;
        expectAppMessage(f.dialogs, c.message);
        // The update cycle reads films too: the box does not wait, and names the instrument.
        if (!f.dialogs.messages.empty()) {
            EXPECT_TRUE(f.dialogs.messages[0].notice) << c.what;
            EXPECT_EQ(f.dialogs.messages[0].about, f.link.where()) << c.what;
        }
        EXPECT_EQ(f.films[4].FilmName, QStringLiteral("KEEP")) << c.what;
        EXPECT_EQ(f.films[4].FilmNum, 0) << c.what;
    }
}

// The code an earlier transaction ended with is its caller's news: the read goes out, and
// succeeds; nobody but the link touched the code.
TEST(ReadFilm, AfterAnEarlierFailureTheReadIsTried) {
    FakeReply spoilt = FakeReply::ok("1.0");
    // A complete reply frame with the lowest bit of its last byte flipped, so that the link
    // reports StatusChecksum.
    spoilt.raw = buildReplyFrame('A', "1.0");
    spoilt.raw->back() = char(spoilt.raw->back() ^ 1);
    const std::pair<FakeReply, qint16> earlier[] = {
        {FakeReply::none(), StatusTimeout},
        {FakeReply::refuse('C'), StatusBadCommand},
        {spoilt, StatusChecksum},
    };
    for (const auto& [reply, status] : earlier) {
        InstrumentFixture f;
        f.instrument.replies["A1?"] = Al2Reply;
        // Answers P1 alone; for the read it returns nullopt, and the fake falls back to the
        // prepared reply for A1?.
        f.instrument.handler = [&reply](const QByteArray& c) {
            return c == "P1" ? std::optional<FakeReply>(reply) : std::nullopt;
        };
        f.link.Comm_Send("P1");
        // Makes sure the failure code is really in place, or the read below would prove nothing.
        ASSERT_EQ(f.link.Comm_GetStatus(), status);
        EXPECT_FALSE(f.cmds.ReadFilm(1, 1)) << status;
        expectAl2(f.films[1], 1);
        EXPECT_TRUE(f.dialogs.messages.empty()) << status;
    }
}

TEST(ReadFilm, UnconvertibleOrMissingValuesThrowAfterStoringTheFieldsBefore) {
    InstrumentFixture f;
    FilmRecord& film = f.films[7];
    // Marks for fields that come after the faulty one: they must keep 5 and 9. Unlike a failed
    // transaction, a bad value leaves the slot partly overwritten.
    film.ZFactor = 5;
    film.SensorAvg = 9;

    f.instrument.replies["A7?"] = "GOLD____ 19.3 1O0 1.08 1 0 90 3"; // letter O in 100
    EXPECT_THROW(f.cmds.ReadFilm(7, 7), ReplyConversionError);
    EXPECT_EQ(film.FilmName, QStringLiteral("GOLD____"));
    EXPECT_EQ(film.FilmNum, 7);
    EXPECT_EQ(film.Density, 19.3);
    EXPECT_EQ(film.Tooling, 0);
    EXPECT_EQ(film.ZFactor, 5);

    // A value too large for a double is no number either, never 0 or infinity.
    f.instrument.replies["A7?"] = "GOLD____ 19.3 1e309 1.08 1 0 90 3";
    try {
        f.cmds.ReadFilm(7, 7);
        ADD_FAILURE() << "no error";
    } catch (const ReplyConversionError& e) {
        EXPECT_STREQ(e.what(), "Film 7 Tooling is too large: \"1e309\"");
    }
    EXPECT_EQ(film.Tooling, 0);

    // Fewer than seven values: the missing ones never take an earlier word.
    f.instrument.replies["A7?"] = "SILVER__ 10.5 98";
    try {
        f.cmds.ReadFilm(7, 7);
        ADD_FAILURE() << "no error";
    } catch (const ReplyConversionError& e) {
        EXPECT_STREQ(e.what(), "Film 7 ZFactor is missing from the reply");
    }
    EXPECT_EQ(film.FilmName, QStringLiteral("SILVER__"));
    EXPECT_EQ(film.Tooling, 98);
    EXPECT_EQ(film.ZFactor, 5);
    EXPECT_EQ(film.SensorAvg, 9);
    EXPECT_TRUE(f.dialogs.messages.empty());
}

TEST(ReadFilm, SlotsOutsideTheTableAreRefusedBeforeSending) {
    InstrumentFixture f;
    // Slots and film numbers run from 0 to 99. Both arguments are checked, each with the other one
    // valid, and the empty command list shows that the check comes before the send.
    EXPECT_THROW(f.cmds.ReadFilm(1, 100), std::out_of_range);
    EXPECT_THROW(f.cmds.ReadFilm(100, 1), std::out_of_range);
    EXPECT_THROW(f.cmds.WriteFilm(-1), std::out_of_range);
    EXPECT_TRUE(f.instrument.commands.isEmpty());
}

TEST(WriteFilm, SendsTheFilmTextAndReadsBackTheSame) {
    InstrumentFixture f;
    // A fake memory of films: writes store the text, reads answer it.
    QMap<QByteArray, QByteArray> stored;
    f.instrument.handler = [&stored](const QByteArray& cmd) -> std::optional<FakeReply> {
        // Anything but a film command is left to the prepared replies.
        if (cmd.size() < 2 || cmd[0] != 'A') return std::nullopt;
        const QByteArray number = cmd.mid(1, 1);
        // The second character is the film and the rest its text; a lone ? asks for the text. This
        // must be tested before storing, or a read would overwrite the film with "?".
        if (cmd.mid(2) == "?") return FakeReply::ok(stored.value(number));
        stored[number] = cmd.mid(2);
        return FakeReply::ok("");
    };
    FilmRecord& film = f.films[99];
    // The name is sent in capitals, with blanks as underscores and filled up to eight characters:
    // TI_O2___.
    film.FilmName = QStringLiteral("Ti o2");
    film.Density = 4.26;
    // Tooling travels as a whole number, so 99.6 is sent as 100 and reads back as 100.
    film.Tooling = 99.6;
    film.ZFactor = 0.4;
    film.EndThick = 1.5;
    film.ThickSet = 0.25;
    film.TimeSet = 125;
    film.SensorAvg = 5;
    EXPECT_EQ(f.cmds.WriteFilm(99), StatusOk);
    EXPECT_EQ(f.instrument.commands, QByteArrayList{"A" + filmCharacter(99) +
                                                    "TI_O2___ 4.260 100 0.400 1.500 0.250 125 5"});

    // Read into slot 0 so that slot 99 still holds the values to compare with. They match exactly
    // because three decimals are enough for them: 4.260 converts to the same double as 4.26.
    EXPECT_FALSE(f.cmds.ReadFilm(99, 0));
    const FilmRecord& back = f.films[0];
    EXPECT_EQ(back.FilmName, QStringLiteral("TI_O2___"));
    EXPECT_EQ(back.Density, film.Density);
    EXPECT_EQ(back.Tooling, 100);
    EXPECT_EQ(back.ZFactor, film.ZFactor);
    EXPECT_EQ(back.EndThick, film.EndThick);
    EXPECT_EQ(back.ThickSet, film.ThickSet);
    EXPECT_EQ(back.TimeSet, film.TimeSet);
    EXPECT_EQ(back.SensorAvg, film.SensorAvg);
}

TEST(WriteFilm, ReturnsTheLinkStatus) {
    InstrumentFixture f; // no replies: the fake refuses with "C"
    EXPECT_EQ(f.cmds.WriteFilm(1), StatusBadCommand);
    // The second write starts with StatusBadCommand left over from the first. Getting
    // StatusTimeout shows that it was sent all the same and that the old code was not simply
    // returned.
    f.instrument.handler = [](const QByteArray&) { return FakeReply::none(); };
    EXPECT_EQ(f.cmds.WriteFilm(1), StatusTimeout);
}
