// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/core/ChartSettings.h"

#include <QString>
#include <optional>
#include <vector>

namespace tamrix {

// The points of a chart's data file: an X value and one Y value per series for each point.
struct ChartPoints {
    std::vector<double> X;
    std::vector<std::vector<double>> Y; // [series - 1][point - 1]
};

// The chart's two text files. A file that cannot be read, is not of its kind or does not fit
// the chart (another number of series, a value that is not a finite number) gives nullopt.
namespace ChartFiles {

// Most points a data file may hold.
constexpr int MaxDataPoints = 100000;
// Widest series line a settings file may ask for, in pixels.
constexpr double MaxLineWidth = 20;

// Keys missing from the file keep their values from `base`, which also gives the series count.
std::optional<ChartSettings> readSettings(const QString& path, const ChartSettings& base);
// Written to a temporary file and renamed over `path`; false when that failed.
bool writeSettings(const QString& path, const ChartSettings& settings);
QByteArray settingsText(const ChartSettings& settings);

std::optional<ChartPoints> readData(const QString& path, int seriesCount);

} // namespace ChartFiles
} // namespace tamrix
