// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CellChecks.h"
#include "CellResult.h"
#include "FakeDialogs.h"
#include "FakeShell.h"
#include "FaultSim.h"
#include "ScratchDir.h"

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class QEventLoop;

namespace tamrix {
class Program;
class frmFilm;
} // namespace tamrix

namespace tamrix::faults {

// Startup: the fault is on while the program starts (identifies, reads the film list and the
// system parameters) and ends once it has.
enum class Scenario { Idle, Run, Upload, Download, Startup };

// A fault of the simulator and how it ends: a line fault is switched off, a pty hang-up ends
// with a new pty at the same path, a killed simulator is started again.
struct FaultKind {
    enum Ending { Line, Hangup, Kill };
    QString name;
    QStringList simArguments;
    Ending ending = Line;

    // "drop-every=25", "corrupt-every=10", "garbage-every=3", "delay-ms=1500",
    // "late-ms=2100" (every 13th reply that late), "disconnect-after=30", "hangup", "kill".
    static std::optional<FaultKind> parse(const QString& text);
    bool gone() const { return ending != Line; }
};

struct CellOptions {
    FaultKind fault;
    Scenario scenario = Scenario::Idle;
    bool pty = false;
    double faultSeconds = 4; // a line fault lasts this long
    double goneSeconds = 6;  // the instrument is away this long
    // Judge only what does not hang on the machine's speed (recovery within the bound, error
    // events, the log, values never sent); times and CPU are printed but not judged.
    bool untimed = false;
};

// A message box recorded with the driver's time.
struct TimedDialogs : fakes::FakeDialogs {
    std::function<double()> clock;
    std::vector<double> times;
    MsgAnswer messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon icon, bool systemModal = false) override {
        times.push_back(clock ? clock() : 0);
        return FakeDialogs::messageBox(text, title, buttons, icon, systemModal);
    }
    void notify(const Notice& n) override {
        times.push_back(clock ? clock() : 0);
        FakeDialogs::notify(n);
    }
};

// One cell of the fault matrix: the program built as main() builds it, against a simulator,
// through one scenario while one fault comes and goes; the result says whether and how soon
// it came back, what it showed and logged, and what it cost.
class FaultCell : public QObject {
public:
    explicit FaultCell(CellOptions options);
    ~FaultCell() override;

    CellResult run();

    // Seconds the program has for a reading after the instrument is back: the reconnect
    // period (2 s), its try (up to 0.75 s of quiet line and the identification) and the tick
    // that reads.
    static constexpr double ReconnectGoal = 3.0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double now() const { return double(m_clock.nsecsElapsed()) / 1e9; }
    bool setUp();
    bool startProgram();
    bool prepare();
    void faultPhase();
    void recover();
    void finish();
    void judge();

    void beginFault();
    void checkStartup();
    void endFault();
    bool attemptTransfer();
    frmFilm* openEditor();
    bool closeEditor();
    void onTick();
    bool waitUntil(const std::function<bool()>& done, double seconds);
    void wait(double seconds);
    bool fail(const QString& why);
    bool running() const;

    CellOptions m_o;
    CellResult m_r;
    QElapsedTimer m_clock;
    fakes::ScratchDir m_dir;
    QString m_ini, m_simLog, m_dataLog, m_db, m_pty;
    std::unique_ptr<FaultSim> m_sim;
    TimedDialogs m_dialogs;
    fakes::FakeShell m_shell;
    std::unique_ptr<Program> m_program;
    bool m_transfers = false;

    std::vector<Sample> m_samples;
    QMap<int, QSet<QString>> m_shown;
    double m_lastElapsed = -1e300;
    int m_good = 0;
    int m_depth = 0;
    bool m_runningBefore = false;
    bool m_prevOnline = true;
    int m_offLineSpells = 0;
    double m_faultOn = -1, m_faultOff = -1, m_cpuOn = 0;
    double m_goodAfter = -1; // first good reading after the fault's end
    int m_ticksAfter = 0;
    double m_tickStart = 0;
    double m_transferSeconds = 0; // how long a transfer takes without faults
    QEventLoop* m_waiting = nullptr;
    std::function<bool()> m_until;
};

} // namespace tamrix::faults
