// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ChartComponent.h"
#include "ChartFixtures.h"
#include "FakeDialogs.h"
#include "ScratchDir.h"
#include "charts/ChartEditor.h"
#include "charts/ChartPanel.h"
#include "charts/ChartPlot.h"
#include "charts/ChartTicker.h"
#include "charts/core/ChartText.h"
#include "support/language/Language.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

using enum ChartAxisId;

// One pass can post further events, such as a layout change that asks for a redraw, so three are
// run. processEvents does not wait for events still to come, so a paint sent later by the window
// system may be missed.
void settle() {
    for (int n = 0; n < 3; ++n) QCoreApplication::processEvents();
}

// The tick labels are those of the axis's last replot, so call settle() after a change before
// reading them.
QStringList labels(QCPAxis* axis) {
    QStringList out;
    for (const QString& s : axis->tickVectorLabels()) out << s;
    return out;
}

// Relative luminance and contrast ratio as the accessibility guidelines define them.
double luminance(const QColor& c) {
    // Undoes the sRGB gamma of one channel in 0..1: a straight line near black, a power curve
    // above it. 0x1e is 0.118, which comes out at about 0.013.
    auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A shown six-series chart of fixed size, with helpers that compare what the plot holds with what
// the chart stores. The member order matters: the chart is built with a reference to dialogs, so
// dialogs must be declared first and is then destroyed last.
struct Drawn : ::testing::Test {
    FakeDialogs dialogs;
    ScratchDir dir;
    ChartComponent chart{graphKind(2).Initial, dialogs};

    // The chart is shown and its first redraws are done here, so that the tests count redraws from
    // a settled state.
    Drawn() {
        chart.resize(900, 420);
        chart.setCapacity(1, 500);
        chart.show();
        settle();
    }
    // n further points: point i at X = 10 i, series s at Y = s + i / 100.
    void fill(int n) {
        // Numbering goes on from the last shown point, so calls add up, and fill(0) stores nothing
        // and just calls append. X follows from the index, not from the point before: after a
        // rollover by one place a new point can repeat the last X.
        const int from = chart.lastShown(1);
        for (int i = from + 1; i <= from + n; ++i) {
            chart.setXValue(i, 10.0 * i);
            for (int s = 1; s <= 6; ++s) chart.setYValue(s, i, s + i / 100.0);
        }
        // The values are stored first and come into view here. Although it is given series 1,
        // append moves the end of all six series on, as the checks after fill() show.
        chart.append(1, n);
    }
    // Series count from 1, the plot's graphs from 0.
    QCPGraph* graph(int s) const { return chart.plot()->graph(s - 1); }
    // Checks that series s holds exactly the points first..last, with point first at data index 0.
    // The comparison is exact, so a point whose value is NaN would fail it. A failed ASSERT leaves
    // this helper, not the calling test.
    void expectDrawn(int s, int first, int last) {
        QCPGraph* g = graph(s);
        ASSERT_EQ(g->dataCount(), last - first + 1) << s;
        for (int i = first; i <= last; ++i) {
            EXPECT_EQ(g->data()->at(i - first)->key, chart.xValue(i));
            EXPECT_EQ(g->data()->at(i - first)->value, chart.yValue(s, i));
        }
    }
    QColor pixelOfPlotArea() {
        // grab() renders the widget at once, so there is no need to wait for the window to paint.
        const QImage image = chart.grab().toImage();
        const QRect r = chart.plot()->axisRect()->rect();
        // Between two grid lines, above every series.
        return image.pixelColor(r.left() + 5, r.top() + 5);
    }
};

} // namespace

TEST_F(Drawn, DrawsTheShownPointsOfEachShownSeries) {
    fill(20);
    chart.setDisplay(2, ChartModel::SeriesHidden);
    settle();
    // The hidden series 2 still gets its data. Hiding it affects its graph's visibility and its
    // legend entry, which leaves 6 - 1 = 5 entries.
    for (int s = 1; s <= 6; ++s) expectDrawn(s, 1, 20);
    EXPECT_FALSE(graph(2)->visible());
    EXPECT_TRUE(graph(3)->visible());
    EXPECT_EQ(chart.plot()->legend->itemCount(), 5);
    EXPECT_EQ(graph(1)->name(), "Sensor 1");
    // rgb() carries an opaque alpha in its top byte, which the mask removes before the comparison
    // with the plain 24-bit colour.
    EXPECT_EQ(graph(1)->pen().color().rgb() & 0xffffff, defaultSeriesColour(1));

    // A rollover: the newest points move to the front.
    chart.setBatch(true);
    // Points 16..20 land on 1..5, and the shown end is then pulled back to 5. The first point
    // drawn must therefore have the X of old point 16, which is 10 * 16 = 160.
    chart.movePoints(16, 20);
    chart.setLastShown(1, 5);
    chart.setBatch(false);
    fill(0);
    settle();
    for (int s = 1; s <= 6; ++s) expectDrawn(s, 1, 5);
    EXPECT_EQ(graph(1)->data()->at(0)->key, 160);

    // The first shown point is kept per series. After the end is set to 0, append(1, 4) brings
    // back points 1..4 from the values already stored, while series 4 starts at 3 and so draws two
    // points.
    chart.setFirstShown(4, 3);
    chart.setLastShown(1, 0);
    chart.append(1, 4);
    settle();
    expectDrawn(1, 1, 4);
    expectDrawn(4, 3, 4);
    // Adding and moving points has left the axis ranges as they were set.
    EXPECT_EQ(chart.plot()->xAxis->range(), QCPRange(0, 300));
    EXPECT_EQ(chart.plot()->yAxis->range(), QCPRange(0, 10));
}

TEST_F(Drawn, NewPointsRedrawOnlyTheSeriesAndABurstOfChangesRedrawsOnce) {
    const int redraws = chart.redrawCount(), full = chart.fullRedrawCount();
    fill(10);
    settle();
    // Ten X values, sixty Y values and one append make a single redraw, and not a full one.
    EXPECT_EQ(chart.redrawCount(), redraws + 1);
    EXPECT_EQ(chart.fullRedrawCount(), full);

    // A changed axis range calls for a full redraw. The changed value and the append that follow
    // are taken up in that same redraw.
    chart.setAxisMin(X, 50);
    chart.setAxisMax(X, 350);
    chart.setYValue(1, 3, 9);
    chart.append(1, 0);
    settle();
    EXPECT_EQ(chart.redrawCount(), redraws + 2);
    EXPECT_EQ(chart.fullRedrawCount(), full + 1);
    EXPECT_EQ(graph(1)->data()->at(2)->value, 9);

    // A batch with no change inside it still counts one redraw in all, even with events processed
    // while it is open.
    chart.setBatch(true);
    settle();
    chart.setBatch(false);
    settle();
    EXPECT_EQ(chart.redrawCount(), redraws + 3);
}

TEST_F(Drawn, ANewPointPaintsItsBandAloneOnce) {
    const QRect area = chart.plot()->axisRect()->rect();
    fill(10);
    settle();
    // Paints synchronously, so that no paint of the larger first change is left over to be counted
    // in the loop.
    chart.plot()->repaint();
    for (int n = 0; n < 5; ++n) {
        const int paints = chart.plot()->paintCount();
        fill(1);
        settle();
        // The window's paint comes a little later.
        QElapsedTimer waited;
        // Gives the window system up to 2 s to send the paint. On a timeout the count below has
        // not moved and the ASSERT ends the test.
        waited.start();
        while (chart.plot()->paintCount() == paints && waited.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(chart.plot()->paintCount(), paints + 1) << n;
        int width = 0;
        for (const QRect& r : chart.plot()->lastPainted()) width += r.width();
        EXPECT_GT(width, 0) << n;
        // Points are 10 s apart on a 300 s axis, so one step is a thirtieth of the width. The
        // limit of a tenth leaves room for three steps and still catches a repaint of the whole
        // plot.
        EXPECT_LT(width, area.width() / 10) << n;
    }
}

TEST_F(Drawn, PointsComingAndGoingAtTheEndsRedrawOnlyTheirBandsAndLookTheSame) {
    const QRect area = chart.plot()->axisRect()->rect();
    auto plotArea = [&] { return chart.plot()->grab(area).toImage(); };
    fill(150);
    settle();
    const int bands = chart.bandRedrawCount(), full = chart.fullRedrawCount();
    for (int n = 0; n < 40; ++n) {
        fill(1);
        settle();
        // Even rounds just add a point. Odd rounds also drop the oldest, so the shown count grows
        // by one every two rounds.
        if (n % 2 == 0) continue;
        // As a rollover does: the oldest point goes, the rest moves to the front.
        chart.setBatch(true);
        // Both calls use the end as it was before the move: with 152 points, 2..152 move to 1..151
        // and the end becomes 151.
        chart.movePoints(2, chart.lastShown(1));
        chart.setLastShown(1, chart.lastShown(1) - 1);
        chart.setBatch(false);
        settle();
    }
    // 40 added points and 20 rollovers make 60 band redraws, because settle() runs after every one
    // of them and none are merged.
    EXPECT_EQ(chart.bandRedrawCount(), bands + 60);
    EXPECT_EQ(chart.fullRedrawCount(), full);
    // A value changed in the middle redraws from there on.
    chart.setYValue(3, 100, 9.5);
    settle();
    expectDrawn(3, 1, chart.lastShown(1));

    // This image must be taken before replot(), which draws everything anew and would wipe out any
    // trace the bands had left.
    const QImage bandsDrawn = plotArea();
    chart.plot()->replot();
    const QImage whole = plotArea();
    ASSERT_EQ(bandsDrawn.size(), whole.size());
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            const QColor a = bandsDrawn.pixelColor(x, y), b = whole.pixelColor(x, y);
            // The differences of the three channels are summed, so 8 in each, 24 together, still
            // passes. This allows for slightly different smoothing where bands meet.
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                    std::abs(a.blue() - b.blue()) >
                24)
                ++differing;
        }
    // At most one pixel in 2000 may differ. A missing or doubled stretch of line could exceed
    // that, stray edge pixels do not.
    EXPECT_LE(differing, whole.width() * whole.height() / 2000) << differing;
}

TEST_F(Drawn, AnOutageIsShadedAndNoLineCrossesIt) {
    // Readings to 100 s, none until 200 s, then readings again, drawn one at a time.
    fill(10);
    settle();
    // QCustomPlot breaks a graph's line at a NaN value. Point 11 has the same X as point 10, 100
    // s, so the gap begins right at the last reading.
    const double none = std::nan("");
    chart.setXValue(11, 100);
    for (int s = 1; s <= 6; ++s) chart.setYValue(s, 11, none);
    chart.addOutage(100, 200);
    chart.append(1, 1);
    settle();
    for (int i = 12; i <= 20; ++i) {
        // Point 12 lies at 200 s, where the outage ends, and point 20 at 280 s.
        chart.setXValue(i, 200 + 10.0 * (i - 12));
        for (int s = 1; s <= 6; ++s) chart.setYValue(s, i, s + 0.5);
        chart.append(1, 1);
        settle();
    }
    QCPAxis* x = chart.plot()->xAxis;
    QCPAxis* y = chart.plot()->yAxis;
    const QRect area = chart.plot()->axisRect()->rect();
    const QImage drawn = chart.plot()->grab(area).toImage();
    const QColor base = chart.palette().color(QPalette::Base);
    // Midway through the outage, at the height the lines would cross it, and between them.
    for (double v : {1.1, 1.3, 3.3}) {
        // coordToPixel counts from the plot's corner, but the image starts at the axis rectangle,
        // hence the subtraction.
        const QPoint at =
            QPoint(int(x->coordToPixel(150)), int(y->coordToPixel(v))) - area.topLeft();
        const QColor c = drawn.pixelColor(at);
        EXPECT_NE(c.rgb(), base.rgb()) << v << " " << c.name().toStdString();
        // The same colour 20 px further down means an even shade, with no line at the height
        // tested.
        EXPECT_EQ(c.rgb(), drawn.pixelColor(at + QPoint(0, 20)).rgb()) << v;
    }
    // Outside it the plot is plain.
    EXPECT_EQ(drawn
                  .pixelColor(QPoint(int(x->coordToPixel(250)), int(y->coordToPixel(9.5))) -
                              area.topLeft())
                  .rgb(),
              base.rgb());
    // Drawn in bands as the points came, it looks as drawn whole.
    chart.plot()->replot();
    const QImage whole = chart.plot()->grab(area).toImage();
    ASSERT_EQ(whole.size(), drawn.size());
    int differing = 0;
    for (int py = 0; py < whole.height(); ++py)
        for (int px = 0; px < whole.width(); ++px) {
            const QColor a = drawn.pixelColor(px, py), b = whole.pixelColor(px, py);
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                    std::abs(a.blue() - b.blue()) >
                24)
                ++differing;
        }
    EXPECT_LE(differing, whole.width() * whole.height() / 2000) << differing;

    // Removes the shading but not point 11. At 3.3 a line of series 3 would cross, so finding the
    // plain base colour there shows that the NaN still breaks it.
    chart.clearOutages();
    settle();
    const QImage cleared = chart.plot()->grab(area).toImage();
    const QPoint mid =
        QPoint(int(x->coordToPixel(150)), int(y->coordToPixel(3.3))) - area.topLeft();
    EXPECT_EQ(cleared.pixelColor(mid).rgb(), base.rgb());
}

TEST(ChartPanel, FourChartsInOnePlaceWithTheAverageRateOneShown) {
    FakeDialogs dialogs;
    ChartPanel panel(dialogs);
    panel.resize(800, 400);
    panel.show();
    settle();
    const char* names[] = {"oc2AvgRate", "oc2ChanRate", "oc2AvgThick", "oc2ChanThick"};
    // Charts count from 1 while models() counts from 0. Odd charts have one series and even ones
    // six.
    for (int k = 1; k <= 4; ++k) {
        ChartComponent& c = panel.chart(k);
        EXPECT_EQ(c.objectName(), names[k - 1]);
        EXPECT_EQ(c.isVisible(), k == 1) << k;
        EXPECT_EQ(c.seriesCount(), k % 2 ? 1 : 6);
        EXPECT_EQ(panel.models()[size_t(k - 1)], &c);
    }
    // The panel does not need to be told of the switch: a chart shown in place of another fills
    // the whole panel.
    panel.chart(1).hide();
    panel.chart(4).show();
    settle();
    EXPECT_EQ(panel.chart(4).geometry(), panel.rect());
}

TEST(ChartPlacement, AChartInALayoutStaysWhereTheLayoutPutsIt) {
    FakeDialogs dialogs;
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    // Made on the heap because adding it to the layout makes the panel its parent, which deletes
    // it. The chart below lives on the stack and is declared after the panel, so it is destroyed
    // first and leaves its parent in time.
    auto* laidOut = new ChartComponent(graphKind(1).Initial, dialogs);
    layout->addWidget(laidOut);
    ChartComponent free(graphKind(1).Initial, dialogs, &panel);
    panel.resize(600, 400);
    panel.show();
    settle();
    // Read after the layout has run. setPlacement must leave this geometry alone, and placement()
    // must report it rather than the values passed in.
    const QRect before = laidOut->geometry();
    laidOut->setPlacement({5, 5, 50, 50});
    free.setPlacement({5, 6, 70, 80});
    EXPECT_EQ(laidOut->geometry(), before);
    EXPECT_EQ(laidOut->placement(),
              (ChartModel::Placement{double(before.x()), double(before.y()), double(before.width()),
                                     double(before.height())}));
    EXPECT_EQ(free.geometry(), QRect(5, 6, 70, 80));
}

TEST_F(Drawn, AHiddenChartIsDrawnOnlyOnceItIsShown) {
    chart.hide();
    settle();
    // While hidden, the chart takes 5 * 3 = 15 points and a new axis range without a redraw.
    // Showing it makes up for all of them in one.
    const int redraws = chart.redrawCount();
    for (int n = 0; n < 5; ++n) {
        fill(3);
        settle();
    }
    chart.setAxisMax(Y, 40);
    settle();
    EXPECT_EQ(chart.redrawCount(), redraws);
    chart.show();
    settle();
    EXPECT_EQ(chart.redrawCount(), redraws + 1);
    expectDrawn(1, 1, 15);
    EXPECT_EQ(chart.plot()->yAxis->range().upper, 40);
}

TEST_F(Drawn, AxesAreLabelledAtTheLabelSpacingWithElapsedTimes) {
    chart.setAxisMin(X, 3600);
    chart.setAxisMax(X, 3900);
    settle();
    EXPECT_EQ(labels(chart.plot()->xAxis), (QStringList{"01:00:00", "01:01:00", "01:02:00",
                                                        "01:03:00", "01:04:00", "01:05:00"}));
    EXPECT_EQ(labels(chart.plot()->yAxis), (QStringList{"0", "2", "4", "6", "8", "10"}));
    // 2.5 / 0.5 gives five steps between two labels, and so four ticks inside them.
    chart.setLabelSpacing(Y, 2.5);
    chart.setTickSpacing(Y, 0.5);
    settle();
    EXPECT_EQ(labels(chart.plot()->yAxis), (QStringList{"0", "2.5", "5", "7.5", "10"}));
    // Ticks every 0.5 between the labels.
    auto* yTicker = dynamic_cast<ChartTicker*>(chart.plot()->yAxis->ticker().data());
    ASSERT_NE(yTicker, nullptr);
    EXPECT_EQ(yTicker->steps().SubTicks, 4);

    // A spacing too fine to read is shown at a round multiple of it.
    chart.setLabelSpacing(X, 1);
    chart.setGridSpacing(X, 1);
    settle();
    // The step chosen depends on the width in pixels, so a range is checked: over 300 s, steps of
    // 30 s give 11 labels and steps of 50 s give 7.
    const QStringList xs = labels(chart.plot()->xAxis);
    EXPECT_LE(xs.size(), 13);
    EXPECT_GE(xs.size(), 6);
    const QVector<double> ticks = chart.plot()->xAxis->tickVector();
    // Whatever step is chosen, it has to stay a multiple of the 1 s asked for.
    for (double t : ticks) EXPECT_EQ(std::fmod(t, 1.0), 0) << t;

    // With annotation 0 the X labels are plain numbers instead of elapsed times. Label method 0 on
    // Y turns its tick labels off.
    chart.setAnnotation(X, 0);
    chart.setAxisMin(X, 0);
    chart.setAxisMax(X, 300);
    chart.setLabelSpacing(X, 100);
    chart.setLabelMethod(Y, 0);
    settle();
    EXPECT_EQ(labels(chart.plot()->xAxis), (QStringList{"0", "100", "200", "300"}));
    EXPECT_FALSE(chart.plot()->yAxis->tickLabels());
}

TEST_F(Drawn, FollowsTheWindowPaletteWithSeriesColoursReadableOnEither) {
    // Runs once with a dark base and once with a white one. The series colours are the same in
    // both, so each must stand out from either.
    for (auto [base, text] : {std::pair{QColor(0x1e, 0x1e, 0x1e), QColor(0xe8, 0xea, 0xed)},
                              std::pair{QColor(Qt::white), QColor(Qt::black)}}) {
        QPalette p = chart.palette();
        p.setColor(QPalette::Base, base);
        p.setColor(QPalette::Text, text);
        chart.setPalette(p);
        settle();
        EXPECT_EQ(pixelOfPlotArea(), base);
        EXPECT_EQ(chart.plot()->xAxis->tickLabelColor(), text);
        for (int s = 1; s <= 6; ++s) {
            const QColor c = QColor::fromRgb(defaultSeriesColour(s));
            EXPECT_GE(contrast(c, base), 2.5) << s << " on " << base.name().toStdString();
            for (int t = 1; t < s; ++t) {
                const QColor o = QColor::fromRgb(defaultSeriesColour(t));
                // Hue is an angle, so the shorter way round counts: 350 and 10 differ by 340 one
                // way and by 20 the other.
                const int dh = std::abs(c.hsvHue() - o.hsvHue());
                EXPECT_GE(std::min(dh, 360 - dh), 18) << s << " and " << t;
            }
        }
    }
}

TEST_F(Drawn, RightClickOffersSaveImageAndCopyData) {
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(100, 100),
                            chart.plot()->mapToGlobal(QPoint(100, 100)));
    // sendEvent delivers the click before it returns. The menu must open without blocking, or the
    // test would stop here.
    QCoreApplication::sendEvent(chart.plot(), &click);
    QMenu* menu = chart.contextMenu();
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    QStringList texts;
    for (QAction* a : menu->actions()) texts << a->objectName() + " " + a->text();
    EXPECT_EQ(texts, (QStringList{"actSaveImage Save Image…", "actCopyData Copy Data"}));

    fill(3);
    settle();
    menu->findChild<QAction*>("actCopyData")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), chart.shownPointsText());
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Elapsed Time (s)\tSensor 1\t"));
}

TEST_F(Drawn, SaveImageWritesPngOrPdfAndSaysWhyWhenItCannot) {
    fill(5);
    settle();
    // The answers to the file dialog, used in order: two plain cases, a name without an ending, a
    // cancelled dialog, an ending that is refused and a folder that does not exist.
    dialogs.files = {dir.path("rates.png"), dir.path("rates.pdf"),
                     dir.path("plain"),     QString(),
                     dir.path("rates.jpg"), dir.path("no/such/folder/x.png")};
    // The first four give no message. The name without an ending gets .png, and the empty name, a
    // cancelled dialog, does nothing.
    for (int n = 0; n < 4; ++n) chart.saveImage();
    const QImage png(dir.path("rates.png"));
    EXPECT_EQ(png.size(), chart.plot()->size());
    EXPECT_TRUE(dir.read("rates.pdf").startsWith("%PDF"));
    EXPECT_FALSE(QImage(dir.path("plain.png")).isNull());
    EXPECT_TRUE(dialogs.messages.empty());

    chart.saveImage();
    chart.saveImage();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].text,
              "The image was not saved: the file name must end in .png or .pdf.");
    EXPECT_EQ(dialogs.messages[1].text,
              "The image could not be saved to " +
                  QDir::toNativeSeparators(dir.path("no/such/folder/x.png")) + ".");
    for (const auto& m : dialogs.messages) {
        EXPECT_EQ(m.title, "Save Image");
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
    }
    // The ending is refused before anything is written, so no file is left behind.
    EXPECT_FALSE(dir.exists("rates.jpg"));
}

TEST_F(Drawn, TheChartsOwnEditorChangesTheChartOnlyOnOk) {
    // Stands in for the colour dialog, which would otherwise wait for a user when the colour
    // button is clicked.
    chart.pickColour = [](const QColor&, QWidget*) { return QColor(0x12, 0x34, 0x56); };
    chart.editSettings(11, 0, 0);
    QPointer<ChartEditor> editor = chart.editor();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    // A second request while the editor is open keeps the same editor, so edits under way are not
    // lost.
    chart.editSettings(11, 0, 0);
    EXPECT_EQ(chart.editor(), editor.data());
    EXPECT_EQ(editor->findChild<QLineEdit*>("txtHeader")->text(), "Sensor Rates (A/s)");
    EXPECT_EQ(editor->findChild<QDoubleSpinBox*>("numXMax")->value(), 300);

    editor->findChild<QLineEdit*>("txtHeader")->setText("Rates");
    editor->findChild<QDoubleSpinBox*>("numYMax")->setValue(25);
    editor->findChild<QCheckBox*>("chkXGrid")->setChecked(false);
    editor->findChild<QCheckBox*>("chkSeriesShown_2")->setChecked(false);
    editor->findChild<QLineEdit*>("txtSeriesName_4")->setText("Crystal 4");
    editor->findChild<QToolButton*>("cmdSeriesColour_3")->click();
    editor->reject();
    EXPECT_EQ(chart.settings(), chart.initialSettings());
    EXPECT_EQ(chart.display(2), ChartModel::SeriesShown);
    // The closed editor is deleted through a deferred delete, which processEvents does not carry
    // out outside a running event loop. Sending it here clears the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor);

    // The same edits are made again in a new editor, so the one difference from the first round is
    // accept() in place of reject().
    chart.editSettings(11, 0, 0);
    editor = chart.editor();
    editor->findChild<QLineEdit*>("txtHeader")->setText("Rates");
    editor->findChild<QDoubleSpinBox*>("numYMax")->setValue(25);
    editor->findChild<QCheckBox*>("chkXGrid")->setChecked(false);
    editor->findChild<QCheckBox*>("chkSeriesShown_2")->setChecked(false);
    editor->findChild<QLineEdit*>("txtSeriesName_4")->setText("Crystal 4");
    editor->findChild<QToolButton*>("cmdSeriesColour_3")->click();
    editor->accept();
    EXPECT_EQ(chart.settings().Header, "Rates");
    EXPECT_EQ(chart.axis(Y).Max, 25);
    EXPECT_EQ(chart.axis(X).GridPattern, GridNone);
    EXPECT_EQ(chart.display(2), ChartModel::SeriesHidden);
    // Widget names count series from 1 and the Series array from 0, so txtSeriesName_4 ends up in
    // Series[3].
    EXPECT_EQ(chart.settings().Series[3].Name, "Crystal 4");
    EXPECT_EQ(chart.settings().Series[2].Colour, 0x123456u);
    settle();
    EXPECT_EQ(graph(3)->pen().color(), QColor(0x12, 0x34, 0x56));
    EXPECT_FALSE(graph(2)->visible());
}

// The program's own titles and series names are kept in English in the chart files and shown
// in the windows' language; what the operator wrote is shown as written.
TEST(ChartLanguage, DefaultTextsAreShownTranslatedAndKeptInEnglish) {
    // The translation is installed for the whole application, so the language found here is put
    // back at the end for tests that compare English texts.
    const QString before = installedLanguage();
    ASSERT_EQ(installTranslations(*qApp, QStringLiteral("ja")), QStringLiteral("ja"));
    FakeDialogs dialogs;
    ChartComponent chart{graphKind(2).Initial, dialogs};
    chart.resize(900, 420);
    chart.show();
    settle();
    QStringList titles;
    // The titles are text elements in the plot's layout, among others such as the axis rectangle,
    // which the cast skips.
    for (int k = 0; k < chart.plot()->plotLayout()->elementCount(); ++k)
        if (auto* t = qobject_cast<QCPTextElement*>(chart.plot()->plotLayout()->elementAt(k)))
            titles << t->text();
    EXPECT_TRUE(titles.contains(QStringLiteral("センサーレート (Å/s)")))
        << titles.join(u'|').toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("経過時間 (h:mm:ss)")))
        << titles.join(u'|').toStdString();
    EXPECT_EQ(chart.plot()->graph(0)->name(), QStringLiteral("センサー 1"));
    EXPECT_EQ(chart.settings().Header, QStringLiteral("Sensor Rates (A/s)"));
    EXPECT_EQ(chart.settings().Series[0].Name, QStringLiteral("Sensor 1"));
    // Texts that merely resemble a default, by a higher sensor number or in lower case, count as
    // the operator's own and come back unchanged.
    for (const char* own : {"Rates", "Sensor 7", "Sensor 12", "average rate (a/s)"})
        EXPECT_EQ(shownChartText(QString::fromLatin1(own)), QString::fromLatin1(own));
    installTranslations(*qApp, before);
}
