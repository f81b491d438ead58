// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "alarms/core/Alarm.h"

#include <QFrame>
#include <vector>

class QVBoxLayout;

namespace tamrix {

// The band above the read-outs that lists the alarms: per alarm an icon, its state in words,
// its text and time, and a button to acknowledge it; "Acknowledge all" (Ctrl+K) below. Hidden
// while nothing is listed. It shows what it is given and asks for acknowledgements by signal.
class AlarmBanner : public QFrame {
    Q_OBJECT
public:
    explicit AlarmBanner(QWidget* parent = nullptr);

    void setAlarms(const std::vector<Alarm>& alarms);

signals:
    void acknowledge(tamrix::AlarmKind kind, int sensor);
    void acknowledgeAll();

private:
    void addRow(int index, const Alarm& a);

    QVBoxLayout* m_rows;
    QWidget* m_rowsHolder;
};

// "Time" column of a row: when it was raised, and when it cleared.
QString alarmTimeText(const Alarm& a);
// The status bar's count of alarms not acknowledged: "", "1 alarm", "3 alarms".
QString alarmCountText(int unacknowledged);

} // namespace tamrix
