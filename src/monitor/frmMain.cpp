// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/frmMain.h"
#include "monitor/ReadoutBox.h"

#include "link/Link.h"
#include "monitor/CrystalLifeBar.h"
#include "monitor/MenuWindows.h"
#include "monitor/ReadoutFit.h"
#include "monitor/ReadoutNames.h"
#include "monitor/core/ReadoutFormat.h"
#include "platform/Dialogs.h"
#include "platform/EventPump.h"
#include "platform/HelpViewer.h"
#include "support/WindowPlace.h"
#include "support/widgets/Forms.h"
#include "ui_frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace tamrix {

namespace {

// The manual's contents page, from the program's folder.
const QString HelpFile = QStringLiteral("help/index.html");
constexpr int UpdateIntervalMs = 250;

// Widest texts the boxes show: rates and thicknesses of up to NumberWidth characters (a
// sensor's 123.456 kA, a rate of -999.99), times up to 100:39:59, and crystal frequencies like
// 5999999.9. Anything wider shows the overflow mark.
const QString WidestNumber(NumberWidth, QLatin1Char('0'));
const QString WidestTime = QStringLiteral("000:00:00");
const QString WidestFrequency(FrequencyWidth, QLatin1Char('0'));

} // namespace

frmMain::frmMain(const MonitorParts& parts, MenuWindows& windows, HelpViewer& help, QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::frmMain>()), m_link(parts.link),
      m_pump(parts.pump), m_windows(windows), m_help(help), m_dialogs(parts.dialogs),
      m_viewSettings(parts.viewSettings), tmrUpdate(new QTimer(this)),
      m_alarmCount(new QLabel(this)), m_cycle(parts, *this) {
    ui->setupUi(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setInterval(UpdateIntervalMs);
    for (int k = 1; k <= 11; ++k) {
        TxtData[size_t(k)] = findChild<ReadoutBox*>(QStringLiteral("TxtData_%1").arg(k));
        LblData[size_t(k)] = findChild<QLabel*>(QStringLiteral("LblData_%1").arg(k));
        // Reached by Tab, so that a screen reader can be put on one and hear it.
        TxtData[size_t(k)]->setFocusPolicy(Qt::TabFocus);
        TxtData[size_t(k)]->setAccessibleName(readoutName(k, ReadoutDisplay::Rates));
        m_labels[size_t(k)] = LblData[size_t(k)]->text();
    }
    for (int s = 1; s <= 6; ++s)
        m_lifeBars[size_t(s)] = placeLifeBar(ui->laySensors, TxtData[size_t(s + 2)], s);
    m_graphItems = {nullptr, ui->mnuGraphAvgRate, ui->mnuGraphChanRate, ui->mnuGraphAvgThk,
                    ui->mnuGraphChanThk};
    ui->lblNotFound->setVisible(false);
    statusBar()->addWidget(ui->lblLinkState, 1);
    m_alarmCount->setObjectName(QStringLiteral("lblAlarmCount"));
    m_alarmCount->setVisible(false);
    statusBar()->addPermanentWidget(m_alarmCount);
    statusBar()->addPermanentWidget(ui->lblBroker);
    ui->lblBroker->setVisible(false);
    fitReadouts();
    nameSeparators();
    bindControls();
    bindMenus();
}

frmMain::~frmMain() = default;

void frmMain::nameSeparators() {
    const std::pair<QMenu*, const char*> menus[] = {{ui->mnuFile, "mnuFileSep1"},
                                                    {ui->mnuSetup, "mnuSetupSep2"},
                                                    {ui->mnuView, "mnuGraphSep1"},
                                                    {ui->mnuHelp, "mnuHelpSep1"}};
    for (const auto& [menu, name] : menus)
        for (QAction* a : menu->actions())
            if (a->isSeparator()) a->setObjectName(QString::fromLatin1(name));
}

void frmMain::fitReadouts() {
    for (int k = 1; k <= 11; ++k) {
        QLineEdit* box = TxtData[size_t(k)];
        const QString& widest = k == 10 || k == 11 ? WidestTime : WidestNumber;
        m_fit[size_t(k)] = new ReadoutFit(box, widest, box->font().pointSizeF());
    }
}

void frmMain::bindControls() {
    connect(tmrUpdate, &QTimer::timeout, this, [this] { m_cycle.tmrUpdate_Timer(); });
    // A pick by the operator, even of the film already shown, is a request.
    connect(ui->cboFilms, &QComboBox::activated, this, [this] { m_cycle.cboFilms_Click(); });
    connect(ui->cmdShutter, &QPushButton::clicked, this, [this] { m_cycle.cmdShutter_Click(); });
    connect(ui->cmdStartStop, &QPushButton::clicked, this,
            [this] { m_cycle.cmdStartStop_Click(); });
    connect(ui->cmdZero, &QPushButton::clicked, this, [this] { m_cycle.cmdZero_Click(); });
}

void frmMain::bindMenus() {
    connect(ui->mnuFileLog, &QAction::triggered, this, [this] { m_windows.showDataLog([] {}); });
    connect(ui->mnuFileRuns, &QAction::triggered, this, [this] { m_windows.showRuns([] {}); });
    connect(ui->mnuSetupRunNotes, &QAction::triggered, this,
            [this] { m_windows.showRunNotes([] {}); });
    connect(ui->mnuFileImport, &QAction::triggered, this,
            [this] { m_windows.showImportLog([] {}); });
    ui->mnuFileExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    ui->mnuHelpHelp->setShortcut(QKeySequence(Qt::Key_F1));
    connect(ui->mnuFileExit, &QAction::triggered, this, &QWidget::close);
    connect(ui->mnuSetupFilms, &QAction::triggered, this, &frmMain::mnuSetupFilms_Click);
    connect(ui->mnuSetupSystem, &QAction::triggered, this, &frmMain::mnuSetupSystem_Click);
    connect(ui->mnuSetupComm, &QAction::triggered, this, &frmMain::mnuSetupComm_Click);
    connect(ui->mnuSetupMqtt, &QAction::triggered, this, [this] { m_windows.showMqtt([] {}); });
    connect(ui->mnuSetupAlarms, &QAction::triggered, this, [this] { m_windows.showAlarms([] {}); });
    connect(ui->mnuSetupGraphs, &QAction::triggered, this,
            [this] { m_windows.showGraphSettings([] {}); });
    for (qint16 g = 1; g <= 4; ++g) bindChoice(m_graphItems[size_t(g)], [this, g] { setGraph(g); });
    const std::pair<QAction*, qint16> views[] = {{ui->mnuSensorRate, ReadoutDisplay::Rates},
                                                 {ui->mnuSensorThick, ReadoutDisplay::Thicknesses},
                                                 {ui->mnuSensorFreq, ReadoutDisplay::Frequencies}};
    for (const auto& [item, m] : views)
        bindChoice(item, [this, m = m] { m_cycle.readouts().setDisplay(m); });
    connect(ui->mnuHelpHelp, &QAction::triggered, this, &frmMain::mnuHelpHelp_Click);
    connect(ui->mnuHelpAbout, &QAction::triggered, this, [this] { m_windows.showAbout([] {}); });
}

void frmMain::bindChoice(QAction* item, const std::function<void()>& choose) {
    // Triggering flips the check mark first, so "now unchecked" means it was checked before.
    connect(item, &QAction::triggered, this, [item, choose](bool checkedNow) {
        if (!checkedNow) {
            item->setChecked(true);
            return;
        }
        choose();
    });
}

void frmMain::mnuSetupFilms_Click() {
    // The editor has the link to itself: no ticks, and this window out of reach.
    tmrUpdate->stop();
    setEnabled(false);
    m_windows.showFilms([this] {
        setEnabled(true);
        // Back on whether or not the instrument is online, unless the program is closing.
        if (m_cycle.RunMode() != RunMode::Closing) tmrUpdate->start();
    });
}

void frmMain::mnuSetupSystem_Click() {
    tmrUpdate->stop();
    m_windows.showSystem([this] { tmrUpdate->start(); });
}

void frmMain::mnuSetupComm_Click() {
    // The window sets the run mode to off while it is open and to ready when it closes.
    tmrUpdate->stop();
    m_windows.showCommunications([this] {
        if (m_cycle.RunMode() == RunMode::Closing) return;
        // Back on also off line when the ticks are to reconnect.
        setTimerEnabled(m_cycle.timerWanted());
        m_cycle.showLinkState();
    });
}

void frmMain::mnuHelpHelp_Click() {
    setBusyCursor(true);
    m_help.showContents(HelpFile);
    setBusyCursor(false);
}

void frmMain::setChartWidget(QWidget* charts) {
    auto* layout = ui->chartArea->layout();
    if (!layout) {
        layout = new QVBoxLayout(ui->chartArea);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(charts);
}

void frmMain::setGraphChecked(int graph) {
    for (int k = 1; k <= 4; ++k) m_graphItems[size_t(k)]->setChecked(k == graph);
}

void frmMain::closeUnasked() {
    m_closeUnasked = true;
    close();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Closing ends the run and its log; the operator says so first.
    if (!m_closeUnasked && m_cycle.RunMode() == RunMode::Running &&
        m_dialogs.messageBox(
            QCoreApplication::translate("frmMain", "A run is in progress. Stop the run and exit?"),
            applicationTitle(), MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes) {
        event->ignore();
        return;
    }
    notePlace();
    m_cycle.Form_QueryUnload();
    event->accept();
}

void frmMain::restorePlace() {
    const WindowPlaceSettings& p = m_viewSettings.Place;
    if (!p.known()) return;
    QList<QRect> screens;
    for (const QScreen* s : QGuiApplication::screens()) screens << s->availableGeometry();
    // Back where it was, but wholly on a screen: the screen may have changed since.
    const QSize decoration = frameGeometry().size() - geometry().size();
    const QRect frame = fitOnScreen(
        QRect(p.Left, p.Top, p.Width + decoration.width(), p.Height + decoration.height()),
        screens);
    resize((frame.size() - decoration).expandedTo(minimumSizeHint()));
    move(frame.topLeft());
    if (p.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMain::notePlace() {
    // A maximised window keeps the place it goes back to.
    const QRect client = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    if (!client.isValid()) return;
    const QPoint frameOffset = geometry().topLeft() - frameGeometry().topLeft();
    WindowPlaceSettings& p = m_viewSettings.Place;
    p.Left = client.left() - frameOffset.x();
    p.Top = client.top() - frameOffset.y();
    p.Width = client.width();
    p.Height = client.height();
    p.Maximized = isMaximized() ? 1 : 0;
}

void frmMain::setBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmMain::showAndPaint() {
    restorePlace();
    show();
    m_pump.processPending();
}

void frmMain::CloseForms() {
    // The window's timer ends with the window, whatever the run mode left it at.
    tmrUpdate->stop();
    tamrix::CloseForms(this);
}

void frmMain::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

void frmMain::setLinkState(const QString& text) {
    ui->lblLinkState->setText(text);
}

void frmMain::setBrokerState(const QString& text, const QString& detail) {
    ui->lblBroker->setText(text);
    ui->lblBroker->setToolTip(detail);
    ui->lblBroker->setVisible(!text.isEmpty());
}

void frmMain::setOnlineControls(bool online) {
    for (QWidget* w : {static_cast<QWidget*>(ui->cmdStartStop), static_cast<QWidget*>(ui->cmdZero),
                       static_cast<QWidget*>(ui->cmdShutter), static_cast<QWidget*>(ui->cboFilms),
                       static_cast<QWidget*>(ui->lblFilm)})
        w->setVisible(online);
    ui->lblNotFound->setVisible(!online);
}

void frmMain::setRunControlsEnabled(bool enabled) {
    ui->cboFilms->setEnabled(enabled);
    for (QAction* a : {ui->mnuFileLog, ui->mnuSetupFilms, ui->mnuSetupComm, ui->mnuSetupSystem,
                       ui->mnuHelpAbout})
        a->setEnabled(enabled);
}

void frmMain::setCommMenuEnabled(bool enabled) {
    ui->mnuSetupComm->setEnabled(enabled);
}

void frmMain::setStartStop(const QString& caption, const QColor& colour) {
    ui->cmdStartStop->setText(caption);
    QPalette p = ui->cmdStartStop->palette();
    p.setColor(QPalette::Button, colour);
    p.setColor(QPalette::ButtonText, Qt::black);
    ui->cmdStartStop->setPalette(p);
    // Styles that paint buttons in colours of their own (Adwaita, say) pass the palette by and
    // would leave the black caption on a dark button; the sheet holds the colour in every style.
    ui->cmdStartStop->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; color: #000000; border: 1px solid %2;"
                       " border-radius: 4px; }"
                       "QPushButton:pressed { background-color: %2; }"
                       "QPushButton:focus { border: 2px solid #000000; }")
            .arg(colour.name(), colour.darker(140).name()));
}

void frmMain::setShutterCaption(const QString& caption) {
    ui->cmdShutter->setText(caption);
}

void frmMain::setTimerEnabled(bool enabled) {
    if (enabled)
        tmrUpdate->start();
    else
        tmrUpdate->stop();
}

bool frmMain::timerEnabled() const {
    return tmrUpdate->isActive();
}

void frmMain::tickSoon() {
    QTimer::singleShot(0, this, [this] {
        if (!tmrUpdate->isActive()) return;
        tmrUpdate->start();
        m_cycle.tmrUpdate_Timer();
    });
}

void frmMain::afterTick(std::function<void()> work) {
    QTimer::singleShot(0, this, std::move(work));
}

void frmMain::clearFilms() {
    ui->cboFilms->clear();
}

void frmMain::addFilm(const QString& name) {
    ui->cboFilms->addItem(name);
}

int frmMain::filmCount() const {
    return ui->cboFilms->count();
}

int frmMain::selectedFilm() const {
    return ui->cboFilms->currentIndex();
}

void frmMain::selectFilm(int index) {
    ui->cboFilms->setCurrentIndex(index);
}

void frmMain::setReadout(int box, const QString& text) {
    // A line edit lays its text out anew on every setText, also of the text it shows already.
    QLineEdit* edit = TxtData.at(size_t(box));
    if (edit->text() != text) edit->setText(text);
}

void frmMain::setReadoutsCurrent(bool current) {
    // Each tick says so; asking eleven boxes for their property each time was a tenth of a quiet
    // tick's work in the window.
    if (m_readoutsCurrent == int(current)) return;
    m_readoutsCurrent = int(current);
    for (int k = 1; k <= 11; ++k) TxtData[size_t(k)]->setCurrent(current);
    for (int s = 1; s <= 6; ++s) m_lifeBars[size_t(s)]->setCurrent(current);
}

void frmMain::setReadoutLabel(int box, const QString& text) {
    m_labels.at(size_t(box)) = text;
    const int sensor = box - 2;
    const bool alarmed = sensor >= 1 && sensor <= 6 &&
                         std::find(m_alarmed.begin(), m_alarmed.end(), sensor) != m_alarmed.end();
    // A sign as well as the frame, so that it does not rest on colour.
    LblData.at(size_t(box))->setText(alarmed ? QStringLiteral("\u26a0 ") + text : text);
}

void frmMain::setSensorViewChecked(int sensorView) {
    ui->mnuSensorRate->setChecked(sensorView == ReadoutDisplay::Rates);
    ui->mnuSensorThick->setChecked(sensorView == ReadoutDisplay::Thicknesses);
    ui->mnuSensorFreq->setChecked(sensorView == ReadoutDisplay::Frequencies);
    const bool freq = sensorView == ReadoutDisplay::Frequencies;
    for (int k = 3; k <= 8; ++k) TxtData[size_t(k)]->setAccessibleName(readoutName(k, sensorView));
    for (int k = 3; k <= 8; ++k) m_fit[size_t(k)]->setWidest(freq ? WidestFrequency : WidestNumber);
}

} // namespace tamrix
