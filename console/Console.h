// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ConsoleDialogs.h"
#include "ConsoleOptions.h"
#include "commands/Instrument.h"
#include "films/core/FilmRecord.h"
#include "link/Link.h"
#include "link/ReconnectSchedule.h"
#include "link/UsbTransport.h"
#include "link/wiring/LinkWiring.h"
#include "platform/QtEventPump.h"
#include "platform/SystemClock.h"
#include "publish/MqttPublisher.h"
#include "support/CErrHandler.h"

#include <memory>

namespace tamrix {

class LineInput;

// The console's session: one link, connected like the program does, and the verbs on it.
class Console {
public:
    explicit Console(const ConsoleOptions& options);
    int run();

    static constexpr int ExitUsage = 64;
    static constexpr int ExitNoSettings = 66;  // watch --mqtt --settings FILE: no such file
    static constexpr int ExitBadSettings = 78; // watch --mqtt: [MQTT] settings that cannot be used
    static constexpr const char* Prompt = "tamrix> ";
    // The history of sessions on a terminal: console_history in the program's per-user data
    // folder ($XDG_DATA_HOME/tamrix-comm, by default ~/.local/share/tamrix-comm); empty when
    // there is no such folder.
    static QString historyFile();

private:
    // The link's settings from the command line.
    void setUpLink();
    bool connect();
    // Keeps trying to connect, as the program does while off line, up to --retry seconds.
    bool waitForInstrument();
    // Before a line of a session: connects again when the last transaction timed out or the
    // instrument went away, as the program's update cycle does.
    int ensureLink();
    int runCall(const VerbCall& call);
    int sendAll(const QStringList& commands);
    // Lines from standard input until its end, quit or exit.
    int session();
    std::unique_ptr<LineInput> sessionInput();
    // One line of a session; sets `quit` for quit and exit. Returns its exit code.
    int runLine(QByteArray line, bool& quit);
    // One transaction; prints the reply or the status text. Returns the status code.
    int transact(const QByteArray& command);
    int fail(int code, const QString& message);
    // Why a connect that showed nothing failed.
    QString connectFailure() const;

    // Verbs on the command set (ConsoleVerbs.cpp)
    int readings();
    int films();
    int printFilm(int n);
    int readFilm(int n);
    int filmNumber(const QString& word, int& n);
    int writeFilm(const QStringList& args);
    int system();
    int writeSystem(const QStringList& args);
    int shutter(const QStringList& args);
    int zero();
    int defaults();
    int statusOf(qint16 code);
    int usageError(const QString& message);
    // A failed command routine: its own message was printed already, else its status text.
    int linkFailure();
    // What went wrong with the last command when the routine showed nothing of its own.
    QString failureText() const;
    // The success message of --verbose.
    int done(const QString& message);

    // watch (ConsoleWatch.cpp)
    int watch(const VerbCall& call);
    // Whether a reading may be taken now: connects again after a reply that did not come, and
    // while off line when the schedule says so. Tells on stderr when the instrument goes or
    // comes back.
    bool watchLink(ReconnectSchedule& schedule);
    // watch --mqtt: takes the [MQTT] settings and starts connecting to the broker. Returns 0,
    // or the exit code after saying what keeps them from being used.
    int startPublishing(const VerbCall& call);
    // Notes for stderr how publishing stands whenever that changes but for the queue's count;
    // watch tells it between readings.
    void brokerStateChanged(const BrokerState& s);

    // Output: our own text in the terminal's encoding, or as Latin-1 bytes on a pipe.
    void printLine(const QString& line);
    void printBytes(const QByteArray& bytes);
    // Bytes of the instrument: on a terminal with their control characters escaped, else as
    // they came.
    QString shown(QByteArrayView bytes) const;

    ConsoleOptions m_options;
    OutputOptions m_output; // of the verb running
    bool m_terminalOut = false;
    QtEventPump m_pump;
    SystemClock m_clock;
    ConsoleDialogs m_dialogs;
    // The console writes no error log: the reporter's message is printed like any other.
    CErrHandler m_errors;
    LinkPorts m_ports;
    Link m_link;
    UsbTransport* m_usb = nullptr; // owned by the link
    FilmTable m_films;
    Instrument m_instrument;
    std::unique_ptr<MqttPublisher> m_publisher; // watch --mqtt only
    BrokerState::Phase m_brokerPhase = BrokerState::Off;
    QStringList m_brokerNews;
};

} // namespace tamrix
