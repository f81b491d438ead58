// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "monitor/MainView.h"
#include "monitor/MonitorController.h"
#include "monitor/core/ViewSettings.h"

#include <QMainWindow>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QTimer;

namespace Ui {
class frmMain;
}

namespace tamrix {

class Dialogs;
class EventPump;
class HelpViewer;
class CrystalLifeBar;
class ReadoutBox;
class MenuWindows;
class ReadoutFit;

// The main window: read-outs, operating buttons, film selector and the menus that open the
// other windows. It only binds controls; the logic is in MonitorController.
class frmMain : public QMainWindow, public MainView {
    Q_OBJECT
public:
    frmMain(const MonitorParts& parts, MenuWindows& windows, HelpViewer& help,
            QWidget* parent = nullptr);
    ~frmMain() override;

    MonitorController& cycle() { return m_cycle; }

    // Which chart is shown (1..4); other values are kept but change nothing.
    qint16 Graph() const { return m_cycle.Graph(); }
    void setGraph(qint16 g) { m_cycle.setGraph(g); }

    // The status bar's broker indicator: `text` is shown, `detail` its tool tip; an empty text
    // hides it.
    void setBrokerState(const QString& text, const QString& detail);

    // Edit, Communcations, as the menu item does it.
    void openCommunications() { mnuSetupComm_Click(); }

    // Closes the window without asking, also during a run: for the signals to end and the end
    // of the desktop session, which must not wait for an answer.
    void closeUnasked();

    // Puts the charts in their place below the read-outs; the window owns them from then on.
    void setChartWidget(QWidget* charts);
    // The alarm banner's place above the read-outs; the window owns it from then on.
    void setAlarmBanner(QWidget* banner);
    // The status bar's count of alarms ("" hides it), and the sensors (1..6) whose read-outs
    // an alarm concerns: their labels carry a warning sign and the boxes a frame.
    void setAlarmCount(const QString& text);
    void setAlarmedSensors(const std::vector<int>& sensors);
    CrystalLifeBar* lifeBar(int sensor) const { return m_lifeBars.at(size_t(sensor)); }

    // MainView
    void setBusyCursor(bool busy) override;
    void showAndPaint() override;
    void CloseForms() override;
    void setCaption(const QString& caption) override;
    void setLinkState(const QString& text) override;
    void setOnlineControls(bool online) override;
    void setRunControlsEnabled(bool enabled) override;
    void setCommMenuEnabled(bool enabled) override;
    void setStartStop(const QString& caption, const QColor& colour) override;
    void setShutterCaption(const QString& caption) override;
    void setTimerEnabled(bool enabled) override;
    bool timerEnabled() const override;
    void tickSoon() override;
    void afterTick(std::function<void()> work) override;
    void clearFilms() override;
    void addFilm(const QString& name) override;
    int filmCount() const override;
    int selectedFilm() const override;
    void selectFilm(int index) override;
    void setReadout(int box, const QString& text) override;
    void setReadoutsCurrent(bool current) override;
    void setReadoutLabel(int box, const QString& text) override;
    void setCrystalLife(int sensor, std::optional<double> percent) override;
    void setSensorViewChecked(int sensorView) override;
    void setGraphChecked(int graph) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void bindControls();
    void bindMenus();
    void nameSeparators();
    void fitReadouts();
    // View items act only when they were not checked before.
    void bindChoice(QAction* item, const std::function<void()>& choose);
    void mnuSetupFilms_Click();
    void mnuSetupSystem_Click();
    void mnuSetupComm_Click();
    void mnuHelpHelp_Click();
    // The window's place in the view settings, and back.
    void restorePlace();
    void notePlace();

    std::unique_ptr<Ui::frmMain> ui;
    Link& m_link;
    EventPump& m_pump;
    MenuWindows& m_windows;
    HelpViewer& m_help;
    Dialogs& m_dialogs;
    ViewSettings& m_viewSettings;
    bool m_closeUnasked = false;
    QTimer* tmrUpdate;
    std::array<ReadoutBox*, 12> TxtData{}; // 1..11
    std::array<QLabel*, 12> LblData{};
    std::array<ReadoutFit*, 12> m_fit{};
    std::array<QAction*, 5> m_graphItems{};      // 1..4
    std::array<CrystalLifeBar*, 7> m_lifeBars{}; // 1..6
    std::array<QString, 12> m_labels;            // the labels' texts without the alarm mark
    std::vector<int> m_alarmed;
    QLabel* m_alarmCount;
    int m_readoutsCurrent = -1; // as the boxes show it; -1 before the first call
    MonitorController m_cycle;
};

} // namespace tamrix
