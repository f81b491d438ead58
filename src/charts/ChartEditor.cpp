// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/ChartEditor.h"

#include "charts/core/ChartModel.h"
#include "ui_ChartEditor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

namespace tamrix {

namespace {

// Fills a dialog from a chart's settings and writes them back only on OK, so Cancel leaves the
// chart untouched. The constructor adds one row of controls per series to the form, then load()
// copies the chart's values into the widgets, which hold the edits until accept() collects them.
// AxisControls lets load() and accept() run the same loop body for X and Y. The chart is held by
// reference and must outlive the dialog.
struct AxisControls {
    QLineEdit* title;
    QDoubleSpinBox *min, *max, *grid, *label, *tick;
    QCheckBox* gridShown;
};

AxisControls xControls(Ui::ChartEditor& ui) {
    return {ui.txtXTitle, ui.numXMin,  ui.numXMax, ui.numXGrid,
            ui.numXLabel, ui.numXTick, ui.chkXGrid};
}

AxisControls yControls(Ui::ChartEditor& ui) {
    return {ui.txtYTitle, ui.numYMin,  ui.numYMax, ui.numYGrid,
            ui.numYLabel, ui.numYTick, ui.chkYGrid};
}

} // namespace

ChartEditor::ChartEditor(ChartModel& chart, PickColour pickColour, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ChartEditor>()), m_chart(chart),
      m_pickColour(std::move(pickColour)) {
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &ChartEditor::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &ChartEditor::reject);
    int col = 0;
    for (const char* heading : {"", "Name", "Colour", "Shown"})
        ui->laySeries->addWidget(new QLabel(QString::fromLatin1(heading)), 0, col++);
    // Series count from 1 in the labels, object names and grid rows, since row 0 holds the
    // headings; m_rows counts from 0, so grid row 1 is m_rows[0].
    for (int k = 1; k <= chart.seriesCount(); ++k) {
        SeriesRow row{new QLineEdit, new QToolButton, new QCheckBox, {}};
        row.name->setObjectName(QStringLiteral("txtSeriesName_%1").arg(k));
        row.colour->setObjectName(QStringLiteral("cmdSeriesColour_%1").arg(k));
        row.shown->setObjectName(QStringLiteral("chkSeriesShown_%1").arg(k));
        ui->laySeries->addWidget(new QLabel(QString::number(k)), k, 0);
        ui->laySeries->addWidget(row.name, k, 1);
        ui->laySeries->addWidget(row.colour, k, 2);
        ui->laySeries->addWidget(row.shown, k, 3);
        m_rows.push_back(row);
    }
    // Connected once m_rows is complete. The handler keeps the index and looks the row up on each
    // click, since push_back may move the rows in memory.
    for (size_t k = 0; k < m_rows.size(); ++k) {
        connect(m_rows[k].colour, &QToolButton::clicked, this, [this, k] {
            SeriesRow& row = m_rows[k];
            const QColor c = m_pickColour(row.value, this);
            // An invalid colour means that nothing was picked, so the row keeps the one it has.
            if (!c.isValid()) return;
            row.value = c;
            showColour(row);
        });
    }
    load();
}

ChartEditor::~ChartEditor() = default;

void ChartEditor::load() {
    const ChartSettings& s = m_chart.settings();
    ui->txtHeader->setText(s.Header);
    ui->txtFooter->setText(s.Footer);
    ui->chkLegend->setChecked(s.Legend);
    ui->numLineWidth->setValue(s.LineWidth);
    for (auto [id, c] :
         {std::pair{ChartAxisId::X, xControls(*ui)}, std::pair{ChartAxisId::Y, yControls(*ui)}}) {
        const ChartAxisSettings& a = s.axis(id);
        c.title->setText(a.Title);
        c.min->setValue(a.Min);
        c.max->setValue(a.Max);
        c.grid->setValue(a.GridSpacing);
        c.label->setValue(a.LabelSpacing);
        c.tick->setValue(a.TickSpacing);
        c.gridShown->setChecked(a.GridPattern == GridDrawn);
    }
    // The row index is used on Series as well, so seriesCount() must not exceed the size of that
    // container.
    for (size_t k = 0; k < m_rows.size(); ++k) {
        SeriesRow& row = m_rows[k];
        row.name->setText(s.Series[k].Name);
        // Stored colours are 24 bits without alpha: 0xff8000 becomes the opaque 0xffff8000.
        row.value = QColor::fromRgb(QRgb(0xff000000u | s.Series[k].Colour));
        row.shown->setChecked(m_chart.display(int(k + 1)) == ChartModel::SeriesShown);
        showColour(row);
    }
}

void ChartEditor::showColour(SeriesRow& row) {
    QPixmap swatch(32, 16);
    swatch.fill(row.value);
    row.colour->setIcon(QIcon(swatch));
    row.colour->setIconSize(swatch.size());
    row.colour->setToolTip(row.value.name());
}

// Starts from a copy of the current settings, so fields without a control here, such as
// AutoSpacing and TimeFormat, keep their values.
void ChartEditor::accept() {
    ChartSettings s = m_chart.settings();
    s.Header = ui->txtHeader->text();
    s.Footer = ui->txtFooter->text();
    s.Legend = ui->chkLegend->isChecked();
    s.LineWidth = ui->numLineWidth->value();
    for (auto [id, c] :
         {std::pair{ChartAxisId::X, xControls(*ui)}, std::pair{ChartAxisId::Y, yControls(*ui)}}) {
        ChartAxisSettings& a = s.axis(id);
        a.Title = c.title->text();
        a.Min = c.min->value();
        a.Max = c.max->value();
        a.GridSpacing = c.grid->value();
        a.LabelSpacing = c.label->value();
        a.TickSpacing = c.tick->value();
        // The box knows two states: a pattern other than GridDrawn was loaded as unticked and goes
        // back as GridNone.
        a.GridPattern = c.gridShown->isChecked() ? GridDrawn : GridNone;
    }
    for (size_t k = 0; k < m_rows.size(); ++k) {
        s.Series[k].Name = m_rows[k].name->text();
        // rgb() carries alpha in its top byte; the mask turns 0xffff8000 back into 0xff8000.
        s.Series[k].Colour = m_rows[k].value.rgb() & 0xffffffu;
    }
    // Visibility is not part of the settings copy, so it is set series by series, within the same
    // batch.
    m_chart.setBatch(true);
    m_chart.setSettings(s);
    for (size_t k = 0; k < m_rows.size(); ++k)
        m_chart.setDisplay(int(k + 1), m_rows[k].shown->isChecked() ? ChartModel::SeriesShown
                                                                    : ChartModel::SeriesHidden);
    m_chart.setBatch(false);
    // Comes last, so whoever hears of the dialog's acceptance finds the chart already changed.
    QDialog::accept();
}

} // namespace tamrix
