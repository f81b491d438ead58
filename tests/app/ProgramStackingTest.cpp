// SPDX-License-Identifier: GPL-3.0-or-later
// The built program under a real window manager: boxes stack above the window they belong to,
// and windows do not fall behind the ones they took the operator from.
#include "ProgramOnDesktop.h"
#include "films/store/FilmStore.h"

#include <csignal>

using namespace tamrix;
using fakes::DesktopSession;

namespace {

class Stacking : public fakes::ProgramOnDesktop {};

} // namespace

TEST_F(Stacking, TheMainWindowIsManagedAndActive) {
    startSim();
    startProgram();
    const auto main = mainWindowOnline();
    ASSERT_TRUE(main) << shot("main");
    EXPECT_TRUE(main->types.contains(QStringLiteral("NORMAL")));
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return m_desktop.activeWindow() == main->id; }));
}

// A box opened from the communications window, which is kept on top, shows above it, belongs
// to it, and takes the keys: Return closes it and leaves the window in front.
TEST_F(Stacking, BoxesOfTheCommunicationsWindowShowAboveIt) {
    startSim();
    startProgram();
    ASSERT_TRUE(mainWindowOnline()) << shot("main");
    const auto comm = fromMenu("e", "c", QStringLiteral("Tamrix Comm Setup"));
    ASSERT_TRUE(comm) << shot("comm");
    ASSERT_TRUE(m_desktop.keys({"alt+f"})); // Find
    const auto found = m_desktop.waitForWindow([](const DesktopSession::Window& w) {
        return w.name == QStringLiteral("Tamrix Comm") && w.types.contains("DIALOG");
    });
    ASSERT_TRUE(found) << shot("found");
    EXPECT_EQ(found->transientFor, comm->id);
    EXPECT_GT(m_desktop.stackIndex(found->id), m_desktop.stackIndex(comm->id)) << shot("under");
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return m_desktop.activeWindow() == found->id; }));
    ASSERT_TRUE(m_desktop.keys({"Return"}));
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return m_desktop.stackIndex(found->id) < 0; }));
    EXPECT_TRUE(DesktopSession::waitUntil([&] { return m_desktop.activeWindow() == comm->id; }));
}

// At the first start (no settings) the communications window opens by itself after the connect
// failed: the notices the connect raised go with it, above it and answering their OK, not left
// beneath a modal window that blocks them.
TEST_F(Stacking, FirstStartNoticesShowAboveTheCommunicationsWindow) {
    ASSERT_TRUE(QFile::copy(fakes::executablePath("tamrix-comm"), m_dir.path("tamrix-comm")));
    ASSERT_TRUE(m_desktop.launch(m_comm, m_dir.path("tamrix-comm"), {}, m_dir.path(QString())));
    const auto setup = named(QStringLiteral("Tamrix Comm Setup"), 20000);
    ASSERT_TRUE(setup) << shot("setup");
    const auto isNotice = [](const DesktopSession::Window& w) {
        return w.name == QStringLiteral("Tamrix Comm") && w.types.contains("DIALOG");
    };
    ASSERT_TRUE(m_desktop.waitForWindow(isNotice)) << shot("no-notice");
    const auto notices = [&] {
        QList<DesktopSession::Window> found;
        for (const auto& w : m_desktop.stackedWindows())
            if (isNotice(w)) found << w;
        return found;
    };
    // Each one belongs to the communications window and stacks above it.
    const auto aboveSetup = [&] {
        for (const auto& w : notices())
            if (w.transientFor != setup->id ||
                m_desktop.stackIndex(w.id) < m_desktop.stackIndex(setup->id))
                return false;
        return true;
    };
    const auto stackText = [&] {
        std::string out;
        for (const auto& w : m_desktop.stackedWindows())
            out += QStringLiteral("\n%1 \"%2\" %3 for %4")
                       .arg(w.id)
                       .arg(w.name, w.types.join(u',') + u'/' + w.states.join(u','))
                       .arg(w.transientFor)
                       .toStdString();
        return out;
    };
    EXPECT_TRUE(DesktopSession::waitUntil(aboveSetup)) << shot("under-setup") << stackText();
    // Their OK works while the communications window stays open.
    for (int n = 0; n < 4 && !notices().isEmpty(); ++n) {
        const auto top = notices().last();
        ASSERT_TRUE(m_desktop.activate(top.id));
        ASSERT_TRUE(m_desktop.keys({"Return"}));
        EXPECT_TRUE(DesktopSession::waitUntil([&] { return m_desktop.stackIndex(top.id) < 0; }))
            << shot("ok-did-nothing");
    }
    EXPECT_TRUE(notices().isEmpty()) << shot("left");
    EXPECT_GE(m_desktop.stackIndex(setup->id), 0);
}

// Every prompt of the film editor belongs to the editor, and the editor stays in front of the
// main window it took the operator from when the prompt closes.
TEST_F(Stacking, TheFilmEditorStaysInFrontAfterItsPrompts) {
    ASSERT_EQ(FilmStore::create(m_dir.path(QStringLiteral("Monitor.mdb"))), QString());
    startSim();
    startProgram();
    const auto main = mainWindowOnline();
    ASSERT_TRUE(main) << shot("main");
    const auto editor = fromMenu(
        "e", "f", [](const DesktopSession::Window& w) { return w.name.startsWith("Films - ["); });
    ASSERT_TRUE(editor) << shot("editor");
    const auto inFront = [&] {
        return m_desktop.stackIndex(editor->id) > m_desktop.stackIndex(main->id) &&
               m_desktop.activeWindow() == editor->id;
    };
    ASSERT_TRUE(DesktopSession::waitUntil(inFront)) << shot("editor-behind");
    // The same new material twice: its name prompt each time, then the duplicate's message.
    const char* const prompts[] = {"New Material", "New Material", "Material Name already Exists!"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(prompts[i]);
        if (i < 2) ASSERT_TRUE(m_desktop.keys({"alt+m"}));
        const auto prompt = named(QString::fromLatin1(prompts[i]));
        ASSERT_TRUE(prompt) << shot("prompt");
        EXPECT_EQ(prompt->transientFor, editor->id);
        EXPECT_GT(m_desktop.stackIndex(prompt->id), m_desktop.stackIndex(editor->id));
        if (i < 2) ASSERT_TRUE(m_desktop.type("Zq"));
        ASSERT_TRUE(m_desktop.keys({"Return"}));
        EXPECT_TRUE(
            DesktopSession::waitUntil([&] { return m_desktop.stackIndex(prompt->id) < 0; }));
        // The second prompt is followed at once by the message.
        if (i != 1) EXPECT_TRUE(DesktopSession::waitUntil(inFront)) << shot("after");
    }
}

// SIGTERM while a box waits for its answer (here the warning about the broker settings at
// start, and a question of the film editor): the settings are saved and the process ends.
TEST_F(Stacking, ASignalEndsTheProgramWhileABoxIsOpen) {
    for (const bool editorQuestion : {false, true}) {
        SCOPED_TRACE(editorQuestion ? "the film editor's question" : "the start-up warning");
        TearDown();
        QString why;
        ASSERT_TRUE(m_desktop.start(&why)) << why.toStdString();
        startSim();
        // The simulator's time base is 0.25; the file says 2,5 until the settings are saved.
        startProgram(editorQuestion
                         ? "[System]\r\nTimebase=2,5\r\n"
                         : "[System]\r\nTimebase=2,5\r\n[MQTT]\r\nEnable=1\r\nPort=70000\r\n");
        if (editorQuestion) {
            ASSERT_TRUE(mainWindowOnline()) << shot("main");
            // No database: it asks for one.
            ASSERT_TRUE(fromMenu("e", "f", QStringLiteral("Open Database"))) << shot("open");
        } else {
            const auto box = m_desktop.waitForWindow([](const DesktopSession::Window& w) {
                return w.name == QStringLiteral("Tamrix Comm") && w.types.contains("DIALOG");
            });
            ASSERT_TRUE(box) << shot("warning");
        }
        ::kill(pid_t(m_comm.processId()), SIGTERM);
        ASSERT_TRUE(m_comm.waitForFinished(10000)) << shot("still-running");
        EXPECT_EQ(m_comm.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_comm.exitCode(), 0);
        const QByteArray ini = m_dir.read(QStringLiteral("Monitor.ini"));
        EXPECT_TRUE(ini.contains("\r\nTimebase=.25\r\n")) << ini.constData();
    }
}
