// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/core/SystemEditor.h"

#include <QDialog>
#include <array>
#include <functional>
#include <memory>

class QLineEdit;
class QRadioButton;

namespace Ui {
class frmSystem;
}

namespace tamrix {

class UpDown;

// The system parameter window: the program's copy of the instrument's system parameters on
// spinners and option buttons, sent to the instrument by Save. It binds the controls to
// SystemEditor and shows the editor's state after every change.
class frmSystem : public QDialog {
    Q_OBJECT
public:
    frmSystem(Instrument& cmds, Dialogs& dialogs, QWidget* parent = nullptr);
    ~frmSystem() override;

    void cmdRead_Click();
    void cmdSave_Click();
    void cmdOK_Click();

public slots:
    // Refused while Save waits for the instrument.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void bindControls();
    void bindBox(QLineEdit* box, UpDown* spin, const std::function<bool(double)>& take);
    void showState();

    std::unique_ptr<Ui::frmSystem> ui;
    SystemEditor m_editor;
    std::array<UpDown*, SystemEditor::ParamCount> spnSysParam{};
    std::array<QLineEdit*, SystemEditor::ParamCount> txtSysParam{};
    std::array<UpDown*, SystemEditor::Crystals + 1> spnXTool{}; // 1..6
    std::array<QLineEdit*, SystemEditor::Crystals + 1> txtXTool{};
    std::array<std::array<QRadioButton*, 2>, SystemEditor::OptionCount> m_options{};
    // Set while the controls are filled from the editor: their change events are not the
    // operator's.
    bool m_filling = false;
    bool m_writing = false;
};

} // namespace tamrix
