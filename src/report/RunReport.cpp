// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/RunReport.h"

#include "report/ReportPlots.h"
#include "report/core/ReportText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <qcustomplot.h>

namespace tamrix {

namespace {

// Points: the writer runs at 72 dots an inch, so the painter's unit is 1/72 in.
constexpr int Resolution = 72;
// All in points. A label wraps 4 points short of LabelWidth, which keeps it clear of the value
// beside it.
constexpr double LabelWidth = 84, Gap = 14, RowGap = 1.5;

QFont font(double points, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    // No "fi" ligature, which a reader of the PDF would copy as one odd character.
    f.setStyleStrategy(QFont::PreferNoShaping);
    f.setBold(bold);
    return f;
}

// Lays text down a page from the top.
class PageText {
public:
    // Holds the painter by reference, so the painter must outlive this object.
    PageText(QPainter& p, const QRectF& page) : m_p(p), m_page(page) {}

    // Measures with the metrics of the painter's own device, so that the height agrees with what
    // is drawn there. The box height of 1e6 is merely too large to limit the wrapped text.
    double heightOf(const QString& text, double width, const QFont& f) const {
        const QFontMetricsF m(f, m_p.device());
        return m.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text).height();
    }
    // Draws wrapped text and returns its height, not the new position: the caller adds it to y.
    // The painter keeps this font and colour afterwards, which is why lines drawn after a text set
    // their own pen first.
    double text(double x, double y, double width, const QString& t, const QFont& f,
                const QColor& c = QColor(0x20, 0x20, 0x20), int flags = Qt::AlignLeft) {
        m_p.setFont(f);
        m_p.setPen(c);
        const double h = heightOf(t, width, f);
        m_p.drawText(QRectF(x, y, width, h), flags | Qt::TextWordWrap, t);
        return h;
    }
    // A section's title and its label/value rows in a column; returns where it ends.
    double section(const ReportSection& s, double x, double y, double width) {
        y += text(x, y, width, s.title, font(10.5, true), QColor(0x1f, 0x4e, 0x9c)) + 2;
        m_p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 0.5));
        m_p.drawLine(QLineF(x, y, x + width, y));
        y += 3;
        for (const ReportRow& r : s.rows) {
            // Both calls draw as well as measure. Label and value start at the same y, and the
            // taller one sets the step to the next row, so a wrapped value pushes the following
            // rows down.
            const double h =
                std::max(text(x, y, LabelWidth - 4, r.label, font(7.5), QColor(0x55, 0x55, 0x55)),
                         text(x + LabelWidth, y, width - LabelWidth, r.value, font(7.5)));
            y += h + RowGap;
        }
        return y;
    }
    // Equal columns, as many as the header has, so the header must not be empty. Seven headings
    // over 490 points give 70 each, of which 4 stay free as a gap. Returns the y below the last
    // row.
    double table(const QStringList& header, const std::vector<QStringList>& rows, double x,
                 double y, double width) {
        const int n = int(header.size());
        const double w = width / n;
        auto row = [&](const QStringList& cells, const QFont& f) {
            double h = 0;
            // `cells.value(i)` yields an empty string past the end, so a row shorter than the
            // header leaves blank cells. `y` is captured by reference and moves on with each row.
            for (int i = 0; i < n; ++i)
                h = std::max(h,
                             text(x + i * w, y, w - 4, cells.value(i), f, QColor(0x20, 0x20, 0x20),
                                  i == 0 ? Qt::AlignLeft : Qt::AlignRight));
            y += h + RowGap;
        };
        row(header, font(7.5, true));
        m_p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 0.5));
        m_p.drawLine(QLineF(x, y, x + width, y));
        y += 2;
        for (const QStringList& r : rows) row(r, font(7.5));
        return y;
    }

    const QRectF& page() const { return m_page; }

private:
    QPainter& m_p;
    QRectF m_page;
};

// The events from `first` on as far as they fit above `bottom`; returns the first not listed.
size_t listEvents(PageText& t, const std::vector<ReportRow>& events, size_t first, double x,
                  double& y, double width, double bottom) {
    const double reserve = 12; // for the line that counts the rest
    size_t i = first;
    for (; i < events.size(); ++i) {
        // The height is measured before drawing, so an event goes onto the page whole or not at
        // all. If not even the first one fits, `first` is returned and y stays as it was.
        const double h = t.heightOf(events[i].value, width - LabelWidth, font(7.5));
        const bool last = i + 1 == events.size();
        // Only the last event may use the reserved strip, since nothing is left to count after it.
        // With `bottom` at 700, an event of height 9 at y 680 ends at 689: it is listed if it is
        // the last, but held back if others follow, as their limit is 688.
        if (y + h > bottom - (last ? 0 : reserve)) break;
        t.text(x, y, LabelWidth - 4, events[i].label, font(7.5), QColor(0x55, 0x55, 0x55));
        t.text(x + LabelWidth, y, width - LabelWidth, events[i].value, font(7.5));
        y += h + RowGap;
    }
    return i;
}

} // namespace

// Goes by the system's locale and not by the report's `locale`, so choosing another language for
// the report does not change its paper.
bool ReportLook::usesLetter() {
    return usesLetterPaper(QLocale::system());
}

namespace {

// Both pages onto `device`, whose page layout is set and which runs at Resolution.
QString drawPages(QPagedPaintDevice& device, const ReportData& data, const ReportContent& c,
                  const RunOutcome& outcome) {
    QCPPainter p;
    if (!p.begin(&device)) return QStringLiteral("no page could be started");
    // Vector mode together with no caching makes QCustomPlot write its tick labels as text instead
    // of cached pixmaps.
    p.setMode(QCPPainter::pmVectorized);
    p.setMode(QCPPainter::pmNoCaching);
    // Only the size of the printable area is used: the painter's origin already lies at its top
    // left corner, inside the margins.
    const QRectF page(QPointF(0, 0),
                      QSizeF(device.pageLayout().paintRectPixels(Resolution).size()));
    PageText t(p, page);
    // The identity's values (a uuid) want the wider column.
    const double wide = (page.width() - Gap) * 0.56, narrow = page.width() - Gap - wide;
    // Draws the footer and returns the lowest y the body may reach, 6 points above it.
    auto foot = [&](int n) {
        const double h = t.heightOf(c.footer, page.width(), font(6.5));
        t.text(0, page.bottom() - h, page.width() * 0.75, c.footer, font(6.5),
               QColor(0x55, 0x55, 0x55));
        t.text(0, page.bottom() - h, page.width(),
               QCoreApplication::translate("RunReport", "Page %1").arg(n), font(6.5),
               QColor(0x55, 0x55, 0x55), Qt::AlignRight);
        return page.bottom() - h - 6;
    };

    // Page 1: the run in words.
    double y = t.text(0, 0, page.width(), c.title, font(15, true));
    y += t.text(0, y, page.width(),
                QCoreApplication::translate("RunReport", "Run report · Tamrix Comm"), font(8),
                QColor(0x55, 0x55, 0x55)) +
         8;
    // The footer comes before the body because its height limits the event list further down.
    const double bottom1 = foot(1);
    // The sections are taken by position, so `reportContent` must deliver at least three, in the
    // order identity, recipe, outcome. The first two stand side by side from the same y, and the
    // page goes on below the longer one.
    const double left = t.section(c.sections[0], 0, y, wide);
    const double right = t.section(c.sections[1], wide + Gap, y, narrow);
    y = std::max(left, right) + 8;
    y = t.section(c.sections[2], 0, y, wide) + 6;
    y = t.table(c.sensorHeader, c.sensorRows, 0, y, page.width()) + 8;
    y += t.text(0, y, page.width(), QCoreApplication::translate("RunReport", "Events"),
                font(10.5, true), QColor(0x1f, 0x4e, 0x9c)) +
         2;
    p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 0.5));
    p.drawLine(QLineF(0, y, page.width(), y));
    y += 3;
    // Stays 0 when there are no events, which also makes `more` false for the second page.
    size_t next = 0;
    if (c.events.empty())
        y +=
            t.text(0, y, page.width(), QCoreApplication::translate("RunReport", "None"), font(7.5));
    else
        next = listEvents(t, c.events, 0, 0, y, page.width(), bottom1);

    // Page 2: the plots, then the events that did not fit on the first.
    device.newPage();
    const double bottom2 = foot(2);
    const bool more = next < c.events.size();
    // The three plots share the height, each followed by a gap of 6. When events are left over,
    // 150 points are kept for them: with `bottom2` at 740 a plot is (740 - 150) / 3 - 6, about 191
    // high, and about 241 without them.
    const double plotHeight = (bottom2 - (more ? 150 : 0)) / 3 - 6;
    y = 0;
    for (ReportPlot which :
         {ReportPlot::AverageRate, ReportPlot::AverageThickness, ReportPlot::SensorRates}) {
        drawReportPlot(p, QRectF(0, y, page.width(), plotHeight), which, data, outcome);
        y += plotHeight + 6;
    }
    if (more) {
        y += t.text(0, y, page.width(),
                    QCoreApplication::translate("RunReport", "Events (continued)"),
                    font(10.5, true), QColor(0x1f, 0x4e, 0x9c)) +
             4;
        // Goes on from the first event not yet listed. `y` is passed by reference and ends below
        // the last one drawn, so the closing line can follow directly.
        next = listEvents(t, c.events, next, 0, y, page.width(), bottom2);
        // There is no third page; what still does not fit is counted. Of 60 events with `next` at
        // 52, the line reports 8. `listEvents` stopped early enough to leave it room.
        if (next < c.events.size())
            t.text(
                0, y, page.width(),
                QCoreApplication::translate("RunReport", "… and %1 more events, in the run archive")
                    .arg(c.events.size() - next),
                font(7.5, true));
    }
    if (!p.end()) return QStringLiteral("the pages could not be finished");
    return {};
}

// The reference run is handed over as a pointer into `data`, or null when there is none.
ReportContent contentOf(const ReportData& data, const RunOutcome& outcome, const ReportLook& look) {
    return reportContent({data.run, outcome, data.events,
                          data.reference ? &*data.reference : nullptr, look.madeAt,
                          look.programVersion},
                         look.locale);
}

} // namespace

// The outcome is computed once and serves both the text and the plots, so the figures and the
// lines drawn from them agree.
QString writeRunReport(const ReportData& data, const QString& pdfPath, const ReportLook& look) {
    const RunOutcome outcome = runOutcome(data.run, data.readings, data.events);
    const ReportContent c = contentOf(data, outcome, look);

    // QSaveFile writes to a temporary file and puts it in place only on commit. Each return before
    // that drops the new file and leaves a report already at this path as it was.
    QSaveFile file(pdfPath);
    auto cannot = [&](const QString& why) {
        return QCoreApplication::translate("RunReport",
                                           "The report could not be written to \"%1\": %2.")
            .arg(QDir::toNativeSeparators(pdfPath), why);
    };
    // Also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(pdfPath).absolutePath()))
        return cannot(QStringLiteral("its folder could not be made"));
    if (!file.open(QIODevice::WriteOnly)) return cannot(file.errorString());
    {
        // The inner block destroys the writer before the commit, so it is done with the file by
        // the time the file is put in place.
        QPdfWriter writer(&file);
        // Must be the value that `drawPages` converts the page size with; otherwise the layout
        // would not match the device's units.
        writer.setResolution(Resolution);
        writer.setPageSize(QPageSize(look.letter ? QPageSize::Letter : QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 14, 15, 14), QPageLayout::Millimeter);
        writer.setTitle(c.title);
        writer.setCreator(QStringLiteral("Tamrix Comm %1").arg(look.programVersion));
        if (const QString why = drawPages(writer, data, c, outcome); !why.isEmpty())
            return cannot(why);
    }
    if (!file.commit()) return cannot(file.errorString());
    return {};
}

// Sets no paper size and does not look at `look.letter`: the paper picked in the dialog stays, and
// `drawPages` fits its layout to whatever page the device reports.
QString printRunReport(const ReportData& data, QPrinter& printer, const ReportLook& look) {
    const RunOutcome outcome = runOutcome(data.run, data.readings, data.events);
    const ReportContent c = contentOf(data, outcome, look);
    // The page as the printer's dialog chose it; the drawing is laid out in points.
    printer.setResolution(Resolution);
    printer.setPageMargins(QMarginsF(15, 14, 15, 14), QPageLayout::Millimeter);
    printer.setDocName(c.title);
    printer.setCreator(QStringLiteral("Tamrix Comm %1").arg(look.programVersion));
    const QString why = drawPages(printer, data, c, outcome);
    return why.isEmpty() ? why
                         : QStringLiteral("The report of run %1 could not be printed: %2.")
                               .arg(data.run.id)
                               .arg(why);
}

} // namespace tamrix
