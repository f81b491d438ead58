// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandFramer.h"
#include "link/Checksum.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::sim;

namespace {

// Feeds the bytes in pieces of `piece` bytes (0: all at once) and lists what came out, bad
// checksums marked with a leading "bad:".
QByteArrayList frames(const QByteArray& bytes, int piece = 0) {
    // A new framer for each call, so no partial frame is left over from the case before.
    CommandFramer framer;
    QByteArrayList out;
    // With piece 0 the step is the whole length. The last piece may be shorter: 5 bytes in pieces
    // of 2 come as 2, 2 and 1.
    const int step = piece > 0 ? piece : int(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); i += step)
        for (const auto& c :
             framer.feed(QByteArrayView(bytes).sliced(i, qMin<qsizetype>(step, bytes.size() - i))))
            out << (c.checksumOk ? c.text : "bad:" + c.text);
    return out;
}

} // namespace

TEST(CommandFramer, AssemblesFramesHoweverTheBytesArrive) {
    const QByteArray p1 = buildCommandFrame("P1");
    // Film 99 is spelled as the byte 48 + 99 = 147, hex 93, which lies outside ASCII and is
    // negative where char is signed.
    const QByteArray film99 = buildCommandFrame(QByteArray("A\x93?"));
    QByteArray spoiled = buildCommandFrame("U1");
    // The frame ends with its checksum, so changing the last byte spoils that and leaves the text
    // readable.
    spoiled.back() = char(spoiled.back() + 1);
    QByteArray withZero = p1;
    // Index 3 lies past the sync, the length and the "P", so the zero falls inside the command.
    withZero.insert(3, '\0');
    const QByteArray longest = buildCommandFrame(QByteArray(MaxCommandLength, 'B'));

    struct Case {
        const char* what;
        QByteArray bytes;
        QByteArrayList expected;
    } cases[] = {
        {"one frame", p1, {"P1"}},
        {"film 99 character", film99, {QByteArray("A\x93?")}},
        {"two frames in one piece", p1 + film99, {"P1", QByteArray("A\x93?")}},
        {"noise before the sync", QByteArray("\x05zz?") + p1, {"P1"}},
        {"sync restarts a partial frame", p1.left(4) + p1, {"P1"}},
        {"bad checksum is reported, the next frame still read", spoiled + p1, {"bad:U1", "P1"}},
        {"zero byte skipped", withZero, {"P1"}},
        {"length below 34 waits for the next sync", QByteArray("!\x10P1") + p1, {"P1"}},
        {"longest command", longest, {QByteArray(MaxCommandLength, 'B')}},
        {"incomplete frame gives nothing", p1.left(5), {}},
    };
    for (const Case& c : cases) {
        // Single bytes put a break at every place in a frame; the result must not depend on it.
        for (int piece : {0, 1, 2, 3}) {
            EXPECT_EQ(frames(c.bytes, piece), c.expected) << c.what << ", pieces of " << piece;
        }
    }
}
