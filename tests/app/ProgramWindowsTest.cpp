// SPDX-License-Identifier: GPL-3.0-or-later
// The program as main() builds it: Edit, System against the simulator, Help, About and Help,
// Help.
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "ScratchDir.h"
#include "ScratchFolders.h"
#include "SimProcess.h"
#include "app/Program.h"
#include "monitor/frmMain.h"
#include "platform/widgets/frmHelp.h"
#include "support/about/frmAbout.h"
#include "support/widgets/UpDown.h"
#include "system/frmSystem.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Runs `act` on the modal window once it is up; the item's trigger returns when it closes.
void whileModal(const std::function<void(QWidget*)>& act) {
    // The timer fires once an event loop runs, which is the modal window's own loop. So whileModal
    // comes before the trigger that opens the window, and act has to close the window or the
    // trigger does not return. What act captures by reference stays alive because the trigger
    // blocks. A failed ASSERT leaves just this lambda, not the test.
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        act(w);
    });
}

// Looks the action up by its object name, not by its menu text, and gives null when there is none.
QAction* item(Program& program, const char* name) {
    return program.window().findChild<QAction*>(QLatin1String(name));
}

// Settings for a loopback port that nothing listens on, so the program starts off line.
QString offLineSettings(const fakes::ScratchDir& dir) {
    // Port 0 lets the system choose a free port, which has to be read while the server still
    // listens. The server closes when the function returns, and the settings keep the number of a
    // port that has just become free.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return dir.write("Monitor.ini", "[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\n"
                                    "EPort=" +
                                        QByteArray::number(server.serverPort()) + "\r\n");
}

} // namespace

// Follows the parameters both ways: from the simulator into the System window, then one changed
// value back into the simulator's state file.
TEST(ProgramWindows, EditSystemShowsTheInstrumentsParametersAndSavesThemToIt) {
    fakes::ScratchDir dir;
    sim::SimProcess sim;
    const QString state = dir.path("sim.state");
    const QString line = sim.start({"--tcp", "127.0.0.1:0", "--state", state, "--seconds", "60"});
    ASSERT_TRUE(line.startsWith("tcp 127.0.0.1:")) << line.toStdString();
    const QString ini = dir.write("Monitor.ini", "[CommSettings]\r\nCommType=2\r\n"
                                                 "EAddress=127.0.0.1\r\nEPort=" +
                                                     line.section(':', -1).toLatin1() + "\r\n");
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    Program program(fakes::foldersBeside(ini), {dialogs, shell});
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.link().Comm_IsOnline());
    auto* timer = program.window().findChild<QTimer*>("tmrUpdate");

    QStringList shown;
    // Starts as true so that the check after the window closes fails if the code inside never ran.
    bool timerWhileOpen = true;
    whileModal([&](QWidget* w) {
        ASSERT_NE(qobject_cast<frmSystem*>(w), nullptr);
        EXPECT_EQ(w->parentWidget(), &program.window());
        timerWhileOpen = timer->isActive();
        for (const char* box : {"txtSysParam_0", "txtSysParam_2", "txtSysParam_6", "txtXTool_1"})
            shown << w->findChild<QLineEdit*>(box)->text();
        // Timebase one step up, saved; Max Thickness (100, beyond the spinner) left alone.
        w->findChild<UpDown*>("spnSysParam_0")->findChild<QToolButton*>("up")->click();
        w->findChild<QPushButton*>("cmdSave")->click();
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    // Blocks until cmdOK closes the window, so shown and timerWhileOpen are filled when the next
    // lines read them.
    item(program, "mnuSetupSystem")->trigger();
    EXPECT_EQ(shown, (QStringList{"0.25", "6", "100", "100"}));
    EXPECT_FALSE(timerWhileOpen);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('|').toStdString();

    // The simulator keeps what it was sent.
    QFile file(state);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
    // One step up took the 0.25 shown in the window to 0.26. The 100 has to survive the save as it
    // was, not cut down to a spinner's range.
    EXPECT_EQ(saved["B"].toArray()[0].toDouble(), 0.26);
    EXPECT_EQ(saved["C"].toArray()[5].toDouble(), 100);
    program.window().close();
    sim.stop();
}

TEST(ProgramWindows, HelpAboutShowsTheProgramsOwnVersion) {
    fakes::ScratchDir dir;
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    Program program(fakes::foldersBeside(offLineSettings(dir)), {dialogs, shell});
    ASSERT_TRUE(program.start());
    // Messages from starting off line are dropped here, so the check at the end covers the About
    // window alone.
    dialogs.messages.clear();
    QStringList texts;
    whileModal([&](QWidget* w) {
        ASSERT_NE(qobject_cast<frmAbout*>(w), nullptr);
        texts << w->windowTitle();
        for (const char* label : {"lblTitle", "lblVersion", "lblDate", "lblSettings"})
            texts << w->findChild<QLabel*>(label)->text();
        EXPECT_TRUE(w->findChild<QLabel*>("lblDescription")->text().contains("GNU General Public"));
        w->findChild<QPushButton*>("cmdSysInfo")->click();
        w->findChild<QPushButton*>("cmdOK")->click();
    });
    item(program, "mnuHelpAbout")->trigger();
    // The expected date is the modification date of the running executable, which here is the test
    // itself. It is taken in UTC, so a file written near midnight can carry another day than the
    // local one.
    const QDate built = QFileInfo(QCoreApplication::applicationFilePath())
                            .fileTime(QFileDevice::FileModificationTime)
                            .toUTC()
                            .date();
    EXPECT_EQ(
        texts,
        (QStringList{
            "About Tamrix Comm", "Tamrix Comm",
            frmAbout::versionText(TAMRIX_VERSION_MAJOR, TAMRIX_VERSION_MINOR, TAMRIX_VERSION_PATCH),
            "Date: " + QLocale().toString(built, QLocale::ShortFormat),
            "Settings: " + QDir::toNativeSeparators(program.folders().settingsFolder())}));
    ASSERT_EQ(shell.programs.size(), 1u); // the fake starts the first tool it is asked for
    EXPECT_EQ(shell.programs[0].program, frmAbout::systemInfoTools().first());
    EXPECT_TRUE(dialogs.messages.empty());
    program.window().close();
}

TEST(ProgramWindows, HelpHelpOpensTheManualTheBuildPutsBesideTheProgram) {
    fakes::ScratchDir dir;
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    Program program(fakes::foldersBeside(offLineSettings(dir)), {dialogs, shell});
    ASSERT_TRUE(program.start());
    dialogs.messages.clear();
    // This test runs from the tests folder, not from the program's.
    program.help().setFolders({QStringLiteral(TAMRIX_BIN_DIR)});
    // Needs no whileModal: the trigger returns while the help window is still open.
    item(program, "mnuHelpHelp")->trigger();
    // A plain pointer that is used again after the main window has closed, so closing may hide the
    // help window but must not delete it yet.
    frmHelp* help = program.help().window();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->currentPage(), QStringLiteral(TAMRIX_BIN_DIR "/help/index.html"));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.texts().join('|').toStdString();
    // The help window goes with the program.
    program.window().close();
    EXPECT_FALSE(help->isVisible());
}
