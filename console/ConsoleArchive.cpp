// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleArchive.h"

#include "ConsoleLab.h"

#include "archive/core/ArchiveValues.h"
#include "archive/core/DataLogImport.h"
#include "archive/core/RunExport.h"
#include "archive/core/RunStore.h"
#include "monitor/core/SettingsStore.h"
#include "report/RunReport.h"
#include "report/core/ReportText.h"
#include "support/ProgramFolders.h"
#include "support/language/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <cstdio>

namespace tamrix::consolearchive {

namespace {

// Adds no line end of its own, so callers append one where a line is meant. The length is
// explicit, so zero bytes pass.
void out(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// Messages go to stderr, which leaves stdout to the data a script reads. The code comes back
// unchanged for the caller to return.
int fail(int code, const QString& message) {
    std::fprintf(stderr, "tamrix-console: %s\n", message.toLocal8Bit().constData());
    return code;
}

// [Archive] File of the program's settings, else Runs.sqlite in the data folder of the mode
// the program beside this console runs in.
QString defaultArchive() {
    // Qt builds per-application folders from this name, so it is set before the folders are asked
    // for. A name that is neither empty nor the console's own is left alone. The change lasts for
    // the rest of the process.
    if (QCoreApplication::applicationName().isEmpty() ||
        QCoreApplication::applicationName() == QLatin1String("tamrix-console"))
        QCoreApplication::setApplicationName(QStringLiteral("tamrix-comm"));
    const ProgramFolders folders(QCoreApplication::applicationDirPath(),
                                 ProgramFolders::standardUserFolders());
    ArchiveSettings settings;
    LoadArchiveSettings(folders.settingsFile(), settings);
    // A relative File counts from the data folder, not from the current one: "lab/a.sqlite" lies
    // in its subfolder lab. An absolute path is kept as it is.
    if (!settings.File.isEmpty()) return QDir(folders.dataFolder()).absoluteFilePath(settings.File);
    return QDir(folders.dataFolder()).filePath(QStringLiteral("Runs.sqlite"));
}

// A date (the whole day, local) or a date and time (local unless it names its zone).
QDateTime timeOf(const QString& text, bool endOfDay) {
    const QDate d = QDate::fromString(text, Qt::ISODate);
    // A plain date stands for its first or its last millisecond: 2026-03-14 becomes 00:00 for
    // --since and 23:59:59.999 for --until, so that the day itself is within both limits.
    if (d.isValid())
        return endOfDay ? QDateTime(d, QTime(23, 59, 59, 999)) : QDateTime(d, QTime(0, 0));
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// One set of fields serves all the verbs; parse() lets a verb fill just those it takes. When error
// is not empty, the other fields are incomplete and must not be used.
struct Options {
    QString archive;
    // parse() fills archive with the default when none is named, so the path alone cannot tell
    // whether the user gave one. runs --lab needs to know, as it refuses --archive.
    bool archiveNamed = false;
    // Arguments that are not options: a run number, log files, or none, as the verb demands.
    QStringList words;
    QString format; // run-export: csv, json or log
    bool json = false;
    bool lab = false; // runs: the lab's database, not the archive
    QString settings; // runs --lab, lab-sync: Monitor.ini to take [LabArchive] from
    RunFilter filter;
    QString output, folder; // report: -o FILE, --folder DIR
    // 0 means no reference run; a number given on the command line must be above 0.
    qint64 reference = 0;
    QString language; // report: --lang CODE
    QString error;
};

// An option is matched together with its verb, so one that belongs to another verb drops through
// to the refusal near the end. The limits that concern words are left to the verb's own function.
Options parse(const QString& verb, const QStringList& args) {
    Options o;
    const bool listing = verb == QLatin1String("runs");
    const bool exporting = verb == QLatin1String("run-export");
    const bool reporting = verb == QLatin1String("report");
    // The first argument in error ends the loop, so its message is the one reported.
    for (qsizetype i = 0; i < args.size() && o.error.isEmpty(); ++i) {
        const QString& a = args[i];
        // Steps i past the value, so the loop does not read it again as an argument. Whatever
        // follows is taken, even if it looks like an option: --film --json looks for a film named
        // "--json". At the end of the list it sets the error and returns an empty text.
        auto value = [&]() {
            if (i + 1 < args.size()) return args[++i];
            o.error = a + QStringLiteral(" needs a value");
            return QString();
        };
        if (a == QLatin1String("--archive")) {
            o.archive = value();
            o.archiveNamed = true;
        } else if (listing && a == QLatin1String("--json")) {
            o.json = true;
        } else if (listing && a == QLatin1String("--lab")) {
            o.lab = true;
        } else if ((listing || verb == QLatin1String("lab-sync")) &&
                   a == QLatin1String("--settings")) {
            o.settings = value();
        } else if (listing && a == QLatin1String("--film")) {
            o.filter.film = value();
        } else if (listing && a == QLatin1String("--material")) {
            o.filter.material = value();
        } else if (listing && a == QLatin1String("--text")) {
            o.filter.text = value();
        } else if (listing && (a == QLatin1String("--since") || a == QLatin1String("--until"))) {
            const QString v = value();
            const QDateTime t = timeOf(v, a == QLatin1String("--until"));
            // An error already set here says that the value is missing, and it must not be
            // replaced by a complaint about an empty date.
            if (o.error.isEmpty() && !t.isValid())
                o.error = a + QStringLiteral(" wants a date (2026-03-14) or a date and time "
                                             "(2026-03-14T12:00:00), not \"%1\"")
                                  .arg(v);
            (a == QLatin1String("--since") ? o.filter.since : o.filter.until) = t;
        } else if (exporting && (a == QLatin1String("--csv") || a == QLatin1String("--json") ||
                                 a == QLatin1String("--log"))) {
            // A second format is refused even when it repeats the first. This works because the
            // default is filled in after the loop, so a non-empty format was named by the user.
            if (!o.format.isEmpty())
                o.error = QStringLiteral("run-export takes one of --csv, --json, --log");
            // Drops the two dashes: "--json" becomes "json", the word exportRun compares with.
            o.format = a.mid(2);
        } else if (reporting && (a == QLatin1String("-o") || a == QLatin1String("--folder"))) {
            // Looks at both fields, so -o and --folder exclude each other in either order, and
            // neither can be given twice.
            if (!o.output.isEmpty() || !o.folder.isEmpty())
                o.error = QStringLiteral("report takes one of -o FILE, --folder DIR");
            (a == QLatin1String("-o") ? o.output : o.folder) = value();
        } else if (reporting && a == QLatin1String("--reference")) {
            bool ok = false;
            // Text after the digits makes ok false, so "12x" is refused and not read as 12.
            o.reference = value().toLongLong(&ok);
            if (o.error.isEmpty() && (!ok || o.reference <= 0))
                o.error = QStringLiteral("--reference wants a run number");
        } else if (reporting && a == QLatin1String("--lang")) {
            o.language = value();
            if (o.error.isEmpty() && !isProgramLanguage(o.language))
                o.error = QStringLiteral("--lang wants one of %1, not \"%2\"")
                              .arg(programLanguages().join(QStringLiteral(", ")), o.language);
        } else if (a.startsWith(QLatin1String("--"))) {
            o.error = QStringLiteral("%1 takes no option %2").arg(verb, a);
        } else {
            // An argument with a single dash that no branch took also ends up here and counts as a
            // word.
            o.words << a;
        }
    }
    // Looked up last and only when needed, because defaultArchive reads the settings and may
    // rename the application. An empty --archive value gets the default too.
    if (o.archive.isEmpty()) o.archive = defaultArchive();
    if (o.format.isEmpty()) o.format = QStringLiteral("csv");
    return o;
}

int openArchive(RunStore& store, const QString& path, RunStore::Access access) {
    // Asked before opening, because opening for writing can create the file, and a failure could
    // then no longer be told apart as a missing archive.
    const bool missing = !QFileInfo::exists(path);
    const QString error = store.open(path, access);
    if (error.isEmpty()) return 0;
    return fail(missing ? ExitNoArchive : ExitNotArchive, error);
}

int listRuns(const Options& o) {
    // Contradictory options are refused before a store or the lab's database is touched.
    if (!o.words.isEmpty())
        return fail(ExitUsage, QStringLiteral("runs takes no words: ") + o.words.join(u' '));
    if (!o.settings.isEmpty() && !o.lab)
        return fail(ExitUsage, QStringLiteral("--settings goes with --lab"));
    if (o.lab) {
        if (o.archiveNamed) return fail(ExitUsage, QStringLiteral("runs takes --lab or --archive"));
        return consolelab::listRuns(o.settings, o.filter, o.json);
    }
    RunStore store;
    if (const int code = openArchive(store, o.archive, RunStore::Access::Read)) return code;
    QString error;
    const auto runs = store.runs(o.filter, &error);
    // An empty list alone is no failure: a filter that matches nothing prints nothing and ends
    // with 0. Just the error text marks a query that failed.
    if (!error.isEmpty()) return fail(ExitNotArchive, store.path() + QStringLiteral(": ") + error);
    for (const RunInfo& r : runs) {
        if (o.json) {
            // The compact form has no line breaks, so one run stays one line for a reader that
            // works line by line.
            out(QJsonDocument(runexport::runJson(r)).toJson(QJsonDocument::Compact) + '\n');
            continue;
        }
        // UTF-8 whatever the locale, unlike the messages on stderr. A run without an end reason
        // shows "open" in that column.
        out(runFields(r, QStringLiteral("open")).join(QLatin1Char('\t')).toUtf8() + '\n');
    }
    return 0;
}

int exportRun(const Options& o) {
    bool ok = false;
    // With no word or several, ok stays false, so the test below covers the count as well as the
    // number.
    const qint64 id = o.words.size() == 1 ? o.words[0].toLongLong(&ok) : 0;
    if (!ok || id <= 0)
        return fail(ExitUsage,
                    QStringLiteral("run-export wants one run number (as runs lists them)"));
    RunStore store;
    if (const int code = openArchive(store, o.archive, RunStore::Access::Read)) return code;
    const auto run = store.run(id);
    // The archive is in order but lacks this run, hence exit code 1 and not one of the archive's
    // own codes.
    if (!run)
        return fail(1, QStringLiteral("There is no run %1 in \"%2\".")
                           .arg(id)
                           .arg(QDir::toNativeSeparators(o.archive)));
    const auto readings = store.readings(id);
    // parse() lets through three formats, so what is left for the last branch is csv.
    if (o.format == QLatin1String("json"))
        out(runexport::jsonLines(*run, readings));
    else if (o.format == QLatin1String("log"))
        out(runexport::dataLog(*run, readings));
    else
        out(runexport::csv(*run, readings));
    return 0;
}

// Exit status of a report that could not be written (EX_CANTCREAT).
constexpr int ExitCannotWrite = 73;

int makeReport(const Options& o) {
    bool ok = false;
    const qint64 id = o.words.size() == 1 ? o.words[0].toLongLong(&ok) : 0;
    if (!ok || id <= 0)
        return fail(ExitUsage, QStringLiteral("report wants one run number (as runs lists them)"));
    // The texts of the report only; what the console prints stays English for scripts.
    if (!o.language.isEmpty()) installTranslations(*QCoreApplication::instance(), o.language);
    RunStore store;
    if (const int code = openArchive(store, o.archive, RunStore::Access::Read)) return code;
    ReportData data;
    // Loads the run, and the reference run if there is one, before anything is written; a run that
    // cannot be loaded leaves no report behind.
    if (const QString error = loadReportData(store, id, o.reference, data); !error.isEmpty())
        return fail(1, error);
    // The data is complete by now, so the archive is not held open while the report is drawn.
    store.close();
    QString path = o.output;
    // -o is used as given. Otherwise the name comes from the run and goes into --folder, or into
    // the current folder when that is missing too.
    if (path.isEmpty())
        path = QDir(o.folder.isEmpty() ? QStringLiteral(".") : o.folder)
                   .filePath(reportFileName(data.run));
    ReportLook look;
    look.programVersion = QStringLiteral(TAMRIX_VERSION);
    if (const QString error = writeRunReport(data, path, look); !error.isEmpty())
        return fail(ExitCannotWrite, error);
    // The one line a caller (the window's report maker) reads: where the report went.
    out(QFileInfo(path).absoluteFilePath().toLocal8Bit() + '\n');
    return 0;
}

int importLogs(const Options& o) {
    if (o.words.isEmpty())
        return fail(ExitUsage, QStringLiteral("import-log wants one or more data log files"));
    RunStore store;
    // Opened for writing, so an archive that does not exist yet can be created by the first
    // import.
    if (const int code = openArchive(store, o.archive, RunStore::Access::Write)) return code;
    const auto result = DataLogImport::import(store, o.words);
    // Reported one by one with the code ignored; the exit status is settled at the end, when the
    // whole outcome is known.
    for (const QString& p : result.problems) fail(0, p);
    std::printf("runs imported: %d (%lld readings); already in the archive: %d\n", result.imported,
                static_cast<long long>(result.readings), result.skipped);
    // Sends the summary out before an error that may follow on stderr, so the two keep their order
    // on a terminal.
    std::fflush(stdout);
    if (!result.error.isEmpty()) return fail(ExitNotArchive, result.error);
    // An archive error outranks problems with the log files. With problems alone the status is 1,
    // even if other runs were imported.
    return result.problems.isEmpty() ? 0 : 1;
}

} // namespace

QStringList runFields(const RunInfo& r, const QString& whileOpen) {
    // Rounded to whole seconds before it is split, so a carry reaches the minutes and hours:
    // 7199.6 s becomes 7200 and reads 2:00:00, not 1:59:60. Hours are neither padded nor wrapped
    // at a day: 90000 s reads 25:00:00.
    const qint64 whole = qint64(r.duration + 0.5);
    const QString duration = QStringLiteral("%1:%2:%3")
                                 .arg(whole / 3600)
                                 .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
                                 .arg(whole % 60, 2, 10, QLatin1Char('0'));
    // The order is that of the columns usage() describes, and scripts count on it. A missing
    // thickness gives an empty field, so the later columns do not shift. The film name loses its
    // padding, and line breaks in the notes become blanks, so that a run stays on one line.
    return {
        QString::number(r.id),
        archive::isoText(r.started),
        duration,
        r.film.FilmName.trimmed(),
        r.film.Material,
        r.finalAvgThick ? QString::number(*r.finalAvgThick, 'f', 3) : QString(),
        r.operatorName,
        r.endReason.isEmpty() ? whileOpen : r.endReason,
        QString(r.notes).replace(QLatin1Char('\n'), QLatin1Char(' ')),
    };
}

// The words run() accepts. The two must agree: run() takes any verb it does not compare for
// import-log, so a verb added here without a branch there would import files.
bool isVerb(const QString& word) {
    return word == QLatin1String("runs") || word == QLatin1String("run-export") ||
           word == QLatin1String("import-log") || word == QLatin1String("report") ||
           word == QLatin1String("lab-sync");
}

// Parses first and acts afterwards, so a faulty command line opens no archive. The result is the
// process's exit code.
int run(const QString& verb, const QStringList& args) {
    const Options o = parse(verb, args);
    if (!o.error.isEmpty()) return fail(ExitUsage, o.error);
    if (verb == QLatin1String("runs")) return listRuns(o);
    if (verb == QLatin1String("run-export")) return exportRun(o);
    if (verb == QLatin1String("report")) return makeReport(o);
    if (verb == QLatin1String("lab-sync")) {
        if (!o.words.isEmpty())
            return fail(ExitUsage,
                        QStringLiteral("lab-sync takes no words: ") + o.words.join(u' '));
        // A missing file is refused as by a reader, before a writer would make one.
        if (!QFileInfo::exists(o.archive))
            return fail(ExitNoArchive, QStringLiteral("There is no run archive \"%1\".")
                                           .arg(QDir::toNativeSeparators(o.archive)));
        {
            // Proves that the file is an archive that can be written before the lab's database is
            // involved. The block closes it again, since sync is given the path and not this
            // store.
            RunStore check;
            if (const int code = openArchive(check, o.archive, RunStore::Access::Write))
                return code;
        }
        return consolelab::sync(o.settings, o.archive);
    }
    // import-log, the one verb of isVerb() that has not been compared above.
    return importLogs(o);
}

QString usage() {
    // The exit codes are written out by hand, 73 being ExitCannotWrite, so a changed constant has
    // to be changed here as well. The same holds for the column order of runFields and the options
    // in parse().
    return QStringLiteral(
        "\n"
        "The run archive (no connection needed; they read while another program writes to it):\n"
        "  tamrix-console runs [--archive FILE] [--json] [--film NAME] [--material NAME]\n"
        "                 [--since DATE] [--until DATE] [--text WORDS]\n"
        "                     a line per run, newest first: number, start (UTC), duration,\n"
        "                     film, material, final thickness kA, operator, end, notes;\n"
        "                     --json one object per line with every field of the run\n"
        "  tamrix-console run-export ID [--archive FILE] [--csv|--json|--log]\n"
        "                     one run's readings: CSV (default), JSON lines or the data log\n"
        "  tamrix-console import-log FILE... [--archive FILE]\n"
        "                     data log files into the archive; runs already there are skipped\n"
        "  tamrix-console report ID [--archive FILE] [-o FILE.pdf | --folder DIR]\n"
        "                 [--reference ID] [--lang de|ja]\n"
        "                     the run's report as PDF, by default YYYY-MM-DD_HHMMSS_FILM.pdf\n"
        "                     of its start in the current folder (or DIR); prints its path;\n"
        "                     --reference overlays another run on the plots; --lang writes its\n"
        "                     texts in German or Japanese (English by default)\n"
        "  tamrix-console runs --lab [--settings INI] [--json] [--film NAME] ...\n"
        "                     the runs of every instrument in the lab's database ([LabArchive]\n"
        "                     of Monitor.ini, or of INI), the instrument's id first\n"
        "  tamrix-console lab-sync [--archive FILE] [--settings INI]\n"
        "                     sends what the archive has not yet sent to the lab's database\n"
        "  FILE defaults to [Archive] File of Monitor.ini, else Runs.sqlite in the data folder.\n"
        "  Exit 65: not a run archive; 66: no such archive; 1: a run or line not found/read;\n"
        "  69: the lab's database cannot be used; 73: the report could not be written.\n");
}

} // namespace tamrix::consolearchive
