// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/frmAlarms.h"

#include "ui_frmAlarms.h"

#include <QCoreApplication>
#include <QPushButton>

namespace tamrix {

// Lets the operator edit a copy of the alarm settings and refuses OK while the two rate limits
// contradict each other. The controls are filled first, then each change of a rate limit runs the
// check again. Nothing is applied here: the caller reads settings() once the dialog is accepted.
frmAlarms::frmAlarms(const AlarmSettings& settings, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAlarms>()), m_loaded(settings) {
    ui->setupUi(this);
    Form_Load(settings);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QDoubleSpinBox* spin : {ui->spnRateLow, ui->spnRateHigh})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &frmAlarms::check);
    // The values were loaded before the spin boxes were connected, so the first check has to be
    // made by hand.
    check();
}

// Defined here, where Ui::frmAlarms is complete; the header only declares it, and the unique_ptr
// needs the full type to delete it.
frmAlarms::~frmAlarms() = default;

void frmAlarms::Form_Load(const AlarmSettings& s) {
    ui->spnCrystalLow->setValue(s.CrystalLowPercent);
    // Only 1 counts as on; any other stored value shows unchecked and comes back from settings()
    // as 0.
    ui->chkCrystalFailed->setChecked(s.CrystalFailed == 1);
    ui->spnRateLow->setValue(s.RateLow);
    ui->spnRateHigh->setValue(s.RateHigh);
    ui->spnRateSeconds->setValue(s.RateSeconds);
    ui->chkFinalThickness->setChecked(s.FinalThickness == 1);
    ui->chkLinkLost->setChecked(s.LinkLost == 1);
    ui->chkWriteFailed->setChecked(s.WriteFailed == 1);
    ui->spnDiskLow->setValue(s.DiskLowMB);
    ui->spnEscalate->setValue(s.EscalateMinutes);
    ui->chkSound->setChecked(s.Sound == 1);
}

AlarmSettings frmAlarms::settings() const {
    AlarmSettings s = m_loaded;
    const auto on = [](const QCheckBox* c) { return qint16(c->isChecked() ? 1 : 0); };
    s.CrystalLowPercent = ui->spnCrystalLow->value();
    s.CrystalFailed = on(ui->chkCrystalFailed);
    s.RateLow = ui->spnRateLow->value();
    s.RateHigh = ui->spnRateHigh->value();
    s.RateSeconds = ui->spnRateSeconds->value();
    s.FinalThickness = on(ui->chkFinalThickness);
    s.LinkLost = on(ui->chkLinkLost);
    s.WriteFailed = on(ui->chkWriteFailed);
    s.DiskLowMB = ui->spnDiskLow->value();
    s.EscalateMinutes = ui->spnEscalate->value();
    s.Sound = on(ui->chkSound);
    return s;
}

QString frmAlarms::problem() const {
    // A limit of 0 is off and skips the comparison: low 2 with high 0 passes, low 2 with high 2 is
    // refused, and low 2 with high 3 passes.
    const double low = ui->spnRateLow->value(), high = ui->spnRateHigh->value();
    // With both on and no room between them, every rate would be an alarm.
    if (low > 0 && high > 0 && high <= low)
        return QCoreApplication::translate("frmAlarms",
                                           "Rate high must be above rate low, or one of them Off.");
    return {};
}

void frmAlarms::check() {
    const QString p = problem();
    ui->lblProblem->setText(p);
    ui->lblProblem->setVisible(!p.isEmpty());
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(p.isEmpty());
}

} // namespace tamrix
