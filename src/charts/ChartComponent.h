// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "charts/ChartEditor.h"
#include "charts/core/ChartModel.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCPGraph;
class QCPGraphData;
class QCPRange;
class QCPTextElement;
class QMenu;
template <class T> class QCPDataContainer;

namespace tamrix {

class ChartPlot;
class ChartTicker;
class Dialogs;
class OutageShade;
class SpacedGrid;

// Our chart: the chart component's behaviour (ChartModel) drawn with QCustomPlot in the
// colours of the window's palette. Changes are drawn on the next pass of the event loop, so
// a burst of them costs one redraw. When points only come and go at the ends (appends and
// rollovers), just the bands of the plot where they did are drawn again; other changes of
// points redraw the series, and anything else the whole plot. A hidden chart is not drawn
// until it is shown, nor built. A right click offers "Save Image…"
// (PNG or PDF) and "Copy Data" (the shown points as tab-separated text).
class ChartComponent : public QWidget, public ChartModel {
    Q_OBJECT
public:
    ChartComponent(const ChartSettings& initial, Dialogs& dialogs, QWidget* parent = nullptr);
    ~ChartComponent() override;

    // Placement in pixels of the widget the charts sit in.
    Placement placement() const override;
    void setPlacement(const Placement& p) override;
    bool shown() const override { return !isHidden(); }
    void setShown(bool on) override { setVisible(on); }
    // Opens the chart's settings editor (the arguments are not used); a second call brings
    // the open one forward.
    void editSettings(int page, int x, int y) override;

    // The plot and its menu are built when the chart is first shown (or asked for them).
    ChartPlot* plot() const;
    QMenu* contextMenu() const;
    bool built() const { return m_plot != nullptr; }
    ChartEditor* editor() const { return m_editor; }
    // Redraws done so far: whole ones and those of the series layer alone.
    int redrawCount() const { return m_redraws; }
    int fullRedrawCount() const { return m_fullRedraws; }
    // Redraws that drew only the bands where points came or went.
    int bandRedrawCount() const { return m_bandRedraws; }
    // The file name Save Image suggests, without its extension.
    void setImageName(const QString& base) { m_imageName = base; }

    void saveImage();
    void copyData();
    // Brings the drawing up to date now instead of on the next pass of the event loop.
    void flush();

    // How the editor picks a series colour (a colour dialog; tests put their own).
    std::function<QColor(const QColor& current, QWidget* parent)> pickColour;

protected:
    void redraw(int changes) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int FullRedraw = 0x100;
    void build();
    void buildPlot();
    void buildMenu();
    void schedule();
    void redrawNow();
    void syncAppearance();
    void syncAxes();
    // Brings the graphs up to date with the shown points. Gives the ranges of X where the
    // picture of the visible series changed, or nullopt when they did not just slide along
    // (points dropped at the front or the end, points added at the end).
    std::optional<std::vector<QCPRange>> syncPoints(bool appendOnly);
    static bool slideBands(const QCPDataContainer<QCPGraphData>& before,
                           const QVector<QCPGraphData>& after, std::vector<QCPRange>& bands);
    void checkTickRoom();

    Dialogs& m_dialogs;
    ChartPlot* m_plot = nullptr;
    QCPTextElement* m_header = nullptr;
    QCPTextElement* m_footer = nullptr;
    ChartTicker* m_xTicker = nullptr; // owned by the axes
    ChartTicker* m_yTicker = nullptr;
    SpacedGrid* m_grid = nullptr;
    OutageShade* m_outages = nullptr;
    std::vector<QCPGraph*> m_graphs;
    std::vector<std::pair<int, int>> m_drawn; // first and last point in each graph
    QMenu* m_menu = nullptr;
    QPointer<ChartEditor> m_editor;
    QString m_imageName = QStringLiteral("chart");
    QString m_imageFolder;
    int m_pending = FullRedraw | Points | Data | Axes | Appearance;
    bool m_scheduled = false;
    int m_redraws = 0;
    int m_fullRedraws = 0;
    int m_bandRedraws = 0;
    int m_tickRetries = 0;
};

} // namespace tamrix
