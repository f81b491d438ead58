// SPDX-License-Identifier: GPL-3.0-or-later
#include "FaultCell.h"

#include "ScratchFolders.h"
#include "app/Program.h"
#include "charts/core/ChartModel.h"
#include "films/frmFilm.h"
#include "films/store/FilmStore.h"
#include "monitor/frmMain.h"
#include "support/NumberText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <unistd.h>

namespace tamrix::faults {

namespace {

// finish() compares whole texts with this, so it must stay equal to the question the editor asks;
// otherwise each upload's question would count as an error event.
const QString SaveQuestion = QStringLiteral("Save Uploaded Data to a database?");

// Dnload All's question before it writes and the download's report after: shown by every
// download, fault or not.
bool downloadNotice(const QString& text) {
    // attemptTransfer() uses this to tell a failure from the usual boxes, and finish() to leave
    // them out of the error events.
    return (text.startsWith(QLatin1String("Write ")) &&
            text.endsWith(QLatin1String("replacing the films there?"))) ||
           text.contains(QLatin1String("written to the instrument"));
}

// CPU seconds of this process, user and system, from /proc/self/stat.
double cpuSeconds() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    // The command name may itself contain blanks or parentheses, so the split starts after the
    // last ')' and the blank behind it.
    const QByteArray all = stat.readAll();
    // Fields after the command name in parentheses, starting with field 3 (the state).
    const QList<QByteArray> f = all.mid(all.lastIndexOf(')') + 2).split(' ');
    // Index 0 is field 3, so user time (field 14) is at index 11 and system time (field 15) at 12;
    // 13 entries are the least that holds both.
    if (f.size() < 13) return 0;
    return double(f[11].toLongLong() + f[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

} // namespace

// Accepts "hangup", "kill" or option=number with a known option and a number above 0; anything
// else gives nullopt. "delay-ms=50" becomes the name "delay-ms 50" and the simulator arguments
// --delay-ms 50.
std::optional<FaultKind> FaultKind::parse(const QString& text) {
    if (text == QLatin1String("hangup"))
        return FaultKind{QStringLiteral("pty hang-up"), {}, Hangup};
    if (text == QLatin1String("kill")) return FaultKind{QStringLiteral("kill + restart"), {}, Kill};
    const QString option = text.section(QLatin1Char('='), 0, 0);
    bool ok = false;
    // Takes all that follows the first '=', so "drop-every=5=6" is refused rather than read as 5.
    const int n = text.section(QLatin1Char('='), 1).toInt(&ok);
    static const QStringList known = {"drop-every", "corrupt-every", "garbage-every",
                                      "delay-ms",   "late-ms",       "disconnect-after"};
    if (!ok || n <= 0 || !known.contains(option)) return std::nullopt;
    // One reply in 13 comes late: a prime, so that over a few ticks each command of one is hit.
    if (option == QLatin1String("late-ms"))
        return FaultKind{QStringLiteral("late %1 ms 1 in 13").arg(n),
                         {"--late-every", "13", "--late-ms", QString::number(n)},
                         Line};
    return FaultKind{option + QLatin1Char(' ') + QString::number(n),
                     {QStringLiteral("--") + option, QString::number(n)},
                     Line};
}

FaultCell::FaultCell(CellOptions options) : m_o(std::move(options)) {
    m_clock.start();
    // The dialogs stamp their boxes with the cell's own clock, so that finish() can compare those
    // times with m_faultOn.
    m_dialogs.clock = [this] { return now(); };
    // Indexed by the scenario's enum value, so the order has to follow the enumerators.
    static const char* const names[] = {"idle", "run", "upload", "download", "startup"};
    m_r.fault = m_o.fault.name;
    m_r.scenario = QLatin1String(names[int(m_o.scenario)]);
    m_r.transport = m_o.pty ? QStringLiteral("pty") : QStringLiteral("tcp");
    m_r.transfer = m_transfers =
        m_o.scenario == Scenario::Upload || m_o.scenario == Scenario::Download;
}

// The program goes first, while its instrument is still there. m_sim is null when setUp() failed
// before creating it.
FaultCell::~FaultCell() {
    m_program.reset();
    if (m_sim) m_sim->stop();
}

// Returns false in each case, so that a step can note its reason and give up in one statement.
bool FaultCell::fail(const QString& why) {
    m_r.notes << why;
    return false;
}

// A start-up cell switches the fault on before the program exists and off once it has started, so
// it sets the fault's start itself and calls endFault() directly. The other scenarios need a
// healthy program first and leave the timing to faultPhase(). After a failed step the cell is
// marked "setup" and judge() looks at nothing else.
CellResult FaultCell::run() {
    if (m_o.scenario == Scenario::Startup) {
        if (setUp()) {
            m_faultOn = now();
            m_cpuOn = cpuSeconds();
            if (!m_sim->control("faults on", "faults on")) m_r.notes << m_sim->error();
        }
        // m_faultOn is set only after setUp() succeeded, so this test also stands for its result.
        if (m_faultOn >= 0 && startProgram()) {
            checkStartup();
            endFault();
            recover();
            finish();
        } else {
            m_r.missed << QStringLiteral("setup");
        }
        judge();
        return m_r;
    }
    if (setUp() && startProgram() && prepare()) {
        faultPhase();
        recover();
        finish();
    } else {
        m_r.missed << QStringLiteral("setup");
    }
    judge();
    return m_r;
}

// The order matters: the simulator must be running before the ini file is written, because the TCP
// port is known only then, and the program reads that file when startProgram() launches it.
bool FaultCell::setUp() {
    m_ini = m_dir.path(QStringLiteral("Monitor.ini"));
    m_simLog = m_dir.path(QStringLiteral("sim.log"));
    m_dataLog = m_dir.path(QStringLiteral("run.txt"));
    m_db = m_dir.path(QStringLiteral("Monitor.mdb"));
    // A name of its own: the serial port's lock file is named after it.
    if (m_o.pty) m_pty = m_dir.path(QStringLiteral("tamrix-faults-%1").arg(getpid()));
    // The data log's path is kept only while its file exists.
    m_dir.write(QStringLiteral("run.txt"), {});
    const QString error =
        m_o.scenario == Scenario::Download ? makeDownloadDatabase(m_db) : FilmStore::create(m_db);
    if (!error.isEmpty()) return fail(QStringLiteral("database: ") + error);

    // A line fault's options are given at launch, but the fault waits for "faults on". The log
    // with replies is what SimReplies later loads to decide what was really sent.
    m_sim = std::make_unique<FaultSim>(
        m_o.fault.simArguments + QStringList{"--log", m_simLog, "--log-replies"}, m_pty);
    if (!m_sim->start()) return fail(m_sim->error());
    const QString link =
        m_o.pty
            ? QStringLiteral("CommType=0\r\nPort=1\r\nBaud=19200\r\nDevice1=%1\r\n").arg(m_pty)
            : QStringLiteral("CommType=2\r\nEAddress=127.0.0.1\r\nEPort=%1\r\n").arg(m_sim->port());
    // Only a run cell logs data; finish() reads the log in that scenario alone.
    const int logType = m_o.scenario == Scenario::Run ? 1 : 0;
    m_dir.write(QStringLiteral("Monitor.ini"),
                (QStringLiteral("[CommSettings]\r\n") + link +
                 QStringLiteral("AutoReconnect=1\r\n[DataLog]\r\nFile=%1\r\nType=%2\r\nStart=0\r\n"
                                "End=100000\r\nInterval=0\r\n[View]\r\nDisplay=1\r\nGraph=1\r\n"
                                "[DBFile]\r\nName=Monitor.mdb\r\n")
                     .arg(m_dataLog)
                     .arg(logType))
                    .toLatin1());
    return true;
}

// Fails when the link is not online. Boxes shown at start are a failure too, except in a start-up
// cell, whose fault is already active.
bool FaultCell::startProgram() {
    m_program =
        std::make_unique<Program>(fakes::foldersBeside(m_ini), ProgramServices{m_dialogs, m_shell});
    if (!m_program->start()) return fail(QStringLiteral("the program did not start"));
    // From here on the update timer's events pass through eventFilter(), which is how the cell
    // sees each tick.
    m_program->window().findChild<QTimer*>(QStringLiteral("tmrUpdate"))->installEventFilter(this);
    if (!m_program->link().Comm_IsOnline())
        return fail(QStringLiteral("the program did not find the simulator"));
    // A fault at start-up may be reported; finish() counts the boxes.
    if (!m_dialogs.messages.empty() && m_o.scenario != Scenario::Startup)
        return fail(QStringLiteral("boxes at start: ") +
                    m_dialogs.texts().join(QLatin1String(" | ")));
    return true;
}

// Start-up read every film into the list and the system parameters as the instrument sent them.
void FaultCell::checkStartup() {
    const auto* list = m_program->window().findChild<QComboBox*>(QStringLiteral("cboFilms"));
    const int films = m_program->link().Comm_GetFilmCount();
    // A film that could not be read keeps its row, shown as not read.
    int read = 0;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) != QLatin1String("(not read)")) ++read;
    if (read != films) {
        m_r.notes << QStringLiteral("the film list holds %1 of %2 films").arg(read).arg(films);
        m_r.missed << QStringLiteral("films");
    }
    SimReplies sent;
    sent.load(m_simLog);
    const SysParams& p = m_program->instrument().SysParam;
    const QByteArray queries[] = {"B?", "C?"};
    // SysParam holds the B values and right behind them the C values, so the first word of the C
    // reply belongs at index BCount.
    const int first[] = {0, SysParams::BCount};
    const int counts[] = {SysParams::BCount, SysParams::CCount};
    bool same = true;
    for (int g = 0; g < 2 && same; ++g) {
        const QList<QByteArray>& replies = sent.replies(queries[g]);
        const QList<QByteArray> words =
            replies.isEmpty() ? QList<QByteArray>() : replies.last().simplified().split(' ');
        // The count is compared first, so a missing or short reply ends the check before words[i]
        // could run past the list.
        same = words.size() == counts[g];
        for (int i = 0; i < counts[g] && same; ++i) same = words[i].toDouble() == p[first[g] + i];
    }
    if (!same) {
        m_r.notes << QStringLiteral("the system parameters are not those the instrument sent");
        m_r.missed << QStringLiteral("system");
    }
}

bool FaultCell::running() const {
    return m_program->window().cycle().RunMode() == RunMode::Running;
}

// Brings the program to a working state before the fault: four good readings when idle, four while
// running, or one clean transfer. If that fails, the cell says nothing about the fault and ends as
// "setup".
bool FaultCell::prepare() {
    switch (m_o.scenario) {
    case Scenario::Idle:
        if (!waitUntil([this] { return m_good >= 4; }, 10))
            return fail(QStringLiteral("no readings before the fault"));
        return true;
    case Scenario::Run:
        // Opening the shutter starts the run, which logs every reading.
        m_program->window().findChild<QPushButton*>(QStringLiteral("cmdShutter"))->click();
        if (!waitUntil(
                [this] {
                    return running() &&
                           std::count_if(m_samples.begin(), m_samples.end(),
                                         [](const Sample& s) { return s.running; }) >= 4;
                },
                10))
            return fail(QStringLiteral("the run did not start"));
        return true;
    case Scenario::Startup: return true;
    case Scenario::Upload:
    case Scenario::Download: {
        if (!openEditor()) return fail(QStringLiteral("the film editor did not open"));
        const double start = now();
        if (!attemptTransfer())
            return fail(QStringLiteral("the transfer fails without a fault: ") +
                        m_dialogs.texts().join(QLatin1String(" | ")));
        // faultPhase() uses this duration to place the fault inside the next transfer.
        m_transferSeconds = now() - start;
        return true;
    }
    }
    return false;
}

// Reuses an editor that is already open, so repeated tries work on the same window. Returns null
// when none came up.
frmFilm* FaultCell::openEditor() {
    if (!m_program->filmEditor())
        m_program->window().findChild<QAction*>(QStringLiteral("mnuSetupFilms"))->trigger();
    return m_program->filmEditor();
}

bool FaultCell::closeEditor() {
    frmFilm* editor = m_program->filmEditor();
    if (!editor) return true;
    // Queues the answer before closing, since an upload that was not saved makes the editor ask.
    if (editor->editor().uploadUnsaved()) m_dialogs.answers.push_back(MsgAnswer::No);
    editor->close();
    // Carries out pending deferred deletes at once; otherwise they would wait for the event loop
    // and the next line could still see the closed editor.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m_program->filmEditor() == nullptr;
}

// A try succeeds when it raises no box beyond the usual download notices and the films then agree
// with the simulator's log. The second test catches a transfer that ended quietly with wrong data;
// its first mismatch goes into the notes.
bool FaultCell::attemptTransfer() {
    frmFilm* editor = openEditor();
    if (!editor) return false;
    // Boxes from earlier tries stay in the list, so only those from this index on belong to this
    // one.
    const size_t boxes = m_dialogs.messages.size();
    if (m_o.scenario == Scenario::Upload)
        editor->editor().cmdUpload_Click();
    else
        editor->editor().cmdDownload_Click(1);
    for (size_t i = boxes; i < m_dialogs.messages.size(); ++i)
        if (!downloadNotice(m_dialogs.messages[i].text)) return false;
    SimReplies sent;
    sent.load(m_simLog);
    const QStringList wrong =
        m_o.scenario == Scenario::Upload
            ? checkUploadedFilms(m_dir.path(QStringLiteral("UploadData.mdb")), sent, true)
            : checkDownloadedFilms(m_db, sent);
    if (!wrong.isEmpty()) {
        m_r.notes << QStringLiteral("a transfer without boxes left: ") + wrong.first();
        return false;
    }
    return true;
}

// Takes the time and the CPU reading before causing the fault, so that both cover it from its
// first moment, then schedules endFault(). The timer needs an event loop, which waitUntil()
// provides or the transfer under way keeps going.
void FaultCell::beginFault() {
    m_faultOn = now();
    m_cpuOn = cpuSeconds();
    bool ok = true;
    switch (m_o.fault.ending) {
    case FaultKind::Line: ok = m_sim->control("faults on", "faults on"); break;
    case FaultKind::Hangup: ok = m_sim->control("hangup", "hangup"); break;
    case FaultKind::Kill: m_sim->kill(); break;
    }
    if (!ok) m_r.notes << m_sim->error();
    // Hang-up and kill take the instrument away and last goneSeconds; a line fault lasts
    // faultSeconds.
    const double lasts = m_o.fault.gone() ? m_o.goneSeconds : m_o.faultSeconds;
    QTimer::singleShot(int(lasts * 1000), this, [this] { endFault(); });
}

void FaultCell::endFault() {
    // Read before the simulator is brought back, so the time spent on that is not charged to the
    // fault. 0.3 CPU seconds over 10 s give 3 percent.
    const double cpu = cpuSeconds() - m_cpuOn;
    m_r.cpuPercent = 100.0 * cpu / std::max(0.001, now() - m_faultOn);
    bool ok = true;
    switch (m_o.fault.ending) {
    case FaultKind::Line: ok = m_sim->control("faults off", "faults off"); break;
    // The answer must name the same path as before, since the program's ini file points there.
    case FaultKind::Hangup: ok = m_sim->control("plug", ("pty " + m_pty).toLocal8Bit()); break;
    case FaultKind::Kill: ok = m_sim->start(); break;
    }
    if (!ok) m_r.notes << m_sim->error();
    // Set after the instrument is back, so recovery is measured from the moment it can answer
    // again. Setting it also makes the condition faultPhase() waits for true.
    m_faultOff = now();
    m_ticksAfter = 0;
    // Wakes a waiting loop now instead of at the next tick.
    if (m_waiting && m_until && m_until()) m_waiting->quit();
}

// Returns once the fault has ended or the waiting time is used up. The 30 s added to the waits are
// a margin; normally endFault() ends them.
void FaultCell::faultPhase() {
    const auto ended = [this] { return m_faultOff >= 0; };
    if (!m_transfers) {
        beginFault();
        waitUntil(ended, m_o.faultSeconds + m_o.goneSeconds + 30);
        return;
    }
    // The fault comes in the middle of a transfer. A line fault comes and goes, so the
    // operator tries again every second; an instrument that is gone is left alone until back.
    QTimer::singleShot(int(m_transferSeconds * 1000 / 3), this, [this] { beginFault(); });
    double started = now();
    attemptTransfer();
    while (!ended()) {
        if (m_o.fault.gone()) {
            waitUntil(ended, m_o.goneSeconds + 30);
            break;
        }
        // Spaces the tries one second from start to start: after one of 0.4 s it waits 0.6 s,
        // after one of 3 s not at all.
        wait(std::max(0.0, 1.0 - (now() - started)));
        // The fault may end during the pause; the next try then belongs to recover(), which counts
        // it as its first.
        if (ended()) break;
        started = now();
        attemptTransfer();
    }
}

// For readings, onTick() has noted the first good one after the fault and this waits for it. For
// transfers it retries for up to 15 s, then requires a fresh reading in the main window as well; a
// transfer that works but leaves the window without readings does not count as recovered.
void FaultCell::recover() {
    const double bound = 15;
    if (!m_transfers) {
        if (waitUntil([this] { return m_goodAfter >= 0; }, bound)) {
            m_r.recovered = true;
            m_r.seconds = m_goodAfter - m_faultOff;
        } else {
            m_r.notes
                << QStringLiteral("no good reading within %1 s of the fault's end").arg(bound);
        }
        return;
    }
    int tries = 0;
    while (now() - m_faultOff < bound) {
        const double started = now();
        ++tries;
        if (attemptTransfer()) {
            // Its first film is read as it starts.
            m_r.seconds = started - m_faultOff;
            m_r.steps = tries;
            break;
        }
        wait(std::max(0.0, 1.0 - (now() - started)));
    }
    // steps is still -1 when no try succeeded.
    if (m_r.steps < 0) {
        m_r.notes
            << QStringLiteral("no transfer succeeded within %1 s of the fault's end").arg(bound);
        return;
    }
    // The main window takes over again once the editor closes.
    const int before = m_good;
    if (!closeEditor()) {
        m_r.notes << QStringLiteral("the film editor did not close");
        return;
    }
    if (!waitUntil([this, before] { return m_good > before; }, bound)) {
        m_r.notes << QStringLiteral("no reading after the film editor closed");
        return;
    }
    m_r.recovered = true;
}

// Gathers the evidence in an order that matters: the run is stopped first so the log can get its
// end block, then history, charts and log are compared, and only then are the windows closed. The
// boxes are counted last, so those raised while closing are included.
void FaultCell::finish() {
    frmMain& window = m_program->window();
    if (m_o.scenario == Scenario::Run && running()) {
        window.findChild<QPushButton*>(QStringLiteral("cmdStartStop"))->click();
        if (!waitUntil([this] { return !running(); }, 15))
            m_r.notes << QStringLiteral("the run did not stop");
    }
    SimReplies sent;
    sent.load(m_simLog);
    const int sensors = m_program->link().Comm_GetSensorCount();
    // What the link took the instrument for must be what the simulator is (its defaults).
    const QByteArray version = m_program->link().Comm_GetVersion();
    // Checked only while online.
    if (m_program->link().Comm_IsOnline() && (sensors != 6 || version != "4.10")) {
        m_r.notes << QStringLiteral("the instrument was taken for version \"%1\" with %2 sensors")
                         .arg(QString::fromLatin1(version))
                         .arg(sensors);
        m_r.missed << QStringLiteral("identity");
    }
    QStringList unsent =
        unsentInSamples(m_samples, sent, sensors) + unsentInBoxes(m_shown, sent, sensors);
    if (m_o.scenario == Scenario::Run) {
        unsent += unsentInHistory(m_program->history(), sent, sensors);
        unsent += unplottedPoints(m_program->charts().chart(1), m_samples, true);
        unsent += unplottedPoints(m_program->charts().chart(3), m_samples, false);
        const LogCheck log = checkDataLog(m_dataLog, m_samples, sensors);
        m_r.logLost = log.lost;
        m_r.logTorn = log.torn;
        // Log lines that match no reading are added here and the other checks' findings below, so
        // m_r.unsent is the sum of both.
        m_r.unsent += log.unsent;
        m_r.notes += log.problems;
        if (log.lines == 0) m_r.notes << QStringLiteral("the data log has no lines");
    }
    // Tries during the fault may have stored films from different reads, so any reply for a film
    // is accepted here, not just the last.
    if (m_o.scenario == Scenario::Upload)
        unsent += checkUploadedFilms(m_dir.path(QStringLiteral("UploadData.mdb")), sent, false);
    m_r.unsent += int(unsent.size());
    // Only ten go into the notes, while the count above covers the whole list.
    m_r.notes += unsent.mid(0, 10);

    closeEditor();
    window.close();
    // Error events: the boxes from the fault's start on, but for the question an upload asks.
    // An upload that cannot read a film always tells why and then that it ended, in two
    // boxes: one report.
    QString previous;
    for (size_t i = 0; i < m_dialogs.messages.size(); ++i) {
        const QString& text = m_dialogs.messages[i].text;
        // messages and times run in parallel, one time for each box. Boxes from before the fault
        // belong to the preparation.
        if (m_dialogs.times[i] < m_faultOn || text == SaveQuestion || downloadNotice(text))
            continue;
        m_r.notes << QStringLiteral("box: ") + text.simplified();
        if (!(text.startsWith(QLatin1String("Error reading Film number")) &&
              previous.startsWith(QLatin1String("Get Film Error"))))
            ++m_r.boxes;
        previous = text;
    }
    // The largest, not the sum, because one loss can appear in several of these: a hang-up that
    // also took the link off line gives 1, not 2.
    m_r.hangUps = std::max({m_o.fault.gone() ? 1 : 0, sent.noted("disconnect"), m_offLineSpells});
    if (m_r.steps < 0 && !m_transfers && m_r.recovered) m_r.steps = 0;
}

// Turns the figures into missed goals. Without recovery the others are not judged, as the figures
// would describe an unfinished cell. `untimed` drops the goals for time and CPU and keeps the
// rest.
void FaultCell::judge() {
    if (m_r.missed.contains(QStringLiteral("setup"))) return;
    if (!m_r.recovered) {
        m_r.missed << QStringLiteral("recovery");
        return;
    }
    // A line fault whose link stayed up is over within two ticks (a transfer: its next try);
    // an instrument that was gone is back within the reconnect's period.
    const bool gone = m_o.fault.gone() || m_r.wentOffLine;
    // When the instrument was gone the seconds count against ReconnectGoal; otherwise the steps
    // do: recovery at the second tick passes and at the third fails, while a transfer has to
    // succeed at its first try.
    if (!m_o.untimed && (gone ? m_r.seconds > ReconnectGoal : m_r.steps > (m_transfers ? 1 : 2)))
        m_r.missed << QStringLiteral("time");
    // Transfers that a line fault spoils report each failure, as they must.
    if ((!m_transfers || m_o.fault.gone()) && m_r.boxes > m_r.hangUps)
        m_r.missed << QStringLiteral("boxes");
    // Scenarios that keep no log leave both values empty, which counts as 0.
    if (m_r.logLost.value_or(0) > 0 || m_r.logTorn.value_or(0) > 0)
        m_r.missed << QStringLiteral("log");
    if (!m_o.untimed && gone && m_r.cpuPercent > 2.0) m_r.missed << QStringLiteral("cpu");
    if (m_r.unsent > 0) m_r.missed << QStringLiteral("unsent");
}

// Delivers the timer event itself and returns true so that Qt does not deliver it again. That way
// onTick() runs after the program's own handlers have finished with the tick. Nested timer events
// return false and take their normal path.
bool FaultCell::eventFilter(QObject* watched, QEvent* event) {
    // A timer event delivered inside a tick (while it waits for a reply) is not a tick.
    if (event->type() != QEvent::Timer || m_depth > 0) return false;
    ++m_depth;
    // Taken before the tick, because the tick itself may start or end the run.
    m_runningBefore = running();
    m_tickStart = now();
    watched->event(event);
    --m_depth;
    onTick();
    return true;
}

// Runs after each outermost tick and updates the counters and samples that the waits and checks
// use. It wakes a waiting loop last, so the condition sees the state of this tick.
void FaultCell::onTick() {
    const Link& link = m_program->link();
    const bool online = link.Comm_IsOnline();
    // Counts changes from online to off line, so staying off line over many ticks is one spell.
    if (m_faultOn >= 0 && m_prevOnline && !online) {
        ++m_offLineSpells;
        m_r.wentOffLine = true;
    }
    m_prevOnline = online;
    // Ticks that started after the fault's end; the one it ended in is still the fault's.
    if (m_faultOff >= 0 && m_tickStart >= m_faultOff) ++m_ticksAfter;

    frmMain& window = m_program->window();
    const auto* rate = window.findChild<QLineEdit*>(QStringLiteral("TxtData_1"));
    const Readings& r = m_program->instrument().readings;
    // A reading is new when the box is marked current and the elapsed time has moved on; a tick
    // that brought nothing leaves the old values in place and must not be filed again.
    if (rate->property("current").toBool() && r.Elapsed != m_lastElapsed) {
        m_lastElapsed = r.Elapsed;
        ++m_good;
        Sample s;
        s.running = m_runningBefore;
        // Three decimals, as unplottedPoints() and checkDataLog() match samples by this time.
        s.t = roundHalfEven(r.Elapsed, 3);
        s.avgRate = r.AvgRate;
        s.avgThick = r.AvgThick;
        for (size_t j = 1; j <= 6; ++j) {
            s.rate[j] = r.Rate[j];
            s.thick[j] = r.Thick[j];
            s.freq[j] = r.Freq[j];
        }
        m_samples.push_back(s);
        // Holds for the first good reading after the fault only. If it comes from the tick during
        // which the fault ended, m_ticksAfter is still 0 and the cell reports 0 steps.
        if (m_faultOff >= 0 && m_goodAfter < 0) {
            m_goodAfter = now();
            m_r.steps = m_ticksAfter;
        }
    }
    for (int box = 1; box <= 8; ++box)
        m_shown[box] << window.findChild<QLineEdit*>(QStringLiteral("TxtData_%1").arg(box))->text();
    if (m_waiting && m_until && m_until()) m_waiting->quit();
}

// Runs a nested event loop until `done` holds or the time is up. The condition is not polled:
// onTick() and endFault() test it, so it should depend on state that one of them changes.
bool FaultCell::waitUntil(const std::function<bool()>& done, double seconds) {
    if (done()) return true;
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(int(seconds * 1000));
    // Waits can nest, so the outer loop and its condition are put aside and restored afterwards;
    // until then only the inner one is tested.
    QEventLoop* outer = m_waiting;
    const auto outerUntil = m_until;
    m_waiting = &loop;
    m_until = done;
    loop.exec();
    m_waiting = outer;
    m_until = outerUntil;
    // Asked afresh, so a condition met just as the time ran out still counts.
    return done();
}

// A pause of fixed length: ticks and the fault's timers go on meanwhile, but no condition ends it
// early.
void FaultCell::wait(double seconds) {
    if (seconds <= 0) return;
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace tamrix::faults
