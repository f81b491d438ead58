// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of tamrix-comm: what it runs with, and what it prints and exits with.
#include "app/ProgramOptions.h"
#include "ScratchDir.h"
#include "TestPaths.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tamrix;

namespace {

// Checks how a command line becomes a ProgramOptions result, and that the built executable acts on
// it. Most tests call parseProgramOptions in-process through parse(), which puts the program name
// in front so that a case lists only what is typed after it. They then compare the action, exit
// code, text, output stream, language and settings path in the result. The last test starts the
// real executable and reads its two output streams and exit status.
ProgramOptions parse(QStringList args) {
    args.prepend(QStringLiteral("tamrix-comm"));
    return parseProgramOptions(args);
}

} // namespace

TEST(ProgramOptions, QtsOwnOptionsAreLeftToQt) {
    // Values stand both apart ("-platform", "offscreen") and joined ("--platform=xcb"). A value
    // standing apart must be taken together with its option, or "offscreen" would be refused as an
    // unexpected argument, as 'Monitor.ini' is in the next test.
    const QStringList lines[] = {{},
                                 {"-platform", "offscreen"},
                                 {"--platform=xcb"},
                                 {"-style", "Fusion", "-reverse"},
                                 {"-stylesheet=lab.qss", "-qwindowgeometry", "800x600"}};
    for (const QStringList& args : lines) {
        const ProgramOptions o = parse(args);
        EXPECT_EQ(o.action, ProgramOptions::Run) << args.join(' ').toStdString();
        EXPECT_EQ(o.settingsFile, QString()) << o.text.toStdString();
    }
}

TEST(ProgramOptions, BadCommandLinesSayWhatIsWrongAndExit64) {
    // Each message is only the middle of the text; the loop adds the program name and the closing
    // hint. "deu" shows that beginning with a known code is not enough, and in the last case both
    // languages are valid, so the repetition alone is the error.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--frobnicate"}, "Unknown option 'frobnicate'."},
        {{"-x"}, "Unknown option 'x'."},
        {{"--settings"}, "Missing value after '--settings'."},
        {{"Monitor.ini"}, "unexpected argument 'Monitor.ini'."},
        {{"--help=yes"}, "Unexpected value after '--help'."},
        {{"--lang", "fr"}, "unknown language 'fr' (known: en, de, ja)."},
        {{"--lang=deu"}, "unknown language 'deu' (known: en, de, ja)."},
        {{"--lang", "de", "--lang", "ja"}, "--lang is given more than once."},
    };
    for (const auto& c : cases) {
        const ProgramOptions o = parse(c.args);
        EXPECT_EQ(o.action, ProgramOptions::Exit);
        EXPECT_EQ(o.exitCode, ExitUsage) << c.args.join(' ').toStdString();
        EXPECT_TRUE(o.toStderr);
        EXPECT_EQ(o.text.toStdString(), QStringLiteral("tamrix-comm: %1\nTry 'tamrix-comm --help' "
                                                       "for more information.\n")
                                            .arg(QLatin1String(c.message))
                                            .toStdString());
    }
}

TEST(ProgramOptions, ALanguageIsNamedByItsCodeWithOrWithoutARegion) {
    for (const char* code : {"de", "ja", "en", "de_AT"}) {
        const ProgramOptions o = parse({QStringLiteral("--lang"), QLatin1String(code)});
        EXPECT_EQ(o.action, ProgramOptions::Run) << o.text.toStdString();
        // The code comes back as typed: "de_AT" is accepted and keeps its region rather than being
        // cut to "de".
        EXPECT_EQ(o.language, QLatin1String(code));
    }
    EXPECT_EQ(parse({}).language, QString());
}

TEST(ProgramOptions, HelpAndVersionGoToStandardOutput) {
    for (const char* option : {"--help", "-h"}) {
        const ProgramOptions o = parse({QLatin1String(option)});
        EXPECT_EQ(o.exitCode, 0);
        EXPECT_FALSE(o.toStderr);
        EXPECT_TRUE(o.text.startsWith(
            QStringLiteral("Usage: tamrix-comm [--settings FILE] [--lang CODE]\n")));
        EXPECT_TRUE(o.text.contains(QStringLiteral("~/.config/tamrix-comm")));
    }
    const ProgramOptions v = parse({QStringLiteral("--version")});
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.text, QStringLiteral("tamrix-comm %1\n").arg(programVersion()));
    // The anchors allow exactly three numbers joined by dots, so a suffix after the third one
    // fails.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                    .match(programVersion())
                    .hasMatch());
}

TEST(ProgramOptions, ASettingsFileIsNamedAbsoluteAndMustExist) {
    fakes::ScratchDir dir;
    dir.write(QStringLiteral("lab.ini"), "");
    const QString before = QDir::currentPath();
    // Relative names resolve against the working directory, so the test moves into the scratch
    // folder to give "lab.ini" a known absolute path.
    ASSERT_TRUE(QDir::setCurrent(dir.path(QStringLiteral("."))));
    const ProgramOptions spaced = parse({QStringLiteral("--settings"), QStringLiteral("lab.ini")});
    const ProgramOptions joined = parse({QStringLiteral("--settings=./lab.ini")});
    const ProgramOptions missing = parse({QStringLiteral("--settings"), QStringLiteral("lba.ini")});
    const ProgramOptions folder = parse({QStringLiteral("--settings"), QStringLiteral(".")});
    // The working directory belongs to the whole process, so it is put back once all four command
    // lines are parsed and before the results are checked.
    QDir::setCurrent(before);

    // Both spellings must give this one path: "./lab.ini" loses its "./" when it is made absolute
    // and cleaned.
    const QString absolute = QDir::cleanPath(dir.path(QStringLiteral("lab.ini")));
    EXPECT_EQ(spaced.action, ProgramOptions::Run);
    EXPECT_EQ(spaced.settingsFile, absolute);
    EXPECT_EQ(joined.settingsFile, absolute);
    EXPECT_EQ(missing.exitCode, ExitNoInput);
    EXPECT_TRUE(missing.toStderr);
    EXPECT_EQ(missing.text.toStdString(),
              QStringLiteral("tamrix-comm: the settings file \"%1\" does not exist. Create it (an "
                             "empty file gives every default) or name another.\n")
                  .arg(QDir::cleanPath(dir.path(QStringLiteral("lba.ini"))))
                  .toStdString());
    EXPECT_EQ(folder.exitCode, ExitNoInput);
}

// There, but no file: told what it is, not that it does not exist.
TEST(ProgramOptions, ASettingsFileThatIsNoRegularFileIsNamedForWhatItIs) {
    fakes::ScratchDir dir;
    const QString fifo = dir.path(QStringLiteral("lab.ini"));
    // Opening a FIFO for reading normally blocks until a writer appears, so a parser that opened
    // the path to find out what it is could hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const std::pair<QString, const char*> cases[] = {{fifo, "a FIFO"},
                                                     {dir.path(QStringLiteral(".")), "a folder"}};
    for (const auto& [path, kind] : cases) {
        const ProgramOptions o = parse({QStringLiteral("--settings"), path});
        EXPECT_EQ(o.exitCode, ExitNoInput);
        EXPECT_TRUE(o.toStderr);
        // The path is expected cleaned, so the folder given as "." inside the scratch folder is
        // reported without the trailing "/.".
        EXPECT_EQ(o.text.toStdString(),
                  QStringLiteral("tamrix-comm: the settings file \"%1\" is not a regular file "
                                 "but %2. Name a regular file (an empty file gives every "
                                 "default).\n")
                      .arg(QDir::cleanPath(path), QLatin1String(kind))
                      .toStdString());
    }
}

// The program itself, without a display: what it prints and its exit status.
TEST(ProgramOptions, TheProgramAnswersItsCommandLineWithoutADisplay) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes as well as the display names, since an inherited "offscreen" would let
    // a GUI start with no display and hide a program that needs one before it answers.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    const struct {
        QStringList args;
        int exitCode;
        const char *out, *err;
    } cases[] = {
        {{"--version"}, 0, "tamrix-comm ", ""},
        {{"--help"}, 0, "Usage: tamrix-comm", ""},
        {{"--frobnicate"}, ExitUsage, "", "tamrix-comm: Unknown option 'frobnicate'."},
    };
    for (const auto& c : cases) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(fakes::executablePath("tamrix-comm"), c.args);
        // This is also false when the executable cannot be started; the test stops here because
        // the exit status and output would then mean nothing.
        ASSERT_TRUE(p.waitForFinished(20000)) << c.args.join(' ').toStdString();
        // An exit code is only meaningful after a normal exit, so a crash is told apart first.
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.exitCode) << c.args.join(' ').toStdString();
        const QByteArray out = p.readAllStandardOutput(), err = p.readAllStandardError();
        EXPECT_TRUE(out.startsWith(c.out)) << out.constData();
        EXPECT_TRUE(err.startsWith(c.err)) << err.constData();
        // A prefix check alone passes on any output when the expected prefix is empty, so these
        // two lines require a stream to be silent exactly when its case expects nothing there:
        // "--version" must leave standard error empty, "--frobnicate" standard output.
        EXPECT_EQ(out.isEmpty(), !*c.out);
        EXPECT_EQ(err.isEmpty(), !*c.err);
    }
}
