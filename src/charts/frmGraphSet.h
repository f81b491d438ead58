// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QLabel;

namespace Ui {
class frmGraphSet;
}

namespace tamrix {

class LiveCharts;
class UpDown;

// "Configure Graph": the Y limits, grid spacings and grid lines of the chart shown, and the X
// window width of all four charts; OK applies them and saves every chart's settings file.
// Not modal. While Graph names no chart it works on the chart left on screen (the average
// rate chart, as laid out), and Advanced does nothing. A value outside a spinner's range
// widens that spinner's range to it, so it is shown as it is and OK keeps it.
class frmGraphSet : public QDialog {
    Q_OBJECT
public:
    explicit frmGraphSet(LiveCharts& charts, QWidget* parent = nullptr);
    ~frmGraphSet() override;

    void Form_Load();
    void spnSetup_Change(int index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void CmdAdvanced_Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The chart the values go to: the one shown now.
    int current() const;
    void setSpinner(int index, qint64 value);
    int spinner(int index) const;

    std::unique_ptr<Ui::frmGraphSet> ui;
    LiveCharts& m_charts;
    std::array<UpDown*, 7> spnSetup{}; // 0, 2..6
    std::array<QLabel*, 7> lblReading{};
};

} // namespace tamrix
