// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimOptions.h"

#include "SimCommands.h"
#include "support/NumberText.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace tamrix::sim {

namespace {

// One row for an option that takes a whole number. target points into the SimOptions being filled,
// so a row must not outlive that object; min and max are both allowed values.
struct IntOption {
    const char* name;
    int* target;
    int min, max;
};

// toLongLong skips blanks around a number, so the comparison with the trimmed text is what refuses
// " 5". The limits are ints, so a value that passes them fits the cast.
std::optional<int> wholeNumber(const QString& text, int min, int max) {
    bool ok = false;
    const long long v = text.toLongLong(&ok);
    if (!ok || text.trimmed() != text || v < min || v > max) return std::nullopt;
    return int(v);
}

// o is written only after host and port have both passed; every refusal sets *error and leaves o
// as it was.
bool parseTcp(const QString& text, SimOptions& o, QString* error) {
    // The last colon splits the text because an IPv6 host has colons of its own: "[::1]:5000"
    // gives the host "[::1]" and the port 5000. Without a colon the host stays empty and the port
    // unset, which the check below reports.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    QString host = colon < 0 ? QString() : text.left(colon);
    const auto port = colon < 0 ? std::nullopt : wholeNumber(text.mid(colon + 1), 0, 65535);
    // QHostAddress reads an IPv6 address without brackets. "[]" becomes empty here, so the empty
    // test has to come after this step.
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    if (host.isEmpty() || !port) {
        *error =
            QStringLiteral("--tcp wants HOST:PORT, for example 127.0.0.1:0 (got \"%1\")").arg(text);
        return false;
    }
    // QHostAddress parses numeric addresses and looks up no names, so "localhost" is translated by
    // hand. Any other host name gives a null address and is refused with the addresses that are
    // not loopback.
    const QHostAddress address(host == QLatin1String("localhost") ? QStringLiteral("127.0.0.1")
                                                                  : host);
    if (address.isNull() || !address.isLoopback()) {
        *error = QStringLiteral("%1 is not a loopback address; the simulator listens on "
                                "loopback only (for example 127.0.0.1)")
                     .arg(host);
        return false;
    }
    o.tcpAddress = address;
    o.tcpPort = quint16(*port);
    return true;
}

// SERIAL or SERIAL:PID, PID four hexadecimal digits.
bool parseUsbDevice(const QString& text, SimOptions& o, QString* error) {
    // The first colon splits here, so a serial cannot hold one, although the pattern below would
    // let it through. Further colons land in the PID and fail its four digits: "TX0001:83F5:1"
    // leaves "83F5:1".
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const QString serial = colon < 0 ? text : text.left(colon);
    const QString pid = colon < 0 ? QStringLiteral("83F5") : text.mid(colon + 1);
    static const QRegularExpression serialForm(QStringLiteral("^[\\x21-\\x7e]{1,64}$"));
    static const QRegularExpression pidForm(QStringLiteral("^[0-9A-Fa-f]{4}$"));
    if (!serialForm.match(serial).hasMatch() || !pidForm.match(pid).hasMatch()) {
        *error = QStringLiteral("--usb-device wants SERIAL or SERIAL:PID (SERIAL 1 to 64 "
                                "printable characters without blanks or \":\", PID four "
                                "hexadecimal digits), got \"%1\"")
                     .arg(text);
        return false;
    }
    // Tested after the form, so a malformed device gets the message about its form even when the
    // list is full. Devices are added one at a time, so equality is enough: with 16 held, the next
    // is refused.
    if (o.usbDevices.size() == SimOptions::MaxUsbDevices) {
        *error = QStringLiteral("at most %1 --usb-device").arg(SimOptions::MaxUsbDevices);
        return false;
    }
    // The PID keeps the case it was typed in: "83f5" is not turned into "83F5".
    o.usbDevices.push_back({serial.toLatin1(), pid.toLatin1()});
    return true;
}

} // namespace

// The limits and defaults in this text are written out by hand. A change to SimConfig,
// defaultUsbDevice(), MaxUsbDevices or the ranges in parse() has to be made here too.
QString SimOptions::usage() {
    return QStringLiteral(
        "Usage: tamrix-sim (--tcp HOST:PORT | --pty PATH | --usb PATH) [options]\n"
        "Simulates a Tamrix deposition monitor on a loopback TCP port, a pseudo-terminal\n"
        "and/or simulated USB devices.\n"
        "\n"
        "  --tcp HOST:PORT        listen on HOST (a loopback address) and PORT (0: a free one);\n"
        "                         prints \"tcp ADDRESS:PORT\"\n"
        "  --pty PATH             create a raw pty and a symlink PATH to it; prints \"pty PATH\"\n"
        "  --usb PATH             serve simulated USB devices on the local socket PATH, for\n"
        "                         [CommSettings] USBSimSocket=PATH; prints \"usb PATH\"\n"
        "  --usb-device SERIAL[:PID]\n"
        "                         one simulated USB device (repeat for more, at most 16);\n"
        "                         PID is four hex digits, 83F5 (a Tamrix) when left out.\n"
        "                         Default: one device TX0001:83F5\n"
        "  --seconds N            end after N seconds (default: run until killed)\n"
        "  --version TEXT         identification text (default \"TAMRIX 4.10\": 99 films;\n"
        "                         a text ending in 4.08 or lower gives 9 films)\n"
        "  --sensors N            number of sensors, 1 to 6 (default 6)\n"
        "  --rate R               deposition rate in A/s with the shutter open (default 2.5)\n"
        "  --state FILE           keep films and system parameters in FILE across runs\n"
        "  --log FILE             append one line per command to FILE\n"
        "  --log-replies          the log gives each reply's data as well\n"
        "  --drop-every N         no reply to every Nth command\n"
        "  --corrupt-every N      bad checksum on every Nth reply\n"
        "  --garbage-every N      noise bytes before every Nth reply\n"
        "  --delay-ms N           send each reply N ms late\n"
        "  --late-every N         send every Nth reply --late-ms late instead; the replies\n"
        "                         behind it wait for it and follow it a moment later\n"
        "  --late-ms N            how late those replies are (default 2100)\n"
        "  --disconnect-after N   TCP: close the connection after N replies;\n"
        "                         USB: pull the device after N replies on one open\n"
        "  --baud N               send at most N/10 bytes a second\n"
        "  --crystal-fall S:HZ    crystal S loses HZ Hz a second besides what deposition\n"
        "                         takes, so it falls below Min Freq in time\n"
        "  --rate-drift R         the source's rate moves R A/s (negative: falls) for every\n"
        "                         second the shutter is open\n"
        "  --dead-sensor S[:T]    sensor S reads 0 Hz and 0 A/s from T seconds on (default 0)\n"
        "  --control              take control lines on standard input: \"faults off\",\n"
        "                         \"faults on\", \"hangup\" (the pty goes), \"plug\" (a new\n"
        "                         pty at the same path); each is answered on stdout\n"
        "  --help                 show this text\n");
}

// Walks the arguments once and stops at the first error, so a caller gets a complete set of
// options or none. A repeated option replaces its earlier value, except --usb-device, which adds
// to the list. Rules that join two options wait until after the loop, so that their order on the
// command line does not matter.
std::optional<SimOptions> SimOptions::parse(const QStringList& arguments, QString* error) {
    SimOptions o;
    // A new whole-number option needs just a row here, as the loop below finds its range and its
    // field through the table. The pointers lead into o, so both must stay in this scope.
    const IntOption ints[] = {
        {"--sensors", &o.instrument.sensors, 1, 6},
        {"--drop-every", &o.faults.dropEvery, 0, 1000000000},
        {"--corrupt-every", &o.faults.corruptEvery, 0, 1000000000},
        {"--garbage-every", &o.faults.garbageEvery, 0, 1000000000},
        {"--disconnect-after", &o.faults.disconnectAfter, 0, 1000000000},
        {"--delay-ms", &o.faults.delayMs, 0, 3600000},
        {"--late-every", &o.faults.lateEvery, 0, 1000000000},
        {"--late-ms", &o.faults.lateMs, 0, 3600000},
        {"--baud", &o.faults.baud, 0, 100000000},
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        // Parsing goes on after --help, so a bad argument behind it still ends in an error. "-h"
        // has to be caught here, because the check further down refuses names without "--".
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            o.help = true;
            continue;
        }
        // Options without a value must be handled before the next argument is fetched, or they
        // would swallow the option that follows them.
        if (name == QLatin1String("--log-replies") || name == QLatin1String("--control")) {
            (name == QLatin1String("--control") ? o.control : o.logReplies) = true;
            continue;
        }
        if (i + 1 >= arguments.size() || !name.startsWith(QLatin1String("--"))) {
            *error = name.startsWith(QLatin1String("--"))
                         ? QStringLiteral("%1 needs a value").arg(name)
                         : QStringLiteral("unexpected argument \"%1\"").arg(name);
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like, so a negative number such as
        // "-0.5" for --rate-drift gets through. Advancing i keeps it from being read as an option
        // in the next round.
        const QString value = arguments[++i];
        const auto intOption = std::find_if(std::begin(ints), std::end(ints),
                                            [&](const IntOption& x) { return name == x.name; });
        if (intOption != std::end(ints)) {
            const auto v = wholeNumber(value, intOption->min, intOption->max);
            if (!v) {
                *error = QStringLiteral("%1 wants a whole number from %2 to %3 (got \"%4\")")
                             .arg(name)
                             .arg(intOption->min)
                             .arg(intOption->max)
                             .arg(value);
                return std::nullopt;
            }
            *intOption->target = *v;
        } else if (name == QLatin1String("--tcp")) {
            if (!parseTcp(value, o, error)) return std::nullopt;
        } else if (name == QLatin1String("--pty")) {
            // An empty path is stored as it is and counts as no --pty in the check after the loop.
            o.ptyPath = value;
        } else if (name == QLatin1String("--usb")) {
            // Refused at once, because QFileInfo gives no defined absolute path for an empty one.
            if (value.isEmpty()) {
                *error = QStringLiteral("--usb wants the path of a socket to create");
                return std::nullopt;
            }
            // Absolute, as Qt would otherwise take a bare name as one in the temporary folder.
            o.usbPath = QFileInfo(value).absoluteFilePath();
        } else if (name == QLatin1String("--usb-device")) {
            if (!parseUsbDevice(value, o, error)) return std::nullopt;
        } else if (name == QLatin1String("--state")) {
            o.statePath = value;
        } else if (name == QLatin1String("--log")) {
            o.logPath = value;
        } else if (name == QLatin1String("--version")) {
            // Storing before checking does no harm, as a refusal drops the whole of o. Characters
            // outside Latin-1 do not survive the conversion, so turning the bytes back and
            // comparing finds them. Latin-1 has one byte a character, so the text's length can be
            // held against the byte limit of 255 - 35 - 1 = 219.
            o.instrument.version = value.toLatin1();
            // A sync character in the answer would cut the reply frame in two.
            if (value.contains(QLatin1Char('!')) || value.size() > MaxReplyData ||
                QString::fromLatin1(o.instrument.version) != value) {
                *error = QStringLiteral("--version wants Latin-1 text of at most %1 characters "
                                        "without \"!\"")
                             .arg(MaxReplyData);
                return std::nullopt;
            }
        } else if (name == QLatin1String("--seconds") || name == QLatin1String("--rate")) {
            // The two options differ at zero: --seconds refuses it, since 0 in the field means
            // "run until killed", while --rate takes it as a source that sends nothing. Both end
            // at 1e6.
            const auto v = strictNumber(value.toLatin1());
            const bool seconds = name == QLatin1String("--seconds");
            if (!v || (seconds ? *v <= 0 : *v < 0) || *v > 1e6) {
                *error =
                    QStringLiteral("%1 wants a number %2 (got \"%3\")")
                        .arg(name,
                             seconds ? QStringLiteral("above 0") : QStringLiteral("of 0 or more"),
                             value);
                return std::nullopt;
            }
            (seconds ? o.seconds : o.instrument.targetRate) = *v;
        } else if (const auto f = parseSensorFaultOption(name, value, o.sensorFaults, error);
                   f != FaultOption::NotMine) {
            // parseSensorFaultOption has already put the reason in *error. A Taken option needs
            // nothing more; NotMine falls to the branch below, which makes this the last place an
            // option name is tried.
            if (f == FaultOption::Bad) return std::nullopt;
        } else {
            *error = QStringLiteral("unknown option %1").arg(name);
            return std::nullopt;
        }
    }
    // At least one way to connect is needed, and several may be given together. --help alone is
    // enough to pass this check.
    if (!o.help && !o.tcpAddress && o.ptyPath.isEmpty() && o.usbPath.isEmpty()) {
        *error = QStringLiteral("give --tcp HOST:PORT, --pty PATH or --usb PATH (or several)");
        return std::nullopt;
    }
    if (o.logReplies && o.logPath.isEmpty()) {
        *error = QStringLiteral("--log-replies needs --log FILE");
        return std::nullopt;
    }
    // Checked here and not in the loop, since --usb may come after the devices it serves.
    if (!o.usbDevices.empty() && o.usbPath.isEmpty()) {
        *error = QStringLiteral("--usb-device needs --usb PATH");
        return std::nullopt;
    }
    // The default device only fills an empty list: naming one with --usb-device replaces it, so
    // --usb with one named device serves that one alone.
    if (!o.usbPath.isEmpty() && o.usbDevices.empty()) o.usbDevices.push_back(defaultUsbDevice());
    return o;
}

} // namespace tamrix::sim
