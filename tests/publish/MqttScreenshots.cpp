// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-mqtt-screenshots: pictures of the broker indicator in the main window's status bar
// (connected, and away with messages queueing) and of Edit, MQTT after a Test connection,
// against the simulator and a mosquitto broker on 127.0.0.1, for looking at the layout. Not a
// test: it prints the files it wrote.
//
//   tamrix-mqtt-screenshots OUT_DIR [Qt options]
#include "BrokerProcess.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "ScratchDir.h"
#include "ScratchFolders.h"
#include "SimProcess.h"
#include "app/Program.h"
#include "monitor/frmMain.h"
#include "platform/QtEventPump.h"
#include "publish/widgets/frmMqtt.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleFactory>
#include <cstdio>

using namespace tamrix;

namespace {

// Handles events for at least `ms`, so that the window, the links and the timers go on working
// between pictures.
void runFor(int ms) {
    QtEventPump pump;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) pump.waitForEvents(20);
}

// grab() renders the widget itself, so this works on the offscreen platform too. The path is
// printed even when writing fails, with a note.
bool save(QWidget& w, const QString& path) {
    const bool ok = w.grab().save(path);
    std::printf("%s %dx%d%s\n", qPrintable(path), w.width(), w.height(),
                ok ? "" : " (not written)");
    return ok;
}

} // namespace

// Takes the pictures in the order of the broker's states: connected, killed, then back for the
// connection test. Returns 64 without a folder, and 1 if something did not start or a picture was
// not written.
int main(int argc, char** argv) {
    // QApplication picks its platform when it is built, so this has to come first. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has taken its own options out by now, so the folder is argument 1 even when Qt
    // options come before it.
    if (app.arguments().size() < 2) {
        std::fprintf(stderr, "usage: tamrix-mqtt-screenshots OUT_DIR\n");
        return 64;
    }
    // A fixed style, so the layout does not change with the desktop the tool runs on.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QDir out(app.arguments()[1]);
    QDir().mkpath(out.path());

    fakes::ScratchDir folder;
    fakes::BrokerProcess broker(folder.path(QString()));
    sim::SimProcess sim;
    const QString line = sim.start({"--tcp", "127.0.0.1:0", "--version", "TAMRIX 4.08"});
    if (!broker.start() || !line.startsWith(QStringLiteral("tcp 127.0.0.1:"))) {
        std::fprintf(stderr, "the broker or tamrix-sim did not start\n");
        return 1;
    }
    const QString ini =
        folder.write(QStringLiteral("Monitor.ini"),
                     "[CommSettings]\r\nCommType=2\r\nEAddress=127.0.0.1\r\nEPort=" +
                         line.section(QLatin1Char(':'), -1).toLatin1() +
                         "\r\n[MQTT]\r\nEnable=1\r\nPort=" + QByteArray::number(broker.port()) +
                         "\r\nInstrumentId=bay-3\r\n");
    // Declared before the program that is given them, so they are destroyed after it. The texts
    // dialogs gathers are printed at the end.
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    Program program(fakes::foldersBeside(ini), {dialogs, shell});
    if (!program.start()) return 1;
    frmMain& window = program.window();
    window.resize(1100, window.minimumHeight());
    // Found by object name; findChild gives null for a name that no longer exists, so a renamed
    // button has to be renamed here too.
    window.findChild<QPushButton*>(QStringLiteral("cmdStartStop"))->click();
    runFor(3000);
    bool ok = save(window, out.filePath(QStringLiteral("mqtt-connected.png")));
    // &= still calls save() after an earlier failure, where && would skip the remaining pictures.
    ok &= save(*window.statusBar(), out.filePath(QStringLiteral("mqtt-statusbar-connected.png")));

    // The program runs on without its broker for six seconds before the status bar is taken again.
    broker.kill();
    runFor(6000);
    ok &= save(*window.statusBar(), out.filePath(QStringLiteral("mqtt-statusbar-away.png")));
    std::printf("indicator: %s (%s)\n",
                qPrintable(window.findChild<QLabel*>(QStringLiteral("lblBroker"))->text()),
                qPrintable(window.findChild<QLabel*>(QStringLiteral("lblBroker"))->toolTip()));

    // The connection test in the form needs a broker to answer it.
    broker.restart();
    // A copy: the user name set on it shows in the form and leaves the publisher's own settings as
    // they were.
    MqttSettings s = program.publisher().settings();
    s.Username = QStringLiteral("lab");
    frmMqtt form(s, folder.path(QString()), dialogs, &window);
    form.show();
    form.findChild<QPushButton*>(QStringLiteral("cmdTest"))->click();
    runFor(1500);
    ok &= save(form, out.filePath(QStringLiteral("mqtt-settings.png")));
    form.close();

    // The same button as at the start, now to stop, with half a second to finish before the window
    // closes.
    window.findChild<QPushButton*>(QStringLiteral("cmdStartStop"))->click();
    runFor(500);
    window.close();
    for (const QString& text : dialogs.texts()) std::fprintf(stderr, "box: %s\n", qPrintable(text));
    return ok ? 0 : 1;
}
