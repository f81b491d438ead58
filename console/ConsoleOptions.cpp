// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleOptions.h"

#include "support/NumberText.h"

namespace tamrix {

QString ConsoleOptions::usage() {
    return QStringLiteral(
        "Usage: tamrix-console (--tcp HOST:PORT | --serial DEVICE [--baud N] |\n"
        "                       --usb SERIAL [--usb-sim SOCKET]) [--retry SECONDS]\n"
        "                      [VERB ARGS...]\n"
        "\n"
        "Connects to a Tamrix exactly as Tamrix Comm does (identify with \"@\", sensor count\n"
        "with \"J\"), then runs the verb. Without a verb, reads one command per line from\n"
        "standard input and answers each until end of input; a failed command there is\n"
        "reported on stderr and the console goes on.\n"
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
        "Verbs:\n"
        "  send CMD...        sends each CMD as one transaction, in order; prints each reply's\n"
        "                     data on its own line. In CMD, \\xHH stands for the byte HH and\n"
        "                     \\\\ for a backslash.\n"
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
        "\n"
        "Exit status: 0 when everything succeeded; a failed transaction prints its status text\n"
        "on stderr and exits with its status code (1 Timeout, 4 Bad Command, 7 Checksum Error,\n"
        "...), sending nothing further; a failed connect prints the reason and exits 10;\n"
        "a bad command line exits 64.\n");
}

ConsoleOptions ConsoleOptions::parse(const QStringList& args) {
    ConsoleOptions o;
    int i = 0;
    auto value = [&](const QString& name) -> QString {
        if (i + 1 >= args.size()) {
            o.error = name + QStringLiteral(" needs a value");
            return {};
        }
        return args[++i];
    };
    for (; i < args.size() && o.error.isEmpty(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
        } else if (a == QLatin1String("--tcp")) {
            const QString v = value(a);
            const qsizetype colon = v.lastIndexOf(QLatin1Char(':'));
            bool ok = false;
            const uint port = colon > 0 ? v.mid(colon + 1).toUInt(&ok) : 0;
            if (!ok || port == 0 || port > 65535) {
                if (o.error.isEmpty()) o.error = QStringLiteral("--tcp wants HOST:PORT");
            } else {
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
            if (!seconds || *seconds < 0 || *seconds > 86400) {
                if (o.error.isEmpty()) o.error = QStringLiteral("--retry wants 0 to 86400 seconds");
            } else {
                o.retrySeconds = *seconds;
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            o.error = QStringLiteral("unknown option ") + a;
        } else {
            o.verb = a;
            o.arguments = args.mid(i + 1);
            break;
        }
    }
    if (o.error.isEmpty() && !o.help && o.transport == Transport::None)
        o.error =
            QStringLiteral("name a connection: --tcp HOST:PORT, --serial DEVICE or --usb SERIAL");
    if (o.error.isEmpty() && !o.usbSim.isEmpty() && o.transport != Transport::Usb)
        o.error = QStringLiteral("--usb-sim goes with --usb SERIAL");
    return o;
}

QByteArray decodeCommandText(const QString& word) {
    const QByteArray in = word.toLatin1();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '\\' && i + 1 < in.size()) {
            if (in[i + 1] == '\\') {
                out += '\\';
                ++i;
                continue;
            }
            if (in[i + 1] == 'x' && i + 3 < in.size()) {
                bool ok = false;
                const int b = in.mid(i + 2, 2).toInt(&ok, 16);
                if (ok) {
                    out += char(b);
                    i += 3;
                    continue;
                }
            }
        }
        out += in[i];
    }
    return out;
}

} // namespace tamrix
