// SPDX-License-Identifier: GPL-3.0-or-later
// The names of a run's events on its chart: inside the plot, above the curves, never over each
// other, whatever their number, length and place, at a small and a usual size.
#include "archive/EventMarks.h"
#include "archive/RunChart.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <qcustomplot.h>

using namespace tamrix;

namespace {

// Lays out event names on a shown chart for a table of awkward event lists and checks where they
// end up. For each list and widget size a new RunChart gets the same curve and the list's events,
// is shown and replotted, and its labels are read back through eventMarks(). Their rectangles are
// compared with the plot, the curves, the header and each other, and their texts with the events
// they stand for. The rectangles are read only after replotNow(), so they belong to the size just
// set.
struct Case {
    const char* name;
    std::vector<RunEvent> events;
    bool eachNamed = false; // far enough apart at the usual size for every event to have its name
};

// Kinds alternate, beginning with ShutterOpen: everySecond(3, 118) gives open at 118, close at 119
// and open at 120, the last on the curve's final point.
std::vector<RunEvent> everySecond(int n, double from) {
    std::vector<RunEvent> out;
    for (int k = 0; k < n; ++k)
        out.push_back({from + k,
                       eventKindText(k % 2 ? EventKind::ShutterClose : EventKind::ShutterOpen),
                       {}});
    return out;
}

QString rectText(const QRectF& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

TEST(RunChartMarks, NamesStayInsideThePlotAboveTheCurvesAndApart) {
    const QString lost = eventKindText(EventKind::LinkLost);
    const Case cases[] = {
        {"two events a second apart",
         {{5, eventKindText(EventKind::ShutterOpen), {}},
          {6, lost, QStringLiteral("Off line: no reply from 127.0.0.1:2101")}}},
        {"ten events a second apart", everySecond(10, 50)},
        {"an event at 0", {{0, eventKindText(EventKind::ShutterOpen), {}}}},
        {"long German and Japanese texts",
         {{60, lost,
           QStringLiteral("Offline: keine Antwort von 127.0.0.1:2101 \u2014 neue Verbindung in "
                          "8 s, Wiederholung läuft")},
          {64, lost,
           QString::fromUtf8(
               "オフライン: 127.0.0.1:2101 から応答がありません — 8 秒後に再接続します")}}},
        {"events at the end", everySecond(3, 118)},
        {"far apart after long texts",
         {{5, eventKindText(EventKind::ShutterOpen), {}},
          {60, lost,
           QStringLiteral("Offline: keine Antwort von 127.0.0.1:2101 \u2014 neue Verbindung in "
                          "8 s")},
          {64, eventKindText(EventKind::LinkBack),
           QStringLiteral("Verbunden: TCP 127.0.0.1:2101, Ver. 4.10")},
          {115, eventKindText(EventKind::ShutterClose), {}}},
         true},
    };
    RunChart::Line line{QStringLiteral("Rate"), {}, 0};
    // 241 points half a second apart, so time runs from 0 to 120 and covers every event in the
    // table.
    for (int n = 0; n <= 240; ++n) {
        line.curve.t.push_back(n * 0.5);
        line.curve.v.push_back(4 + std::sin(n / 10.0));
    }
    for (const Case& c : cases) {
        for (const QSize size : {QSize(260, 170), QSize(640, 320)}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.width()));
            RunChart chart(QStringLiteral("Average rate"));
            chart.setLines({line}, QStringLiteral("Å/s"));
            chart.setEvents(c.events);
            chart.resize(size);
            chart.show();
            // Delivers the pending show and resize events first, so that the replot works with the
            // new size.
            QApplication::processEvents();
            chart.replotNow();
            QCustomPlot* plot = chart.plot();
            const QRectF inside(plot->rect());
            const QRectF curves(plot->axisRect()->rect());
            // Found by its object name, so the chart has to keep calling this element "header".
            const QRectF header(
                plot->findChild<QCPTextElement*>(QStringLiteral("header"))->outerRect());
            const auto labels = chart.eventMarks().labels();
            // Without labels the loop below would check nothing and pass.
            ASSERT_FALSE(labels.empty());
            size_t told = 0;
            for (size_t i = 0; i < labels.size(); ++i) {
                const auto& l = labels[i];
                const QString what = l.shown + " " + rectText(l.rect);
                EXPECT_TRUE(inside.contains(l.rect)) << what.toStdString();
                EXPECT_FALSE(l.rect.intersects(curves)) << what.toStdString();
                EXPECT_FALSE(l.rect.intersects(header)) << what.toStdString();
                // Not over the time axis's start, where the value axis is drawn.
                EXPECT_GE(l.rect.left(), curves.left()) << what.toStdString();
                // Each pair is compared once: the third label against the first two.
                for (size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(l.rect.intersects(labels[j].rect))
                        << what.toStdString() << " over " << labels[j].shown.toStdString();
                // What is cut or counted is in the tool tip in full.
                const QString tip = chart.eventMarks().toolTipAt(l.rect.center());
                for (const auto& [t, text] : l.events)
                    EXPECT_TRUE(tip.contains(text)) << tip.toStdString();
                // A label for several events ends in the number of the others: three events give "
                // +2".
                if (l.events.size() > 1) {
                    EXPECT_TRUE(l.shown.endsWith(QStringLiteral(" +%1").arg(l.events.size() - 1)))
                        << what.toStdString();
                } else if (l.shown != l.events.front().second) {
                    // A single event's text may differ from the event's own only by having been
                    // cut, which the ellipsis shows.
                    EXPECT_TRUE(l.shown.endsWith(QChar(0x2026))) << what.toStdString();
                }
                told += l.events.size();
            }
            EXPECT_EQ(told, c.events.size()); // each event named or counted once
            // A label that counts further events would leave fewer labels than events, so equal
            // numbers mean that nothing was merged.
            if (c.eachNamed && size.width() >= 640) EXPECT_EQ(labels.size(), c.events.size());
        }
    }
}
