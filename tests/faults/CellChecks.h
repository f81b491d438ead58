// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SimReplies.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace tamrix {
class ChartModel;
struct History;
} // namespace tamrix

namespace tamrix::faults {

// One reading the program took (a tick that filed one), as the driver saw it right after.
struct Sample {
    bool running = false;
    double t = 0; // elapsed seconds, as filed in the history
    double avgRate = 0, avgThick = 0;
    std::array<double, 7> rate{}, thick{}, freq{}; // sensors 1..6
};

// Each check names every value that the simulator never sent (or a film the program stored
// that it never read); an empty list is a pass.
QStringList unsentInSamples(const std::vector<Sample>& samples, const SimReplies& sent,
                            int sensors);
// Texts the read-out boxes 1..8 showed (rates in the sensor boxes).
QStringList unsentInBoxes(const QMap<int, QSet<QString>>& shown, const SimReplies& sent,
                          int sensors);
// The history's slots 1..HistIndex - 1 of a run that has not wrapped.
QStringList unsentInHistory(const History& history, const SimReplies& sent, int sensors);
// The points of a chart with one series against the samples of the run; `average` picks the
// average rate (else the average thickness).
QStringList unplottedPoints(const ChartModel& chart, const std::vector<Sample>& samples,
                            bool averageRate);

// The data log of one run against the samples taken while running.
struct LogCheck {
    int lines = 0, lost = 0, torn = 0;
    QStringList problems; // lines torn, lines of values never read (both count as unsent)
    int unsent = 0;
};
LogCheck checkDataLog(const QString& path, const std::vector<Sample>& samples, int sensors);

// A film database after an upload: every numbered film as one of the instrument's replies for
// it; with `current`, all 99 present and each as the last reply.
QStringList checkUploadedFilms(const QString& dbPath, const SimReplies& sent, bool current);
// After a download: the instrument's last reply for each of the first 99 films of the list is
// the film as the database holds it.
QStringList checkDownloadedFilms(const QString& dbPath, const SimReplies& sent);

// Fills a database for downloads: 99 films of values the instrument's defaults do not have.
QString makeDownloadDatabase(const QString& dbPath);

} // namespace tamrix::faults
