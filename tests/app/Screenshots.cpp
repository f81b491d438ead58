// SPDX-License-Identifier: GPL-3.0-or-later
// tamrix-screenshots: pictures of the main window as main() builds it, during a run against the
// simulator, in a light or a dark palette, at the window's minimum size and at 1280x900, for the
// docs and for looking at the layout. With "offline" the program finds no instrument instead;
// with "comm" it pictures the communications window for each link instead of the main window;
// with "alarms" crystal 2 runs out of its life and sensor 3 stops reading during the run, so the
// banner lists two alarms; with "notices" it pictures the boxes that do not wait for an answer.
// Not a test: it prints the files it wrote.
//
//   tamrix-screenshots OUT_DIR light|dark|adwaita-dark|system
//                      [offline|comm|windows|alarms|notices] [--lang CODE]
//                      [Qt options]
//   QT_SCALE_FACTOR=2 tamrix-screenshots OUT_DIR light        # the same at twice the scale
//
// "system" keeps the palette of the style Qt chose (-style Adwaita-Dark, say); "adwaita-dark"
// is Adwaita-Dark with its own palette (adwaita-qt6).
#include "DarkPalette.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "ScratchDir.h"
#include "SimProcess.h"
#include "app/Program.h"
#include "archive/core/RunStore.h"
#include "archive/frmRuns.h"
#include "monitor/frmMain.h"
#include "platform/widgets/WidgetDialogs.h"
#include "support/language/Language.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <memory>

using namespace tamrix;

namespace {

void runFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

bool save(QWidget& window, const QSize& size, const QString& path) {
    window.resize(size);
    runFor(600);
    const bool ok = window.grab().save(path);
    std::printf("%s %dx%d%s\n", qPrintable(path), window.width(), window.height(),
                ok ? "" : " (not written)");
    return ok;
}

// The communications window as the operator sees it for each link, with a command answered:
// DIR/comm-PALETTE-rs232.png, -usb.png and -ethernet.png.
bool commShots(Program& program, const QString& out, const QString& palette) {
    bool ok = false;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        ok = true;
        const char* const links[] = {"rs232", "usb", "ethernet"};
        for (int i : {1, 0, 2}) { // USB first: its Find must not decide the others' picture
            w->findChild<QRadioButton*>(QStringLiteral("optComm_%1").arg(i))->click();
            if (i == 1) w->findChild<QPushButton*>(QStringLiteral("cmdFind"))->click();
            w->findChild<QLineEdit*>(QStringLiteral("txtSend"))->setText(QStringLiteral("U?"));
            if (i != 0) w->findChild<QPushButton*>(QStringLiteral("cmdSend"))->click();
            runFor(400);
            const QString path =
                QDir(out).filePath(QStringLiteral("comm-%1-%2.png").arg(palette, links[i]));
            ok &= w->grab().save(path);
            std::printf("%s %dx%d\n", qPrintable(path), w->width(), w->height());
        }
        w->close();
    });
    program.window().findChild<QAction*>(QStringLiteral("mnuSetupComm"))->trigger();
    return ok;
}

// A few finished runs, so that the run browser shows a list, a run's charts and statistics.
QString writeRuns(const QString& path) {
    RunStore store;
    if (QString e = store.open(path, RunStore::Access::Write); !e.isEmpty()) return e;
    const struct {
        int day;
        const char *film, *material, *who;
        double rate;
    } runs[] = {{2, "AL-MIRROR", "Aluminium", "Weber", 12.0},
                {3, "ZNS-AR", "ZnS", "Sato", 4.5},
                {4, "SIO2-HC", "SiO2", "Weber", 8.0}};
    for (const auto& r : runs) {
        RunInfo run;
        run.started = QDateTime(QDate(2026, 3, r.day), QTime(9, 30), Qt::UTC);
        run.sensorCount = 2;
        run.film.FilmName = QString::fromLatin1(r.film);
        run.film.Material = QString::fromLatin1(r.material);
        run.operatorName = QString::fromLatin1(r.who);
        run.linkText = QStringLiteral("Connected: TCP 127.0.0.1:2101, Ver. 4.10");
        if (QString e = store.importBegin(run); !e.isEmpty()) return e;
        double thick = 0;
        for (int n = 0; n <= 240; ++n) {
            const double t = n * 0.5;
            ReadingRow row;
            row.elapsed = t;
            row.avgRate = t < 5 ? r.rate * t / 5 : r.rate * (1 + 0.04 * std::sin(t / 3));
            thick += row.avgRate * 0.5 / 1000;
            row.avgThick = thick;
            for (size_t k = 0; k < 2; ++k) {
                row.rate[k] = row.avgRate * (k ? 0.97 : 1.03);
                row.thick[k] = thick * (k ? 0.97 : 1.03);
                row.freq[k] = 5.98e6 - thick * 400 * double(k + 1);
            }
            store.importReading(row);
        }
        store.importEvent({5, eventKindText(EventKind::ShutterOpen), {}});
        if (r.day == 3) {
            store.importEvent({60, eventKindText(EventKind::LinkLost),
                               QStringLiteral("Off line: no reply from 127.0.0.1:2101")});
            store.importEvent({64, eventKindText(EventKind::LinkBack), run.linkText});
        }
        store.importEvent({115, eventKindText(EventKind::ShutterClose), {}});
        if (QString e = store.importEnd(run.started.addSecs(120), 120, thick, 2); !e.isEmpty())
            return e;
    }
    return {};
}

// Each window of the menus as the operator opens it, at its minimum and at its own size:
// DIR/ACTION-PALETTE-minimum.png and -default.png.
bool windowShots(Program& program, const QString& out, const QString& palette) {
    bool ok = true;
    const char* const actions[] = {
        "mnuSetupFilms", "mnuSetupSystem", "mnuSetupComm",   "mnuFileLog",  "mnuSetupGraphs",
        "mnuSetupMqtt",  "mnuFileRuns",    "mnuSetupAlarms", "mnuHelpHelp", "mnuHelpAbout"};
    for (const char* action : actions) {
        const QWidgetList before = QApplication::topLevelWidgets();
        QWidget* shown = nullptr;
        const auto shoot = [&] {
            runFor(400); // past the progress window a window may show while it reads
            shown = QApplication::activeModalWidget();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!shown && w->isVisible() && !before.contains(w) && w != &program.window() &&
                    (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
                    shown = w;
            if (!shown) return;
            // The run browser with a run open: its charts and statistics, not an empty view.
            if (auto* runs = qobject_cast<frmRuns*>(shown)) {
                runs->selectIds({2});
                runs->findChild<QPushButton*>(QStringLiteral("cmdOpen"))->click();
                runFor(300);
            }
            const QString base =
                QDir(out).filePath(QStringLiteral("%1-%2").arg(QLatin1String(action), palette));
            const QSize natural = shown->size();
            ok &= save(*shown, shown->minimumSizeHint().expandedTo(shown->minimumSize()),
                       base + QStringLiteral("-minimum.png"));
            ok &= save(*shown, natural, base + QStringLiteral("-default.png"));
            shown->close();
        };
        // A modal window is shot from within its event loop; one that is not, once it is open,
        // and then the timer must not fire any more.
        auto guard = std::make_unique<QObject>();
        QTimer::singleShot(600, guard.get(), shoot);
        program.window().findChild<QAction*>(QLatin1String(action))->trigger();
        guard.reset();
        if (!shown) shoot();
        runFor(200);
        if (!shown) {
            std::fprintf(stderr, "%s opened no window\n", action);
            ok = false;
        }
    }
    return ok;
}

// The boxes the program shows without waiting (DIR/notice-PALETTE-N.png), with its own texts.
bool noticeShots(frmMain& window, const QString& out, const QString& palette) {
    WidgetDialogs boxes(&window);
    const Notice notices[] = {
        {QCoreApplication::translate("Link", "Instrument not found."), window.windowTitle(),
         MsgIcon::None, QStringLiteral("127.0.0.1:2101")},
        {QCoreApplication::translate("Link", "Comm Port %1 not available.").arg(3),
         window.windowTitle(), MsgIcon::Information, QStringLiteral("/dev/ttyS2")},
        {QCoreApplication::translate("DataLog", "Error: %1. %2")
             .arg(28)
             .arg(QStringLiteral("No space left on device")),
         QStringLiteral("AppendToTextFile"), MsgIcon::None, QStringLiteral("/data/DATALOG.TXT")},
    };
    bool ok = true;
    for (size_t i = 0; i < std::size(notices); ++i) {
        boxes.notify(notices[i]);
        runFor(500);
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
        const QString path =
            QDir(out).filePath(QStringLiteral("notice-%1-%2.png").arg(palette).arg(i + 1));
        ok &= box && box->grab().save(path);
        std::printf("%s%s\n", qPrintable(path), box ? "" : " (no box shown)");
        if (box) box->close();
        runFor(200);
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    // --lang CODE: the windows in that language, as the program's --lang gives them.
    if (const qsizetype at = args.indexOf(QStringLiteral("--lang"));
        at > 0 && at + 1 < args.size()) {
        if (installTranslations(app, args[at + 1]) != args[at + 1]) {
            std::fprintf(stderr, "the translation into %s does not load\n",
                         qPrintable(args[at + 1]));
            return 1;
        }
        args.remove(at, 2);
    }
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: tamrix-screenshots OUT_DIR light|dark|system\n");
        return 64;
    }
    const QString out = args[1], palette = args[2];
    if (palette == QLatin1String("adwaita-dark")) {
        QStyle* adwaita = QStyleFactory::create(QStringLiteral("Adwaita-Dark"));
        if (!adwaita) {
            std::fprintf(stderr, "the style Adwaita-Dark is not installed (adwaita-qt6)\n");
            return 1;
        }
        QApplication::setStyle(adwaita);
        QApplication::setPalette(adwaita->standardPalette());
    } else if (palette != QLatin1String("system")) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(palette == QLatin1String("dark")
                                     ? fakes::darkPalette()
                                     : QApplication::style()->standardPalette());
    }

    const bool offline = args.size() > 3 && args[3] == QLatin1String("offline");
    const bool comm = args.size() > 3 && args[3] == QLatin1String("comm");
    const bool windows = args.size() > 3 && args[3] == QLatin1String("windows");
    const bool alarms = args.size() > 3 && args[3] == QLatin1String("alarms");
    const bool notices = args.size() > 3 && args[3] == QLatin1String("notices");
    fakes::ScratchDir folder;
    sim::SimProcess sim;
    QString port = QStringLiteral("9"); // discard: nothing answers there
    if (!offline) {
        QStringList simArgs{"--tcp", "127.0.0.1:0", "--rate", "3.1"};
        if (alarms)
            simArgs << "--crystal-fall"
                    << "2:150000"
                    << "--dead-sensor"
                    << "3:4";
        if (comm)
            simArgs << "--usb" << folder.path(QStringLiteral("usb")) << "--usb-device"
                    << "TX0001"
                    << "--usb-device"
                    << "TX0002";
        const QString line = sim.start(simArgs);
        if (!line.startsWith(QStringLiteral("tcp 127.0.0.1:"))) {
            std::fprintf(stderr, "tamrix-sim did not start: %s\n", qPrintable(line));
            return 1;
        }
        port = line.section(QLatin1Char(':'), 1);
    }
    folder.write(
        QStringLiteral("Monitor.ini"),
        "[View]\r\nDisplay=1\r\nGraph=1\r\n[CommSettings]\r\nCommType=2\r\n"
        "EAddress=127.0.0.1\r\nEPort=" +
            port.toLatin1() + "\r\n" + (comm ? "USBSerNum=TX0002\r\nUSBSimSocket=usb\r\n" : "") +
            "[Archive]\r\nFile=" + folder.path(QStringLiteral("Runs.sqlite")).toUtf8() + "\r\n");
    if (const QString e = writeRuns(folder.path(QStringLiteral("Runs.sqlite"))); !e.isEmpty()) {
        std::fprintf(stderr, "the runs for the run browser were not written: %s\n", qPrintable(e));
        return 1;
    }
    // The manual as the build has it, where Help › Contents looks beside this program.
    const QString help =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help"));
    if (!QFileInfo::exists(help)) QFile::link(QStringLiteral(TAMRIX_BIN_DIR "/help"), help);
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    Program program(
        ProgramFolders(folder.path(QStringLiteral(".")), {folder.path(QStringLiteral("config")),
                                                          folder.path(QStringLiteral("data"))}),
        {dialogs, shell});
    if (!program.start()) return 1;
    frmMain& window = program.window();
    QDir().mkpath(out);
    if (offline) {
        const QString name = QDir(out).filePath(QStringLiteral("main-%1-offline").arg(palette));
        const bool ok = save(window, window.minimumSize(), name + ".png");
        window.close();
        return ok ? 0 : 1;
    }
    if (!program.link().Comm_IsOnline()) {
        std::fprintf(stderr, "the program did not come online\n");
        return 1;
    }
    if (comm) {
        const bool ok = commShots(program, out, palette);
        window.close();
        for (const QString& text : dialogs.texts())
            std::fprintf(stderr, "box: %s\n", qPrintable(text));
        return ok ? 0 : 1;
    }
    if (notices) {
        const bool ok = noticeShots(window, out, palette);
        window.close();
        return ok ? 0 : 1;
    }
    if (windows) {
        const bool ok = windowShots(program, out, palette);
        window.close();
        return ok ? 0 : 1;
    }
    // A run a few seconds old with the shutter open: rates, thicknesses and both times filled.
    window.findChild<QPushButton*>(QStringLiteral("cmdStartStop"))->click();
    runFor(600);
    window.findChild<QPushButton*>(QStringLiteral("cmdShutter"))->click();
    runFor(7000);

    const QString scale = window.devicePixelRatioF() > 1
                              ? QStringLiteral("-%1x").arg(window.devicePixelRatioF())
                              : QString();
    const QString base =
        QDir(out).filePath(QStringLiteral("main-%1%2").arg(palette, alarms ? "-alarms" : ""));
    bool ok =
        save(window, window.minimumSize(), base + QStringLiteral("-minimum") + scale + ".png");
    ok &= save(window, QSize(1280, 900), base + QStringLiteral("-1280x900") + scale + ".png");
    // Frequencies are the widest texts the sensor boxes show.
    window.findChild<QAction*>(QStringLiteral("mnuSensorFreq"))->trigger();
    runFor(800);
    ok &= save(window, window.minimumSize(),
               base + QStringLiteral("-minimum-frequencies") + scale + ".png");

    window.findChild<QPushButton*>(QStringLiteral("cmdStartStop"))->click();
    runFor(500);
    window.close();
    for (const QString& text : dialogs.texts()) std::fprintf(stderr, "box: %s\n", qPrintable(text));
    return ok ? 0 : 1;
}
