// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopSession.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QThread>

namespace tamrix::fakes {

namespace {

// Takes the hexadecimal ids after the '#', in their order: "window id # 0x1400003, 0x1600007"
// gives two. A line without '#', as for a property that is not set, gives none, and 0x0, which
// stands for no window, is dropped.
QList<quint64> windowIds(const QByteArray& xpropLine) {
    QList<quint64> ids;
    const int hash = xpropLine.indexOf('#');
    if (hash < 0) return ids;
    for (const QByteArray& part : xpropLine.mid(hash + 1).split(',')) {
        bool ok = false;
        const quint64 id = part.trimmed().toULongLong(&ok, 16);
        if (ok && id != 0) ids << id;
    }
    return ids;
}

// "_NET_WM_WINDOW_TYPE_DIALOG, _NET_WM_WINDOW_TYPE_NORMAL" -> DIALOG, NORMAL.
QStringList atomsAfter(const QByteArray& line, const QString& prefix) {
    QStringList out;
    const int eq = line.indexOf('=');
    // A property that is not set is reported without '=', so it ends as an empty list.
    if (eq < 0) return out;
    for (const QByteArray& a : line.mid(eq + 1).split(',')) {
        QString atom = QString::fromLatin1(a.trimmed());
        if (atom.startsWith(prefix)) atom = atom.mid(prefix.size());
        if (!atom.isEmpty()) out << atom;
    }
    return out;
}

// Cuts between the outermost quotes, so quotes inside a window name stay part of it. Fewer than
// two quotes give an empty string.
QString quotedValue(const QByteArray& line) {
    const int first = line.indexOf('"');
    const int last = line.lastIndexOf('"');
    if (first < 0 || last <= first) return {};
    return QString::fromUtf8(line.mid(first + 1, last - first - 1));
}

} // namespace

// The order matters: the display number must be known before environment() can point openbox and
// xprop at it. Failures after Xvfb has started go through stop(), so no half-started session is
// left. `why` is written only on failure and must not be null.
bool DesktopSession::start(QString* why) {
    // -displayfd 1: the server picks a free display and writes its number on stdout.
    m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
    m_xvfb.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    if (!m_xvfb.waitForStarted(5000)) {
        *why = QStringLiteral("Xvfb cannot be started: ") + m_xvfb.errorString();
        return false;
    }
    // Generous: a loaded machine (the suite runs in parallel) starts servers slowly.
    const QDeadlineTimer deadline(30000);
    // Waits for a whole line, so that a half-written number is not taken, in slices of 100 ms, so
    // that a server that exits early ends the wait long before the deadline.
    while (!m_xvfb.canReadLine() && !deadline.hasExpired() && m_xvfb.state() == QProcess::Running)
        m_xvfb.waitForReadyRead(100);
    const QByteArray number = m_xvfb.readLine().trimmed();
    if (number.isEmpty()) {
        *why = QStringLiteral("Xvfb named no display");
        stop();
        return false;
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number);

    m_openbox.setProcessEnvironment(environment());
    m_openbox.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_openbox.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_openbox.waitForStarted(5000)) {
        *why = QStringLiteral("openbox cannot be started: ") + m_openbox.errorString();
        stop();
        return false;
    }
    // Managing once it has announced itself on the root window.
    const bool managing = waitUntil(
        [this] {
            const auto out =
                run(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            // That xprop succeeded is not enough; only a property that is set is printed with a
            // window id.
            return out && out->contains("window id");
        },
        30000);
    if (!managing) {
        *why = QStringLiteral("openbox did not start managing ") + m_display;
        stop();
        return false;
    }
    return true;
}

// The window manager goes first, while its display still exists. Calling this again does no harm,
// which the destructor relies on after a failed start. Programs started with launch belong to the
// caller and are not stopped here.
void DesktopSession::stop() {
    stopProcess(m_openbox);
    stopProcess(m_xvfb);
    m_display.clear();
}

// Built anew from this process's environment at each call, with the display known at that moment.
// The Wayland and session manager variables are removed so that programs do not reach the desktop
// the tests are run from.
QProcessEnvironment DesktopSession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("SESSION_MANAGER"));
    // libxkbcommon-x11 gives strndup a keymap name that is not NUL-terminated together with its
    // length, which is allowed; AddressSanitizer's strict string checks report it all the same.
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    // Appended rather than replaced: the sanitizer lets the later of two settings win, and the
    // other options are kept.
    if (asan.contains(QStringLiteral("strict_string_checks=1")))
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   asan + QStringLiteral(":strict_string_checks=0"));
    return env;
}

// True means that the process runs, not that its window is up; use waitForWindow for that. Its
// output goes to the test's own, so nothing can be read from `process`.
bool DesktopSession::launch(QProcess& process, const QString& program, const QStringList& arguments,
                            const QString& workingFolder) {
    process.setProcessEnvironment(environment());
    if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    return process.waitForStarted(5000);
}

// A process that is not running counts as stopped. With the default bound this can block for about
// 8 s: 5 for the polite end and 3 after the kill.
bool DesktopSession::stopProcess(QProcess& process, int boundMs) {
    if (process.state() == QProcess::NotRunning) return true;
    process.terminate();
    if (process.waitForFinished(boundMs)) return true;
    process.kill();
    process.waitForFinished(3000);
    return false;
}

// Success with no output is an empty array, not nullopt; keys, click and the like depend on that
// difference, since they only ask has_value().
std::optional<QByteArray> DesktopSession::run(const QString& program, const QStringList& arguments,
                                              int boundMs) const {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, arguments);
    if (!p.waitForStarted(5000)) return std::nullopt;
    if (!p.waitForFinished(boundMs)) {
        p.kill();
        p.waitForFinished(3000);
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return p.readAllStandardOutput();
}

QList<quint64> DesktopSession::stacking() const {
    const auto out = run(QStringLiteral("xprop"),
                         {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    return out ? windowIds(*out) : QList<quint64>{};
}

// One xprop call reads all four properties. If it fails, say because the window has just closed,
// the result holds the id alone.
DesktopSession::Window DesktopSession::window(quint64 id) const {
    Window w;
    w.id = id;
    const auto out = run(QStringLiteral("xprop"),
                         {QStringLiteral("-id"), QString::number(id),
                          QStringLiteral("_NET_WM_NAME"), QStringLiteral("_NET_WM_WINDOW_TYPE"),
                          QStringLiteral("_NET_WM_STATE"), QStringLiteral("WM_TRANSIENT_FOR")});
    if (!out) return w;
    // Each property has its own line, with its type straight after the name, hence the comparison
    // by prefix. Unset ones leave their field empty, or 0 for the owner.
    for (const QByteArray& line : out->split('\n')) {
        if (line.startsWith("_NET_WM_NAME"))
            w.name = quotedValue(line);
        else if (line.startsWith("_NET_WM_WINDOW_TYPE"))
            w.types = atomsAfter(line, QStringLiteral("_NET_WM_WINDOW_TYPE_"));
        else if (line.startsWith("_NET_WM_STATE"))
            w.states = atomsAfter(line, QStringLiteral("_NET_WM_STATE_"));
        else if (line.startsWith("WM_TRANSIENT_FOR"))
            w.transientFor = windowIds(line).value(0);
    }
    return w;
}

QList<DesktopSession::Window> DesktopSession::stackedWindows() const {
    QList<Window> out;
    // One xprop run for the list and one more per window, so three windows take four runs and the
    // stack may change in between.
    for (quint64 id : stacking()) out << window(id);
    return out;
}

std::optional<DesktopSession::Window> DesktopSession::topmostNamed(const QString& name) const {
    const QList<Window> all = stackedWindows();
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (it->name == name) return *it;
    return std::nullopt;
}

// Asks anew each time, so two indexes to be compared may come from different stacks. A failed
// query gives -1 too.
int DesktopSession::stackIndex(quint64 id) const {
    return int(stacking().indexOf(id));
}

quint64 DesktopSession::activeWindow() const {
    const auto out = run(QStringLiteral("xprop"),
                         {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    return out ? windowIds(*out).value(0) : 0;
}

// Tries windows from the bottom up, so when several match, the lowest is returned.
std::optional<DesktopSession::Window>
DesktopSession::waitForWindow(const std::function<bool(const Window&)>& found, int boundMs) const {
    std::optional<Window> hit;
    waitUntil(
        [&] {
            for (const Window& w : stackedWindows())
                if (found(w)) {
                    hit = w;
                    return true;
                }
            return false;
        },
        boundMs);
    return hit;
}

// Asks at least once, even with a bound of 0, and once more after the deadline, for a change
// during the last sleep. The bound does not interrupt a slow `done`, and the sleep serves no Qt
// events.
bool DesktopSession::waitUntil(const std::function<bool()>& done, int boundMs) {
    const QDeadlineTimer deadline(boundMs);
    while (!deadline.hasExpired()) {
        if (done()) return true;
        QThread::msleep(50);
    }
    return done();
}

bool DesktopSession::keys(const QStringList& keys) const {
    return run(QStringLiteral("xdotool"),
               QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} +
                   keys)
        .has_value();
}

// At 40 ms a character, the 5 s bound of run is used up by about 125 characters; longer text is
// cut off and gives false.
bool DesktopSession::type(const QString& text) const {
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text})
        .has_value();
}

// The coordinates count from the window's top left corner. The window is not raised first, so one
// lying over that point gets the click.
bool DesktopSession::click(quint64 window, int x, int y) const {
    const QString id = QString::number(window);
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("mousemove"), QStringLiteral("--window"), id, QString::number(x),
                QString::number(y), QStringLiteral("click"), QStringLiteral("1")})
        .has_value();
}

// With --sync xdotool returns once the window is active; if that does not happen, the bound of run
// ends the wait with false.
bool DesktopSession::activate(quint64 window) const {
    return run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"),
                                           QStringLiteral("--sync"), QString::number(window)})
        .has_value();
}

bool DesktopSession::screenshot(const QString& path) const {
    return run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path},
               15000)
        .has_value();
}

} // namespace tamrix::fakes
