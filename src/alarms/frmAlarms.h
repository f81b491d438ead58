// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/core/AlarmSettings.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmAlarms;
}

namespace tamrix {

// Edit, Alarms: the limits and switches of the alarm rules. OK takes them (not while the rate
// window is empty, which the window says); Cancel leaves them as they were.
class frmAlarms : public QDialog {
    Q_OBJECT
public:
    explicit frmAlarms(const AlarmSettings& settings, QWidget* parent = nullptr);
    ~frmAlarms() override;

    // The settings as the window shows them.
    AlarmSettings settings() const;
    // Why OK is refused, or an empty text.
    QString problem() const;

private:
    void Form_Load(const AlarmSettings& s);
    void check();

    std::unique_ptr<Ui::frmAlarms> ui;
    AlarmSettings m_loaded; // keys the window does not show pass through
};

} // namespace tamrix
