// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/MonitorController.h"
#include "support/ScopedFlag.h"

#include "commands/Instrument.h"
#include "films/core/ProgressWindow.h"
#include "link/Link.h"
#include "monitor/MainView.h"
#include "monitor/core/DataLogRecorder.h"
#include "monitor/core/DataLogSettings.h"
#include "monitor/core/History.h"
#include "monitor/core/LinkStateText.h"
#include "monitor/core/LivePlot.h"
#include "monitor/core/ViewSettings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "support/NumberText.h"
#include "support/TextRoutines.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace tamrix {

namespace {

const QColor StartGreen(0, 255, 0);
const QColor StopRed(255, 0, 0);

} // namespace

MonitorController::MonitorController(const MonitorParts& parts, MainView& view)
    : m_parts(parts), m_view(view),
      m_readouts(parts.history, parts.cmds, view, parts.viewSettings) {
    m_samples.add(parts.history);
    m_samples.add([this](const Sample& s) {
        m_view.setReadoutsCurrent(true);
        m_readouts.ShowReadings(s.mode);
    });
    m_samples.add(
        [this](const Sample& s) { observer().readingFiled(s.readings, s.sensors, s.mode); });
    // The charts and the log follow a run only.
    m_samples.add([this](const Sample& s) {
        if (s.mode == Mode::Running) m_parts.plot.UpdateGraph();
    });
    m_samples.add([this](const Sample& s) {
        const DataLogSettings& log = m_parts.dataLog;
        if (s.mode == Mode::Running && log.loggingOn() && log.inWindow(s.time))
            m_parts.recorder.UpdateDataLog();
    });
    for (SampleSink* follower : parts.followers) m_samples.add(*follower);
}

bool MonitorController::Form_Load() {
    if (m_runMode == Mode::Closing) return false;
    m_parts.loadSettings();
    // The loaded view settings take effect as if chosen from the View menu.
    const ViewSettings loaded = m_parts.viewSettings;
    m_readouts.setDisplay(loaded.Display);
    setGraph(loaded.Graph);
    m_parts.plot.SetupGraphs();
    m_parts.history.reset();
    m_view.setBusyCursor(true);
    m_view.showAndPaint();
    // A close that comes while the window paints or connects ends the start-up: nothing more
    // goes to the instrument, and no film list is read behind a window that has gone.
    if (!closing()) {
        setRunMode(Mode::Off);
        const bool online = m_parts.link.Comm_Connect();
        if (!closing()) {
            if (!online) {
                m_view.setCommMenuEnabled(true);
                m_schedule.lost(m_parts.clock.secondsSinceMidnight());
            }
            setRunMode(Mode::Ready);
            showLinkState();
            // The first reading need not wait a whole interval behind the film list.
            if (m_parts.link.Comm_IsOnline() && m_view.timerEnabled()) m_view.tickSoon();
        }
    }
    m_view.setBusyCursor(false);
    return true;
}

void MonitorController::Form_QueryUnload() {
    if (closing()) return;
    m_parts.link.stopSending();
    m_parts.saveSettings();
    setRunMode(Mode::Closing);
    m_view.CloseForms();
}

QString MonitorController::versionCaption() const {
    return QCoreApplication::translate("MonitorController", "Tamrix Comm - [Ver. ") +
           QString::fromLatin1(trimBlanks(m_parts.link.Comm_GetVersion())) + QLatin1Char(']');
}

void MonitorController::InitForm() {
    Link& link = m_parts.link;
    const bool online = link.Comm_IsOnline();
    m_view.setOnlineControls(online);
    m_view.clearFilms();
    if (!online) {
        m_view.setCaption(
            QCoreApplication::translate("MonitorController", "Tamrix Comm - [Off Line]"));
        m_view.setReadoutsCurrent(false);
        return;
    }
    m_view.setCaption(versionCaption());
    ScopedFlag section(m_cycleRunning);
    readFilmList();
    if (closing()) return;
    if (m_view.filmCount() > 0 && m_view.selectedFilm() < 0) {
        m_view.selectFilm(0);
        cboFilms_Click();
    }
    readSystemParameters();
}

void MonitorController::reportUnreadable(const QString& headline, const std::exception& e) {
    // Raised from the update cycle (a film change, the film list after STOP): told without
    // waiting, so that polling goes on.
    m_parts.dialogs.notify({headline + QStringLiteral("\n\n") + QString::fromUtf8(e.what()),
                            applicationTitle(), MsgIcon::Exclamation, m_parts.link.where()});
}

void MonitorController::tmrUpdate_Timer() {
    if (m_cycleRunning || closing()) return;
    ScopedFlag section(m_cycleRunning);
    bool filed = false;
    struct TickEnd {
        MonitorObserver& observer;
        const bool& filed;
        ~TickEnd() { observer.ticked(filed); }
    } tickEnd{observer(), filed};
    Link& link = m_parts.link;
    Instrument& cmds = m_parts.cmds;
    if (!link.Comm_IsOnline()) {
        readingMissed();
        retryWhileOffLine();
        return;
    }
    switch (link.Comm_GetStatus()) {
    case StatusBusy: return; // the flags wait for a later tick
    case StatusTimeout:
    case StatusLost:
        readingMissed();
        if (m_runMode != Mode::Off) reconnect();
        return;
    default:
        // Idle, or a reply error: a spoilt or refused reply proves the instrument is there
        // and answering, so polling simply goes on; the next good reply sets the code back.
        break;
    }

    // A failed readout whose link failed ends the tick: what is asked of an instrument that
    // does not answer only costs more timeouts. The flags wait for a later tick.
    filed = ReadTamrix();
    if (!filed) readingMissed();
    if (!filed && link.Comm_GetStatus() != StatusOk) {
        showLinkState();
        return;
    }
    if (closing()) return;
    if (FilmChangePending) changeFilm();
    if (ZeroPending) {
        cmds.ZeroThickness();
        cmds.ZeroTime();
        ZeroAll();
        ZeroPending = false;
        observer().zeroed();
    }
    if (ShutterTogglePending) {
        // Decided on the state read by an earlier tick.
        if (shutterReadsClosed()) {
            cmds.SetShutter(1);
            if (m_runMode == Mode::Ready) StartStopPending = true;
        } else {
            cmds.SetShutter(0);
        }
        ShutterTogglePending = false;
    }
    if (m_runMode != Mode::Off && !closing()) {
        ShutterState = cmds.GetShutter();
        observer().shutterRead(*ShutterState);
        m_view.setShutterCaption(
            *ShutterState > 0 ? QCoreApplication::translate("MonitorController", "Close Shutter")
                              : QCoreApplication::translate("MonitorController", "Open Shutter"));
        if (StartStopPending && !closing()) {
            setRunMode(m_runMode == Mode::Ready ? Mode::Running : Mode::Ready);
            StartStopPending = false;
        }
    }
    showLinkState();
}

void MonitorController::readFilmsAfterTick() {
    m_view.afterTick([this] {
        if (closing() || m_runMode != Mode::Ready) return;
        // A transaction's wait may run it inside another tick: then after that one.
        if (m_cycleRunning) {
            readFilmsAfterTick();
            return;
        }
        InitForm();
    });
}

void MonitorController::readingMissed() {
    // Only a run plots; a busy link is a tick overlapping a transaction, not a missed one.
    if (m_runMode == Mode::Running) m_parts.plot.readingsMissed();
}

void MonitorController::reconnect() {
    if (m_parts.link.Comm_Connect() || closing()) return;
    wentOffLine();
}

void MonitorController::wentOffLine() {
    m_schedule.lost(m_parts.clock.secondsSinceMidnight());
    m_view.setOnlineControls(false);
    m_view.setCaption(QCoreApplication::translate("MonitorController", "Tamrix Comm - [Off Line]"));
    m_view.setReadoutsCurrent(false);
    if (m_runMode != Mode::Off) m_view.setTimerEnabled(timerWanted());
    showLinkState();
}

void MonitorController::retryWhileOffLine() {
    if (!m_parts.link.comm.AutoReconnect || m_runMode == Mode::Off) return;
    const double now = m_parts.clock.secondsSinceMidnight();
    // Another window's connect (a film transfer's) found the instrument away: the window
    // shows the loss as if a tick had found it.
    if (!m_schedule.active()) {
        wentOffLine();
        return;
    }
    if (!m_schedule.due(now)) {
        showLinkState();
        return;
    }
    m_schedule.trying(now);
    m_reconnecting = true;
    showLinkState();
    const bool back = m_parts.link.Comm_Connect();
    m_reconnecting = false;
    if (closing()) return;
    if (back)
        cameBack();
    else
        showLinkState();
}

void MonitorController::cameBack() {
    m_schedule.clear();
    if (m_view.filmCount() == 0 && m_runMode == Mode::Ready) {
        // Never reached since start-up: read the films and parameters as start-up would have.
        setRunMode(Mode::Ready);
    } else {
        // Polling resumes where it stopped; a run goes on with its clock from the same start.
        m_view.setOnlineControls(true);
        m_view.setCaption(versionCaption());
    }
    showLinkState();
}

bool MonitorController::timerWanted() const {
    return m_parts.link.Comm_IsOnline() || m_parts.link.comm.AutoReconnect != 0;
}

void MonitorController::showLinkState() {
    const Link& link = m_parts.link;
    LinkStateView v = linkStateOf(link);
    v.reconnecting = m_reconnecting;
    if (!v.online && link.comm.AutoReconnect && m_runMode != Mode::Off && m_schedule.active())
        v.reconnectIn = m_schedule.secondsToNext(m_parts.clock.secondsSinceMidnight());
    m_view.setLinkState(linkStateText(v));
    observer().linkStateShown(v, link.Comm_GetSensorCount());
}

void MonitorController::changeFilm() {
    Instrument& cmds = m_parts.cmds;
    const qint16 n = qint16(m_view.selectedFilm() + 1);
    cmds.SelectFilm(n);
    try {
        cmds.ReadFilm(n, n);
    } catch (const ReplyConversionError& e) {
        reportUnreadable(
            QCoreApplication::translate("MonitorController",
                                        "Film %1 could not be read completely: a value in the "
                                        "instrument's reply is not a number.")
                .arg(n),
            e);
    }
    m_readouts.ShowReadings(m_runMode);
    FilmChangePending = false;
    observer().filmChanged(n, cmds.films()[n]);
}

bool MonitorController::ReadTamrix() {
    Instrument& cmds = m_parts.cmds;
    if (cmds.ReadData()) {
        // Nothing of it is filed, shown, plotted or logged; the boxes keep the last good values.
        m_view.setReadoutsCurrent(false);
        return false;
    }
    const int sensors = m_parts.link.Comm_GetSensorCount();
    const Sample sample{roundHalfEven(cmds.readings.Elapsed, 3), cmds.readings, sensors,
                        std::min<int>(sensors, History::Sensors), m_runMode};
    m_samples.file(sample);
    // A run keeps each reading in a slot of its own.
    if (m_runMode == Mode::Running) m_parts.history.advance();
    return true;
}

void MonitorController::ZeroAll() {
    m_parts.history.reset();
    m_parts.plot.resetPlotIndex();
    m_parts.plot.InitGraph();
    m_parts.plot.ReInitAll();
    m_parts.cmds.SetRunStart(m_parts.clock.secondsSinceMidnight());
    m_parts.cmds.ZeroTime();
}

void MonitorController::setRunMode(Mode m) {
    if (closing()) return;
    const bool logging = m_parts.dataLog.loggingOn();
    const bool stopped = m_runMode == Mode::Running;
    if (m_runMode == Mode::Running && logging) m_parts.recorder.writeRunEnd();
    if (m_runMode == Mode::Running) runEnded(logging, m == Mode::Closing);
    m_runMode = m;
    if (m == Mode::Off || m == Mode::Ready) {
        m_view.setRunControlsEnabled(true);
        if (m == Mode::Ready) {
            // The film list after STOP is a hundred transactions: read right after the tick.
            if (stopped && m_cycleRunning)
                readFilmsAfterTick();
            else
                InitForm();
        }
    } else if (m == Mode::Running) {
        m_view.setRunControlsEnabled(false);
    }
    switch (m) {
    case Mode::Off: m_view.setTimerEnabled(false); break;
    case Mode::Ready:
        m_view.setTimerEnabled(timerWanted());
        m_view.setStartStop(QCoreApplication::translate("MonitorController", "START"), StartGreen);
        break;
    case Mode::Running:
        m_view.setTimerEnabled(timerWanted());
        m_view.setStartStop(QCoreApplication::translate("MonitorController", "STOP"), StopRed);
        m_parts.cmds.SetRunStart(m_parts.clock.secondsSinceMidnight());
        ZeroAll();
        m_parts.cmds.ZeroTime();
        if (logging) {
            m_parts.recorder.InitDataLog();
            m_parts.recorder.writeRunStart();
        }
        m_runStartedAt = m_parts.clock.now();
        {
            const qint16 n = m_parts.cmds.GetSelectedFilm();
            observer().runStarted(n, m_parts.cmds.films()[n]);
        }
        break;
    case Mode::Closing: break; // nothing more
    }
}

void MonitorController::runEnded(bool logged, bool closing) {
    const qint16 n = m_parts.cmds.GetSelectedFilm();
    RunEnd end;
    // From START, whatever Zero did to the run clock since.
    end.duration = double(m_runStartedAt.msecsTo(m_parts.clock.now())) / 1000.0;
    end.finalAverageThickness = m_parts.cmds.readings.AvgThick;
    end.closing = closing;
    if (logged) end.logFile = QFileInfo(m_parts.dataLog.path()).absoluteFilePath();
    observer().runEnded(n, m_parts.cmds.films()[n], end);
}

qint16 MonitorController::Graph() const {
    return m_parts.viewSettings.Graph;
}

void MonitorController::setGraph(qint16 g) {
    m_parts.viewSettings.Graph = g;
    m_parts.plot.setGraph(g);
    if (g >= 1 && g <= 4) m_view.setGraphChecked(g);
}

} // namespace tamrix
