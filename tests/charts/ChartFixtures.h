// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/core/ChartModel.h"
#include "charts/core/GraphKind.h"
#include "charts/core/LiveCharts.h"
#include "commands/Instrument.h"
#include "films/core/FilmRecord.h"
#include "monitor/core/History.h"

#include <QStringList>
#include <memory>
#include <ostream>

// Readable QStrings in the messages of failed expectations.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace tamrix::fakes {

// A chart without a window that notes its redraws and the files it is asked to read.
struct RecordingChart : ChartModel {
    using ChartModel::ChartModel;
    QList<int> redraws;
    QStringList files;
    int editorCalls = 0;

    bool loadData(const QString& path) override {
        files << "data " + path;
        return ChartModel::loadData(path);
    }
    bool loadSettings(const QString& path) override {
        files << "settings " + path;
        return ChartModel::loadSettings(path);
    }
    void editSettings(int, int, int) override { ++editorCalls; }

protected:
    void redraw(int changes) override { redraws << changes; }
};

// The four live charts over a history, as the main window runs them: `read` files a sample
// into slot HistIndex, plots and advances, as a tick during a run does.
struct LiveChartsFixture {
    History history;
    Readings readings;
    FilmTable films;
    qint16 activeFilm = 1;
    std::array<std::unique_ptr<RecordingChart>, 4> charts;
    std::unique_ptr<LiveCharts> live;

    explicit LiveChartsFixture(const QString& folder) {
        std::array<ChartModel*, 4> models{};
        for (int k = 1; k <= 4; ++k) {
            charts[size_t(k - 1)] = std::make_unique<RecordingChart>(graphKind(k).Initial);
            models[size_t(k - 1)] = charts[size_t(k - 1)].get();
        }
        films[1].SensorAvg = 63;
        live = std::make_unique<LiveCharts>(
            PlotSources{history, readings, films, [this] { return activeFilm; }}, models, folder);
        live->SetupGraphs();
        history.reset();
    }
    RecordingChart& chart(int k) { return *charts[size_t(k - 1)]; }

    // Start of a run: what ZeroAll does to the charts.
    void zero() {
        history.reset();
        live->resetPlotIndex();
        live->InitGraph();
        live->ReInitAll();
    }
    void read(double t, double rate, double thick = 0) {
        const auto i = size_t(history.HistIndex);
        history.AvgHistory[i] = {t, rate, thick};
        history.ChanHistory[i][0] = t;
        for (int s = 1; s <= 6; ++s) history.ChanHistory[i][size_t(s)] = rate + s;
        for (int s = 1; s <= 6; ++s) readings.Thick[s] = thick + s / 10.0;
        live->UpdateGraph();
        history.advance();
    }
    // Samples every 0.25 s from t0.
    void run(int samples, double t0 = 0, double rate = 5) {
        for (int n = 0; n < samples; ++n) read(t0 + n * 0.25, rate);
    }
    QList<double> xs(int k) {
        QList<double> out;
        for (int i = chart(k).firstShown(1); i <= chart(k).lastShown(1); ++i)
            out << chart(k).xValue(i);
        return out;
    }
};

} // namespace tamrix::fakes
