// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ChartComponent.h"

#include "charts/ChartEditor.h"
#include "charts/ChartPlot.h"
#include "charts/ChartTicker.h"
#include "charts/OutageShade.h"
#include "charts/SpacedGrid.h"
#include "charts/core/ChartText.h"
#include "platform/Dialogs.h"
#include "support/widgets/PlotPalette.h"

#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QVBoxLayout>
#include <cmath>
#include <qcustomplot.h>

namespace tamrix {

using enum ChartAxisId;

namespace {

// Sets the alpha byte, so 0x0000ff becomes 0xff0000ff, an opaque blue.
QColor seriesColour(quint32 rgb) {
    return QColor::fromRgb(QRgb(0xff000000u | rgb));
}

} // namespace

ChartComponent::ChartComponent(const ChartSettings& initial, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), ChartModel(initial), m_dialogs(dialogs) {
    pickColour = [](const QColor& current, QWidget* owner) {
        return QColorDialog::getColor(
            current, owner, QCoreApplication::translate("ChartComponent", "Series Colour"));
    };
    // The pair {1, 0} is an empty range, last before first. It matches a graph without points, so
    // syncPoints can append to a new graph when the shown points start at 1.
    m_drawn.assign(size_t(seriesCount()), {1, 0});
}

// Runs its work once, however often it is called. The plot comes first because buildMenu connects
// to it.
void ChartComponent::build() {
    if (m_plot) return;
    buildPlot();
    buildMenu();
}

// Builds on demand, even through a const chart, so callers get a plot whether or not the chart has
// ever been shown.
ChartPlot* ChartComponent::plot() const {
    const_cast<ChartComponent*>(this)->build();
    return m_plot;
}

QMenu* ChartComponent::contextMenu() const {
    const_cast<ChartComponent*>(this)->build();
    return m_menu;
}

// Left to QWidget, the plot would be deleted with the other children, after the ChartModel base is
// already gone.
ChartComponent::~ChartComponent() {
    // The plot's tickers and grid refer to the chart's settings: they go first.
    delete m_plot;
}

void ChartComponent::buildPlot() {
    m_plot = new ChartPlot(this);
    m_plot->setObjectName(QStringLiteral("plot"));
    // It paints all of itself: Qt then repaints just the bands it asks for, not the box
    // around them and the widgets behind.
    m_plot->setAttribute(Qt::WA_OpaquePaintEvent);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_plot);

    // Smooth lines for the series, crisp ones for axes and grid.
    const QCP::AntialiasedElements smooth = QCP::aePlottables | QCP::aeLegendItems;
    m_plot->setAntialiasedElements(smooth);
    m_plot->setNotAntialiasedElements(QCP::aeAll & ~smooth);

    QCPLayoutGrid* grid = m_plot->plotLayout();
    // The new row pushes the axis rect down to row 1, which leaves row 0 for the header, 2 for the
    // legend and 3 for the footer.
    grid->insertRow(0);
    m_header = new QCPTextElement(m_plot);
    grid->addElement(0, 0, m_header);
    // The legend sits centred below the plot, between two empty elements.
    auto* legendRow = new QCPLayoutGrid;
    grid->addElement(2, 0, legendRow);
    legendRow->addElement(0, 0, new QCPLayoutElement(m_plot));
    // A layout element has one place only: adding the legend here takes it out of the axis rect's
    // inset layout.
    legendRow->addElement(0, 1, m_plot->legend);
    legendRow->addElement(0, 2, new QCPLayoutElement(m_plot));
    // The tiny middle factor keeps the legend at the width it needs, while the two empty elements
    // share the rest equally.
    legendRow->setColumnStretchFactors({1, 0.001, 1});
    m_plot->legend->setFillOrder(QCPLegend::foColumnsFirst);
    // Entries fill a row from left to right; a seventh starts a second row.
    m_plot->legend->setWrap(6);
    m_footer = new QCPTextElement(m_plot);
    grid->addElement(3, 0, m_footer);
    // The same trick for the height: header, legend and footer take what they need and the axis
    // rect gets the rest.
    for (int row : {0, 2, 3}) grid->setRowStretchFactor(row, 0.001);
    grid->setRowSpacing(0);

    QCPAxisRect* rect = m_plot->axisRect();
    rect->setupFullAxesBox(false);
    // Must follow setupFullAxesBox, which copies the tick settings of the bottom and left axes to
    // the top and right ones.
    m_plot->xAxis2->setTicks(false);
    m_plot->yAxis2->setTicks(false);
    auto xTicker = QSharedPointer<ChartTicker>::create(*this, X, m_plot->xAxis);
    auto yTicker = QSharedPointer<ChartTicker>::create(*this, Y, m_plot->yAxis);
    // Plain pointers for checkTickRoom and the grid; the axes' shared pointers keep the tickers
    // alive as long as the plot.
    m_xTicker = xTicker.data();
    m_yTicker = yTicker.data();
    m_plot->xAxis->setTicker(xTicker);
    m_plot->yAxis->setTicker(yTicker);
    for (QCPAxis* a : rect->axes()) a->grid()->setVisible(false);
    m_outages = new OutageShade(m_plot, *this);
    m_grid = new SpacedGrid(m_plot, *this, *m_xTicker, *m_yTicker);

    // Series count from 1 but m_graphs from 0, so series s is m_graphs[s - 1] everywhere below.
    for (int s = 1; s <= seriesCount(); ++s) {
        QCPGraph* g = m_plot->addGraph();
        g->setLineStyle(QCPGraph::lsLine);
        m_graphs.push_back(g);
    }
    m_plot->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_plot, &QCustomPlot::afterLayout, this, [this] { checkTickRoom(); });
}

void ChartComponent::checkTickRoom() {
    // Ticks chosen for another axis length (the plot had not been laid out at its new size
    // yet) are chosen again with one more redraw; twice at most, in case the labels move the
    // axis once more.
    const bool stale = std::abs(m_xTicker->pixels() - m_xTicker->axisPixels()) > 1 ||
                       std::abs(m_yTicker->pixels() - m_yTicker->axisPixels()) > 1;
    if (!stale) {
        m_tickRetries = 0;
        return;
    }
    // The old count is compared, so the values 0 and 1 each queue a redraw and later ones do not.
    // The count starts over once a layout fits to within a pixel.
    if (m_tickRetries++ < 2) m_plot->replot(QCustomPlot::rpQueuedReplot);
}

void ChartComponent::buildMenu() {
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("chartMenu"));
    QAction* save = m_menu->addAction(QCoreApplication::translate("ChartComponent", "Save Image…"),
                                      this, [this] { saveImage(); });
    save->setObjectName(QStringLiteral("actSaveImage"));
    QAction* copy = m_menu->addAction(QCoreApplication::translate("ChartComponent", "Copy Data"),
                                      this, [this] { copyData(); });
    copy->setObjectName(QStringLiteral("actCopyData"));
    connect(m_plot, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(m_plot->mapToGlobal(p)); });
}

ChartModel::Placement ChartComponent::placement() const {
    const QRect g = geometry();
    return {double(g.x()), double(g.y()), double(g.width()), double(g.height())};
}

void ChartComponent::setPlacement(const Placement& p) {
    // A chart in a layout is where the layout puts it (all four charts of the window share
    // one place that way); only a free chart is moved.
    const QWidget* parent = parentWidget();
    if (parent && parent->layout() && parent->layout()->indexOf(this) >= 0) return;
    // A placement without a positive width and height is ignored; the others are rounded to whole
    // pixels.
    if (p.Width > 0 && p.Height > 0) setGeometry(QRectF(p.Left, p.Top, p.Width, p.Height).toRect());
}

// Adds the change to those already waiting; 0 means that everything is to be redrawn.
void ChartComponent::redraw(int changes) {
    m_pending |= changes == 0 ? FullRedraw : changes;
    schedule();
}

void ChartComponent::schedule() {
    // One queued call serves all changes made before it runs. While the chart is hidden nothing is
    // queued, but m_pending keeps the changes and showEvent schedules them.
    if (m_scheduled || !isVisible()) return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &ChartComponent::redrawNow, Qt::QueuedConnection);
}

void ChartComponent::redrawNow() {
    // Cleared before any drawing, as m_pending is below, so that a change reported while drawing
    // queues another pass instead of being lost.
    m_scheduled = false;
    if (!isVisible() || !m_pending) return;
    const int changes = m_pending;
    m_pending = 0;
    ++m_redraws;
    // Any bit besides Points and Data means that axes or looks may differ, so the bands are of no
    // use and the whole plot is drawn.
    if (changes & ~(Points | Data)) {
        syncAppearance();
        syncAxes();
        syncPoints(false);
        ++m_fullRedraws;
        m_plot->replot();
        return;
    }
    // Only points changed: where they slid along, the bands that changed are enough.
    const auto bands = syncPoints(!(changes & Data));
    // redrawBands returns false when it cannot paint into the series buffer; the whole series
    // layer is then redrawn below.
    if (bands && m_plot->redrawBands(*bands)) {
        ++m_bandRedraws;
        return;
    }
    m_plot->seriesLayer()->replot();
}

void ChartComponent::flush() {
    if (!m_pending) return;
    // A chart never shown has no plot yet. m_pending starts out non-zero, so its first flush gets
    // this far and such a chart can be saved too.
    build();
    m_pending = 0;
    syncAppearance();
    syncAxes();
    syncPoints(false);
}

void ChartComponent::syncAppearance() {
    const ChartSettings& s = settings();
    const QPalette pal = palette();
    const QColor bg = pal.color(QPalette::Base);
    const QColor fg = pal.color(QPalette::Text);
    paintPlotAxes(*m_plot, bg, fg);
    for (QCPAxis* a : m_plot->axisRect()->axes()) {
        a->setTickLabelFont(font());
        a->setLabelFont(font());
    }
    // A pen of width 0 is cosmetic: one pixel wide at any scale.
    m_grid->setPen(QPen(blend(bg, fg, 0.18), 0));
    m_outages->setBrush(blend(bg, fg, 0.1));
    // Room for half a time label beside the plot, so the labels at its edges are shown whole.
    const int half = QFontMetrics(font()).horizontalAdvance(QStringLiteral("00:00:00")) / 2 + 6;
    m_plot->axisRect()->setMinimumMargins(QMargins(half, 10, half, 0));
    QFont headerFont = font();
    headerFont.setPointSizeF(headerFont.pointSizeF() * 1.25);
    headerFont.setBold(true);
    m_header->setFont(headerFont);
    m_header->setText(shownChartText(s.Header));
    m_header->setTextColor(fg);
    m_footer->setText(shownChartText(s.Footer));
    m_footer->setTextColor(fg);
    m_footer->setFont(font());

    QCPLegend* legend = m_plot->legend;
    legend->setVisible(s.Legend);
    legend->setBrush(bg);
    legend->setBorderPen(Qt::NoPen);
    legend->setTextColor(fg);
    legend->setFont(font());
    // A hidden legend must not keep its row.
    if (auto* row = legend->layout())
        row->setMaximumSize(QWIDGETSIZE_MAX, s.Legend ? QWIDGETSIZE_MAX : 0);
    for (int k = 1; k <= seriesCount(); ++k) {
        QCPGraph* g = m_graphs[size_t(k - 1)];
        const ChartSeriesStyle& style = s.Series[size_t(k - 1)];
        g->setName(shownChartText(style.Name));
        g->setPen(QPen(seriesColour(style.Colour), s.LineWidth));
        const bool on = display(k) == SeriesShown;
        g->setVisible(on);
        // Both calls do nothing when the graph is already in, or already out of, the legend, so
        // repeated passes are harmless.
        if (on)
            g->addToLegend();
        else
            g->removeFromLegend();
    }
}

void ChartComponent::syncAxes() {
    for (auto [id, axis] : {std::pair{X, m_plot->xAxis}, std::pair{Y, m_plot->yAxis}}) {
        const ChartAxisSettings& a = this->axis(id);
        double lo = std::min(a.Min, a.Max), hi = std::max(a.Min, a.Max);
        // QCustomPlot ignores a range of no width, so 5 to 5 is widened to 4.5 to 5.5.
        if (lo == hi) {
            lo -= 0.5;
            hi += 0.5;
        }
        axis->setRange(lo, hi);
        // Min above Max turns the axis round: Min 10 and Max 0 give the range 0 to 10, drawn
        // backwards.
        axis->setRangeReversed(a.Min > a.Max);
        axis->setTickLabels(a.LabelMethod != 0);
        axis->setLabel(shownChartText(a.Title));
    }
}

// Each series is either extended in place or loaded anew, and m_drawn then records what its graph
// holds for the next call. One series that did not slide makes the whole result nullopt, but the
// loop still goes on to update the remaining graphs.
std::optional<std::vector<QCPRange>> ChartComponent::syncPoints(bool appendOnly) {
    std::vector<QCPRange> bands;
    bool slid = true;
    for (int s = 1; s <= seriesCount(); ++s) {
        const int first = firstShown(s);
        const int last = std::min(lastShown(s), capacity(s));
        QCPGraph* g = m_graphs[size_t(s - 1)];
        auto& [drawnFirst, drawnLast] = m_drawn[size_t(s - 1)];
        // Appending needs the same first point and nothing taken off the end. With 1 to 100 drawn
        // and 1 to 103 shown, points 101 to 103 are added. An empty graph passes too, as its last
        // point is first - 1.
        if (appendOnly && drawnFirst == first && drawnLast >= first - 1 && last >= drawnLast) {
            const int from = std::max(drawnLast, first);
            for (int i = drawnLast + 1; i <= last; ++i) {
                // A step back in X puts the new point among the old ones, where a band at the end
                // would not cover the change.
                if (i > first && xValue(i) < xValue(i - 1)) slid = false;
                g->addData(xValue(i), yValue(s, i));
            }
            // The band starts at the last old point, because the line from there to the first new
            // one is new as well. A lone first point draws no line and needs no band.
            if (last > from) bands.push_back({xValue(from), xValue(last)});
        } else {
            QVector<QCPGraphData> points;
            points.reserve(std::max(0, last - first + 1));
            bool sorted = true;
            for (int i = first; i <= last; ++i) {
                if (!points.isEmpty() && xValue(i) < points.last().key) sorted = false;
                points.append({xValue(i), yValue(s, i)});
            }
            // Must run before set() replaces the old points it compares with. A hidden series is
            // left out, since its points do not alter the picture.
            if (g->realVisibility()) slid = slid && sorted && slideBands(*g->data(), points, bands);
            // When sorted is false, the container sorts the points by X itself.
            g->data()->set(points, sorted);
        }
        drawnFirst = first;
        drawnLast = last;
    }
    if (!slid) return std::nullopt;
    return bands;
}

// Compares the old and new points of one graph and adds the X ranges to redraw. With X from 1 to 5
// before and 3 to 7 after, k is 2 and common is 3, which gives the bands 1 to 3 and 5 to 7.
// Returns false when the old points do not contain the first new one.
bool ChartComponent::slideBands(const QCPGraphDataContainer& before,
                                const QVector<QCPGraphData>& after, std::vector<QCPRange>& bands) {
    auto same = [](const QCPGraphData& a, const QCPGraphData& b) {
        // A break in the line (no value) is the same break before and after.
        return a.key == b.key &&
               (a.value == b.value || (std::isnan(a.value) && std::isnan(b.value)));
    };
    const int nb = before.size(), na = int(after.size());
    auto key = [&](int i) { return before.at(i)->key; };
    if (nb == 0) {
        if (na > 0) bands.push_back({after.first().key, after.last().key});
        return true;
    }
    if (na == 0) {
        bands.push_back({key(0), key(nb - 1)});
        return true;
    }
    // The points before are a run of points dropped at the front, then the points kept, then
    // perhaps points dropped at the end; after them, new points follow.
    int k = 0;
    while (k < nb && !same(*before.at(k), after.first())) ++k;
    // Nothing lines up, as when 1 to 5 is replaced by 10 to 14.
    if (k == nb) return false;
    int common = 0;
    while (k + common < nb && common < na && same(*before.at(k + common), after[common])) ++common;
    // Each band reaches to the nearest kept point, since the line segment leading there comes or
    // goes too. At least one point matched, so common - 1 is a valid index. If a point in the
    // middle differs, the last two bands cover everything from the match before it on.
    if (k > 0) bands.push_back({key(0), key(k)});
    if (k + common < nb) bands.push_back({key(k + common - 1), key(nb - 1)});
    if (common < na) bands.push_back({after[common - 1].key, after.last().key});
    return true;
}

void ChartComponent::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    const auto t = event->type();
    // syncAppearance reads the palette and font of this widget and copies them into the plot, so
    // the plot follows only when that is run again.
    if (t == QEvent::PaletteChange || t == QEvent::StyleChange || t == QEvent::FontChange) {
        m_pending |= Appearance;
        schedule();
    }
}

void ChartComponent::showEvent(QShowEvent* event) {
    if (!m_plot) {
        // Built here, the chart is already visible: the plot is shown and laid out at once,
        // so that the first frame draws it at its size.
        build();
        m_plot->show();
        layout()->activate();
    }
    QWidget::showEvent(event);
    // Changes gathered while hidden are drawn now; before the first showing that is everything, as
    // m_pending starts with all its bits set.
    if (m_pending) schedule();
}

void ChartComponent::editSettings(int, int, int) {
    // m_editor is a QPointer: closing the editor deletes it and sets this to null, so the next
    // call opens a new one.
    if (m_editor) {
        m_editor->raise();
        m_editor->activateWindow();
        return;
    }
    // The editor takes its own copy of pickColour, so a replacement set later applies from the
    // next opening.
    m_editor = new ChartEditor(*this, pickColour, window());
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    m_editor->setWindowModality(Qt::ApplicationModal);
    m_editor->show();
}

void ChartComponent::saveImage() {
    const QString title = QCoreApplication::translate("ChartComponent", "Save Image");
    const QString folder = m_imageFolder.isEmpty() ? QDir::homePath() : m_imageFolder;
    QString path = m_dialogs.saveFileName(
        title,
        QCoreApplication::translate("ChartComponent", "PNG image (*.png);;PDF document (*.pdf)"),
        QDir(folder).filePath(m_imageName + ".png"));
    if (path.isEmpty()) return;
    // Lower case makes "rates.PNG" acceptable. A name without a suffix becomes a PNG, while
    // "rates.v2" has the suffix "v2" and is refused below.
    QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty()) {
        path += QStringLiteral(".png");
        suffix = QStringLiteral("png");
    }
    if (suffix != QLatin1String("png") && suffix != QLatin1String("pdf")) {
        m_dialogs.messageBox(
            QCoreApplication::translate("ChartComponent",
                                        "The image was not saved: the file name must end in "
                                        ".png or .pdf."),
            title, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // Brings in changes not yet drawn, including those made while the file dialog was open.
    flush();
    const bool saved = suffix == QLatin1String("pdf")
                           ? m_plot->savePdf(path, m_plot->width(), m_plot->height())
                           : m_plot->savePng(path, m_plot->width(), m_plot->height());
    if (!saved) {
        m_dialogs.messageBox(
            QCoreApplication::translate("ChartComponent", "The image could not be saved to %1.")
                .arg(QDir::toNativeSeparators(path)),
            title, MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // Reached only after a successful save, so a failed one does not change the folder offered
    // next time.
    m_imageFolder = QFileInfo(path).absolutePath();
}

void ChartComponent::copyData() {
    // The text comes from the chart model and not from the plot, so no flush is needed here.
    QGuiApplication::clipboard()->setText(shownPointsText());
}

} // namespace tamrix
