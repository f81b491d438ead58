// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-console as a process against a responder inside the test.
#include "ClosedPort.h"
#include "ConsoleOptions.h"
#include "ConsoleProcess.h"
#include "Responders.h"
#include "TerminalText.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Answers for the instrument by command: nullopt leaves the command without a reply, and an X
// command picks its status letter. Anything else comes back as "r:" plus the command, so a test
// can tell from stdout which bytes arrived.
std::optional<QByteArray> instrument(const QByteArray& cmd) {
    if (cmd == "@") return buildReplyFrame('A', "TAMRIX 4.10");
    if (cmd == "J") return buildReplyFrame('A', "6");
    // No frame goes out at all, so the console runs into its own time limit and reports Timeout.
    if (cmd == "SLOW") return std::nullopt;
    if (cmd == "SUM") {
        // A complete frame with its last byte raised by one: the framing still holds, but the
        // checksum no longer matches the data. The cast is needed because the addition yields an
        // int.
        QByteArray f = buildReplyFrame('A', "1");
        f[f.size() - 1] = char(f[f.size() - 1] + 1);
        return f;
    }
    // The second letter becomes the status of the reply: "XB" gives status B, which the console
    // reports as Not Ready. A bare "X" gives C.
    if (cmd.startsWith('X')) return buildReplyFrame(cmd.size() > 1 ? cmd[1] : 'C', "");
    return buildReplyFrame('A', "r:" + cmd);
}

// The port is the responder's own, so the responder must exist before the command line is built
// and must outlive the run.
QStringList tcpArgs(const TcpResponder& r) {
    return {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(r.port())};
}

} // namespace

// The word A\x93? reaches the console as text with an escape and must leave as three bytes, the
// middle one 0x93. With stdout on a pipe the reply is printed with that byte unchanged.
TEST(Console, SendPrintsRepliesInOrder) {
    TcpResponder r;
    r.answer = instrument;
    const ConsoleOutcome o = runConsole(tcpArgs(r) << "send"
                                                   << "P1"
                                                   << "A\\x93?"
                                                   << "M");
    EXPECT_EQ(o.exitCode, 0) << o.err.constData();
    EXPECT_EQ(o.out, QByteArray("r:P1\nr:A\x93?\nr:M\n"));
    // Connecting costs two commands, "@" and "J", before the first one of the user. Many checks
    // below count on this pair to tell a connect from a verb.
    EXPECT_EQ(r.commands, (QByteArrayList{"@", "J", "P1", "A\x93?", "M"}));
}

TEST(Console, FailuresGiveStatusTextAndCode) {
    // A failing command, the exit code and the text on stderr. XZ carries a status letter with no
    // text of its own here and ends like XD, with code 5 and Bad Data.
    struct Case {
        QByteArray cmd;
        int code;
        const char* text;
    } cases[] = {
        {"SLOW", 1, "Timeout"},       {"XB", 3, "Not Ready"}, {"XC", 4, "Bad Command"},
        {"XD", 5, "Bad Data"},        {"XZ", 5, "Bad Data"},  {"XE", 6, "Bad Mode"},
        {"SUM", 7, "Checksum Error"},
    };
    for (const auto& c : cases) {
        // A fresh responder for each case keeps its command list to a single run; otherwise a P2
        // from one case would be seen in the next.
        TcpResponder r;
        r.answer = instrument;
        // The failing command sits between two good ones: P1 shows that earlier replies are still
        // printed, P2 that the run stops at the failure.
        const ConsoleOutcome o =
            runConsole(tcpArgs(r) << "send"
                                  << "P1" << QString::fromLatin1(c.cmd) << "P2");
        EXPECT_EQ(o.exitCode, c.code) << c.cmd.constData();
        EXPECT_EQ(o.err.trimmed(), QByteArray(c.text)) << c.cmd.constData();
        EXPECT_EQ(o.out, QByteArray("r:P1\n"));
        EXPECT_FALSE(r.commands.contains("P2")) << "nothing is sent after a failure";
    }
}

// Different ways for a connect to fail share exit code 10, so a script tells them apart by the
// text on stderr.
TEST(Console, FailedConnects) {
    TcpResponder silent;
    // The connection is accepted but even "@" gets no reply, unlike the closed port further down,
    // where the connection itself is refused.
    silent.answer = [](const QByteArray&) { return std::optional<QByteArray>(); };
    ConsoleOutcome o = runConsole(tcpArgs(silent) << "send"
                                                  << "P1");
    EXPECT_EQ(o.exitCode, 10);
    EXPECT_EQ(o.err.trimmed(), QByteArray("Instrument not found."));

    o = runConsole({QStringLiteral("--serial"), QStringLiteral("/nonexistent/tty-for-test"),
                    QStringLiteral("send"), QStringLiteral("P1")});
    EXPECT_EQ(o.exitCode, 10);
    EXPECT_EQ(o.err.trimmed(), QByteArray("Comm Port 1 not available."));

    // Nobody listens: said as what it is.
    const QByteArray nobody = "127.0.0.1:" + QByteArray::number(fakes::closedPort());
    o = runConsole({QStringLiteral("--tcp"), QString::fromLatin1(nobody), QStringLiteral("send"),
                    QStringLiteral("P1")});
    EXPECT_EQ(o.exitCode, 10);
    EXPECT_EQ(o.err.trimmed(), "Connection refused by " + nobody + ".");

    // Tried again for the time asked, then the same.
    o = runConsole({QStringLiteral("--tcp"), QString::fromLatin1(nobody), QStringLiteral("--retry"),
                    QStringLiteral("3"), QStringLiteral("send"), QStringLiteral("P1")});
    EXPECT_EQ(o.exitCode, 10);
    // Compared without trimming: the retry is announced once, and after the time is up the plain
    // refusal follows once. A line for each attempt would break this.
    EXPECT_EQ(o.err, "Connection refused by " + nobody + "; trying again for up to 3 s.\n" +
                         "Connection refused by " + nobody + ".\n");
}

// Covers a double that overflows (1e309), letters O in place of zeros (1OO), and a bad value in
// the last of the 18 numbers of write-system. The last case shows that the whole list is checked
// before any of it is sent.
TEST(Console, NumbersThatDoNotFitAreRefusedBeforeAnythingIsWritten) {
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        {{"write-film", "1", "N", "1e309", "100", "1", "1", "0", "0", "1"}, "too large: 1e309"},
        {{"write-film", "1", "N", "2.7", "1OO", "1", "1", "0", "0", "1"}, "not a number: 1OO"},
        {QStringList{"write-system"} + QStringList(17, "1") + QStringList{"-1e400000"},
         "too large: -1e400000"},
    };
    for (const auto& c : cases) {
        TcpResponder r;
        r.answer = instrument;
        const ConsoleOutcome o = runConsole(tcpArgs(r) + c.args);
        EXPECT_EQ(o.exitCode, 64) << c.error;
        EXPECT_EQ(o.err.trimmed(), QByteArray(c.error));
        // The connect has taken place, since "@" and "J" are there, but no command of the verb
        // follows: a refused number must not leave the instrument half written.
        EXPECT_EQ(r.commands, (QByteArrayList{"@", "J"})) << c.error;
    }
}

// Mistakes in the words of a command line end with code 64 and one line on stderr. That line has
// no "line N:" in front, which is kept for sessions read from stdin.
TEST(Console, UnusableCommandLinesSendNothing) {
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        {{"frobnicate"}, "unknown verb frobnicate"},
        {{"zero", "--json"}, "zero takes no option --json"},
        {{"watch", "--every", "-1"}, "--every wants more than 0, up to 86400 seconds"},
        {{"watch", "--settings", "lab.ini"}, "--settings goes with --mqtt"},
        {{"readings", "--mqtt"}, "readings takes no option --mqtt"},
        {{"quit"}, "quit belongs to a session (tamrix-console --help describes the command line)"},
        {{"send", "P1", "A\\x4"}, "\\x takes two hexadecimal digits: \\x4"},
    };
    for (const auto& c : cases) {
        TcpResponder r;
        r.answer = instrument;
        const ConsoleOutcome o = runConsole(tcpArgs(r) + c.args);
        EXPECT_EQ(o.exitCode, 64) << c.error;
        EXPECT_EQ(o.err, QByteArray(c.error) + '\n');
        // This matters in the send case: P1 is sound and the word after it is not, so all words
        // have to be decoded before the first is sent.
        EXPECT_FALSE(r.commands.contains("P1")) << "nothing of the verb is sent";
    }
}

// Each sensor's values tell its quantity: frequency 5990000 + s, rate s + 0.5, thickness s / 10.
std::optional<QByteArray> measuring(const QByteArray& cmd) {
    // What follows the command letter, normally the sensor digit. For "P1" it is "1", so the
    // frequency reply becomes 599000 + 1 + .0, that is 5990001.0.
    const QByteArray s = cmd.mid(1);
    // An empty command has no first byte to read; 0 matches no case and leads to the default.
    switch (cmd.isEmpty() ? 0 : cmd[0]) {
    case 'P': return buildReplyFrame('A', "599000" + s + ".0");
    case 'L': return buildReplyFrame('A', s + ".5");
    case 'N': return buildReplyFrame('A', "0." + s);
    // M and O carry the averages of rate and thickness. They are fixed values unlike those of any
    // sensor, so an average printed in a sensor's place would show.
    case 'M': return buildReplyFrame('A', "7.5");
    case 'O': return buildReplyFrame('A', "0.125");
    // The connect commands, the X failures and the plain echo still work, so session tests can mix
    // them with readings.
    default: return instrument(cmd);
    }
}

// The reply to P1 comes after the console has given up on it. Were it then taken as the answer to
// the next command, each value would move one place on, so the run must fail instead. Checked over
// TCP and over a serial line.
TEST(Console, ReadingsWithALateReplyFailInsteadOfShiftingValues) {
    for (bool pty : {false, true}) {
        SCOPED_TRACE(pty ? "pty" : "tcp");
        TcpResponder tcp;
        PtyResponder serial;
        // Both responders exist in each round, but the rest of the loop works through the shared
        // base, so the same steps serve either transport. The cast gives both branches a common
        // type.
        ResponderCore& r = pty ? static_cast<ResponderCore&>(serial) : tcp;
        r.answer = measuring;
        r.lateCommand = "P1";
        r.lateMs = 1500;
        const QStringList line =
            pty ? QStringList{QStringLiteral("--serial"), serial.slavePath()} : tcpArgs(tcp);
        const ConsoleOutcome late = runConsole(line + QStringList{QStringLiteral("readings")});
        EXPECT_EQ(late.exitCode, 1);
        EXPECT_EQ(late.err.trimmed(), QByteArray("Timeout"));
        // The values are held back until the whole set is read; a failure on a sensor prints no
        // partial table.
        EXPECT_EQ(late.out, QByteArray());

        // The same responder now answers P1 in time. The second run shows that the late reply of
        // the first does not spill over into a new connection.
        r.lateCommand.clear();
        const ConsoleOutcome good = runConsole(line + QStringList{QStringLiteral("readings")});
        EXPECT_EQ(good.exitCode, 0) << good.err.constData();
        // Numbers are parsed and printed anew: the reply 5990001.0 appears as 5990001. The columns
        // are sensor, frequency, rate and thickness.
        EXPECT_TRUE(good.out.startsWith("1\t5990001\t1.5\t0.1\n2\t5990002\t2.5\t0.2\n"))
            << good.out.constData();
        EXPECT_TRUE(good.out.endsWith("avg\t7.5\t0.125\n")) << good.out.constData();
    }
}

// Feeds a session through stdin: a raw command ended by CR LF, a failing one, an empty line,
// verbs, help and quit. The CR must not reach the instrument, and P2 after quit must not be sent.
TEST(ConsoleSession, RunsVerbsAndRawLinesAndNamesTheLinesThatFail) {
    TcpResponder r;
    r.answer = measuring;
    const ConsoleOutcome o = runConsole(tcpArgs(r), "P1\r\n"
                                                    "XC\n"
                                                    "\n"
                                                    "readings\n"
                                                    "send readings\n"
                                                    "film 100\n"
                                                    "shutter 1 --verbose\n"
                                                    "help\n"
                                                    "M\n"
                                                    "quit\n"
                                                    "P2\n");
    EXPECT_EQ(o.exitCode, 4) << "the code of the first line that failed";
    EXPECT_EQ(o.err, QByteArray("line 2: Bad Command\nline 6: film number must be 1 to 99\n"));
    // The raw P1 prints the reply text as it came, with .0, while the verb readings prints its
    // parsed form right after it.
    EXPECT_TRUE(o.out.startsWith("5990001.0\n1\t5990001\t1.5\t0.1\n")) << o.out.constData();
    EXPECT_TRUE(o.out.contains("avg\t7.5\t0.125\nr:readings\nShutter opened.\n"))
        << o.out.constData();
    EXPECT_TRUE(o.out.contains("To send a command that begins like a verb, write send CMD."));
    EXPECT_TRUE(o.out.endsWith("\n7.5\n")) << o.out.constData();
    EXPECT_TRUE(r.commands.contains("readings")) << "send makes a verb a raw command";
    // The shutter verb ends up as the raw command U1. It stands just before M because help, which
    // lies between them, sends nothing.
    EXPECT_EQ(r.commands.value(r.commands.size() - 2), QByteArray("U1"));
    EXPECT_EQ(r.commands.last(), QByteArray("M")) << "nothing after quit";
}

// Every one of these lines is refused whole, with nothing of it sent; the session goes on.
TEST(ConsoleSession, LinesThatCannotBeSentAsTypedSendNothing) {
    // Input lines and the message for each. The case with a NUL byte gives its length, 4, because
    // a plain literal would end at the NUL. The signed forms such as \x-1 make sure that a number
    // parser's leniency does not let them pass as hex.
    const struct {
        QByteArray line;
        const char* error;
    } cases[] = {
        {QByteArray("P1\0M", 4), "NUL byte in the line; nothing sent (write it as \\x00)"},
        {"A\\x-1", "\\x takes two hexadecimal digits: \\x-1"},
        {"A\\x4", "\\x takes two hexadecimal digits: \\x4"},
        {"A\\x4G?", "\\x takes two hexadecimal digits: \\x4G"},
        {"send A\\x-1", "\\x takes two hexadecimal digits: \\x-1"},
        {"A\xFF?", "not valid UTF-8; nothing sent (write other bytes as \\xHH)"},
        {"A\xE2\x82\xAC", "not a Latin-1 character: U+20AC (write bytes as \\xHH)"},
        {"write-film 1 \"Al 2 2.7 100 1 1 0 0 1", "a quote is not closed"},
        {"watch", "watch runs on its own: tamrix-console ... watch"},
        {"readings --every 2", "readings takes no option --every"},
        {"quit now", "quit takes no arguments"},
        {QByteArray(70000, 'A'), "line longer than 65536 bytes; nothing sent"},
    };
    TcpResponder r;
    r.answer = instrument;
    QByteArray input, errors;
    int n = 0;
    // Builds the input and the expected stderr in step, numbering from 1 as the session does. A
    // case can be added to the table without touching any number.
    for (const auto& c : cases) {
        input += c.line + '\n';
        errors += "line " + QByteArray::number(++n) + ": " + c.error + '\n';
    }
    // The good line comes last, after the overlong one, so it also shows that the rest of a
    // 70000-byte line is dropped and not read as a new command.
    const ConsoleOutcome o = runConsole(tcpArgs(r), input + "A\\x93?\n");
    EXPECT_EQ(o.err, errors);
    EXPECT_EQ(o.exitCode, 64);
    EXPECT_EQ(o.out, QByteArray("r:A\x93?\n")) << "the session goes on";
    // A single "@" and "J" pair: a line refused for its form leaves the connection as it is,
    // unlike the timeout in the next test.
    EXPECT_EQ(r.commands, (QByteArrayList{"@", "J", "A\x93?"}));
}

// After a timeout the old connection could still deliver the missing reply, so the next line
// starts on a new one.
TEST(ConsoleSession, ConnectsAgainAfterAReplyThatDidNotCome) {
    TcpResponder r;
    r.answer = instrument;
    const ConsoleOutcome o = runConsole(tcpArgs(r), "P1\nSLOW\nP2\n");
    EXPECT_EQ(o.err, QByteArray("line 2: Timeout\n"));
    EXPECT_EQ(o.exitCode, 1);
    EXPECT_EQ(o.out, QByteArray("r:P1\nr:P2\n"));
    // The second "@" and "J" come before P2, which shows that the console connects again for the
    // line that needs it and sends SLOW just once.
    EXPECT_EQ(r.commands, (QByteArrayList{"@", "J", "P1", "SLOW", "@", "J", "P2"}));

    // When the instrument has gone, each line tries again and fails as a connect does.
    TcpResponder gone;
    bool away = false;
    gone.answer = [&away](const QByteArray& cmd) {
        // Latches on SLOW: from then on nothing is answered, not even "@". The flag lives outside
        // the lambda and is captured by reference, so its value lasts from one command to the
        // next.
        away = away || cmd == "SLOW";
        return away ? std::nullopt : instrument(cmd);
    };
    const ConsoleOutcome lost = runConsole(tcpArgs(gone), "SLOW\nP2\nP3\n");
    const QByteArray address = "127.0.0.1:" + QByteArray::number(gone.port());
    EXPECT_EQ(lost.err, "line 1: Timeout\nline 2: Instrument not found.\nline 3: No reply from " +
                            address + ".\n");
    EXPECT_EQ(lost.exitCode, 1);
    EXPECT_EQ(gone.commands, (QByteArrayList{"@", "J", "SLOW", "@", "@"}));
}

// Films 1..99 answer with a name in Latin-1 that holds a control character and a quote.
std::optional<QByteArray> withFilms(const QByteArray& cmd) {
    // A film is asked for as A, one byte and a question mark, the byte being 48 plus the film
    // number: film 7 is '7', film 50 is 'b' (98) and film 99 is 0x93 (147). Going through quint8
    // matters above film 79, where a signed char would be negative. The number returns as the last
    // field, so a test can see which film was asked for.
    if (cmd.size() == 3 && cmd[0] == 'A' && cmd[2] == '?')
        return buildReplyFrame('A', "\xC4RGER\x1B\"_ 2.700 100 1.080 1.000 0.000 90 " +
                                        QByteArray::number(quint8(cmd[1]) - 48));
    return measuring(cmd);
}

// Parses the text and reports bad JSON as a failure, but still returns. A gtest ASSERT cannot be
// used in a function that returns a value, so callers check sizes before they index.
QJsonDocument json(const QByteArray& text) {
    QJsonParseError e;
    const QJsonDocument d = QJsonDocument::fromJson(text, &e);
    EXPECT_EQ(e.error, QJsonParseError::NoError) << text.constData();
    return d;
}

TEST(ConsoleOutput, JsonForScripts) {
    TcpResponder r;
    r.answer = withFilms;
    // Here --json stands before the verb and in the film call after it; both places have to work.
    ConsoleOutcome o = runConsole(tcpArgs(r) << "--json"
                                             << "readings");
    ASSERT_EQ(o.exitCode, 0) << o.err.constData();
    EXPECT_EQ(o.out.count('\n'), 1) << "one line";
    const QJsonObject readings = json(o.out).object();
    const QJsonArray sensors = readings["sensors"].toArray();
    // An assertion that stops the test, because the lines below index into the array.
    ASSERT_EQ(sensors.size(), 6);
    EXPECT_EQ(sensors[1].toObject()["sensor"].toInt(), 2);
    EXPECT_EQ(sensors[1].toObject()["frequency"].toDouble(), 5990002);
    EXPECT_EQ(sensors[1].toObject()["rate"].toDouble(), 2.5);
    EXPECT_EQ(sensors[1].toObject()["thickness"].toDouble(), 0.2);
    EXPECT_EQ(readings["average"].toObject()["thickness"].toDouble(), 0.125);

    o = runConsole(tcpArgs(r) << "film"
                              << "7"
                              << "--json");
    ASSERT_EQ(o.exitCode, 0) << o.err.constData();
    EXPECT_TRUE(o.out.contains("\"name\":\"\xC3\x84RGER\\u001b\\\"_\"")) << o.out.constData();
    const QJsonObject film = json(o.out).object();
    EXPECT_EQ(film["film"].toInt(), 7);
    EXPECT_EQ(film["name"].toString(), QStringLiteral("\u00C4RGER\x1B\"_"));
    EXPECT_EQ(film["density"].toDouble(), 2.7);
    // The last field of the reply, which the responder sets to the film number.
    EXPECT_EQ(film["sensorAverage"].toDouble(), 7);

    o = runConsole(tcpArgs(r) << "films"
                              << "--json");
    ASSERT_EQ(o.exitCode, 0) << o.err.constData();
    const QJsonArray films = json(o.out).array();
    ASSERT_EQ(films.size(), 99);
    // Index 98 is film 99, the highest byte code (0x93), so a sign error in the coding would show
    // here.
    EXPECT_EQ(films[98].toObject()["film"].toInt(), 99);
    EXPECT_EQ(films[98].toObject()["sensorAverage"].toDouble(), 99);

    // All or nothing: a film that fails leaves no half array.
    r.answer = [](const QByteArray& cmd) {
        // The byte 'b' is 98, and 98 - 48 = 50: a film in the middle of the range is refused while
        // the others still answer.
        return cmd == "Ab?" ? buildReplyFrame('C', "") : withFilms(cmd);
    };
    o = runConsole(tcpArgs(r) << "--json"
                              << "films");
    EXPECT_EQ(o.exitCode, 4);
    EXPECT_EQ(o.out, QByteArray());
    EXPECT_EQ(o.err, QByteArray("Get Film Error: \n"));
}

// The header for readings is split by tabs, while in a film line only the number is followed by a
// tab. The rest is the reply as it came, so its header uses spaces too.
TEST(ConsoleOutput, HeadersNameTheColumnsAndTheirUnits) {
    TcpResponder r;
    r.answer = withFilms;
    ConsoleOutcome o = runConsole(tcpArgs(r) << "--header"
                                             << "readings");
    ASSERT_EQ(o.exitCode, 0) << o.err.constData();
    EXPECT_TRUE(o.out.startsWith("sensor\tfreq(Hz)\trate(A/s)\tthick(kA)\n1\t5990001\t1.5\t0.1\n"))
        << o.out.constData();
    o = runConsole(tcpArgs(r) << "film"
                              << "2"
                              << "--header");
    ASSERT_EQ(o.exitCode, 0) << o.err.constData();
    EXPECT_EQ(o.out, QByteArray("film\tname density(g/cm3) tooling(%) zfactor endthick(kA) "
                                "thickset(kA) timeset(s) sensoravg\n"
                                "2\t\xC4RGER\x1B\"_ 2.700 100 1.080 1.000 0.000 90 2\n"))
        << "on a pipe the name's bytes are as they came";
    o = runConsole(tcpArgs(r) << "films"
                              << "--header");
    ASSERT_EQ(o.exitCode, 0) << o.err.constData();
    EXPECT_TRUE(o.out.startsWith("film\tname density(g/cm3) tooling(%) zfactor endthick(kA) "
                                 "thickset(kA) timeset(s) sensoravg\n1\t"));
    // One header and 99 films; a header repeated for each film would give 198 lines.
    EXPECT_EQ(o.out.count('\n'), 100);
}

// These verbs print nothing on success unless --verbose is given. Each case runs three times:
// silent, verbose, and verbose against an instrument that refuses.
TEST(ConsoleOutput, VerboseSaysWhatSucceeded) {
    const struct {
        QStringList verb;
        const char* said;
    } cases[] = {
        {{"shutter", "1"}, "Shutter opened.\n"},
        {{"shutter", "0"}, "Shutter closed.\n"},
        {{"zero"}, "Thickness and time zeroed.\n"},
        {{"defaults"}, "Instrument reset to its defaults.\n"},
        {{"write-film", "3", "Al", "2.7", "100", "1", "1", "0", "0", "1"}, "Film 3 written.\n"},
        {QStringList{"write-system"} + QStringList(18, "1"), "System parameters written.\n"},
    };
    for (const auto& c : cases) {
        TcpResponder r;
        r.answer = instrument;
        EXPECT_EQ(runConsole(tcpArgs(r) + c.verb).out, QByteArray()) << c.said;
        EXPECT_EQ(runConsole(tcpArgs(r) + c.verb + QStringList{"--verbose"}).out,
                  QByteArray(c.said));
        r.answer = [](const QByteArray& cmd) {
            // The connect commands must still succeed, or the run would end at the connect and
            // never reach the refusal of the verb.
            return cmd == "@" || cmd == "J" ? instrument(cmd) : buildReplyFrame('C', "");
        };
        const ConsoleOutcome refused = runConsole(tcpArgs(r) << "--verbose" << c.verb);
        EXPECT_EQ(refused.exitCode, 4) << c.said;
        EXPECT_EQ(refused.out, QByteArray()) << "no success message for a failure";
    }
}

// A console left running (watch), its output gathered while the responder is served.
class Running {
public:
    // Starts the console without waiting for its end, so the test can change the responder's
    // answers while it runs.
    explicit Running(const QStringList& args) {
        m_p.start(executablePath("tamrix-console"), args);
        m_p.waitForStarted(5000);
    }
    // An ASSERT that fails leaves the test early; killing the process here keeps a watch, which
    // has no end of its own, from outliving it.
    ~Running() {
        if (m_p.state() == QProcess::NotRunning) return;
        m_p.kill();
        m_p.waitForFinished(2000);
    }
    // Serves events until `done` holds; never more than 20 s.
    bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 20000) {
            // Output is gathered before the condition is tested, so the condition sees what has
            // arrived up to now.
            out += m_p.readAllStandardOutput();
            err += m_p.readAllStandardError();
            // Tested before the state of the process: a condition met by the last output counts
            // even if the console has already ended, and stop can wait for the end itself.
            if (done()) return true;
            if (m_p.state() == QProcess::NotRunning) return false;
            // The responder is served by this same thread. Blocking on the process instead would
            // leave the console's commands without replies.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        return false;
    }
    // The exit code after the signal, or -1 when it did not end by itself.
    int stop(int signalNumber) {
        ::kill(m_p.processId(), signalNumber);
        waitFor([this] { return m_p.state() == QProcess::NotRunning; });
        out += m_p.readAllStandardOutput();
        err += m_p.readAllStandardError();
        // An exit code means something only after a normal exit. A console simply killed by the
        // signal gives -1, so a result of 0 shows that it handled the signal and ended in order.
        return m_p.state() == QProcess::NotRunning && m_p.exitStatus() == QProcess::NormalExit
                   ? m_p.exitCode()
                   : -1;
    }
    // Counts line ends, so a line still being written is not included.
    qsizetype lines() const { return out.count('\n'); }

    QByteArray out, err;

private:
    QProcess m_p;
};

// Local time with milliseconds and a numeric offset, as in 2031-05-06T07:08:09.123+02:00. A
// trailing Z or a missing offset does not match.
const QRegularExpression IsoTime(
    QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}[+-]\\d\\d:\\d\\d$"));

// Through a reply that does not come and an instrument away for a while: every line on stdout is
// a reading the instrument sent, and stderr tells what happened, stamped like the readings.
TEST(ConsoleWatch, ReadsOnThroughALossAndTellsItOnStderrOnly) {
    TcpResponder r;
    r.answer = measuring;
    // Declared after the responder and so destroyed before it: the console is gone by the time its
    // instrument is.
    Running w(tcpArgs(r) << "watch"
                         << "--every"
                         << "0.2"
                         << "--json");
    // Two lines, so that at least one repetition has happened before the answers are changed.
    ASSERT_TRUE(w.waitFor([&] { return w.lines() >= 2; })) << w.err.constData();
    // One refused reply: the instrument is there, so reading simply goes on.
    r.answer = [refuse = true](const QByteArray& cmd) mutable {
        // Refuses the first M and nothing else: that call makes now true and clears refuse, and
        // later calls go to measuring. The flag is a member of the lambda, which is why the lambda
        // is mutable.
        const bool now = refuse && cmd == "M";
        refuse = refuse && !now;
        return now ? buildReplyFrame('C', "") : measuring(cmd);
    };
    ASSERT_TRUE(w.waitFor([&] { return w.err.contains("Bad Command"); })) << w.err.constData();
    // Marks how far the command list and the output have come, so the checks below look at what
    // follows the refusal and not at the first connect.
    const qsizetype sent = r.commands.size();
    const qsizetype refused = w.lines();
    ASSERT_TRUE(w.waitFor([&] { return w.lines() > refused; })) << w.err.constData();
    EXPECT_FALSE(r.commands.mid(sent).contains("@")) << "no connect after a refusal";
    // A reply that does not come, then an instrument away for a while.
    r.answer = [](const QByteArray&) { return std::optional<QByteArray>(); };
    ASSERT_TRUE(w.waitFor([&] { return w.err.contains("off line: "); })) << w.err.constData();
    const qsizetype before = w.lines();
    r.answer = measuring;
    // Waits for a new reading as well as the message; the message alone would not show that values
    // flow again.
    ASSERT_TRUE(w.waitFor([&] { return w.err.contains("on line again") && w.lines() > before; }))
        << w.err.constData();
    EXPECT_EQ(w.stop(SIGINT), 0);

    // Below any possible elapsed time, so a first reading at 0 passes. From then on the time may
    // stand still but not go back, also across the loss.
    double last = -1;
    for (const QByteArray& line : w.out.split('\n')) {
        if (line.isEmpty()) continue;
        const QJsonObject o = json(line).object();
        EXPECT_TRUE(IsoTime.match(o["time"].toString()).hasMatch()) << line.constData();
        EXPECT_GE(o["elapsed"].toDouble(), last);
        last = o["elapsed"].toDouble();
        ASSERT_EQ(o["sensors"].toArray().size(), 6);
        // Sensor 6 has to keep its own value on every line. A late reply taken for another command
        // would shift it.
        EXPECT_EQ(o["sensors"].toArray()[5].toObject()["frequency"].toDouble(), 5990006);
        // Its system parameters are no numbers: no limits, so no life to tell.
        EXPECT_TRUE(o["sensors"].toArray()[5].toObject()["life"].isNull()) << line.constData();
        EXPECT_EQ(o["average"].toObject()["rate"].toDouble(), 7.5);
    }
    const QString address = QStringLiteral("127.0.0.1:%1").arg(r.port());
    QStringList told;
    for (const QString& line : QString::fromUtf8(w.err).split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split('\t');
        // Three fields parted by tabs: time, elapsed seconds with three decimals, and the message.
        ASSERT_EQ(f.size(), 3) << line.toStdString();
        EXPECT_TRUE(IsoTime.match(f[0]).hasMatch()) << line.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3}$")).match(f[1]).hasMatch());
        told << f[2];
    }
    // The full list in order. The refusal gives one line and no loss; the silence gives a timeout,
    // a failed connect and then the off line notice. Further attempts are not told one by one.
    EXPECT_EQ(told, (QStringList{"reading failed: Bad Command", "reading failed: Timeout",
                                 "Instrument not found.",
                                 "off line: no reply from " + address +
                                     "; trying again every 2 s for a minute, then every 10 s",
                                 "on line again: " + address}));
}

// The crystal life by the instrument's own frequency limits (5 to 6 MHz here), in its column.
TEST(ConsoleWatch, TextLinesUnderAHeaderUntilSigterm) {
    TcpResponder r;
    r.answer = [](const QByteArray& cmd) {
        // B? and C? are the system parameters, and the first two numbers of C? are the frequency
        // limits in MHz. The optional is spelled out because all returns of a lambda without a
        // declared type must have the same type.
        if (cmd == "B?")
            return std::optional(buildReplyFrame('A', "0.5 1 1 1 1 100 100 100 100 100 100"));
        if (cmd == "C?") return std::optional(buildReplyFrame('A', "5.0 6.0 0 20 0 100 1"));
        return measuring(cmd);
    };
    Running w(tcpArgs(r) << "--header"
                         << "watch"
                         << "--every"
                         << "0.1");
    // The header and at least two readings.
    ASSERT_TRUE(w.waitFor([&] { return w.lines() >= 3; })) << w.err.constData();
    EXPECT_EQ(w.stop(SIGTERM), 0);
    EXPECT_EQ(w.err, QByteArray());
    const QList<QByteArray> lines = w.out.split('\n');
    QByteArray header = "time\telapsed(s)";
    // Each sensor adds four columns. The marker %1 stands four times in the text and one arg call
    // fills them all.
    for (int s = 1; s <= 6; ++s)
        header +=
            QStringLiteral("\tfreq%1(Hz)\trate%1(A/s)\tthick%1(kA)\tlife%1(%)").arg(s).toLatin1();
    EXPECT_EQ(lines[0], header + "\tavgrate(A/s)\tavgthick(kA)");
    // Starts after the header and stops before the last piece of the split, which is the empty
    // text behind the final line end.
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QStringList f = QString::fromLatin1(lines[i]).split('\t');
        // 28 is 2 for the times, 6 sensors with 4 columns each, and 2 averages. It is asserted
        // because the fields below are taken by index.
        ASSERT_EQ(f.size(), 28) << lines[i].constData();
        EXPECT_TRUE(IsoTime.match(f[0]).hasMatch()) << lines[i].constData();
        EXPECT_EQ(f.mid(2, 3), (QStringList{"5990001", "1.5", "0.1"}));
        // Life is the place between the limits in percent: sensor 1 gives (5990001 - 5000000) /
        // 1000000 * 100 = 99.0001. Its index is 2 + 4 - 1 = 5, and for sensor 6 it is 25.
        for (int s = 1; s <= 6; ++s)
            EXPECT_NEAR(f[2 + 4 * s - 1].toDouble(), 99.0 + s * 0.0001, 1e-9) << s;
        EXPECT_EQ(f.mid(26), (QStringList{"7.5", "0.125"}));
    }
}

// The same exchange with a pseudo-terminal in place of a serial port, and with a baud rate given,
// to take the serial path from the command line to the reply.
TEST(Console, OverPseudoTerminal) {
    PtyResponder r;
    r.answer = instrument;
    const ConsoleOutcome o =
        runConsole({QStringLiteral("--serial"), r.slavePath(), QStringLiteral("--baud"),
                    QStringLiteral("115200"), QStringLiteral("send"), QStringLiteral("O")});
    EXPECT_EQ(o.exitCode, 0) << o.err.constData();
    EXPECT_EQ(o.out, QByteArray("r:O\n"));
}

// Calls the parser directly, with no process. It reports a failure through its error text, which
// is empty when the line is good.
TEST(ConsoleOptions, CommandLine) {
    auto o = ConsoleOptions::parse({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:2101"),
                                    QStringLiteral("send"), QStringLiteral("--x")});
    EXPECT_TRUE(o.error.isEmpty());
    EXPECT_EQ(o.port, 2101);
    // What follows send belongs to it, even a word that looks like an option.
    EXPECT_EQ(o.arguments, QStringList{QStringLiteral("--x")});
    // A verb with no transport named, then an address without a port, then --tcp with nothing
    // behind it: each is an error.
    EXPECT_FALSE(
        ConsoleOptions::parse({QStringLiteral("send"), QStringLiteral("P1")}).error.isEmpty());
    EXPECT_FALSE(ConsoleOptions::parse({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1")})
                     .error.isEmpty());
    EXPECT_FALSE(ConsoleOptions::parse({QStringLiteral("--tcp")}).error.isEmpty());
    o = ConsoleOptions::parse({"--usb", "TX-1", "--usb-sim", "/tmp/u", "readings"});
    EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_EQ(o.transport, ConsoleOptions::Transport::Usb);
    EXPECT_EQ(o.usbSerial, "TX-1");
    EXPECT_EQ(o.usbSim, "/tmp/u");
    EXPECT_EQ(ConsoleOptions::parse({"--tcp", "127.0.0.1:1", "--usb-sim", "/tmp/u"}).error,
              "--usb-sim goes with --usb SERIAL");
    const QStringList tcp{QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:2101")};
    EXPECT_EQ(ConsoleOptions::parse(tcp + QStringList{"--retry", "2.5"}).retrySeconds, 2.5);
    // Not a number, a negative one, and one too large for a double.
    for (const char* bad : {"x", "-1", "1e309"})
        EXPECT_FALSE(ConsoleOptions::parse(tcp + QStringList{"--retry", bad}).error.isEmpty())
            << bad;
    o = ConsoleOptions::parse(tcp + QStringList{"--json", "--verbose", "readings"});
    // Options not given must stay off, hence the check on header too.
    EXPECT_TRUE(o.output.json && o.output.verbose && !o.output.header);
}

// Parses the words behind a verb. The third argument holds the output options given before the
// verb, none in this test.
TEST(ConsoleOptions, OptionsAfterAVerb) {
    const OutputOptions none;
    VerbCall c = VerbCall::parse("watch", {"--every", "0.5", "--header", "--json"}, none);
    EXPECT_TRUE(c.error.isEmpty()) << c.error.toStdString();
    EXPECT_EQ(c.everySeconds, 0.5);
    EXPECT_TRUE(c.output.header && c.output.json);
    c = VerbCall::parse("send", {"--json", "P1"}, none);
    EXPECT_EQ(c.arguments, (QStringList{"--json", "P1"})) << "send's words are all commands";
    EXPECT_FALSE(c.output.json);
    // The value -2.5 starts with a dash but stays an argument, since film values may be negative
    // numbers; --verbose behind it is still taken as an option.
    c = VerbCall::parse("write-film", {"1", "N", "-2.5", "--verbose"}, none);
    EXPECT_EQ(c.arguments, (QStringList{"1", "N", "-2.5"}));
    EXPECT_TRUE(c.output.verbose);
    // Zero, a missing value and an overflowing one get the same message for --every. A misspelled
    // option such as --jsn is refused instead of passing as an argument.
    const struct {
        const char* verb;
        QStringList words;
        const char* error;
    } bad[] = {
        {"watch", {"--every", "0"}, "--every wants more than 0, up to 86400 seconds"},
        {"watch", {"--every"}, "--every wants more than 0, up to 86400 seconds"},
        {"watch", {"--every", "1e400"}, "--every wants more than 0, up to 86400 seconds"},
        {"zero", {"--json"}, "zero takes no option --json"},
        {"system", {"--header"}, "system takes no option --header"},
        {"readings", {"--verbose"}, "readings takes no option --verbose"},
        {"film", {"1", "--jsn"}, "film takes no option --jsn"},
    };
    for (const auto& b : bad)
        EXPECT_EQ(VerbCall::parse(b.verb, b.words, none).error, b.error) << b.verb;
}

TEST(ConsoleOptions, CommandTextAndWords) {
    // Command text and the bytes it stands for, or nullopt with a message. In the third case a
    // doubled backslash gives one backslash, so the x41 behind it stays text, and a lone backslash
    // at the end is kept. Bytes with a NUL are given with their length.
    const struct {
        const char* word;
        std::optional<QByteArray> bytes;
        const char* error;
    } texts[] = {
        {"A\\x93?", QByteArray("A\x93?"), ""},
        {"\\x00\\xff\\xAb", QByteArray("\0\xFF\xAB", 3), ""},
        {"a\\\\x41\\", QByteArray("a\\x41\\"), ""},
        {"A\\x-1", std::nullopt, "\\x takes two hexadecimal digits: \\x-1"},
        {"A\\x+F", std::nullopt, "\\x takes two hexadecimal digits: \\x+F"},
        {"A\\x 1", std::nullopt, "\\x takes two hexadecimal digits: \\x 1"},
        {"A\\x9", std::nullopt, "\\x takes two hexadecimal digits: \\x9"},
        {"A\\xZZ", std::nullopt, "\\x takes two hexadecimal digits: \\xZZ"},
        {"\xC3\xA9\xE2\x82\xAC", std::nullopt,
         "not a Latin-1 character: U+20AC (write bytes as \\xHH)"},
    };
    for (const auto& t : texts) {
        // New for each case, so the comparison also shows that a successful decode leaves the
        // message empty.
        QString error;
        EXPECT_EQ(decodeCommandText(QString::fromUtf8(t.word), &error), t.bytes) << t.word;
        EXPECT_EQ(error, t.error) << t.word;
    }
    QString error;
    // The other side of the euro case: U+00E9 fits in Latin-1 and becomes the single byte E9, not
    // its two UTF-8 bytes.
    EXPECT_EQ(decodeCommandText(QStringLiteral("\u00E9"), &error), QByteArray("\xE9"));

    // Runs of blanks and tabs part words once, and quotes may open inside a word: x"y z"w becomes
    // the one word xy zw.
    EXPECT_EQ(splitWords("  write-film 12 \"Al 2\"  2.7\tx\"y z\"w ", &error),
              (QStringList{"write-film", "12", "Al 2", "2.7", "xy zw"}));
    EXPECT_EQ(splitWords(R"(send "a\"b" \"c \x41\\ "")", &error),
              (QStringList{"send", "a\"b", "\"c", "\\x41\\\\", ""}));
    EXPECT_EQ(splitWords(R"(film "1)", &error), std::nullopt);
    EXPECT_EQ(error, "a quote is not closed");
}

// The cases sit on both sides of each border: 1F is hex and a space is not, 7E is a tilde and 7F
// is hex, 9F is hex and A0 is a character.
TEST(TerminalText, ControlBytesAsHexTheRestAsTheyAre) {
    // The C1 block ends at 0x9F: 0xA0 (no-break space) and above are Latin-1 letters.
    const std::pair<QByteArray, QString> bytes[] = {
        {QByteArray(1, '\0'), QStringLiteral("\\x00")},
        {"\x1B[2J", QStringLiteral("\\x1B[2J")},
        {"\x1F \x7E", QStringLiteral("\\x1F ~")},
        {"\x7F", QStringLiteral("\\x7F")},
        {"\x80", QStringLiteral("\\x80")},
        {"\x9F", QStringLiteral("\\x9F")},
        {"\xA0", QStringLiteral("\u00A0")},
        {"\xC4\xFF", QStringLiteral("\u00C4\u00FF")},
        {"a\\b", QStringLiteral("a\\\\b")},
    };
    for (const auto& [in, shown] : bytes) {
        EXPECT_EQ(TerminalText::escaped(in), shown) << in.toHex().constData();
        // A message keeps its backslashes and line breaks but hides the same controls.
        QString message = QString::fromLatin1(in) + u'\n';
        // A message leaves backslashes alone while escaped doubles them. Doubling them in the
        // input first lets both share one expected text: a\b goes in as a\\b and comes out the
        // same.
        message.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
        EXPECT_EQ(TerminalText::safeMessage(message), shown + u'\n') << in.toHex().constData();
    }
}

int main(int argc, char** argv) {
    // Must exist before any test runs, since the responders and the wait loops rely on Qt's event
    // handling.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
