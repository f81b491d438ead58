// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/OverlayView.h"

#include "archive/RunChart.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tamrix {

namespace {

// Lays runs over each other in one chart and shows their differences to a chosen reference in a
// second one below. m_overlay holds the runs, the alignment and the reference, while m_series says
// which reading is drawn; a change to any of these ends in redraw(), which hands both charts new
// lines. The setters serve the boxes as well as calling code, so they set their box with its
// signals blocked and do not trigger themselves again. The order of this list is the order of the
// series box, and an index in one is used as an index in the other.
std::vector<RunSeries> allSeries() {
    std::vector<RunSeries> out{{RunSeries::AvgRate}};
    for (int j = 1; j <= ReadingRow::Sensors; ++j) out.push_back({RunSeries::SensorRate, j});
    out.push_back({RunSeries::AvgThick});
    for (int j = 1; j <= ReadingRow::Sensors; ++j) out.push_back({RunSeries::SensorThick, j});
    return out;
}

} // namespace

OverlayView::OverlayView(QWidget* parent)
    : QWidget(parent), m_seriesBox(new QComboBox(this)), m_alignBox(new QComboBox(this)),
      m_referenceBox(new QComboBox(this)),
      m_clear(new QPushButton(QCoreApplication::translate("OverlayView", "C&lear Overlay"), this)),
      m_chart(new RunChart(QCoreApplication::translate("OverlayView", "Runs laid over each other"),
                           this)),
      m_difference(new RunChart(
          QCoreApplication::translate("OverlayView", "Difference to the reference"), this)) {
    m_seriesBox->setObjectName(QStringLiteral("cboSeries"));
    m_alignBox->setObjectName(QStringLiteral("cboAlign"));
    m_referenceBox->setObjectName(QStringLiteral("cboReference"));
    m_clear->setObjectName(QStringLiteral("cmdClearOverlay"));
    m_chart->setObjectName(QStringLiteral("chtOverlay"));
    m_difference->setObjectName(QStringLiteral("chtDifference"));
    // The boxes are filled before their signals are connected, because the first item added to an
    // empty box changes its current index and would call a setter on a half-built view.
    for (const RunSeries& s : allSeries()) m_seriesBox->addItem(s.name());
    m_alignBox->addItem(QCoreApplication::translate("OverlayView", "At run start"));
    m_alignBox->addItem(QCoreApplication::translate("OverlayView", "At first shutter opening"));
    auto* bar = new QHBoxLayout;
    // Each caption with its box, whose mnemonic leads to it.
    const auto captioned = [&](const QString& caption, QWidget* box, int stretch) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        bar->addWidget(label);
        bar->addWidget(box, stretch);
    };
    captioned(QCoreApplication::translate("OverlayView", "&Show:"), m_seriesBox, 0);
    captioned(QCoreApplication::translate("OverlayView", "&Line up:"), m_alignBox, 0);
    captioned(QCoreApplication::translate("OverlayView", "&Reference:"), m_referenceBox, 1);
    bar->addWidget(m_clear);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_chart, 3);
    layout->addWidget(m_difference, 2);
    m_chart->setLegendVisible(true);
    m_difference->setLegendVisible(true);
    m_difference->setVisible(false);
    // The index is -1 when nothing is selected, which is taken as the first series.
    connect(m_seriesBox, &QComboBox::currentIndexChanged, this,
            [this](int k) { setSeries(allSeries().at(size_t(std::max(k, 0)))); });
    connect(m_alignBox, &QComboBox::currentIndexChanged, this, [this](int k) {
        setAlignment(k == 1 ? Alignment::FirstShutterOpen : Alignment::RunStart);
    });
    connect(m_referenceBox, &QComboBox::currentIndexChanged, this,
            [this](int k) { setReference(m_referenceBox->itemData(k).toLongLong()); });
    connect(m_clear, &QPushButton::clicked, this, &OverlayView::clear);
    // Both charts show the same stretch of time.
    connect(m_chart, &RunChart::timeRangeChanged, m_difference, &RunChart::setTimeRange);
    // The link runs both ways, so it relies on the exchange ending once the two ranges agree.
    connect(m_difference, &RunChart::timeRangeChanged, m_chart, &RunChart::setTimeRange);
    fillReferences();
}

// Takes the run over. When the overlay refuses it, the result is false and neither the reference
// box nor the charts are touched.
bool OverlayView::add(RunOverlay::Run run) {
    if (!m_overlay.add(std::move(run))) return false;
    fillReferences();
    redraw();
    return true;
}

void OverlayView::clear() {
    m_overlay.clear();
    fillReferences();
    redraw();
}

void OverlayView::setSeries(const RunSeries& series) {
    m_series = series;
    const auto all = allSeries();
    // The position found is the box index: the average rate is 0, the rate of sensor 2 is 2, and
    // the average thickness follows the last sensor's rate. The series must therefore be one that
    // allSeries() lists.
    const auto it = std::find(all.begin(), all.end(), series);
    const QSignalBlocker block(m_seriesBox);
    m_seriesBox->setCurrentIndex(int(it - all.begin()));
    redraw();
}

void OverlayView::setAlignment(Alignment a) {
    m_overlay.setAlignment(a);
    const QSignalBlocker block(m_alignBox);
    m_alignBox->setCurrentIndex(a == Alignment::FirstShutterOpen ? 1 : 0);
    redraw();
}

// An id of 0 means no reference and matches the data of the "None" item.
void OverlayView::setReference(qint64 id) {
    m_overlay.setReference(id);
    const QSignalBlocker block(m_referenceBox);
    // findData gives -1 for an id that is not in the box, which max turns into 0, the "None" item.
    m_referenceBox->setCurrentIndex(std::max(0, m_referenceBox->findData(id)));
    redraw();
}

void OverlayView::fillReferences() {
    // Without the block, clearing the box would report index -1, whose empty item data reads as 0,
    // and setReference(0) would drop the reference that the last line here selects again.
    const QSignalBlocker block(m_referenceBox);
    m_referenceBox->clear();
    m_referenceBox->addItem(QCoreApplication::translate("OverlayView", "None"), qint64(0));
    for (const RunOverlay::Run& r : m_overlay.runs())
        m_referenceBox->addItem(RunOverlay::labelOf(r.info), r.info.id);
    m_referenceBox->setCurrentIndex(std::max(0, m_referenceBox->findData(m_overlay.reference())));
}

void OverlayView::redraw() {
    // A run keeps its colour whichever runs are shown with it, and in the difference chart.
    auto colourOf = [this](qint64 id) {
        const auto& runs = m_overlay.runs();
        // The colour number is the run's position among all runs in the overlay, not among the
        // lines drawn: the third run gets 2 even where another run has no line.
        for (size_t k = 0; k < runs.size(); ++k)
            if (runs[k].info.id == id) return int(k);
        return 0;
    };
    auto drawn = [&](const std::vector<RunOverlay::Line>& lines) {
        std::vector<RunChart::Line> out;
        for (const RunOverlay::Line& l : lines) {
            // A run that could not be lined up is still drawn, with a note in its name and the
            // last field of its line set.
            const QString name =
                l.aligned ? l.label
                          : l.label + QCoreApplication::translate("OverlayView", " (never opened)");
            out.push_back({name, l.curve, colourOf(l.id), !l.aligned});
        }
        return out;
    };
    m_chart->setLines(drawn(m_overlay.lines(m_series)), m_series.unit());
    const auto diff = m_overlay.differences(m_series);
    // Depends on the reference and not on diff, so the chart stays in view when a reference is set
    // but yields no lines.
    m_difference->setVisible(m_overlay.reference() != 0);
    m_difference->setLines(drawn(diff), m_series.unit());
    // Lines up with the runs' own time axis, so that the two charts read alike.
    m_difference->setTimeRange(m_chart->timeRange().first, m_chart->timeRange().second);
}

void OverlayView::replotNow() {
    m_chart->replotNow();
    // isVisible() is also false while a parent widget is hidden, and the difference chart is then
    // skipped.
    if (m_difference->isVisible()) m_difference->replotNow();
}

} // namespace tamrix
