// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-console on a terminal: a pseudo-terminal of its own, typed on as a user would.
#include "Responders.h"
#include "ScratchDir.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// The console with a pseudo-terminal as its standard input, output and error, and as its
// controlling terminal. The test reads what the terminal shows and types keys.
class Terminal {
public:
    // `env` is added to the environment; with an `output` file, stdout goes there instead.
    Terminal(const QStringList& args, const QString& home, const QMap<QString, QString>& env = {},
             const QString& output = {}) {
        winsize size{24, 80, 0, 0};
        int slave = -1;
        if (openpty(&m_master, &slave, nullptr, nullptr, &size) != 0) return;
        fcntl(m_master, F_SETFD, FD_CLOEXEC);
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("INPUTRC"), QStringLiteral("/dev/null"));
        environment.insert(QStringLiteral("TERM"), QStringLiteral("dumb"));
        for (auto i = env.begin(); i != env.end(); ++i) environment.insert(i.key(), i.value());
        m_p.setProcessEnvironment(environment);
        m_p.setProcessChannelMode(QProcess::ForwardedChannels);
        m_p.setInputChannelMode(QProcess::ForwardedInputChannel);
        const int file =
            output.isEmpty() ? -1 : ::open(QFile::encodeName(output), O_WRONLY | O_CREAT, 0600);
        m_p.setChildProcessModifier([slave, file] {
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            for (int fd = 0; fd < 3; ++fd) ::dup2(fd == 1 && file >= 0 ? file : slave, fd);
            if (slave > 2) ::close(slave);
            if (file > 2) ::close(file);
        });
        m_p.start(executablePath("tamrix-console"), args);
        ::close(slave);
        if (file >= 0) ::close(file);
    }
    ~Terminal() {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(2000);
        }
        if (m_master >= 0) ::close(m_master);
    }

    // Waits until `text` shows after what the last expect found; never more than 20 s.
    bool expect(const QByteArray& text) {
        QElapsedTimer t;
        t.start();
        for (;;) {
            drain();
            const qsizetype at = m_shown.indexOf(text, m_seen);
            if (at >= 0) {
                m_seen = at + text.size();
                return true;
            }
            if (t.elapsed() > 20000 || m_p.state() == QProcess::NotRunning) return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
    }
    void signal(int signalNumber) { ::kill(pid_t(m_p.processId()), signalNumber); }
    void type(const QByteArray& keys) {
        [[maybe_unused]] const auto n = ::write(m_master, keys.constData(), size_t(keys.size()));
    }
    // The exit code once the console ended by itself, -1 when it did not within 20 s.
    int finish() {
        QElapsedTimer t;
        t.start();
        while (m_p.state() != QProcess::NotRunning && t.elapsed() < 20000) {
            drain();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            m_p.waitForFinished(0);
        }
        drain();
        return m_p.state() == QProcess::NotRunning ? m_p.exitCode() : -1;
    }
    const QByteArray& shown() const { return m_shown; }

private:
    void drain() {
        char buf[4096];
        for (ssize_t n; (n = ::read(m_master, buf, sizeof buf)) > 0;) m_shown.append(buf, n);
    }

    int m_master = -1;
    QProcess m_p;
    QByteArray m_shown;
    qsizetype m_seen = 0;
};

QStringList tcpArgs(const TcpResponder& r) {
    return {QStringLiteral("--tcp"), QStringLiteral("127.0.0.1:%1").arg(r.port())};
}

std::optional<QByteArray> instrument(const QByteArray& cmd) {
    if (cmd == "@") return buildReplyFrame('A', "TAMRIX 4.10");
    if (cmd == "J") return buildReplyFrame('A', "6");
    if (cmd == "XC") return buildReplyFrame('C', "");
    // Bytes that would retitle the window, clear the screen and start a sequence (C1 CSI).
    if (cmd == "ESC")
        return buildReplyFrame('A', "r:\x1B]0;owned\x07\x1B[2J\x9B"
                                    "1m\\");
    if (cmd == "A1?")
        return buildReplyFrame('A', "\xC4"
                                    "B\x1B[5m__ 2.700 100 1.080 1 0 90 3");
    if (cmd == "A2?") return buildReplyFrame('A', "\x1B[5m");
    return buildReplyFrame('A', "r:" + cmd);
}

} // namespace

TEST(ConsoleTerminal, PromptLineEditingAndAHistoryKeptBetweenSessions) {
    ScratchDir home;
    const QString history = QStringLiteral("data/tamrix-comm/console_history");
    TcpResponder r;
    r.answer = instrument;
    {
        Terminal t(tcpArgs(r), home.path("."));
        ASSERT_TRUE(t.expect("tamrix> ")) << t.shown().constData();
        t.type("send P1\r");
        ASSERT_TRUE(t.expect("r:P1\r\ntamrix> ")) << t.shown().constData();
        t.type("MX\x7F\r"); // Backspace takes the X back
        ASSERT_TRUE(t.expect("r:M\r\ntamrix> ")) << t.shown().constData();
        t.type("\x1B[A\r"); // Up: the line before again
        ASSERT_TRUE(t.expect("r:M\r\ntamrix> ")) << t.shown().constData();
        t.type("XC\r");
        ASSERT_TRUE(t.expect("line 4: Bad Command\r\ntamrix> ")) << t.shown().constData();
        t.type("\x04"); // Ctrl+D
        EXPECT_EQ(t.finish(), 4);
    }
    EXPECT_EQ(r.commands, (QByteArrayList{"@", "J", "P1", "M", "M", "XC"}));
    EXPECT_EQ(home.read(history), QByteArray("send P1\nM\nXC\n")) << "a line repeated once";
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(home.path(history)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "for the user alone";

    // A long history from earlier sessions: the newest 1000 lines are kept.
    QByteArray earlier;
    for (int i = 0; i < 998; ++i) earlier += "N" + QByteArray::number(i) + '\n';
    home.write(history, earlier + home.read(history));
    {
        Terminal t(tcpArgs(r), home.path("."));
        ASSERT_TRUE(t.expect("tamrix> ")) << t.shown().constData();
        t.type("\x1B[A\x1B[A\x1B[A\r"); // three up: the first line of the last session
        ASSERT_TRUE(t.expect("r:P1\r\ntamrix> ")) << t.shown().constData();
        t.type("P9");
        ASSERT_TRUE(t.expect("P9")) << t.shown().constData();
        t.type("\x03"); // Ctrl+C drops what was typed
        ASSERT_TRUE(t.expect("^C\r\ntamrix> ")) << t.shown().constData();
        t.type("defa\t\r"); // Tab completes a verb
        ASSERT_TRUE(t.expect("defaults \r\ntamrix> ")) << t.shown().constData();
        t.signal(SIGTERM);
        EXPECT_EQ(t.finish(), 0);
    }
    EXPECT_EQ(r.commands.mid(6), (QByteArrayList{"@", "J", "P1", "Z"}));
    EXPECT_EQ(home.read(history),
              earlier.mid(earlier.indexOf("N3\n")) + "send P1\nM\nXC\nsend P1\ndefaults \n");
}

// With stdout redirected, the prompt and the echo stay on the terminal and the file gets only
// what the verbs print. A history that cannot be kept is told once; the session goes on.
TEST(ConsoleTerminal, RedirectedOutputAndNoPlaceForTheHistory) {
    ScratchDir home;
    TcpResponder r;
    r.answer = instrument;
    Terminal t(tcpArgs(r), home.path("."), {{"XDG_DATA_HOME", "/dev/null/x"}}, home.path("out"));
    ASSERT_TRUE(t.expect("History not kept: cannot create /dev/null/x/tamrix-comm\r\ntamrix> "))
        << t.shown().constData();
    t.type("P1\r");
    ASSERT_TRUE(t.expect("P1\r\ntamrix> ")) << t.shown().constData();
    t.type("M\r");
    ASSERT_TRUE(t.expect("M\r\ntamrix> ")) << t.shown().constData();
    t.type("\x04");
    EXPECT_EQ(t.finish(), 0);
    EXPECT_EQ(home.read("out"), QByteArray("r:P1\nr:M\n"));
    EXPECT_FALSE(t.shown().contains("r:P1"));
    EXPECT_EQ(t.shown().count("History not kept"), 1);
}

TEST(ConsoleTerminal, InstrumentBytesAreShownEscapedNeverSentRaw) {
    ScratchDir home;
    TcpResponder r;
    r.answer = instrument;
    Terminal t(tcpArgs(r), home.path("."));
    ASSERT_TRUE(t.expect("tamrix> ")) << t.shown().constData();
    t.type("ESC\r");
    EXPECT_TRUE(t.expect("r:\\x1B]0;owned\\x07\\x1B[2J\\x9B1m\\\\\r\n")) << t.shown().constData();
    t.type("film 1\r"); // Latin-1 shown as the terminal's UTF-8
    EXPECT_TRUE(t.expect("1\t\xC3\x84"
                         "B\\x1B[5M__ 2.700 100 1.080 1.000 0.000 90 3\r\n"))
        << t.shown().constData();
    t.type("film 2\r"); // the same on stderr
    EXPECT_TRUE(t.expect("line 3: Get Film Error: \\x1B[5m\r\n")) << t.shown().constData();
    t.type("\x04");
    EXPECT_EQ(t.finish(), 1);
    for (const char* raw : {"\x1B]", "\x1B[2J", "\x1B[5", "\x07", "\x9B"})
        EXPECT_FALSE(t.shown().contains(raw)) << "raw " << QByteArray(raw).toHex().constData();
}
