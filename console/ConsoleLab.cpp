// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConsoleLab.h"

#include "ConsoleArchive.h"

#include "archive/core/ArchiveValues.h"
#include "lab/core/LabRuns.h"
#include "lab/core/LabSender.h"
#include "monitor/core/SettingsStore.h"
#include "support/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace tamrix::consolelab {

namespace {

// Prints to stderr, which keeps stdout free for the run lines and counts, and hands `code` back so
// that a caller can report and return in one statement.
int fail(int code, const QString& message) {
    std::fprintf(stderr, "tamrix-console: %s\n", message.toLocal8Bit().constData());
    return code;
}

// A name given by the user is taken as it stands, without a look at whether the file exists.
QString settingsFile(const QString& named) {
    if (!named.isEmpty()) return named;
    const ProgramFolders folders(QCoreApplication::applicationDirPath(),
                                 ProgramFolders::standardUserFolders());
    return folders.settingsFile();
}

// An absolute password path passes through absoluteFilePath unchanged. An empty one has to stay
// empty, since joined to the folder it would become the folder's own path and no longer read as
// unset.
LabArchiveSettings labSettings(const QString& ini) {
    LabArchiveSettings s;
    LoadLabArchiveSettings(ini, s);
    // Beside the settings file, as the window and watch --mqtt take it, not where the console
    // happens to be started.
    if (!s.PasswordFile.isEmpty())
        s.PasswordFile = QDir(QFileInfo(ini).absolutePath()).absoluteFilePath(s.PasswordFile);
    return s;
}

// Keeps the key in the object with a JSON null, so that a reader finds the same keys for every
// run, ended or not.
QJsonValue orNull(const QString& s) {
    return s.isEmpty() ? QJsonValue() : QJsonValue(s);
}

} // namespace

int listRuns(const QString& settings, const RunFilter& filter, bool json) {
    QString error;
    const auto runs = labRuns(labSettings(settingsFile(settings)), filter, &error);
    // Checked before the first line is written, so a failed query leaves stdout empty.
    if (!error.isEmpty()) return fail(ExitLabUnavailable, error);
    for (const LabRun& l : runs) {
        const RunInfo& r = l.run;
        QByteArray line;
        if (json) {
            // QJsonObject keeps its keys sorted, so the order written here is not the order
            // printed.
            const QJsonObject o{
                {QStringLiteral("instrument"), l.instrument},
                {QStringLiteral("id"), r.id},
                {QStringLiteral("uuid"), r.uuid},
                {QStringLiteral("started"), archive::isoText(r.started)},
                {QStringLiteral("ended"), orNull(archive::isoText(r.ended))},
                {QStringLiteral("end"), orNull(r.endReason)},
                {QStringLiteral("sensor_count"), r.sensorCount},
                {QStringLiteral("film"),
                 QJsonObject{{QStringLiteral("number"), r.film.FilmNum},
                             {QStringLiteral("name"), r.film.FilmName},
                             {QStringLiteral("material"), r.film.Material}}},
                {QStringLiteral("host"), r.host},
                {QStringLiteral("operator"), r.operatorName},
                {QStringLiteral("notes"), r.notes},
                {QStringLiteral("final_avg_thickness"),
                 r.finalAvgThick ? QJsonValue(*r.finalAvgThick) : QJsonValue()},
                {QStringLiteral("duration"), r.duration},
            };
            // The compact form holds no line breaks, so each run is one object on one line and the
            // output can be read line by line; it is not one JSON array.
            line = QJsonDocument(o).toJson(QJsonDocument::Compact);
        } else {
            // The empty second argument leaves the end of a run still being recorded blank.
            line = (QStringList{l.instrument} + consolearchive::runFields(r, {}))
                       .join(QLatin1Char('\t'))
                       .toUtf8();
        }
        line += '\n';
        // Written by length and not through printf, so a percent sign in the notes stays plain
        // text.
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    }
    return 0;
}

int sync(const QString& settings, const QString& archive) {
    const QString ini = settingsFile(settings);
    const LabArchiveSettings s = labSettings(ini);
    // The instrument goes by the same name in the lab's database as on its broker.
    MqttSettings mqtt;
    LoadMqttSettings(ini, mqtt);
    LabSender sender(s, mqtt.InstrumentId, archive);
    const LabSender::Pass pass = sender.send();
    // Nothing was sent to a server never reached, and the line must not say otherwise.
    if (pass.connected)
        std::printf("sent to the %s: %lld readings, %lld events, %lld runs completed\n",
                    labPlace(s).toLocal8Bit().constData(), static_cast<long long>(pass.readings),
                    static_cast<long long>(pass.events), static_cast<long long>(pass.runs));
    // stdout may be buffered while stderr is not; flushing here puts the counts ahead of the
    // failure message when both go to one place.
    std::fflush(stdout);
    if (pass.failure == LabFailure::None) return 0;
    // A pass that never connected gives ExitLabUnavailable, unless its failure is Other. A pass
    // that connected and then failed gives 1, after the line above has told what did get through.
    if (!pass.connected && pass.failure != LabFailure::Other)
        return fail(
            ExitLabUnavailable,
            QStringLiteral("The %1 cannot be used: %2.").arg(labPlace(s), pass.reason.trimmed()));
    return fail(1, pass.reason.trimmed());
}

} // namespace tamrix::consolelab
