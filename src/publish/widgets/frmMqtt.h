// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/BrokerProbe.h"
#include "publish/core/MqttSettings.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmMqtt;
}

namespace tamrix {

class Dialogs;

// Edit, MQTT: where readings, runs and the link state are published, with a "Test connection"
// that tries the settings as they stand in the window. OK takes them (refused, with the reason
// shown, when publishing is on and they cannot be used); Cancel leaves them as they were.
class frmMqtt : public QDialog {
    Q_OBJECT
public:
    // A relative password file is taken from `settingsFolder`, as the program takes it.
    frmMqtt(const MqttSettings& settings, const QString& settingsFolder, Dialogs& dialogs,
            QWidget* parent = nullptr);
    ~frmMqtt() override;

    // The settings as the window shows them; `problem` is set when a field holds no value of
    // its kind (a port that is no number).
    MqttSettings settings(QString* problem = nullptr) const;

    void cmdTest_Click();
    void cmdOK_Click();
    void cmdBrowse_Click();

private:
    void Form_Load(const MqttSettings& s);
    void showTopics();
    void showResult(const QString& text);

    std::unique_ptr<Ui::frmMqtt> ui;
    Dialogs& m_dialogs;
    QString m_folder;
    MqttSettings m_loaded; // what the window was opened with
    BrokerProbe m_probe;
};

} // namespace tamrix
