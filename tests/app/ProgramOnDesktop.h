// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DesktopSession.h"
#include "ScratchDir.h"
#include "SimProcess.h"
#include "TestPaths.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>

namespace tamrix::fakes {

// The built tamrix-comm, copied into a scratch folder with a Monitor.ini of its own, on a
// virtual display under openbox, against the simulator on 127.0.0.1.
class ProgramOnDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        // Only a machine without the tools may skip: ensure-deps installs them, so a desktop
        // that does not come up is a failure, not a reason to test nothing.
        for (const char* tool : {"Xvfb", "openbox", "xprop", "xdotool"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        QString why;
        if (!m_desktop.start(&why)) FAIL() << "no desktop for the test: " << why.toStdString();
    }
    void TearDown() override {
        DesktopSession::stopProcess(m_comm);
        m_sim.stop();
        m_desktop.stop();
    }

    void startSim(const QStringList& extra = {}) {
        const QString first = m_sim.start(
            QStringList{"--tcp", "127.0.0.1:0", "--log", m_dir.path("sim.log")} + extra);
        const auto m =
            QRegularExpression(QStringLiteral("^tcp 127\\.0\\.0\\.1:(\\d+)$")).match(first);
        ASSERT_TRUE(m.hasMatch()) << first.toStdString();
        m_port = m.captured(1);
    }

    // The program with its settings pointing at the simulator, `extra` after them.
    void startProgram(const QByteArray& extra = {}) {
        const QString exe = m_dir.path("tamrix-comm");
        if (!QFile::exists(exe)) {
            ASSERT_TRUE(QFile::copy(executablePath("tamrix-comm"), exe));
        }
        m_dir.write(QStringLiteral("Monitor.ini"),
                    "[View]\r\nDisplay=1\r\n[CommSettings]\r\nCommType=2\r\n"
                    "EAddress=127.0.0.1\r\nEPort=" +
                        m_port.toLatin1() + "\r\n" + extra);
        ASSERT_TRUE(m_desktop.launch(m_comm, exe, {}, m_dir.path(QString())));
    }

    // The main window once it shows the instrument's version and has the focus (keys sent
    // before that go nowhere).
    std::optional<DesktopSession::Window> mainWindowOnline(int boundMs = 15000) const {
        const auto main = m_desktop.waitForWindow(
            [](const DesktopSession::Window& w) {
                return w.name.startsWith(QStringLiteral("Tamrix Comm - [Ver. "));
            },
            boundMs);
        if (!main ||
            !DesktopSession::waitUntil([&] { return m_desktop.activeWindow() == main->id; }))
            return std::nullopt;
        return main;
    }

    // The window named so, waited for.
    std::optional<DesktopSession::Window> named(const QString& name, int boundMs = 10000) const {
        return m_desktop.waitForWindow(
            [&](const DesktopSession::Window& w) { return w.name == name; }, boundMs);
    }

    // The window a menu item opens: Alt+`menu`, then `item`. On a loaded machine the menu may
    // not be up yet when the item's key arrives, so a try that opened nothing is closed with
    // Escape and made again.
    std::optional<DesktopSession::Window>
    fromMenu(const QString& menu, const QString& item,
             const std::function<bool(const DesktopSession::Window&)>& opened) const {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!m_desktop.keys({QStringLiteral("alt+") + menu})) return std::nullopt;
            DesktopSession::waitUntil([] { return false; }, 150 * (attempt + 1));
            if (!m_desktop.keys({item})) return std::nullopt;
            if (const auto w = m_desktop.waitForWindow(opened, 5000)) return w;
            m_desktop.keys({QStringLiteral("Escape"), QStringLiteral("Escape")});
        }
        return std::nullopt;
    }
    std::optional<DesktopSession::Window> fromMenu(const QString& menu, const QString& item,
                                                   const QString& name) const {
        return fromMenu(menu, item,
                        [&](const DesktopSession::Window& w) { return w.name == name; });
    }

    // A screenshot for a failure's message: in TAMRIX_SHOTS when that names a folder, else in
    // the test's own folder (removed with it).
    std::string shot(const QString& name) const {
        const QString folder = qEnvironmentVariable("TAMRIX_SHOTS");
        const QString file = name + QStringLiteral(".png");
        const QString path = folder.isEmpty() ? m_dir.path(file) : folder + u'/' + file;
        m_desktop.screenshot(path);
        return path.toStdString();
    }

    DesktopSession m_desktop;
    ScratchDir m_dir;
    sim::SimProcess m_sim;
    QProcess m_comm;
    QString m_port;
};

} // namespace tamrix::fakes
