// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleOptions.h"

#include "support/NumberText.h"

#include <cctype>

namespace tamrix {

// Turns typed text into settings and commands, in two stages. ConsoleOptions::parse reads the
// connection and session options and stops at the first word that is not an option; that word is
// the verb and the rest stays unread. VerbCall::parse then sorts those words into arguments and
// options, starting from the session's output options. For typed lines, splitWords makes the words
// and leaves escapes alone, and decodeCommandText later turns a command word into bytes. Errors
// are returned as text, in an error field or through a pointer, and nothing is printed here.
QString ConsoleOptions::usage() {
    return QStringLiteral(
        "Usage: tamrix-console (--tcp HOST:PORT | --serial DEVICE [--baud N] |\n"
        "                       --usb SERIAL [--usb-sim SOCKET]) [--retry SECONDS]\n"
        "                      [--json] [--header] [--verbose] [VERB ARGS...]\n"
        "\n"
        "Connects to a Tamrix exactly as Tamrix Comm does (identify with \"@\", sensor count\n"
        "with \"J\"), then runs the verb. Without a verb, it runs a session: one verb or raw\n"
        "command per line from standard input until end of input, quit or exit (\"help\" lists\n"
        "them). On a terminal the session has the prompt \"tamrix> \", line editing and a\n"
        "history kept in ~/.local/share/tamrix-comm/console_history.\n"
        "\n"
        "Connection:\n"
        "  --tcp HOST:PORT    TCP connection to an instrument on Ethernet\n"
        "  --serial DEVICE    serial device (it becomes the device of port 1)\n"
        "  --baud N           serial rate, default 19200\n"
        "  --usb SERIAL       the USB instrument of that serial number; when it is not\n"
        "                     attached but exactly one instrument is, that one\n"
        "  --usb-sim SOCKET   the simulated USB devices of tamrix-sim --usb SOCKET instead\n"
        "                     of the real ones\n"
        "  --retry SECONDS    when no instrument answers, keep trying for up to SECONDS as\n"
        "                     Tamrix Comm does (every 2 s for a minute, then every 10 s)\n"
        "\n"
        "Output (before the verb for the whole run, or after a verb other than send):\n"
        "  --json             readings, films, film, system and watch print JSON\n"
        "  --header           readings, films, film and watch print a first line naming\n"
        "                     the columns and their units (not with --json)\n"
        "  --verbose          shutter 0|1, zero, defaults, write-film and write-system say\n"
        "                     so when they succeed\n"
        "\n"
        "Verbs:\n"
        "  send CMD...        sends each CMD as one transaction, in order; prints each reply's\n"
        "                     data on its own line. In CMD, \\xHH (two hexadecimal digits)\n"
        "                     stands for the byte HH and \\\\ for a backslash.\n"
        "  readings           one measurement set: a line per sensor "
        "s<TAB>freq<TAB>rate<TAB>thick,\n"
        "                     then avg<TAB>rate<TAB>thick\n"
        "  films              reads films 1 to the film count; a line per film: number<TAB>film "
        "text\n"
        "  film N             one such line\n"
        "  write-film N NAME DENSITY TOOLING ZFACTOR ENDTHICK THICKSET TIMESET SENSORAVG\n"
        "                     writes film N\n"
        "  system             the 18 system parameters, a line Name=value each, in wire order\n"
        "  write-system V1 ... V18\n"
        "                     writes both parameter groups (values in wire order)\n"
        "  shutter [0|1]      prints the shutter state (1 open, 0 closed), or closes/opens it\n"
        "  zero               zeroes thickness, then time\n"
        "  defaults           resets the instrument to its default values\n"
        "  watch [--every SECONDS] [--json] [--header] [--mqtt [--settings FILE]]\n"
        "                     a reading every SECONDS (default 1) until SIGINT or SIGTERM, one\n"
        "                     line each: local time (ISO 8601), seconds since the start, then\n"
        "                     the readings; reconnects by itself; failures go to stderr.\n"
        "                     --mqtt publishes the readings and the link state to the broker\n"
        "                     of the [MQTT] section of Tamrix Comm's Monitor.ini, or of FILE\n"
        "\n"
        "Exit status: 0 when everything succeeded; a failed transaction prints its status text\n"
        "on stderr and exits with its status code (1 Timeout, 4 Bad Command, 7 Checksum Error,\n"
        "...), sending nothing further; a failed connect prints the reason and exits 10;\n"
        "a bad command line exits 64. A session goes on after a failed line, names it\n"
        "(\"line 3: Bad Command\") and exits with the code of the first line that failed.\n"
        "watch exits 0 when stopped by SIGINT or SIGTERM.\n");
}

// Written by hand, as usage() is: neither text is built from verbs() or from the tables of
// options, so a new verb or option has to be added in each of these places.
QString ConsoleOptions::sessionHelp() {
    return QStringLiteral(
        "A line whose first word is a verb runs it; any other line is sent to the instrument\n"
        "as it stands, as one command (verbs are lower case, the instrument's commands are\n"
        "not). To send a command that begins like a verb, write send CMD.\n"
        "In a line, blanks separate the words and double quotes keep blanks in one\n"
        "(write-film 12 \"Al 2\" ...); in a command, \\xHH is the byte HH and \\\\ a backslash.\n"
        "\n"
        "  send CMD...        sends each CMD and prints each reply\n"
        "  readings           one measurement set (sensor, freq Hz, rate A/s, thick kA)\n"
        "  films, film N      the instrument's films, or one\n"
        "  write-film N NAME DENSITY TOOLING ZFACTOR ENDTHICK THICKSET TIMESET SENSORAVG\n"
        "  system             the 18 system parameters\n"
        "  write-system V1 ... V18\n"
        "  shutter [0|1]      the shutter state, or closes/opens it\n"
        "  zero               zeroes thickness, then time\n"
        "  defaults           resets the instrument to its default values\n"
        "  help               this text\n"
        "  quit, exit         ends the session (so does end of input, Ctrl+D)\n"
        "\n"
        "After a verb, --json, --header and --verbose apply to that line only.\n");
}

// The loop ends at the first error, so the message kept is about the earliest bad word. --help
// does not end it: later words are still checked.
ConsoleOptions ConsoleOptions::parse(const QStringList& args) {
    ConsoleOptions o;
    int i = 0;
    // Takes the word after an option, whatever it looks like, even one that begins with "--". When
    // there is none it sets o.error and returns an empty string, so callers that go on to check
    // the value must not overwrite an error already set.
    auto value = [&](const QString& name) -> QString {
        if (i + 1 >= args.size()) {
            o.error = name + QStringLiteral(" needs a value");
            return {};
        }
        // Moves i onto the value; the loop's own ++i then steps past it, so it is not read as an
        // option or as the verb.
        return args[++i];
    };
    for (; i < args.size() && o.error.isEmpty(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
        } else if (a == QLatin1String("--tcp")) {
            const QString v = value(a);
            // The last colon separates the port, so a host may contain colons itself. "lab:4001"
            // gives colon 3, host "lab" and port 4001; ":4001" gives colon 0 and is refused for
            // want of a host.
            const qsizetype colon = v.lastIndexOf(QLatin1Char(':'));
            bool ok = false;
            const uint port = colon > 0 ? v.mid(colon + 1).toUInt(&ok) : 0;
            // The range is checked while the port is still a uint. 70000 would otherwise become
            // 4464 when narrowed to quint16.
            if (!ok || port == 0 || port > 65535) {
                if (o.error.isEmpty()) o.error = QStringLiteral("--tcp wants HOST:PORT");
            } else {
                // Each connection option overwrites transport, so the last one given decides;
                // fields filled by an earlier one stay set but no longer matter to the choice.
                o.transport = Transport::Tcp;
                o.host = v.left(colon);
                o.port = quint16(port);
            }
        } else if (a == QLatin1String("--serial")) {
            o.device = value(a);
            o.transport = Transport::Serial;
        } else if (a == QLatin1String("--usb")) {
            o.usbSerial = value(a);
            o.transport = Transport::Usb;
        } else if (a == QLatin1String("--usb-sim")) {
            o.usbSim = value(a);
        } else if (a == QLatin1String("--baud")) {
            bool ok = false;
            o.baud = value(a).toInt(&ok);
            if (!ok || o.baud <= 0) {
                if (o.error.isEmpty()) o.error = QStringLiteral("--baud wants a positive number");
            }
        } else if (a == QLatin1String("--retry")) {
            const auto seconds = strictNumber(value(a).toLatin1());
            // 0 is accepted and means a single attempt; the upper limit is one day.
            if (!seconds || *seconds < 0 || *seconds > 86400) {
                if (o.error.isEmpty()) o.error = QStringLiteral("--retry wants 0 to 86400 seconds");
            } else {
                o.retrySeconds = *seconds;
            }
        } else if (a == QLatin1String("--json")) {
            o.output.json = true;
        } else if (a == QLatin1String("--header")) {
            o.output.header = true;
        } else if (a == QLatin1String("--verbose")) {
            o.output.verbose = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            o.error = QStringLiteral("unknown option ") + a;
        } else {
            // The verb is not checked against verbs() here. The words after it are passed on
            // untouched, because what an option among them means depends on the verb.
            o.verb = a;
            o.arguments = args.mid(i + 1);
            break;
        }
    }
    // Only asked after the loop, since the connection may be named after other options. Help needs
    // no connection.
    if (o.error.isEmpty() && !o.help && o.transport == Transport::None)
        o.error =
            QStringLiteral("name a connection: --tcp HOST:PORT, --serial DEVICE or --usb SERIAL");
    // Also left until the end, so that --usb-sim may come before --usb.
    if (o.error.isEmpty() && !o.usbSim.isEmpty() && o.transport != Transport::Usb)
        o.error = QStringLiteral("--usb-sim goes with --usb SERIAL");
    return o;
}

namespace {

bool oneOf(const QString& word, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (word == QLatin1String(n)) return true;
    return false;
}

// These three lists decide which output options VerbCall::parse accepts after a verb. A verb
// missing from a list gets "takes no option" for it, as "zero --json" does.
bool takesJson(const QString& v) {
    return oneOf(v, {"readings", "films", "film", "system", "watch"});
}

bool takesHeader(const QString& v) {
    return oneOf(v, {"readings", "films", "film", "watch"});
}

bool takesVerbose(const QString& v) {
    return oneOf(v, {"shutter", "zero", "defaults", "write-film", "write-system"});
}

} // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const QStringList& VerbCall::verbs() {
    static const QStringList all{
        QStringLiteral("send"),         QStringLiteral("readings"),   QStringLiteral("films"),
        QStringLiteral("film"),         QStringLiteral("write-film"), QStringLiteral("system"),
        QStringLiteral("write-system"), QStringLiteral("shutter"),    QStringLiteral("zero"),
        QStringLiteral("defaults"),     QStringLiteral("watch"),      QStringLiteral("help"),
        QStringLiteral("quit"),         QStringLiteral("exit"),
    };
    return all;
}

// The comparison is case-sensitive: "Send" is not a verb.
bool VerbCall::isVerb(const QString& word) {
    return verbs().contains(word);
}

VerbCall VerbCall::parse(const QString& verb, const QStringList& words,
                         const OutputOptions& session) {
    VerbCall c;
    c.verb = verb;
    // Options after the verb can only switch an output setting on; one set for the session cannot
    // be switched off for a single verb.
    c.output = session;
    // Returns before any option is looked at, so a command that begins with "--" reaches the
    // instrument as typed.
    if (verb == QLatin1String("send")) {
        c.arguments = words;
        return c;
    }
    for (qsizetype i = 0; i < words.size() && c.error.isEmpty(); ++i) {
        const QString& w = words[i];
        // Only a double dash marks an option, so a negative number such as -1.5 stays an argument.
        // Options and arguments may be mixed: "film --json 12" gives the argument 12 with json
        // set.
        if (!w.startsWith(QLatin1String("--"))) {
            c.arguments << w;
        } else if (w == QLatin1String("--json") && takesJson(verb)) {
            c.output.json = true;
        } else if (w == QLatin1String("--header") && takesHeader(verb)) {
            c.output.header = true;
        } else if (w == QLatin1String("--verbose") && takesVerbose(verb)) {
            c.output.verbose = true;
        } else if (w == QLatin1String("--every") && verb == QLatin1String("watch")) {
            // A missing value becomes an empty optional and so gets the same message as a bad
            // number. The ++i consumes the value, which would otherwise be taken as an argument.
            const auto s = i + 1 < words.size() ? strictNumber(words[++i].toLatin1())
                                                : std::optional<double>();
            if (!s || *s <= 0 || *s > 86400)
                c.error = QStringLiteral("--every wants more than 0, up to 86400 seconds");
            else
                c.everySeconds = *s;
        } else if (w == QLatin1String("--mqtt") && verb == QLatin1String("watch")) {
            c.mqtt = true;
        } else if (w == QLatin1String("--settings") && verb == QLatin1String("watch")) {
            // The next word is the file name even if it looks like an option: "--settings --mqtt"
            // names a file "--mqtt" and leaves mqtt off, which the check after the loop then
            // reports.
            if (i + 1 < words.size())
                c.settingsFile = words[++i];
            else
                c.error = QStringLiteral("--settings needs a file");
        } else {
            // Reached for unknown options and for known ones given to the wrong verb. The
            // two-argument arg() replaces both markers in one pass, so a "%1" typed by the user is
            // printed as it is.
            c.error = QStringLiteral("%1 takes no option %2").arg(verb, w);
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (c.error.isEmpty() && !c.settingsFile.isEmpty() && !c.mqtt)
        c.error = QStringLiteral("--settings goes with --mqtt");
    return c;
}

// `error` is written without a null check, so callers must pass a valid pointer. It is left
// unchanged on success.
std::optional<QByteArray> decodeCommandText(const QString& word, QString* error) {
    QByteArray out;
    // Each character or escape yields at most one byte, so the word's length is enough.
    out.reserve(word.size());
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word[i];
        // A backslash at the end of the word, or before anything but a backslash or x, falls
        // through and is kept as an ordinary character: "\r" typed here is two bytes, not a
        // carriage return.
        if (c == QLatin1Char('\\') && i + 1 < word.size()) {
            if (word[i + 1] == QLatin1Char('\\')) {
                out += '\\';
                ++i;
                continue;
            }
            if (word[i + 1] == QLatin1Char('x')) {
                // mid() returns fewer than two characters near the end of the word, so the size is
                // tested before digits[1] is read.
                const QString digits = word.mid(i + 2, 2);
                const auto hex = [](QChar d) {
                    // isxdigit is only defined for values that fit an unsigned char, so larger
                    // code units are ruled out first.
                    return d.unicode() < 128 && std::isxdigit(d.unicode());
                };
                if (digits.size() == 2 && hex(digits[0]) && hex(digits[1])) {
                    out += char(digits.toInt(nullptr, 16));
                    // Skips x and the two digits, and the loop's ++i completes the step. For
                    // "\x41B", i goes from 0 to 3 and then 4: the result is the byte 0x41 followed
                    // by B, which is not taken as a third digit.
                    i += 3;
                    continue;
                }
                *error = QStringLiteral("\\x takes two hexadecimal digits: ") + word.mid(i, 4);
                return std::nullopt;
            }
        }
        // Latin-1 codes equal the first 256 Unicode code points, so up to 0xFF the code is the
        // byte itself. A euro sign is refused as U+20AC.
        if (c.unicode() > 0xFF) {
            const QString code =
                QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
            *error =
                QStringLiteral("not a Latin-1 character: U+%1 (write bytes as \\xHH)").arg(code);
            return std::nullopt;
        }
        out += char(c.unicode());
    }
    return out;
}

std::optional<QStringList> splitWords(const QString& line, QString* error) {
    QStringList words;
    QString word;
    // Kept apart from whether `word` is empty, so that a pair of quotes with nothing between them
    // still counts as a word.
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Comes before the quote test, so an escaped quote never opens or closes quoting, whether
        // inside quotes or outside.
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            // \" is a quote; any other pair stays as typed, for the command text to decode.
            if (line[i + 1] != QLatin1Char('"')) word += c;
            // Both characters of a pair are consumed together. In "\\" followed by a quote, the
            // second backslash therefore does not escape that quote, and a blank after a backslash
            // does not end the word.
            word += line[++i];
            inWord = true;
        } else if (c == QLatin1Char('"')) {
            // The quote itself is dropped and does not start a new word, so Al" "2 is the single
            // word "Al 2".
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            // Blanks at the start of the line or in a row add no empty words, because inWord is
            // already false.
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // Words gathered before an unclosed quote are discarded, so no part of such a line is
    // returned.
    if (quoted) {
        *error = QStringLiteral("a quote is not closed");
        return std::nullopt;
    }
    // The last word has no blank after it to end it, so it is added here.
    if (inWord) words << word;
    return words;
}

} // namespace tamrix
