// SPDX-License-Identifier: GPL-3.0-or-later
// The built program on a desktop told to end while a film transfer waits for the instrument.
#include "ProgramOnDesktop.h"
#include "films/store/FilmStore.h"

#include <csignal>

using namespace tamrix;
using fakes::DesktopSession;

namespace {

class Signals : public fakes::ProgramOnDesktop {
protected:
    int filmReads() const {
        int n = 0;
        for (const QByteArray& line : m_dir.read(QStringLiteral("sim.log")).split('\n'))
            if (const QByteArrayList f = line.split('\t'); f.size() >= 2)
                n += f[1].startsWith('A') && f[1].endsWith('?');
        return n;
    }
};

} // namespace

// SIGTERM in the middle of Upload All: the program ends by itself, its settings saved, and no
// film is asked for after it.
TEST_F(Signals, ASignalDuringAFilmTransferEndsTheProgram) {
    ASSERT_EQ(FilmStore::create(m_dir.path(QStringLiteral("Monitor.mdb"))), QString());
    startSim({"--delay-ms", "40"}); // 99 films: 4 s to upload
    // The simulator's time base is 0.25; the file says 2,5 until the settings are saved.
    startProgram("[System]\r\nTimebase=2,5\r\n");
    ASSERT_TRUE(mainWindowOnline(30000)) << shot("main");
    const auto editor = fromMenu(
        "e", "f", [](const DesktopSession::Window& w) { return w.name.startsWith("Films - ["); });
    ASSERT_TRUE(editor) << shot("editor");
    ASSERT_TRUE(DesktopSession::waitUntil([&] { return m_desktop.activeWindow() == editor->id; }));
    // An upload asked for while a poll of the main window is on the wire fails at once
    // ("Upload Error!"); it is asked again then.
    int before = 0;
    bool uploading = false;
    for (int attempt = 0; attempt < 10 && !uploading; ++attempt) {
        ASSERT_TRUE(DesktopSession::waitUntil([&] {
            return m_desktop.activeWindow() == editor->id;
        })) << shot("editor-inactive");
        before = filmReads();
        ASSERT_TRUE(m_desktop.keys({"alt+u"}));
        std::optional<DesktopSession::Window> failed;
        DesktopSession::waitUntil([&] {
            uploading = filmReads() >= before + 5;
            failed = m_desktop.topmostNamed(QStringLiteral("Upload Error!"));
            return uploading || failed;
        });
        if (failed && !uploading) {
            ASSERT_TRUE(m_desktop.activate(failed->id));
            ASSERT_TRUE(m_desktop.keys({"Return"}));
            ASSERT_TRUE(
                DesktopSession::waitUntil([&] { return m_desktop.stackIndex(failed->id) < 0; }));
            ASSERT_TRUE(m_desktop.activate(editor->id));
        }
    }
    ASSERT_TRUE(uploading) << shot("upload");
    ::kill(pid_t(m_comm.processId()), SIGTERM);
    ASSERT_TRUE(m_comm.waitForFinished(10000)) << shot("still-running");
    EXPECT_EQ(m_comm.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_comm.exitCode(), 0);
    const int atEnd = filmReads();
    EXPECT_LT(atEnd, before + 99);
    const QByteArray ini = m_dir.read(QStringLiteral("Monitor.ini"));
    EXPECT_TRUE(ini.contains("\r\nTimebase=.25\r\n")) << ini.constData();
    // Nothing was still on its way.
    m_sim.stop();
    EXPECT_EQ(filmReads(), atEnd);
}
