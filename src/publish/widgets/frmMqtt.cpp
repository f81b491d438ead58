// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/widgets/frmMqtt.h"

#include "platform/Dialogs.h"
#include "publish/core/MqttSettingsCheck.h"
#include "publish/core/PasswordFile.h"
#include "publish/core/PublishText.h"
#include "ui_frmMqtt.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>

namespace tamrix {

// Shows the MQTT settings for editing, tries them on a broker and decides whether OK may close the
// window. Form_Load fills the fields, and settings() reads them back over a copy of what was
// loaded; Test and OK both start from that reading. Problems arrive in English and are translated
// only when shown in the result label, which also takes the outcome of a test. OK merely accepts
// the dialog, so the values are fetched through settings().
frmMqtt::frmMqtt(const MqttSettings& settings, const QString& settingsFolder, Dialogs& dialogs,
                 QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmMqtt>()), m_dialogs(dialogs),
      m_folder(settingsFolder), m_loaded(settings) {
    ui->setupUi(this);
    // The fields of both groups in one column.
    int labelWidth = 0;
    const auto labels = {ui->lblHost,         ui->lblPort,        ui->lblUsername,
                         ui->lblPasswordFile, ui->lblTopicPrefix, ui->lblInstrumentId,
                         ui->lblReadingsHz};
    for (QLabel* l : labels) labelWidth = std::max(labelWidth, l->sizeHint().width());
    for (QLabel* l : labels) l->setMinimumWidth(labelWidth);
    // Runs before the topic boxes are connected, so Form_Load calls showTopics itself, once both
    // are filled.
    Form_Load(settings);
    connect(ui->cmdTest, &QPushButton::clicked, this, &frmMqtt::cmdTest_Click);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmMqtt::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui->cmdBrowse->setAccessibleName(tr("Choose the password file"));
    connect(ui->cmdBrowse, &QPushButton::clicked, this, &frmMqtt::cmdBrowse_Click);
    for (QLineEdit* box : {ui->txtTopicPrefix, ui->txtInstrumentId})
        connect(box, &QLineEdit::textChanged, this, &frmMqtt::showTopics);
    // Success or failure makes no difference here: the button comes back either way and the text
    // tells the outcome.
    connect(&m_probe, &BrokerProbe::finished, this, [this](bool, const QString& text) {
        ui->cmdTest->setEnabled(true);
        showResult(text);
    });
}

// Defined here, where ui_frmMqtt.h is included: the header only forward-declares Ui::frmMqtt, and
// unique_ptr needs the full type to delete it.
frmMqtt::~frmMqtt() = default;

void frmMqtt::Form_Load(const MqttSettings& s) {
    ui->chkEnable->setChecked(s.enabled());
    ui->txtHost->setText(s.Host);
    ui->txtPort->setText(QString::number(s.Port));
    ui->chkTLS->setChecked(s.TLS == 1);
    ui->txtTopicPrefix->setText(s.TopicPrefix);
    ui->txtInstrumentId->setText(s.InstrumentId);
    ui->txtUsername->setText(s.Username);
    ui->txtPasswordFile->setText(QDir::toNativeSeparators(s.PasswordFile));
    // A rate outside the spinner's range widens it: nothing is changed by being shown.
    QDoubleSpinBox* hz = ui->spnReadingsHz;
    // The range has to be widened before the value is set, because a spin box clamps what lies
    // outside it.
    hz->setRange(std::min(hz->minimum(), s.ReadingsHz), std::max(hz->maximum(), s.ReadingsHz));
    hz->setValue(s.ReadingsHz);
    showTopics();
}

MqttSettings frmMqtt::settings(QString* problem) const {
    // Starting from the loaded settings preserves what has no field in the window, such as
    // BacklogHours.
    MqttSettings s = m_loaded;
    // A value the window cannot show as it is stays as it was (Enable=2, TLS=5).
    if (ui->chkEnable->isChecked() != m_loaded.enabled())
        s.Enable = ui->chkEnable->isChecked() ? 1 : 0;
    // TLS=5 is shown as unchecked; left that way it stays 5, and checking the box makes it 1.
    if (ui->chkTLS->isChecked() != (m_loaded.TLS == 1)) s.TLS = ui->chkTLS->isChecked() ? 1 : 0;
    s.Host = ui->txtHost->text().trimmed();
    bool number = false;
    const QString port = ui->txtPort->text().trimmed();
    // Fails on an empty field, on "18a" and on a number too large for an int. The loaded port then
    // stays in the result, so a caller that must know passes `problem`.
    const int p = port.toInt(&number);
    if (number)
        s.Port = p;
    else if (problem)
        *problem = QStringLiteral("[MQTT] Port \"%1\" is no number").arg(port);
    s.TopicPrefix = ui->txtTopicPrefix->text();
    s.InstrumentId = ui->txtInstrumentId->text();
    s.Username = ui->txtUsername->text();
    s.PasswordFile = QDir::fromNativeSeparators(ui->txtPasswordFile->text().trimmed());
    s.ReadingsHz = ui->spnReadingsHz->value();
    return s;
}

void frmMqtt::showTopics() {
    const QString root =
        ui->txtTopicPrefix->text() + QLatin1Char('/') + ui->txtInstrumentId->text();
    ui->lblTopics->setText(
        QCoreApplication::translate("frmMqtt", "Topics: %1/status, %1/reading, %1/run, %1/film")
            .arg(root));
}

void frmMqtt::showResult(const QString& text) {
    ui->lblTestResult->setText(text);
}

void frmMqtt::cmdTest_Click() {
    QString problem;
    const MqttSettings s = settings(&problem);
    // Only a port that is no number stops the test at this point.
    if (!problem.isEmpty()) {
        showResult(QCoreApplication::translate("frmMqtt", "Not tried: %1.")
                       .arg(translatedPublishText(problem)));
        return;
    }
    // Disabled before the probe starts, so that its finished signal, however soon it comes, is
    // what enables the button last.
    ui->cmdTest->setEnabled(false);
    showResult(QCoreApplication::translate("frmMqtt", "Connecting to %1:%2\u2026")
                   .arg(s.Host)
                   .arg(s.Port));
    m_probe.start(withPasswordFileIn(s, m_folder));
}

void frmMqtt::cmdOK_Click() {
    QString problem;
    const MqttSettings s = settings(&problem);
    // With publishing off, incomplete settings may be saved; a port that is no number is refused
    // even then, as it cannot be stored.
    if (problem.isEmpty() && s.enabled()) problem = mqttSettingsProblem(s);
    // Read only for the reason it may give; the password itself is discarded. A relative path is
    // resolved first, or it would be looked up in the working directory.
    if (problem.isEmpty() && s.enabled() && !s.PasswordFile.isEmpty())
        PasswordFile::read(withPasswordFileIn(s, m_folder).PasswordFile, &problem);
    if (!problem.isEmpty()) {
        showResult(QCoreApplication::translate("frmMqtt", "Not taken: %1.")
                       .arg(translatedPublishText(problem)));
        return;
    }
    accept();
}

void frmMqtt::cmdBrowse_Click() {
    const QString path = m_dialogs.openFileName(
        QCoreApplication::translate("frmMqtt", "Password File"),
        QCoreApplication::translate("frmMqtt", "All Files (*)"), ui->txtPasswordFile->text());
    // An empty path leaves the field as it was.
    if (!path.isEmpty()) ui->txtPasswordFile->setText(QDir::toNativeSeparators(path));
}

} // namespace tamrix
