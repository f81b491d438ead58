// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/RunView.h"

#include "archive/RunChart.h"
#include "archive/core/RunExport.h"
#include "archive/core/RunSeries.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tamrix {

namespace {

// The order here is that of the cells in showStatistics, and the count is the 7 given to the table
// and to its cell loop; a new column needs all of them changed. QT_TRANSLATE_NOOP merely marks the
// texts, and the constructor translates them.
const char* const StatColumns[] = {
    QT_TRANSLATE_NOOP("RunView", "Mean Å/s"), QT_TRANSLATE_NOOP("RunView", "Std dev"),
    QT_TRANSLATE_NOOP("RunView", "Min"),      QT_TRANSLATE_NOOP("RunView", "at s"),
    QT_TRANSLATE_NOOP("RunView", "Max"),      QT_TRANSLATE_NOOP("RunView", "at s"),
    QT_TRANSLATE_NOOP("RunView", "Gained kÅ")};

QString fixed(double v, int places = 3) {
    return QString::number(v, 'f', places);
}

// Some styles (Adwaita-Dark) dim an item view's text while its window is not the active one,
// down to grey on dark grey; the figures are read beside the main window, so they keep the
// active colours.
void keepActiveText(QWidget& w, const QPalette& from) {
    // Starts from the widget's own palette and replaces just the two text roles of the inactive
    // group, so its other colours stay.
    QPalette p = w.palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        p.setColor(QPalette::Inactive, role, from.color(QPalette::Active, role));
    w.setPalette(p);
}

} // namespace

RunView::RunView(QWidget* parent) : QWidget(parent) {
    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* charts = new QWidget(split);
    auto* grid = new QGridLayout(charts);
    grid->setContentsMargins(0, 0, 0, 0);
    const char* titles[] = {QT_TRANSLATE_NOOP("RunView", "Average rate"),
                            QT_TRANSLATE_NOOP("RunView", "Sensor rates"),
                            QT_TRANSLATE_NOOP("RunView", "Average thickness"),
                            QT_TRANSLATE_NOOP("RunView", "Sensor thickness")};
    // The index fixes what a chart shows: rates in the upper row and thicknesses in the lower,
    // averages on the left and sensors on the right. Chart 2 lands in row 1, column 0. The titles
    // above and the kinds in show() have to follow the same order.
    for (int k = 0; k < 4; ++k) {
        const QString title = QCoreApplication::translate("RunView", titles[k]);
        auto* c = new RunChart(title, charts);
        c->setObjectName(QStringLiteral("chtRun_%1").arg(k));
        c->setAccessibleName(tr("Chart: %1").arg(title));
        m_charts[size_t(k)] = c;
        grid->addWidget(c, k / 2, k % 2);
        // A range chosen on one chart goes through selectRange to all four and to the statistics.
        connect(c, &RunChart::rangeSelected, this, &RunView::selectRange);
        connect(c, &RunChart::timeRangeChanged, this, &RunView::alignTimeAxes);
    }
    auto* side = new QWidget(split);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    m_range = new QLabel(side);
    m_range->setObjectName(QStringLiteral("lblRange"));
    m_range->setWordWrap(true);
    m_table = new QTableWidget(0, 7, side);
    m_table->setObjectName(QStringLiteral("tblStats"));
    m_table->setAccessibleName(tr("Statistics"));
    QStringList headers;
    for (const char* h : StatColumns) headers << QCoreApplication::translate("RunView", h);
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    keepActiveText(*m_table, palette());
    sideLayout->addWidget(new QLabel(
        QCoreApplication::translate("RunView", "Statistics (Shift+drag on a chart chooses "
                                               "the time range)"),
        side));
    sideLayout->addWidget(m_range);
    sideLayout->addWidget(m_table, 1);
    split->addWidget(charts);
    split->addWidget(side);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
}

void RunView::show(const RunInfo& run, std::vector<ReadingRow> readings,
                   std::vector<RunEvent> events) {
    m_run = run;
    // Moved into the member first because the sensor count, the outages and the curves below are
    // taken from m_readings; the parameter is not to be read after this.
    m_readings = std::move(readings);
    // Sets how many sensor curves the charts get and how many rows the table has.
    m_sensors = runexport::sensorsOf(run, m_readings);
    const auto spans = outages(m_readings, events);
    auto lines = [&](RunSeries::Kind kind) {
        std::vector<RunChart::Line> out;
        if (kind == RunSeries::AvgRate || kind == RunSeries::AvgThick) {
            const RunSeries s{kind};
            // The average takes colour 0 and sensor j colour j, so sensors 1 to 7 do not share the
            // average's colour, and a sensor looks the same in the rate and the thickness chart.
            out.push_back({s.name(), curveOf(m_readings, s), 0});
        } else {
            // Sensors count from 1 in RunSeries but from 0 in the arrays of the statistics.
            for (int j = 1; j <= m_sensors; ++j) {
                const RunSeries s{kind, j};
                out.push_back({s.name(), curveOf(m_readings, s), j});
            }
        }
        return out;
    };
    const RunSeries::Kind kinds[] = {RunSeries::AvgRate, RunSeries::SensorRate, RunSeries::AvgThick,
                                     RunSeries::SensorThick};
    // setLines and setEvents rescale their chart, and each change of range reaches the others
    // through alignTimeAxes, so the four time axes end up alike.
    for (int k = 0; k < 4; ++k) {
        RunChart* c = m_charts[size_t(k)];
        c->setLines(lines(kinds[k]), RunSeries{kinds[k], 1}.unit());
        c->setOutages(spans);
        c->setEvents(events);
        // The odd charts are the sensor ones; a single curve needs no legend.
        c->setLegendVisible(k % 2 == 1 && m_sensors > 1);
        // Drops the range chosen in the run shown before, as the statistics start again with the
        // whole run.
        c->setSelection(std::nullopt);
    }
    // Relies on the readings being in time order. Events after the last reading widen the charts
    // but not this range.
    const double end = m_readings.empty() ? 0 : m_readings.back().elapsed;
    m_stats = rangeStatistics(m_readings, 0, end);
    showStatistics();
}

void RunView::clear() {
    // An empty run takes the usual path, so charts, selection and table are emptied by the same
    // code that fills them.
    show(RunInfo{}, {}, {});
}

void RunView::selectRange(double from, double to) {
    // The chart that was dragged on gets its own range once more, which does no harm since
    // setSelection emits nothing. The ends go on as given; RunChart sends them in ascending order,
    // and another caller has to do the same.
    for (RunChart* c : m_charts) c->setSelection(std::pair{from, to});
    m_stats = rangeStatistics(m_readings, from, to);
    showStatistics();
}

void RunView::alignTimeAxes(double lower, double upper) {
    // Setting a chart's range makes it emit timeRangeChanged at once, which leads back here within
    // the loop. The flag stops that inner call; without it the charts would keep calling one
    // another.
    if (m_aligning) return;
    m_aligning = true;
    for (RunChart* c : m_charts) c->setTimeRange(lower, upper);
    m_aligning = false;
}

void RunView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The table holds inactive text colours set by keepActiveText, which would stay those of the
    // old theme unless copied again. They are set on the table and not on this widget, so this
    // does not trigger itself.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        keepActiveText(*m_table, palette());
}

void RunView::replotNow() {
    for (RunChart* c : m_charts) c->replotNow();
}

void RunView::showStatistics() {
    const RangeStatistics& s = m_stats;
    // The arg with two texts fills %1 and %2 together, and the count then takes the lowest place
    // left, %3.
    m_range->setText(s.readings == 0
                         ? QCoreApplication::translate("RunView", "No readings in the range.")
                         : QCoreApplication::translate("RunView", "%1 s to %2 s, %3 readings")
                               .arg(fixed(s.from, 2), fixed(s.to, 2))
                               .arg(s.readings));
    // The rows have to exist before row() fills them, as the table does not grow for an item. Row
    // 0 is the average and row j is sensor j.
    m_table->setRowCount(1 + m_sensors);
    auto row = [&](int r, const QString& name, const std::optional<SeriesStatistics>& st,
                   const std::optional<double>& gained) {
        // The table owns its items and deletes the one it replaces, so refilling it does not pile
        // them up.
        m_table->setVerticalHeaderItem(r, new QTableWidgetItem(name));
        // A missing statistic leaves its cell blank, so it cannot be taken for a measured zero.
        // Times have 2 places, the gained thickness 4 and the rest 3.
        const QString cells[] = {
            st ? fixed(st->mean) : QString(),      st ? fixed(st->stdDev) : QString(),
            st ? fixed(st->min) : QString(),       st ? fixed(st->minAt, 2) : QString(),
            st ? fixed(st->max) : QString(),       st ? fixed(st->maxAt, 2) : QString(),
            gained ? fixed(*gained, 4) : QString()};
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
        }
    };
    row(0, QCoreApplication::translate("RunView", "Average"), s.avgRate, s.avgGained);
    for (int j = 1; j <= m_sensors; ++j)
        row(j, QCoreApplication::translate("RunView", "Sensor %1").arg(j), s.rate[size_t(j - 1)],
            s.gained[size_t(j - 1)]);
}

} // namespace tamrix
