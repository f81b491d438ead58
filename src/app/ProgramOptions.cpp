// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramOptions.h"

#include "support/RegularFile.h"
#include "support/language/Language.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace tamrix {

namespace {

// Turns the command line into a ProgramOptions value. Nothing is printed and the process is not
// ended here: help, version and errors come back as an Exit action carrying the text, the stream
// and the exit code for the caller to act on. Checks run from syntax through help and version to
// the values, and the file system is consulted last. The first check that fails decides the
// answer.
const QString Name = QStringLiteral("tamrix-comm");

// The language codes and exit statuses are written out by hand here, so they must be changed
// together with programLanguages(), ExitUsage and ExitNoInput.
QString usage() {
    return QStringLiteral(
        "Usage: tamrix-comm [--settings FILE] [--lang CODE]\n"
        "\n"
        "Tamrix Comm, the companion program of the Tamrix thin-film deposition monitor: shows\n"
        "the rate, thickness and crystal frequency of its sensors, records runs, and keeps\n"
        "films. It connects as its settings file says.\n"
        "\n"
        "Options:\n"
        "  --settings FILE    read the settings from FILE and save them there at exit, in\n"
        "                     place of Monitor.ini (FILE must exist; an empty one gives\n"
        "                     every default)\n"
        "  --lang CODE        show the windows in the language CODE (en, de, ja) in place\n"
        "                     of the system's; numbers and dates keep the system's format\n"
        "  --help             show this text\n"
        "  --version          show the version\n"
        "\n"
        "Files: when the program may write into its own folder (a portable copy, a build\n"
        "folder), Monitor.ini, the chart files and the film database are kept beside it,\n"
        "and a data log named without a folder is written in the working folder.\n"
        "Otherwise (an installed program) the settings and chart files are kept in\n"
        "$XDG_CONFIG_HOME/tamrix-comm (~/.config/tamrix-comm), and the film database and\n"
        "a data log named without a folder (tamrix.txt at first) in\n"
        "$XDG_DATA_HOME/tamrix-comm (~/.local/share/tamrix-comm); the first run copies\n"
        "what the program's folder holds of them.\n"
        "\n"
        "Qt's own options (-platform NAME, -style NAME, -reverse, ...) are passed on to Qt.\n"
        "\n"
        "Exit status: 0; 64 for a bad command line; 66 when the settings file does not exist or is "
        "no regular file.\n");
}

ProgramOptions exitWith(const QString& text, bool toStderr, int code) {
    ProgramOptions o;
    o.action = ProgramOptions::Exit;
    o.text = text;
    o.toStderr = toStderr;
    o.exitCode = code;
    return o;
}

// Both texts go into one arg() call, which replaces in a single pass: a "%1" typed by the user
// inside the message is left as it is.
ProgramOptions usageError(const QString& what) {
    return exitWith(
        QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(Name, what), true,
        ExitUsage);
}

// Options QGuiApplication and QApplication take for themselves, with a value or without.
const char* const QtValueOptions[] = {
    "platform",     "platformpluginpath", "platformtheme", "plugin",   "qwindowgeometry",
    "qwindowicon",  "qwindowtitle",       "session",       "geometry", "title",
    "style",        "stylesheet",         "display",       "name",     "visual",
    "qmljsdebugger"};
// These take no value. One listed here by mistake would leave its value behind as a positional
// argument, which is refused.
const char* const QtFlagOptions[] = {"reverse", "testability", "widgetcount", "nograb", "dograb"};

// The parser fails on options it does not know, so Qt's must be declared for a line such as
// "-platform offscreen" to be accepted. Their values are not read here.
void addQtOptions(QCommandLineParser& parser) {
    for (const char* name : QtValueOptions) {
        // Giving a value name is what makes the option take the word after it.
        QCommandLineOption o(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* name : QtFlagOptions) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
}

} // namespace

QString programVersion() {
    // The macro must expand to a string literal, because QStringLiteral works on it at compile
    // time.
    return QStringLiteral(TAMRIX_VERSION);
}

// The first element must be the program's own name, which QCommandLineParser skips.
ProgramOptions parseProgramOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform, -style), so ours may be written so too.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption settings(QStringLiteral("settings"), QString(),
                                      QStringLiteral("FILE"));
    const QCommandLineOption lang(QStringLiteral("lang"), QString(), QStringLiteral("CODE"));
    parser.addOptions({help, version, settings, lang});
    addQtOptions(parser);

    // parse() reports a failure to its caller, where process() would print the message and end the
    // program itself.
    if (!parser.parse(arguments)) return usageError(parser.errorText());
    // Asked before the remaining checks, so "--help extra" still shows the help with status 0,
    // while an unknown option beside --help has already failed above.
    if (parser.isSet(help)) return exitWith(usage(), false, 0);
    if (parser.isSet(version))
        return exitWith(QStringLiteral("%1 %2\n").arg(Name, programVersion()), false, 0);
    if (!parser.positionalArguments().isEmpty())
        return usageError(
            QStringLiteral("unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    // value() would quietly give the last of several, so a repeated option is refused instead.
    if (parser.values(settings).size() > 1)
        return usageError(QStringLiteral("--settings is given more than once."));

    if (parser.values(lang).size() > 1)
        return usageError(QStringLiteral("--lang is given more than once."));
    // isSet() comes first because value() is empty without the option, and an absent --lang is no
    // error.
    if (parser.isSet(lang) && !isProgramLanguage(parser.value(lang)))
        return usageError(
            QStringLiteral("unknown language '%1' (known: %2).")
                .arg(parser.value(lang), programLanguages().join(QStringLiteral(", "))));

    ProgramOptions o;
    if (parser.isSet(lang)) o.language = parser.value(lang);
    if (parser.isSet(settings)) {
        // A relative name is taken from the working folder; an absolute one stands as given.
        const QFileInfo file(QDir::current(), parser.value(settings));
        // Something that is there but no file (a FIFO, a folder, a device) is named for what
        // it is: "does not exist" would send the operator looking for a file that is there.
        if (const auto e = notRegularFile(file.absoluteFilePath()))
            return exitWith(QStringLiteral("%1: the settings file %2. Name a regular file (an "
                                           "empty file gives every default).\n")
                                .arg(Name, e->description),
                            true, ExitNoInput);
        // A missing file is refused, not created, so a mistyped name cannot start the program with
        // every default.
        if (!file.isFile())
            return exitWith(QStringLiteral("%1: the settings file \"%2\" does not exist. Create "
                                           "it (an empty file gives every default) or name "
                                           "another.\n")
                                .arg(Name, QDir::toNativeSeparators(file.absoluteFilePath())),
                            true, ExitNoInput);
        // Stored absolute, so a later change of working folder does not move it: "../a.ini" given
        // in /home/run becomes /home/a.ini.
        o.settingsFile = QDir::cleanPath(file.absoluteFilePath());
    }
    return o;
}

} // namespace tamrix
