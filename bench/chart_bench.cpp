// SPDX-License-Identifier: GPL-3.0-or-later
// CPU time of the live charts per sample: UpdateGraph plus the redraw it causes, with the
// four charts of the main window driven through 2,000 samples a quarter second apart (the
// history wraps, the charts scroll and roll over). Offscreen; one chart shown, as in the
// program. `--shot FILE` saves a picture of the shown chart at the end.
#include "FakeDialogs.h"
#include "charts/ChartComponent.h"
#include "charts/ChartPanel.h"
#include "charts/ChartPlot.h"
#include "charts/core/LiveCharts.h"
#include "commands/Instrument.h"
#include "films/core/FilmRecord.h"
#include "monitor/core/History.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace tamrix;

namespace {

// Counts this thread alone, so neither time spent waiting nor the work of other threads enters the
// figures.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Nearest rank, without interpolation: of 2000 values, p 0.99 takes index 1979 and p 0.5 index
// 999. The list must not be empty and p must be above zero; print() returns early on an empty
// list.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(std::ceil(p * double(v.size())) - 1))];
}

// Each sample goes into `all` and into exactly one of `quiet` and `busy`; its `update` and `draw`
// add up to its value in `all`.
struct Figures {
    std::vector<double> all, quiet, busy; // ms per sample; busy: scroll or rollover
    std::vector<double> update, draw;     // of which UpdateGraph, and the redraw after it
    int redraws = 0, fullRedraws = 0, bandRedraws = 0, hiddenRedraws = 0, scrolls = 0,
        rollovers = 0;
};

// Builds a fresh panel and history for each run, so no chart state carries over from the chart
// measured before.
Figures drive(int shown, int samples, const QString& shot) {
    QTemporaryDir folder;
    fakes::FakeDialogs dialogs;
    History history;
    Readings readings;
    FilmTable films;
    films[1].SensorAvg = 63;
    ChartPanel panel(dialogs);
    panel.resize(1100, 460);
    LiveCharts live(PlotSources{history, readings, films, [] { return qint16(1); }}, panel.models(),
                    folder.path());
    live.SetupGraphs();
    live.setGraph(qint16(shown));
    panel.show();
    history.reset();
    live.resetPlotIndex();
    live.InitGraph();
    live.ReInitAll();
    // Lets the events of showing and first drawing pass, so that they fall neither into the first
    // sample's time nor into the counts.
    for (int n = 0; n < 5; ++n) QCoreApplication::processEvents();

    // Sums the charts' running counters. Whole and band redraws are taken from the shown chart
    // only; for the other three just the total matters, as it tells whether hidden charts draw at
    // all.
    auto counts = [&](int& all, int& full, int& bands, int& hidden) {
        all = full = bands = hidden = 0;
        for (int k = 1; k <= 4; ++k) {
            const ChartComponent& c = panel.chart(k);
            (k == shown ? all : hidden) += c.redrawCount();
            if (k == shown) full += c.fullRedrawCount();
            if (k == shown) bands += c.bandRedrawCount();
        }
    };
    int r0, f0, b0, h0;
    // The counters already hold the redraws of the setup; this baseline is subtracted after the
    // loop.
    counts(r0, f0, b0, h0);
    Figures out;
    ChartModel& c1 = live.chart(1);
    for (int n = 0; n < samples; ++n) {
        const double t = n * 0.25;
        const auto i = size_t(history.HistIndex);
        // A slow wave of about 44 s with a ripple of about 2 s on it, between 3.8 and 6.2. The
        // sensors run beside it at fixed offsets, from -0.7 for the first to +0.8 for the sixth,
        // so their lines stay apart.
        const double rate = 5 + std::sin(t / 7) + 0.2 * std::sin(t * 3.1);
        history.AvgHistory[i] = {t, rate, t * rate / 1000};
        history.ChanHistory[i][0] = t;
        for (int s = 1; s <= 6; ++s) {
            history.ChanHistory[i][size_t(s)] = rate + s * 0.3 - 1;
            readings.Thick[s] = t * (rate + s * 0.3 - 1) / 1000;
        }
        // Taken before the update, to tell afterwards whether this sample scrolled the chart or
        // rolled it over.
        const double xmin = c1.axis(ChartAxisId::X).Min;
        const int before = c1.lastShown(1);

        const double start = threadCpuMs();
        live.UpdateGraph();
        const double updated = threadCpuMs();
        // The redraw that UpdateGraph asked for is delivered here, so it must stay inside the
        // timed stretch.
        QCoreApplication::processEvents();
        const double ms = threadCpuMs() - start;
        out.update.push_back(updated - start);
        out.draw.push_back(ms - (updated - start));

        // Only after the update, which has to find the slot just filled still current; it is also
        // outside the timing.
        history.advance();
        // Judged by chart 1 whichever chart is shown. A moved left edge is a scroll; a lastShown
        // that did not rise is a rollover, and `before > 0` keeps the start of the run from
        // counting as one. A sample can be both, yet enters `busy` once.
        const bool scrolled = c1.axis(ChartAxisId::X).Min != xmin;
        const bool rolled = c1.lastShown(1) <= before && before > 0;
        out.scrolls += scrolled;
        out.rollovers += rolled;
        out.all.push_back(ms);
        (scrolled || rolled ? out.busy : out.quiet).push_back(ms);
    }
    int r1, f1, b1, h1;
    counts(r1, f1, b1, h1);
    out.redraws = r1 - r0;
    out.fullRedraws = f1 - f0;
    out.bandRedraws = b1 - b0;
    out.hiddenRedraws = h1 - h0;
    // Grabbing renders the panel again, so it waits until the counters have been read.
    if (!shot.isEmpty()) panel.grab().save(shot);
    return out;
}

void print(const char* what, const std::vector<double>& v) {
    if (v.empty()) return;
    std::printf("  %-28s %5zu samples  median %.3f ms  p99 %.3f ms  max %.3f ms\n", what, v.size(),
                percentile(v, 0.5), percentile(v, 0.99), *std::max_element(v.begin(), v.end()));
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform when constructed. A value set by
    // the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString shot;
    // Stops one short of the end, so a closing --shot without a file name is ignored.
    for (int a = 1; a + 1 < argc; ++a)
        if (QString::fromLocal8Bit(argv[a]) == "--shot") shot = QString::fromLocal8Bit(argv[a + 1]);

    constexpr int Samples = 2000;
    std::printf("chart_bench: %d samples 0.25 s apart into the four charts, 1100x460 px, "
                "CPU time of UpdateGraph + redraw\n",
                Samples);
    // The six-series chart comes last and is the only one that gets the picture's file name.
    for (auto [shown, name] :
         {std::pair{1, "average rate (1 series)"}, std::pair{3, "avg thick"},
          std::pair{4, "sensor thick"}, std::pair{2, "sensor rates (6 series)"}}) {
        const Figures f = drive(shown, Samples, shown == 2 ? shot : QString());
        std::printf("chart %d shown, %s:\n", shown, name);
        print("every sample", f.all);
        print("appending only", f.quiet);
        print("scrolling or rolling over", f.busy);
        print("of which UpdateGraph", f.update);
        print("of which the redraw", f.draw);
        // The redraws that were neither whole nor of bands are reported as those of the series
        // layer.
        std::printf("  scrolls %d, rollovers %d\n", f.scrolls, f.rollovers);
        std::printf("  redraws of the shown chart %d (%.3f per sample): %d whole, %d of changed "
                    "bands only, %d of the series layer; of the hidden charts %d\n",
                    f.redraws, double(f.redraws) / Samples, f.fullRedraws, f.bandRedraws,
                    f.redraws - f.fullRedraws - f.bandRedraws, f.hiddenRedraws);
    }
    return 0;
}
