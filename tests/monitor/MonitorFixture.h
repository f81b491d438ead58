// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LinkFixture.h"
#include "commands/Instrument.h"
#include "films/core/ProgressWindow.h"
#include "monitor/MainView.h"
#include "monitor/MonitorController.h"
#include "monitor/core/DataLogRecorder.h"
#include "monitor/core/DataLogSettings.h"
#include "monitor/core/History.h"
#include "monitor/core/LinkStateText.h"
#include "monitor/core/LivePlot.h"
#include "monitor/core/MonitorObserver.h"
#include "monitor/core/ViewSettings.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace tamrix::fakes {

// A small instrument behind the fake link: films, readings, shutter and the zero commands.
struct FakeTamrix {
    QMap<int, QByteArray> films; // film number -> reply to its read
    // Index 0 is padding, so a sensor's number is its index: P1 answers with freq[1], 5900000.0.
    double freq[7] = {0, 5.9e6, 5.8e6, 5.7e6, 5.6e6, 5.5e6, 5.4e6};
    double rate = 2.5, thick = 1.0; // per sensor and average alike
    int shutter = 0;
    // Refuses U? alone; a U command that sets the shutter still works and still changes the state.
    bool shutterReadFails = false;
    QByteArray systemB = "2.5 0 1 0 4 100 100 100 100 100 100";
    QByteArray systemC = "5 6 0 10 0 100 0";

    // Answers one command from the current state, so a field changed between two ticks shows in
    // the next reply. Whole commands such as U? and B? are compared in full, the rest go by their
    // first letter, and what matches nothing gives nullopt.
    std::optional<FakeReply> answer(const QByteArray& c) {
        auto ok = [](const QByteArray& d) {
            FakeReply r = FakeReply::ok(d);
            r.delay = 0; // fake time moves only when a test says so
            return std::optional<FakeReply>(r);
        };
        // An empty command has no first byte to read; 0 matches none of the letters below, so it
        // ends at nullopt.
        const char k = c.isEmpty() ? 0 : c[0];
        // Must come before the test for the letter U alone, which would take the question mark for
        // a number, get 0 from toInt and close the shutter instead of reporting it.
        if (c == "U?")
            return shutterReadFails ? FakeReply::refuse('C') : *ok(QByteArray::number(shutter));
        if (k == 'U') {
            shutter = c.mid(1).toInt();
            return ok({});
        }
        if (k == 'P') return ok(QByteArray::number(freq[c.mid(1).toInt()], 'f', 1));
        // Four decimals, whatever the sensor number. A test that needs a finer rate, or a
        // different one for a single sensor, has to put its own handler in front.
        if (k == 'L' || k == 'M') return ok(QByteArray::number(rate, 'f', 4));
        if (k == 'N' || k == 'O') return ok(QByteArray::number(thick, 'f', 4));
        if (c == "B?") return ok(systemB);
        if (c == "C?") return ok(systemC);
        // The film number travels as one byte, 48 above its value: film 1 is the character 1, film
        // 99 is byte 147. Bytes from 128 up are negative where char is signed, hence the quint8.
        // An A command of another shape falls through to nullopt.
        if (k == 'A' && c.size() == 3 && c[2] == '?') {
            const int n = quint8(c[1]) - 48;
            if (films.contains(n)) return ok(films[n]);
            return FakeReply::refuse('C');
        }
        // Acknowledged without effect: rate and thick keep their values, so a test that wants a
        // thickness of zero after such a command must set it.
        if (k == 'D' || k == 'S' || k == 'T') return ok({});
        return std::nullopt;
    }

    // Fills films 1 to count, replacing entries already there and leaving higher numbers alone.
    // Names are padded to eight characters, FILM1___ or FILM99__, and the end thickness is sent
    // with three decimals, so 1.5 goes out as 1.500.
    void addFilms(int count, double endThick = 1.5) {
        for (int n = 1; n <= count; ++n)
            films[n] =
                QStringLiteral("FILM%1").arg(n).leftJustified(8, QLatin1Char('_')).toLatin1() +
                " 2.700 100 1.080 " + QByteArray::number(endThick, 'f', 3) + " 0.000 90 63";
    }
};

// Notes every call of the chart, data log, progress and settings seams in one list.
struct CallLog {
    QStringList calls;
    // Kept apart from calls, so a test can compare the list of calls without knowing how many
    // progress steps came between them.
    QList<int> percents;
};

// Holds the log by reference, as the recorder and the progress window do, so the CallLog must
// outlive it. The choice of graph is kept as state and leaves no entry in the log.
struct RecordingPlot : LivePlot {
    explicit RecordingPlot(CallLog& l) : log(l) {}
    void SetupGraphs() override { log.calls << "SetupGraphs"; }
    void InitGraph() override { log.calls << "InitGraph"; }
    void UpdateGraph() override { log.calls << "UpdateGraph"; }
    void ReInitAll() override { log.calls << "ReInitAll"; }
    void resetPlotIndex() override { log.calls << "PlotIndex=1"; }
    void readingsMissed() override { log.calls << "ReadingsMissed"; }
    void setGraph(qint16 g) override { graph = g; }
    CallLog& log;
    qint16 graph = 0;
};

// Notes each call, then hands it on to `forward` (the real data log) when one is set.
struct RecordingRecorder : DataLogRecorder {
    explicit RecordingRecorder(CallLog& l) : log(l) {}
    void InitDataLog() override {
        // Noted before it is handed on, so entries the real log may cause come after this one.
        log.calls << "InitDataLog";
        if (forward) forward->InitDataLog();
    }
    void writeRunStart() override {
        log.calls << "RunStart";
        if (forward) forward->writeRunStart();
    }
    void UpdateDataLog() override {
        log.calls << "UpdateDataLog";
        if (forward) forward->UpdateDataLog();
    }
    void writeRunEnd() override {
        log.calls << "RunEnd";
        if (forward) forward->writeRunEnd();
    }
    CallLog& log;
    // Not owned. While it is null the calls are noted and go no further.
    DataLogRecorder* forward = nullptr;
};

// The text shown becomes part of the log entry, after a space; shown tells whether the window
// would be up now.
struct RecordingProgress : ProgressWindow {
    explicit RecordingProgress(CallLog& l) : log(l) {}
    void ProgressShow(const QString& text) override {
        log.calls << "ProgressShow " + text;
        shown = true;
    }
    void Progress(qint16 p) override { log.percents << p; }
    void ProgressHide() override {
        log.calls << "ProgressHide";
        shown = false;
    }
    CallLog& log;
    bool shown = false;
};

// The main window as plain state.
struct FakeView : MainView {
    bool busy = false, shown = false, closed = false, online = false, runControls = true;
    bool commMenu = true, timer = false, current = true;
    QString caption, startStop, shutterCaption = QStringLiteral("Open Shutter"), linkState;
    QColor startStopColour;
    QStringList films;
    // Counts from 0, with -1 for no selection: index 2 stands for film 3.
    int selected = -1;
    int sensorView = 0;
    int graphChecked = 0;
    int ticksAsked = 0;
    // Indexed by box number. The display tests find the average rate in 1, the average thickness
    // in 2, the sensors in 3 to 8, the film's final thickness in 9, and the elapsed and remaining
    // time in 10 and 11.
    QString readout[12], label[12];
    int readoutSets[12] = {}; // texts given to each box

    void setBusyCursor(bool b) override { busy = b; }
    void showAndPaint() override { shown = true; }
    void CloseForms() override { closed = true; }
    void setCaption(const QString& c) override { caption = c; }
    void setLinkState(const QString& t) override { linkState = t; }
    void setOnlineControls(bool o) override { online = o; }
    void setRunControlsEnabled(bool e) override { runControls = e; }
    void setCommMenuEnabled(bool e) override { commMenu = e; }
    void setStartStop(const QString& c, const QColor& col) override {
        startStop = c;
        startStopColour = col;
    }
    void setShutterCaption(const QString& c) override { shutterCaption = c; }
    void setTimerEnabled(bool e) override { timer = e; }
    bool timerEnabled() const override { return timer; }
    // Counts the request and runs no tick; tests call tmrUpdate_Timer themselves.
    void tickSoon() override { ++ticksAsked; }
    std::vector<std::function<void()>> afterTicks; // asked for, not run yet
    void afterTick(std::function<void()> work) override { afterTicks.push_back(std::move(work)); }
    // What the event loop would run once the tick has returned.
    void runAfterTicks() {
        // The list is emptied before anything runs. Work that asks for more work then adds to a
        // fresh list, which waits for the next call and does not upset this loop.
        for (auto works = std::exchange(afterTicks, {}); auto& work : works) work();
    }
    void clearFilms() override {
        films.clear();
        selected = -1;
    }
    void addFilm(const QString& n) override { films << n; }
    int filmCount() const override { return int(films.size()); }
    int selectedFilm() const override { return selected; }
    // Stores the index without raising a click; a test that plays the user sets selected and calls
    // cboFilms_Click.
    void selectFilm(int i) override { selected = i; }
    void setReadout(int box, const QString& t) override {
        readout[box] = t;
        // Counts a text equal to the old one too, which is how a needless repaint shows up in a
        // test.
        ++readoutSets[box];
    }
    void setReadoutsCurrent(bool c) override { current = c; }
    void setReadoutLabel(int box, const QString& t) override { label[box] = t; }
    void setSensorViewChecked(int v) override { sensorView = v; }
    void setGraphChecked(int g) override { graphChecked = g; }
};

// Notes what the update cycle tells those who follow it, one line each.
struct RecordingObserver : MonitorObserver {
    QStringList told;
    QStringList ticks; // the ends of ticks, apart: every tick has one
    // Holds the latest end and is not reset by forget().
    RunEnd lastEnd;
    void readingFiled(const Readings& r, int sensors, RunMode mode) override {
        // The mode appears as its enum number, which is 2 for RunMode::Running.
        told << QStringLiteral("reading %1 sensors=%2 mode=%3")
                    .arg(r.AvgRate)
                    .arg(sensors)
                    .arg(int(mode));
    }
    void runStarted(int n, const FilmRecord& film) override {
        told << QStringLiteral("start %1 %2 %3").arg(n).arg(film.FilmName).arg(film.EndThick);
    }
    void runEnded(int n, const FilmRecord& film, const RunEnd& end) override {
        told << QStringLiteral("end %1 %2").arg(n).arg(film.FilmName);
        lastEnd = end;
    }
    void filmChanged(int n, const FilmRecord& film) override {
        told << QStringLiteral("film %1 %2").arg(n).arg(film.FilmName);
    }
    void linkStateShown(const LinkStateView& v, int sensors) override {
        // news() drops lines by the leading word link and its space, so the two must change
        // together.
        told << QStringLiteral("link online=%1 sensors=%2").arg(v.online).arg(sensors);
    }
    void ticked(bool filed) override { ticks << QStringLiteral("filed=%1").arg(filed); }
    // What was told but the link states, which come with every look at the link.
    QStringList news() const {
        QStringList out;
        for (const QString& t : told)
            if (!t.startsWith(QStringLiteral("link "))) out << t;
        return out;
    }
};

// The update cycle over a fake instrument with 9 films (firmware 4.08) and three sensors.
struct MonitorFixture : LinkFixture {
    // The members from here on are built in this order and destroyed in reverse. What takes a
    // reference stands after what it refers to: log before the three recorders, all of them before
    // parts, and ctl last.
    FakeTamrix tamrix;
    FilmTable films;
    Instrument cmds{link, films, dialogs, clock};
    History history;
    DataLogSettings dataLog;
    ViewSettings viewSettings;
    CallLog log;
    RecordingPlot plot{log};
    RecordingRecorder recorder{log};
    RecordingProgress progress{log};
    RecordingObserver observer;
    FakeView view;
    // Kept as a member so that a test can copy it, exchange the observer or add followers, and
    // build a second controller over the same fakes.
    MonitorParts parts{link,
                       cmds,
                       history,
                       dataLog,
                       viewSettings,
                       plot,
                       recorder,
                       progress,
                       dialogs,
                       clock,
                       pump,
                       [this] { log.calls << "LoadSettings"; },
                       [this] { log.calls << "SaveSettings"; },
                       &observer};
    MonitorController ctl{parts, view};

    // The sensor count and version string go to LinkFixture; the fake's own answers do not depend
    // on them.
    explicit MonitorFixture(int sensors = 3, QByteArray version = "TAMRIX 4.08")
        : LinkFixture(version, sensors) {
        // More than the 9 films of the default version, so reads of films 1 to 99 are answered
        // whichever version a test picks.
        tamrix.addFilms(99);
        // Captures this, so the fixture must stay where it was built. Tests replace the handler to
        // make the link fall silent or to change a single reply.
        instrument.handler = [this](const QByteArray& c) { return tamrix.answer(c); };
    }
    // Start-up as the program does it; what it sent and logged is forgotten.
    void start() {
        // On failure ASSERT_TRUE leaves this function only: the failure is recorded, forget() is
        // skipped and the calling test goes on.
        ASSERT_TRUE(ctl.Form_Load());
        forget();
    }
    // Clears the commands, calls, percents, messages and told lines. The ticks, lastEnd and the
    // view's state and counters stay, so a test that counts ticks clears them itself.
    void forget() {
        instrument.commands.clear();
        log.calls.clear();
        log.percents.clear();
        dialogs.messages.clear();
        observer.told.clear();
    }
    QByteArrayList sent() const { return instrument.commands; }
    // Matches the whole command, so counting U does not include U?.
    int countSent(const QByteArray& c) const { return int(instrument.commands.count(c)); }
};

} // namespace tamrix::fakes
