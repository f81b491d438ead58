// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts/frmGraphSet.h"

#include "charts/core/ChartModel.h"
#include "charts/core/LiveCharts.h"
#include "support/NumberText.h"
#include "support/widgets/UpDown.h"
#include "ui_frmGraphSet.h"

#include <QEvent>
#include <cmath>
#include <limits>

namespace tamrix {

// Moves settings between the dialog's spinners and check boxes and the chart wrappers. The
// constructor finds and wires the widgets, Form_Load fills them from the chart on screen, and
// cmdOK_Click writes them back and saves. Spinner values reach no chart before OK, so Cancel only
// has to close. The target chart is looked up again at each use through current().
frmGraphSet::frmGraphSet(LiveCharts& charts, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmGraphSet>()), m_charts(charts) {
    ui->setupUi(this);
    // There is no spinner 1; its slots stay null, so index 1 must not be passed to the helpers.
    for (int k : {0, 2, 3, 4, 5, 6}) {
        spnSetup[size_t(k)] = findChild<UpDown*>(QStringLiteral("spnSetup_%1").arg(k));
        lblReading[size_t(k)] = findChild<QLabel*>(QStringLiteral("lblReading_%1").arg(k));
        connect(spnSetup[size_t(k)], &UpDown::valueChanged, this,
                [this, k] { spnSetup_Change(k); });
        spnSetup_Change(k);
    }
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmGraphSet::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmGraphSet::cmdCancel_Click);
    connect(ui->CmdAdvanced, &QPushButton::clicked, this, &frmGraphSet::CmdAdvanced_Click);
    // Must come last, because it writes through the widget pointers filled in above.
    Form_Load();
}

frmGraphSet::~frmGraphSet() = default;

int frmGraphSet::current() const {
    return m_charts.shownPosition();
}

int frmGraphSet::spinner(int index) const {
    return spnSetup[size_t(index)]->value();
}

void frmGraphSet::setSpinner(int index, qint64 value) {
    UpDown* s = spnSetup[size_t(index)];
    // Clamped in 64 bits before narrowing, so a huge value ends at an int limit instead of
    // wrapping.
    const int v = int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max()));
    // The range grows before the value is set, and never shrinks: 0..100 with value 250 becomes
    // 0..250.
    s->setRange(std::min(s->minimum(), v), std::max(s->maximum(), v));
    s->setValue(v);
    spnSetup_Change(index);
}

void frmGraphSet::Form_Load() {
    const cGraph& w = m_charts.Graphs(current());
    const double wide = std::nearbyint(double(w.Xwide()));
    // Casting a NaN, an infinity or an oversized double to an integer is undefined, hence the test
    // and the clamp.
    const qint64 seconds = std::isfinite(wide) ? qint64(std::clamp(wide, -9e15, 9e15)) : 0;
    // A width of 150 seconds shows as 2 minutes and 30 seconds; OK joins them again as 2 * 60 +
    // 30.
    setSpinner(2, seconds / 60);
    setSpinner(0, seconds % 60);
    setSpinner(3, toInt16(w.XDiv()));
    setSpinner(4, toInt16(w.YMin()));
    setSpinner(5, toInt16(w.YMax()));
    setSpinner(6, w.YDiv());
    ui->chkXDiv->setChecked(w.XGrid_Enable() == 1);
    ui->chkYDiv->setChecked(w.YGrid_Enable() == 1);
    ui->CmdAdvanced->setEnabled(m_charts.Graph() >= 1 && m_charts.Graph() <= LiveCharts::Count);
}

void frmGraphSet::spnSetup_Change(int index) {
    lblReading[size_t(index)]->setText(QString::number(spinner(index)));
}

void frmGraphSet::cmdOK_Click() {
    cGraph& w = m_charts.Graphs(current());
    w.setXDiv(float(spinner(3)));
    w.setYMin(float(spinner(4)));
    w.setYMax(float(spinner(5)));
    w.setYDiv(toInt16(spinner(6)));
    w.setYGrid_Enable(ui->chkYDiv->isChecked() ? 1 : 2);
    w.setXGrid_Enable(ui->chkXDiv->isChecked() ? 1 : 2);
    // Multiplied in 64 bits, since a widened minutes spinner could overflow an int.
    const float wide = float(qint64(spinner(2)) * 60 + spinner(0));
    // The width goes to all four charts, and each is saved; the limits and grids above went to one
    // only.
    for (int k = 1; k <= LiveCharts::Count; ++k) {
        cGraph& g = m_charts.Graphs(k);
        g.setXwide(wide);
        g.Cfg_Save();
    }
    close();
}

void frmGraphSet::cmdCancel_Click() {
    close();
}

void frmGraphSet::CmdAdvanced_Click() {
    const qint16 g = m_charts.Graph();
    // Position 0 would make chart() throw, so the call ends here even if the button was enabled.
    if (g < 1 || g > LiveCharts::Count) return;
    m_charts.chart(g).editSettings(11, 0, 0);
}

void frmGraphSet::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The operator may have picked a chart from the View menu meanwhile.
    if (event->type() == QEvent::ActivationChange)
        ui->CmdAdvanced->setEnabled(m_charts.Graph() >= 1 && m_charts.Graph() <= LiveCharts::Count);
}

} // namespace tamrix
