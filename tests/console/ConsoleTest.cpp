// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-console as a process against a responder inside the test.
#include "ConsoleOptions.h"
#include "Responders.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

struct Outcome {
    int exitCode = -1;
    QByteArray out, err;
};

// Runs the console, serving the responder meanwhile; never waits more than 20 s.
Outcome runConsole(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(executablePath("tamrix-console"), args);
    if (!p.waitForStarted(5000)) return {};
    p.write(input);
    p.closeWriteChannel();
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(2000);
        return {};
    }
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

std::optional<QByteArray> instrument(const QByteArray& cmd) {
    if (cmd == "@") return buildReplyFrame('A', "TAMRIX 4.10");
    if (cmd == "J") return buildReplyFrame('A', "6");
    if (cmd == "SLOW") return std::nullopt;
    if (cmd == "SUM") {
        QByteArray f = buildReplyFrame('A', "1");
        f[f.size() - 1] = char(f[f.size() - 1] + 1);
        return f;
    }
    if (cmd.startsWith('X')) return buildReplyFrame(cmd.size() > 1 ? cmd[1] : 'C', "");
    return buildReplyFrame('A', "r:" + cmd);
}

// A loopback port where nothing listens.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

QStringList tcpArgs(const TcpResponder& r) {
    return {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(r.port())};
}

} // namespace

TEST(Console, SendPrintsRepliesInOrder) {
    TcpResponder r;
    r.answer = instrument;
    const Outcome o = runConsole(tcpArgs(r) << "send"
                                            << "P1"
                                            << "A\\x93?"
                                            << "M");
    EXPECT_EQ(o.exitCode, 0) << o.err.constData();
    EXPECT_EQ(o.out, QByteArray("r:P1\nr:A\x93?\nr:M\n"));
    EXPECT_EQ(r.commands, (QByteArrayList{"@", "J", "P1", "A\x93?", "M"}));
}

TEST(Console, FailuresGiveStatusTextAndCode) {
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
        TcpResponder r;
        r.answer = instrument;
        const Outcome o = runConsole(tcpArgs(r) << "send"
                                                << "P1" << QString::fromLatin1(c.cmd) << "P2");
        EXPECT_EQ(o.exitCode, c.code) << c.cmd.constData();
        EXPECT_EQ(o.err.trimmed(), QByteArray(c.text)) << c.cmd.constData();
        EXPECT_EQ(o.out, QByteArray("r:P1\n"));
        EXPECT_FALSE(r.commands.contains("P2")) << "nothing is sent after a failure";
    }
}

TEST(Console, FailedConnects) {
    TcpResponder silent;
    silent.answer = [](const QByteArray&) { return std::optional<QByteArray>(); };
    Outcome o = runConsole(tcpArgs(silent) << "send"
                                           << "P1");
    EXPECT_EQ(o.exitCode, 10);
    EXPECT_EQ(o.err.trimmed(), QByteArray("Instrument not found."));

    o = runConsole({QStringLiteral("--serial"), QStringLiteral("/nonexistent/tty-for-test"),
                    QStringLiteral("send"), QStringLiteral("P1")});
    EXPECT_EQ(o.exitCode, 10);
    EXPECT_EQ(o.err.trimmed(), QByteArray("Comm Port 1 not available."));

    // Nobody listens: said as what it is.
    const QByteArray nobody = "127.0.0.1:" + QByteArray::number(closedPort());
    o = runConsole({QStringLiteral("--tcp"), QString::fromLatin1(nobody), QStringLiteral("send"),
                    QStringLiteral("P1")});
    EXPECT_EQ(o.exitCode, 10);
    EXPECT_EQ(o.err.trimmed(), "Connection refused by " + nobody + ".");

    // Tried again for the time asked, then the same.
    o = runConsole({QStringLiteral("--tcp"), QString::fromLatin1(nobody), QStringLiteral("--retry"),
                    QStringLiteral("3"), QStringLiteral("send"), QStringLiteral("P1")});
    EXPECT_EQ(o.exitCode, 10);
    EXPECT_EQ(o.err, "Connection refused by " + nobody + "; trying again for up to 3 s.\n" +
                         "Connection refused by " + nobody + ".\n");
}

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
        const Outcome o = runConsole(tcpArgs(r) + c.args);
        EXPECT_EQ(o.exitCode, 64) << c.error;
        EXPECT_EQ(o.err.trimmed(), QByteArray(c.error));
        EXPECT_EQ(r.commands, (QByteArrayList{"@", "J"})) << c.error;
    }
}

// Each sensor's values tell its quantity: frequency 5990000 + s, rate s + 0.5, thickness s / 10.
std::optional<QByteArray> measuring(const QByteArray& cmd) {
    const QByteArray s = cmd.mid(1);
    switch (cmd.isEmpty() ? 0 : cmd[0]) {
    case 'P': return buildReplyFrame('A', "599000" + s + ".0");
    case 'L': return buildReplyFrame('A', s + ".5");
    case 'N': return buildReplyFrame('A', "0." + s);
    case 'M': return buildReplyFrame('A', "7.5");
    case 'O': return buildReplyFrame('A', "0.125");
    default: return instrument(cmd);
    }
}

TEST(Console, ReadingsWithALateReplyFailInsteadOfShiftingValues) {
    for (bool pty : {false, true}) {
        SCOPED_TRACE(pty ? "pty" : "tcp");
        TcpResponder tcp;
        PtyResponder serial;
        ResponderCore& r = pty ? static_cast<ResponderCore&>(serial) : tcp;
        r.answer = measuring;
        r.lateCommand = "P1";
        r.lateMs = 1500;
        const QStringList line =
            pty ? QStringList{QStringLiteral("--serial"), serial.slavePath()} : tcpArgs(tcp);
        const Outcome late = runConsole(line + QStringList{QStringLiteral("readings")});
        EXPECT_EQ(late.exitCode, 1);
        EXPECT_EQ(late.err.trimmed(), QByteArray("Timeout"));
        EXPECT_EQ(late.out, QByteArray());

        r.lateCommand.clear();
        const Outcome good = runConsole(line + QStringList{QStringLiteral("readings")});
        EXPECT_EQ(good.exitCode, 0) << good.err.constData();
        EXPECT_TRUE(good.out.startsWith("1\t5990001\t1.5\t0.1\n2\t5990002\t2.5\t0.2\n"))
            << good.out.constData();
        EXPECT_TRUE(good.out.endsWith("avg\t7.5\t0.125\n")) << good.out.constData();
    }
}

TEST(Console, InteractiveGoesOnAfterAFailure) {
    TcpResponder r;
    r.answer = instrument;
    const Outcome o = runConsole(tcpArgs(r), "P1\r\nXC\n\nM\n");
    EXPECT_EQ(o.out, QByteArray("r:P1\nr:M\n"));
    EXPECT_EQ(o.err.trimmed(), QByteArray("Bad Command"));
    EXPECT_EQ(o.exitCode, 0);
}

TEST(Console, OverPseudoTerminal) {
    PtyResponder r;
    r.answer = instrument;
    const Outcome o =
        runConsole({QStringLiteral("--serial"), r.slavePath(), QStringLiteral("--baud"),
                    QStringLiteral("115200"), QStringLiteral("send"), QStringLiteral("O")});
    EXPECT_EQ(o.exitCode, 0) << o.err.constData();
    EXPECT_EQ(o.out, QByteArray("r:O\n"));
}

TEST(ConsoleOptions, CommandLine) {
    auto o = ConsoleOptions::parse({QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:2101"),
                                    QStringLiteral("send"), QStringLiteral("--x")});
    EXPECT_TRUE(o.error.isEmpty());
    EXPECT_EQ(o.port, 2101);
    EXPECT_EQ(o.arguments, QStringList{QStringLiteral("--x")});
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
    for (const char* bad : {"x", "-1", "1e309"})
        EXPECT_FALSE(ConsoleOptions::parse(tcp + QStringList{"--retry", bad}).error.isEmpty())
            << bad;
    EXPECT_EQ(decodeCommandText(QStringLiteral("A\\x93?\\\\\\xZZ")), QByteArray("A\x93?\\\\xZZ"));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
