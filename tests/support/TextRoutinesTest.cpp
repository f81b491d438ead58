// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TextRoutines.h"
#include "FakeDialogs.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

// Checks the small text helpers: squeezing runs of blanks, picking the k-th word and replacing
// text. Ordinary misses, such as a word that is not there, give a plain result without a message.
// An empty search text or delimiter is the error case, reported through the dialogs object that
// the caller passes in.
TEST(TextRoutines, CompressSpacesLeavesSingleBlanks) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"a  b   c", "a b c"}, {"   a", " a"}, {"a    ", "a "},
        {"a b", "a b"},        {"", ""},       {"a\t\tb", "a\t\tb"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CompressSpaces(in), out) << in.constData();
}

// Words count from 1, and two delimiters in a row enclose an empty word, so "b" is the third word
// of "a,,b". A delimiter may be longer than one character.
TEST(TextRoutines, DelimitedWords) {
    FakeDialogs dialogs;
    struct Case {
        QByteArray text;
        int k;
        QByteArray delimiter, word;
    } cases[] = {
        {"1 2 3", 1, " ", "1"}, {"1 2 3", 3, " ", "3"}, {"12 34", 2, " ", "34"},
        {"1 2 3", 4, " ", ""}, // a missing word is empty, never the first one again
        {"1 2 3", 0, " ", ""},  {"", 1, " ", ""},       {"abc", 1, " ", "abc"},
        {"a,,b", 2, ",", ""},   {"a,,b", 3, ",", "b"},  {"a<>b<>c", 3, "<>", "c"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDelimitedWord(dialogs, c.text, c.k, c.delimiter), c.word)
            << c.text.constData() << " k=" << c.k;
    EXPECT_TRUE(dialogs.messages.empty());
}

// The search resumes behind the inserted text. Otherwise replacing "a" by "aa" would find its own
// output and never end.
TEST(TextRoutines, ReplaceGoesOnAfterEachReplacement) {
    FakeDialogs dialogs;
    EXPECT_EQ(ReplaceString(dialogs, "aaa", "a", "aa"), QByteArray("aaaaaa"));
    EXPECT_EQ(ReplaceString(dialogs, "abcabc", "bc", "x"), QByteArray("axax"));
    // Four blanks are two pairs, each becoming one blank; the result is not searched again.
    EXPECT_EQ(ReplaceString(dialogs, "    ", "  ", " "), QByteArray("  "));
    EXPECT_EQ(ReplaceString(dialogs, "abc", "z", "y"), QByteArray("abc"));
    EXPECT_EQ(ReplaceString(dialogs, "abc", "b", ""), QByteArray("ac"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(TextRoutines, EmptySearchTextsAreReportedErrors) {
    FakeDialogs dialogs;
    EXPECT_EQ(ReplaceString(dialogs, "abc", "", "x"), QByteArray("abc"));
    EXPECT_EQ(GetDelimitedWord(dialogs, "a b", 2, ""), QByteArray());
    // One message from each call, with the name of the routine as its title. The calls still
    // return: the text unchanged from one, an empty word from the other.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("Error: 5. Invalid procedure call or argument"));
    EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("ReplaceString"));
    EXPECT_EQ(dialogs.messages[1].title, QStringLiteral("GetDelimitedWord"));
    EXPECT_EQ(dialogs.messages[1].buttons, MsgButtons::Ok);
    EXPECT_EQ(dialogs.messages[1].icon, MsgIcon::None);
}
