// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's part in the alarms and the crystal life: the banner's place, the count in
// the status bar, the marks on the alarmed sensors' read-outs and the life bars.
#include "monitor/CrystalLifeBar.h"
#include "monitor/ReadoutBox.h"
#include "monitor/frmMain.h"
#include "ui_frmMain.h"

#include <QLabel>
#include <QStyle>
#include <algorithm>

namespace tamrix {

void frmMain::setAlarmBanner(QWidget* banner) {
    ui->layMain->insertWidget(ui->layMain->indexOf(ui->fraAverages), banner);
}

void frmMain::setAlarmCount(const QString& text) {
    m_alarmCount->setText(text);
    m_alarmCount->setVisible(!text.isEmpty());
}

void frmMain::setAlarmedSensors(const std::vector<int>& sensors) {
    if (sensors == m_alarmed) return;
    m_alarmed = sensors;
    for (int s = 1; s <= 6; ++s) {
        const bool alarmed = std::find(sensors.begin(), sensors.end(), s) != sensors.end();
        ReadoutBox* box = TxtData[size_t(s + 2)];
        box->setProperty("alarm", alarmed);
        box->style()->unpolish(box);
        box->style()->polish(box);
        setReadoutLabel(s + 2, m_labels[size_t(s + 2)]);
    }
}

void frmMain::setCrystalLife(int sensor, std::optional<double> percent) {
    m_lifeBars.at(size_t(sensor))->setLife(percent);
}

} // namespace tamrix
