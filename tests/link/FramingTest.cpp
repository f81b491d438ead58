// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/Checksum.h"
#include "link/LinkStatus.h"
#include "link/Receiver.h"

#include <gtest/gtest.h>

#include <random>

using namespace tamrix;

namespace {

// Checks the frame format from both sides: the checksum and frame builders against known bytes,
// and the receiver by feeding it built, damaged and noisy frames. Receiver tests start from
// busyAfter(), which gives a LinkState waiting for a reply, push bytes through it with feed(), and
// read the outcome from its status, RxData, VersionText and Online. The record of the frame in
// progress lives in that same state, so a test that goes on with it after a frame has ended sets
// the status back to busy first.
QByteArray hex(const char* h) {
    return QByteArray::fromHex(QByteArray(h).replace(' ', ""));
}

// The command is part of the outcome: a reply to "@" is also kept as VersionText, while one to
// "P1" is not.
LinkState busyAfter(const QByteArray& command) {
    LinkState s;
    s.status = StatusBusy;
    s.TxText = buildCommandFrame(command);
    return s;
}

// The cast keeps bytes such as 0x91 in the range 0 to 255 where char is signed.
void feed(LinkState& s, const QByteArray& bytes) {
    for (char c : bytes) Comm_ReceiveByte(s, quint8(c));
}

} // namespace

TEST(Checksum, IdentifyCommandChecksum) {
    // The sum covers the length byte 0x23 and the text, without the leading sync character.
    EXPECT_EQ(crc14(QByteArray("\x23@", 2)), 0x0AAD);
    EXPECT_EQ(Comm_CRCText(QByteArray()), QByteArray("\xA1\xA1")); // empty range: 161, 161
}

namespace {

// The checksum as first written, a bit at a time: the reference of the fast form.
quint16 bitwiseCrc14(QByteArrayView bytes) {
    // With no input this start value is the result: its halves are 127 each, and 127 + 34 gives
    // the two bytes of 161 expected for the empty range.
    quint16 crc = 0x3FFF;
    for (char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int i = 0; i < 8; ++i) {
            const bool low = crc & 1;
            crc >>= 1;
            // Bits leave at the low end, so the polynomial is applied in its reflected form, and
            // only when the bit shifted out was set.
            if (low) crc ^= 0x2001;
        }
    }
    // The start value, the input bytes and 0x2001 all fit in 14 bits, so the mask changes nothing
    // and only states the range.
    return crc & 0x3FFF;
}

} // namespace

TEST(Checksum, KnownValuesAndTheBitwiseForm) {
    QByteArray every;
    for (int b = 1; b < 256; ++b) every.append(char(b));
    // In the short entries the first character is the frame's length byte, for example '#' (35)
    // before the single character "@".
    const struct {
        QByteArray covered;
        quint16 crc;
    } known[] = {
        {"#@", 0x0AAD},
        {"#J", 0x0B2D},
        {"$P1", 0x37B8},
        {"%A1?", 0x398C},
        {"$A", 0x3A93},
        {"%A6", 0x3254},
        {every, 0x129C},
        {QByteArray(221, '\xff'), 0x0602},
        {QByteArray(221, 'x'), 0x1106},
    };
    for (const auto& k : known)
        EXPECT_EQ(crc14(k.covered), k.crc) << k.covered.toHex().left(16).constData();

    // The fixed seed gives the same byte strings on each run, so a mismatch can be reproduced.
    // Lengths run from 0 to 299, which takes in the empty string and goes past the longest frame.
    std::mt19937 random(20270102);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes(qsizetype(random() % 300), '\0');
        for (char& c : bytes) c = char(random());
        ASSERT_EQ(crc14(bytes), bitwiseCrc14(bytes)) << bytes.toHex().constData();
    }
}

TEST(Checksum, WorkedFrames) {
    // The second byte is the length: 34 plus the text bytes in a command, 35 plus the letter and
    // data bytes in a reply. "P1" gives 36 (0x24), 'A' with "6" gives 37 (0x25). The last two
    // bytes are the low and high seven bits of the checksum, each plus 34: 0x37B8 splits into 56
    // and 111, giving 0x5A and 0x91.
    struct Case {
        QByteArray frame;
        const char* bytes;
    } cases[] = {
        {buildCommandFrame("@"), "21 23 40 4F 37"},
        {buildCommandFrame("J"), "21 23 4A 4F 38"},
        {buildCommandFrame("P1"), "21 24 50 31 5A 91"},
        {buildCommandFrame("U?"), "21 24 55 3F 5B 54"},
        {buildCommandFrame("A1?"), "21 25 41 31 3F 2E 95"},
        {buildReplyFrame('A', ""), "21 24 41 35 97"},
        {buildReplyFrame('A', "6"), "21 25 41 36 76 86"},
        {buildReplyFrame('C', ""), "21 24 43 34 2C"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.frame.toHex(' '), hex(c.bytes).toHex(' '));
}

TEST(Checksum, CRCBytesCoversLengthAndTextOnly) {
    const QByteArray frame = hex("21 24 50 31 5A 91");
    quint8 out[2];
    // The whole frame goes in, and its own last two bytes must come out, so neither the sync
    // character nor the old checksum may enter the sum.
    Comm_CRCBytes(frame, out);
    EXPECT_EQ(out[0], 0x5A);
    EXPECT_EQ(out[1], 0x91);
    QByteArray zeroLength = frame;
    // A length byte of 0 gives two zero bytes, not the 161, 161 of an empty range.
    zeroLength[1] = 0;
    Comm_CRCBytes(zeroLength, out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
}

TEST(Checksum, CommandTextLimit) {
    // The length byte sets the limit: 34 + 221 is 255, the most it can hold. The frame is then 1 +
    // 1 + 221 + 2 = 225 bytes; a longer or an empty command yields no frame at all.
    EXPECT_EQ(buildCommandFrame(QByteArray(221, 'x')).size(), 225);
    EXPECT_TRUE(buildCommandFrame(QByteArray(222, 'x')).isEmpty());
    EXPECT_TRUE(buildCommandFrame("").isEmpty());
}

TEST(StatusText, TableOfCodes) {
    const char* texts[] = {"",
                           "Timeout",
                           "No Data",
                           "Not Ready",
                           "Bad Command",
                           "Bad Data",
                           "Bad Mode",
                           "Checksum Error",
                           "Port Not Ready",
                           "Instrument Busy",
                           "Lost Communications"};
    // The position in the table is the code, so an entry put in the middle would shift the codes
    // after it.
    for (int code = 0; code <= 10; ++code)
        EXPECT_EQ(Comm_StatusText(code), QString::fromLatin1(texts[code]));
    EXPECT_EQ(Comm_StatusText(11), QStringLiteral("Unknown Error"));
    EXPECT_EQ(Comm_StatusText(-1), QStringLiteral("Unknown Error"));
}

TEST(Receiver, StatusLetters) {
    const std::pair<char, int> cases[] = {{'A', 0}, {'B', 3}, {'C', 4}, {'D', 5},
                                          {'E', 6}, {'Z', 5}, {'a', 5}};
    for (auto [letter, code] : cases) {
        LinkState s = busyAfter("P1");
        // Letters other than 'A' come with data to show that it is dropped. Online still turns
        // true, because even a refusal is an intact reply; unknown letters, lower case included,
        // count as bad data.
        feed(s, buildReplyFrame(letter, letter == 'A' ? "" : "junk"));
        EXPECT_EQ(s.status, code) << letter;
        EXPECT_TRUE(s.Online);
        EXPECT_TRUE(s.RxData.isEmpty());
    }
}

TEST(Receiver, DataAndVersion) {
    LinkState s = busyAfter("@");
    feed(s, buildReplyFrame('A', "TAMRIX 4.10"));
    EXPECT_EQ(s.status, StatusOk);
    EXPECT_EQ(s.RxData, QByteArray("TAMRIX 4.10"));
    EXPECT_EQ(s.VersionText, QByteArray("TAMRIX 4.10"));

    LinkState other = busyAfter("P1");
    feed(other, buildReplyFrame('A', "5987654.3"));
    EXPECT_EQ(other.RxData, QByteArray("5987654.3"));
    EXPECT_TRUE(other.VersionText.isEmpty());
}

TEST(Receiver, AlteredChecksumKeepsOnline) {
    for (bool wasOnline : {false, true}) {
        LinkState s = busyAfter("P1");
        s.Online = wasOnline;
        QByteArray f = buildReplyFrame('A', "12.5");
        // Checksum bytes lie between 34 and 161, so adding one makes neither a zero nor the sync
        // character '!' (33): the frame still completes and fails on the comparison alone.
        f[f.size() - 1] = char(f[f.size() - 1] + 1);
        feed(s, f);
        EXPECT_EQ(s.status, StatusChecksum);
        EXPECT_EQ(s.Online, wasOnline);
        EXPECT_TRUE(s.RxData.isEmpty());
    }
}

TEST(Receiver, NoiseSyncZerosAndShortLengths) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray data;
    } cases[] = {
        {"noise before sync", QByteArray("xyz\x7f", 4) + buildReplyFrame('A', "42"), "42"},
        {"sync in mid-frame", buildReplyFrame('A', "999").left(4) + buildReplyFrame('A', "7"), "7"},
        {"zero bytes",
         [] {
             QByteArray f = buildReplyFrame('A', "1.5");
             // The later position is filled first, so that it does not shift the earlier one. The
             // zeros end up after the letter and between sync and length, and the receiver must
             // drop both.
             f.insert(3, '\0');
             f.insert(1, '\0');
             return f;
         }(),
         "1.5"},
        {"length bytes 1 and 2 skipped",
         [] {
             QByteArray f = buildReplyFrame('A', "88");
             // Values 1 and 2 in the length's place are passed over, and the next byte is taken as
             // the length instead.
             f.insert(1, QByteArray("\x01\x02", 2));
             return f;
         }(),
         "88"},
    };
    for (const auto& c : cases) {
        LinkState s = busyAfter("P1");
        feed(s, c.bytes);
        EXPECT_EQ(s.status, StatusOk) << c.name;
        EXPECT_EQ(s.RxData, c.data) << c.name;
    }
}

TEST(Receiver, NoiseWithoutSyncKeepsItsRecordSmall) {
    // Before any sync, after a sync, and after a complete frame.
    for (const QByteArray& start : {QByteArray(), QByteArray("!"), buildReplyFrame('A', "1")}) {
        LinkState s = busyAfter("P1");
        feed(s, start);
        // The letters a to z contain neither a zero nor '!', so nothing in the noise can restart a
        // frame.
        for (int n = 0; n < 100000; ++n) Comm_ReceiveByte(s, quint8('a' + n % 26));
        EXPECT_LE(s.rx.RxText.size(), RxTextLimit);
        EXPECT_LE(s.rx.RxBytes.size(), 224);
        // The starting frame, or noise taken for a frame, may have ended the wait already.
        s.status = StatusBusy;
        feed(s, buildReplyFrame('A', "after the noise"));
        EXPECT_EQ(s.status, StatusOk);
        EXPECT_EQ(s.RxData, QByteArray("after the noise"));
    }
}

TEST(Receiver, ReevaluatesAfterCompleteFrame) {
    LinkState s = busyAfter("P1");
    feed(s, buildReplyFrame('A', "5"));
    ASSERT_EQ(s.status, StatusOk);
    s.status = StatusBusy;
    Comm_ReceiveByte(s, 'x'); // overwrites the last checksum character
    EXPECT_EQ(s.status, StatusChecksum);
}

TEST(Receiver, TooShortLengthsStoreNothingAndWaitForSync) {
    // Lengths 1 and 2 are left out because the receiver skips them. Those below 34 must leave it
    // waiting; for 34 and 35 the status after the filler is left open, and only the recovery with
    // the next frame is required.
    for (int length = 3; length <= 35; ++length) {
        if (length == '!') continue; // that is the sync character itself
        LinkState s = busyAfter("P1");
        QByteArray bytes("!");
        bytes.append(char(length));
        bytes.append(QByteArray(40, 'A'));
        feed(s, bytes);
        if (length < 34) {
            EXPECT_EQ(s.status, StatusBusy) << length;
        }
        feed(s, buildReplyFrame('A', "3"));
        EXPECT_EQ(s.status, StatusOk) << length;
        EXPECT_EQ(s.RxData, QByteArray("3")) << length;
    }
}

TEST(Receiver, RunsFedAtOnceMatchByteWise) {
    // Frames, noise, stray syncs, zero and skipped length bytes, in pieces of any size: the run
    // feed must leave the record as the byte-wise one does, and tell the same end of a frame.
    std::mt19937 random(7);
    const QByteArray pieces[] = {
        buildReplyFrame('A', "12.345"), buildReplyFrame('A', "7"), buildReplyFrame('C', ""),
        QByteArray("!\x01\x02"), QByteArray("xy\x7f", 3), QByteArray(1, '\0'), QByteArray("!"),
        QByteArray("!\x10"), buildReplyFrame('A', QByteArray(210, '9')),
        // Skipped length bytes land in RxText: a long frame after them
        // reaches its limit.
        "!" + QByteArray(60, '\x01') + buildReplyFrame('A', QByteArray(200, '5')).sliced(1)};
    for (int round = 0; round < 3000; ++round) {
        QByteArray stream;
        // Counting down to 0 joins one to six pieces. About one in four gets a stray zero and one
        // in six is cut short, so frames also break off in the middle.
        for (int n = int(random() % 6); n >= 0; --n) {
            QByteArray p = pieces[random() % std::size(pieces)];
            if (random() % 4 == 0) p.insert(qsizetype(random() % (p.size() + 1)), '\0');
            if (random() % 6 == 0) p.truncate(qsizetype(random() % (p.size() + 1)));
            stream += p;
        }
        for (const bool stop : {false, true}) {
            // Odd rounds send "@", so that the version text is compared as well as the data.
            LinkState bulk = busyAfter(round % 2 ? "@" : "P1"), single = bulk;
            bool stopped = false;
            for (qsizetype at = 0; at < stream.size() && !stopped;) {
                const qsizetype n = std::min(qsizetype(1 + random() % 40), stream.size() - at);
                // With stop set, the run feed must leave alone whatever follows the end of a
                // frame; the loop below imitates that by checking the status before each byte.
                const bool ended =
                    Comm_ReceiveBytes(bulk, QByteArrayView(stream).sliced(at, n), stop);
                bool endedSingle = false;
                for (qsizetype i = at; i < at + n; ++i) {
                    if (stop && single.status != StatusBusy) {
                        stopped = true;
                        break;
                    }
                    const bool busy = single.status == StatusBusy;
                    Comm_ReceiveByte(single, quint8(stream[i]));
                    // Set anew for each byte, so it tells whether the last byte taken ended a
                    // frame. Without stop, a frame that ends in mid-piece with more bytes behind
                    // it therefore gives false, and the run feed must agree.
                    endedSingle = busy && single.status != StatusBusy;
                }
                const auto where = [&] { return stream.toHex(' ').constData(); };
                ASSERT_EQ(ended, endedSingle) << where();
                ASSERT_EQ(bulk.status, single.status) << where();
                ASSERT_EQ(bulk.Online, single.Online) << where();
                ASSERT_EQ(bulk.RxData, single.RxData) << where();
                ASSERT_EQ(bulk.VersionText, single.VersionText) << where();
                ASSERT_EQ(bulk.rx.RxText, single.rx.RxText) << where();
                ASSERT_EQ(bulk.rx.RxIndex, single.rx.RxIndex) << where();
                ASSERT_EQ(bulk.rx.RxBytes, single.rx.RxBytes) << where();
                at += n;
                // A frame ended: the next one finds the receiver busy again, as a transaction
                // would leave it.
                if (!stop && bulk.status != StatusBusy) bulk.status = single.status = StatusBusy;
            }
        }
    }
}
