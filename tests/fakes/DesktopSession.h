// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tamrix::fakes {

// A virtual X display with a real window manager (Xvfb on a free display, openbox on it), for
// tests of what only a window manager shows: which window stacks above which, and where the
// focus goes. Programs started through it run on xcb; the windows are read with xprop and
// driven with xdotool. Everything it started is stopped by PID, with bounded waits, when it
// goes.
class DesktopSession {
public:
    struct Window {
        quint64 id = 0;
        QString name;
        QStringList types;        // _NET_WM_WINDOW_TYPE, e.g. "DIALOG", "NORMAL"
        QStringList states;       // _NET_WM_STATE, e.g. "ABOVE", "MODAL"
        quint64 transientFor = 0; // the window it belongs to; 0: none
    };

    DesktopSession() = default;
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;
    ~DesktopSession() { stop(); }

    // Xvfb and openbox, both ready; false with the reason when either cannot be had.
    bool start(QString* why);
    void stop();
    QString display() const { return m_display; }

    // The environment of a program shown on this display.
    QProcessEnvironment environment() const;
    // Starts a program on this display; stop it with stopProcess.
    bool launch(QProcess& process, const QString& program, const QStringList& arguments = {},
                const QString& workingFolder = {});
    // SIGTERM, a bounded wait, then SIGKILL: true when it ended by itself.
    static bool stopProcess(QProcess& process, int boundMs = 5000);

    // Managed windows from the bottom of the stack to the top.
    QList<quint64> stacking() const;
    QList<Window> stackedWindows() const;
    Window window(quint64 id) const;
    // The window of that name highest in the stack.
    std::optional<Window> topmostNamed(const QString& name) const;
    // The stack position (0 bottom) of the window; -1 when it is not managed.
    int stackIndex(quint64 id) const;
    quint64 activeWindow() const;
    // Polls the stack (every 50 ms) until `found` holds for a window of it, at most boundMs.
    std::optional<Window> waitForWindow(const std::function<bool(const Window&)>& found,
                                        int boundMs = 10000) const;
    // Polls until `done` holds, at most boundMs; the last answer.
    static bool waitUntil(const std::function<bool()>& done, int boundMs = 10000);

    // xdotool: key names as it knows them ("alt+e", "Return"), sent to the focused window.
    bool keys(const QStringList& keys) const;
    bool type(const QString& text) const;
    bool click(quint64 window, int x, int y) const;
    bool activate(quint64 window) const;
    // The whole screen as a PNG (ImageMagick's import).
    bool screenshot(const QString& path) const;

    // Runs a tool on this display; its standard output, nullopt when it failed.
    std::optional<QByteArray> run(const QString& program, const QStringList& arguments,
                                  int boundMs = 5000) const;

private:
    QProcess m_xvfb;
    QProcess m_openbox;
    QString m_display;
};

} // namespace tamrix::fakes
