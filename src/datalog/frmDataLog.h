// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/cShellExecute.h"

#include <QDialog>
#include <array>
#include <memory>

class QRadioButton;
class QSpinBox;

namespace Ui {
class frmDataLog;
}

namespace tamrix {

class Dialogs;
class Shell;
struct DataLogSettings;

// Where and what the data log records: the file, the log type, the part of each run and the
// interval. Every change goes into the settings at once; there is no Cancel.
class frmDataLog : public QDialog {
    Q_OBJECT
public:
    frmDataLog(DataLogSettings& log, Dialogs& dialogs, Shell& shell, QWidget* parent = nullptr);
    ~frmDataLog() override;

    void optLog_Click(int index);
    void cmdNew_Click();
    void cmdView_Click();
    void cmdForm_Click();
    void done(int result) override;

private:
    void Form_Load();
    void bindControls();
    void startChanged();
    void endChanged();
    void intervalChanged();
    // Shows `total` seconds on the spinners; a spinner whose part is outside its range gets a
    // range wide enough to show it, so no value is changed merely by being shown.
    static void showSeconds(QSpinBox* h, QSpinBox* m, QSpinBox* s, qint32 total);
    static void showValue(QSpinBox* spinner, int value);

    std::unique_ptr<Ui::frmDataLog> ui;
    DataLogSettings& m_log;
    Dialogs& m_dialogs;
    cShellExecute m_shell;
    std::array<QRadioButton*, 3> optLog{};
    // Set while the window fills its controls: their change events must not write back.
    bool m_loading = false;
    // Set while one time is pulled along by the other.
    bool m_updating = false;
};

} // namespace tamrix
