// SPDX-License-Identifier: GPL-3.0-or-later
#include "datalog/frmDataLog.h"

#include "datalog/core/LogTimes.h"
#include "monitor/core/DataLogSettings.h"
#include "support/FileUtil.h"
#include "support/cFileDialog.h"
#include "ui_frmDataLog.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace tamrix {

frmDataLog::frmDataLog(DataLogSettings& log, Dialogs& dialogs, Shell& shell, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmDataLog>()), m_log(log), m_dialogs(dialogs),
      m_shell(dialogs, shell) {
    ui->setupUi(this);
    optLog = {ui->optLog_0, ui->optLog_1, ui->optLog_2};
    // Each spinner's text box carries the name of the text box beside the spinner it stands
    // for.
    const std::pair<QSpinBox*, const char*> buddies[] = {
        {ui->spnStartHour, "txtStartHour"}, {ui->spnStartMin, "txtStartMin"},
        {ui->spnStartSec, "txtStartSec"},   {ui->spnEndHour, "txtEndHour"},
        {ui->spnEndMin, "txtEndMin"},       {ui->spnEndSec, "txtEndSec"},
        {ui->spnIntMin, "txtIntMin"},       {ui->spnIntSec, "txtIntSec"}};
    const QString spoken[] = {tr("Start, hours"),      tr("Start, minutes"),   tr("Start, seconds"),
                              tr("End, hours"),        tr("End, minutes"),     tr("End, seconds"),
                              tr("Interval, minutes"), tr("Interval, seconds")};
    int n = 0;
    for (const auto& [spinner, name] : buddies) {
        spinner->findChild<QLineEdit*>()->setObjectName(QLatin1String(name));
        // The grid's captions stand above and beside the boxes, too far for a screen reader.
        spinner->setAccessibleName(spoken[n]);
        spinner->findChild<QLineEdit*>()->setAccessibleName(spoken[n++]);
        // A value typed counts when its editing ends: taken digit by digit, the first digit of
        // "45" would pull the other time down to 0:04.
        spinner->setKeyboardTracking(false);
    }
    bindControls();
    Form_Load();
}

frmDataLog::~frmDataLog() = default;

void frmDataLog::bindControls() {
    // An option also emits toggled when it loses its mark; only the one gaining it sets the type.
    for (int k = 0; k < 3; ++k)
        connect(optLog[size_t(k)], &QRadioButton::toggled, this, [this, k](bool on) {
            if (on) optLog_Click(k);
        });
    connect(ui->cmdNew, &QPushButton::clicked, this, &frmDataLog::cmdNew_Click);
    connect(ui->cmdView, &QPushButton::clicked, this, &frmDataLog::cmdView_Click);
    connect(ui->cmdForm, &QPushButton::clicked, this, &frmDataLog::cmdForm_Click);
    for (QSpinBox* s : {ui->spnStartHour, ui->spnStartMin, ui->spnStartSec})
        connect(s, &QSpinBox::valueChanged, this, &frmDataLog::startChanged);
    for (QSpinBox* s : {ui->spnEndHour, ui->spnEndMin, ui->spnEndSec})
        connect(s, &QSpinBox::valueChanged, this, &frmDataLog::endChanged);
    for (QSpinBox* s : {ui->spnIntMin, ui->spnIntSec})
        connect(s, &QSpinBox::valueChanged, this, &frmDataLog::intervalChanged);
}

void frmDataLog::Form_Load() {
    m_loading = true;
    // A type no option stands for (from a hand-edited file) shows none and stays as it is.
    if (m_log.Type >= 0 && m_log.Type < 3) optLog[size_t(m_log.Type)]->setChecked(true);
    showSeconds(ui->spnEndHour, ui->spnEndMin, ui->spnEndSec, m_log.End);
    showSeconds(ui->spnStartHour, ui->spnStartMin, ui->spnStartSec, m_log.Start);
    showValue(ui->spnIntMin, m_log.Interval / 60);
    showValue(ui->spnIntSec, m_log.Interval % 60);
    setWindowTitle(QCoreApplication::translate("frmDataLog", "Data Log - [ ") +
                   GetNamePart(m_log.File) + QStringLiteral(" ]"));
    m_loading = false;
}

void frmDataLog::optLog_Click(int index) {
    m_log.Type = qint16(index);
}

void frmDataLog::startChanged() {
    if (m_loading) return;
    m_log.Start =
        joinSeconds(ui->spnStartHour->value(), ui->spnStartMin->value(), ui->spnStartSec->value());
    if (m_log.End < m_log.Start && !m_updating) {
        // The End spinners change one by one and endChanged runs for each. With Start 3661 and End
        // 10, End passes through 3610 and 3670 before reaching 3661; without the flag, 3610 would
        // pull Start back.
        m_updating = true;
        m_log.End = m_log.Start;
        showSeconds(ui->spnEndHour, ui->spnEndMin, ui->spnEndSec, m_log.End);
        m_updating = false;
    }
}

void frmDataLog::endChanged() {
    if (m_loading) return;
    m_log.End =
        joinSeconds(ui->spnEndHour->value(), ui->spnEndMin->value(), ui->spnEndSec->value());
    // The mirror of startChanged: with Start at 100, setting End to 40 moves Start to 40.
    if (m_log.End < m_log.Start && !m_updating) {
        m_updating = true;
        m_log.Start = m_log.End;
        showSeconds(ui->spnStartHour, ui->spnStartMin, ui->spnStartSec, m_log.Start);
        m_updating = false;
    }
}

void frmDataLog::intervalChanged() {
    if (m_loading) return;
    const qint32 interval = joinSeconds(0, ui->spnIntMin->value(), ui->spnIntSec->value());
    // The setting has 16 bits, so the seconds are clamped before the cast: 36000 is stored as
    // 32767 and does not wrap to a negative number.
    m_log.Interval = qint16(std::clamp<qint32>(interval, std::numeric_limits<qint16>::min(),
                                               std::numeric_limits<qint16>::max()));
}

void frmDataLog::showSeconds(QSpinBox* h, QSpinBox* m, QSpinBox* s, qint32 total) {
    const HourMinSec t = splitSeconds(total);
    showValue(h, t.h);
    showValue(m, t.m);
    showValue(s, t.s);
}

// The range is widened first because setValue clamps: 30 on a spinner ending at 23 would become
// 23. The wider range then stays. Negative parts occur too, as a total of -90 splits into 0, -1
// and -30.
void frmDataLog::showValue(QSpinBox* spinner, int value) {
    if (value > spinner->maximum()) spinner->setMaximum(value);
    if (value < spinner->minimum()) spinner->setMinimum(value);
    spinner->setValue(value);
}

void frmDataLog::cmdNew_Click() {
    cFileDialog box(m_dialogs);
    box.DialogTitle = QCoreApplication::translate("frmDataLog", "New Log File");
    box.DefaultExt = QStringLiteral("txt");
    box.Filter = QCoreApplication::translate("frmDataLog", "Data Files (*.txt)|*.txt");
    box.FilterIndex = 1;
    box.Flags = cFileDialog::OverwritePrompt | cFileDialog::HideReadOnly;
    box.hWndParent = this;
    box.MaxFileSize = 255;
    box.FileName = m_log.placed(offeredLogName(m_log.File));
    if (!box.Show(true)) return;
    m_log.File = box.FileName;
    setWindowTitle(QCoreApplication::translate("frmDataLog", "Data Log - [") +
                   GetNamePart(m_log.File) + QLatin1Char(']'));
}

void frmDataLog::cmdView_Click() {
    // A failure is not reported: the platform tells the operator what it can.
    m_shell.LaunchDocument(m_log.path());
}

void frmDataLog::cmdForm_Click() {
    accept();
}

void frmDataLog::done(int result) {
    // There is no Cancel: a value still being typed counts however the window is closed.
    for (QSpinBox* s : findChildren<QSpinBox*>()) s->interpretText();
    QDialog::done(result);
}

} // namespace tamrix
