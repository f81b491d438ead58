// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tamrix {

// How a verb prints: set for the session before the verb, or for one verb after it.
struct OutputOptions {
    bool json = false;    // readings, films, film N, system, watch
    bool header = false;  // a first line naming the columns and their units (text only)
    bool verbose = false; // says so when shutter 0|1, zero, defaults and the writes succeed
};

// One verb with its arguments, the output options after it taken out.
struct VerbCall {
    QString verb;
    QStringList arguments;
    OutputOptions output;
    double everySeconds = 1; // watch: seconds between readings
    bool mqtt = false;       // watch: publish to the broker of the [MQTT] settings as well
    QString settingsFile;    // watch --mqtt: whose [MQTT] section; empty: the program's
    QString error;           // set when the options after the verb are unusable

    // Verbs of the command set and of the console (help, quit, exit), as typed.
    static const QStringList& verbs();
    static bool isVerb(const QString& word);
    // `words` follow the verb; options among them (not for send, whose words are all commands)
    // override `session`.
    static VerbCall parse(const QString& verb, const QStringList& words,
                          const OutputOptions& session);
};

struct ConsoleOptions {
    enum class Transport { None, Tcp, Serial, Usb };
    Transport transport = Transport::None;
    QString host;
    quint16 port = 0;
    QString device;
    qint32 baud = 19200;
    QString usbSerial;
    QString usbSim;          // socket of simulated USB devices; empty: the real ones through libusb
    double retrySeconds = 0; // how long to keep trying to connect; 0: once
    OutputOptions output;    // of the session
    QString verb;            // empty: commands from standard input
    QStringList arguments;   // of the verb
    bool help = false;
    QString error; // set when the command line is unusable

    static ConsoleOptions parse(const QStringList& args);
    static QString usage();
    // What `help` shows in a session.
    static QString sessionHelp();
};

// Command text from a command-line word or an input line: "\xHH" (exactly two hexadecimal
// digits) is the byte HH, "\\" a backslash; other characters are their Latin-1 byte. nullopt,
// with the reason in `error`, for a "\x" without two digits or a character outside Latin-1.
std::optional<QByteArray> decodeCommandText(const QString& word, QString* error);

// The words of an input line: blanks separate them, double quotes keep blanks in one ("Al 2"),
// and \" inside quotes is a quote. nullopt, with the reason in `error`, for an open quote.
std::optional<QStringList> splitWords(const QString& line, QString* error);

} // namespace tamrix
