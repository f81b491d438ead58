// SPDX-License-Identifier: GPL-3.0-or-later
// Edit, MQTT: the window shows the settings as they are, OK takes them, Cancel does not, and
// "Test connection" says what happened.
#include "publish/widgets/frmMqtt.h"
#include "BrokerProcess.h"
#include "ClosedPort.h"
#include "FakeDialogs.h"
#include "ScratchDir.h"
#include "platform/QtEventPump.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Works the MQTT settings window as a user would, by finding its controls under their object
// names, typing, clicking and then reading back the labels and the settings. Window bundles the
// form with scripted file dialogs, so that no real dialog opens. The settings built here fill the
// form with values that can be told apart in each control, and they are also the base from which
// the expected result is derived. The connection test runs against a local broker process and
// waits on the event loop until the form is ready again.
MqttSettings lab() {
    MqttSettings s;
    s.Enable = 1;
    s.Host = QStringLiteral("broker.lab");
    s.Port = 8883;
    s.TLS = 1;
    s.TopicPrefix = QStringLiteral("site/lab2");
    s.InstrumentId = QStringLiteral("bay-3");
    s.Username = QStringLiteral("lab");
    s.PasswordFile = QStringLiteral("/etc/tamrix/broker.pw");
    s.ReadingsHz = 0.5;
    return s;
}

// dialogs has to be declared before form, because the form is handed it on construction; it also
// outlives the form that way. The folder is the one against which the form resolves a relative
// password file.
struct Window {
    fakes::FakeDialogs dialogs;
    frmMqtt form;
    explicit Window(const MqttSettings& s, const QString& folder = QStringLiteral("/etc/tamrix"))
        : form(s, folder, dialogs) {}
    // Looks a control up by type and object name, so renaming one in the form breaks these tests.
    // EXPECT is used since ASSERT cannot leave a function that returns a value; the failure names
    // the control that was not found.
    template <class T> T* find(const char* name) {
        T* w = form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Replaces the whole text. setText emits textChanged but not textEdited, so a form that is to
    // follow these changes has to listen to the former.
    void type(const char* box, const QString& text) { find<QLineEdit>(box)->setText(text); }
    QString result() { return find<QLabel>("lblTestResult")->text(); }
    // Clicks Test connection and waits (bounded) for what it says.
    QString test() {
        find<QPushButton>("cmdTest")->click();
        QtEventPump pump;
        QElapsedTimer t;
        t.start();
        // The button serves as the sign that a test is under way: it is disabled until there is an
        // answer. When the settings are refused without a connection it is enabled again at once,
        // and the loop does not run.
        while (!find<QPushButton>("cmdTest")->isEnabled() && t.elapsed() < 20000)
            pump.waitForEvents(20);
        return result();
    }
};

} // namespace

TEST(frmMqtt, ShowsTheSettingsAndOkTakesWhatWasTyped) {
    Window w(lab());
    EXPECT_EQ(w.form.windowTitle(), QStringLiteral("MQTT Publishing"));
    EXPECT_TRUE(w.find<QCheckBox>("chkEnable")->isChecked());
    EXPECT_EQ(w.find<QLineEdit>("txtHost")->text(), QStringLiteral("broker.lab"));
    EXPECT_EQ(w.find<QLineEdit>("txtPort")->text(), QStringLiteral("8883"));
    EXPECT_TRUE(w.find<QCheckBox>("chkTLS")->isChecked());
    EXPECT_EQ(w.find<QLineEdit>("txtTopicPrefix")->text(), QStringLiteral("site/lab2"));
    EXPECT_EQ(w.find<QLineEdit>("txtInstrumentId")->text(), QStringLiteral("bay-3"));
    EXPECT_EQ(w.find<QLineEdit>("txtUsername")->text(), QStringLiteral("lab"));
    EXPECT_EQ(w.find<QLineEdit>("txtPasswordFile")->text(),
              QStringLiteral("/etc/tamrix/broker.pw"));
    // 0.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(w.find<QDoubleSpinBox>("spnReadingsHz")->value(), 0.5);
    EXPECT_EQ(w.find<QLabel>("lblTopics")->text(),
              QStringLiteral("Topics: site/lab2/bay-3/status, site/lab2/bay-3/reading, "
                             "site/lab2/bay-3/run, site/lab2/bay-3/film"));
    // Nothing is changed by being shown.
    EXPECT_EQ(w.form.settings(), lab());

    w.find<QCheckBox>("chkEnable")->setChecked(false);
    // The blanks around the address have to be gone from the settings taken, as the expected host
    // below shows.
    w.type("txtHost", QStringLiteral(" 127.0.0.1 "));
    w.type("txtPort", QStringLiteral("1883"));
    w.find<QCheckBox>("chkTLS")->setChecked(false);
    w.type("txtInstrumentId", QStringLiteral("bay-4"));
    w.find<QDoubleSpinBox>("spnReadingsHz")->setValue(0);
    // Zero is shown as words, because here it means no limit and not a rate of nothing.
    EXPECT_EQ(w.find<QDoubleSpinBox>("spnReadingsHz")->text(), QStringLiteral("Every reading"));
    EXPECT_TRUE(w.find<QLabel>("lblTopics")->text().contains(QStringLiteral("site/lab2/bay-4/")));
    // The answer has to be in place before the click, which asks for the file while it is being
    // handled.
    w.dialogs.files.push_back(QStringLiteral("/home/lab/.broker-pw"));
    w.find<QPushButton>("cmdBrowse")->click();
    w.find<QPushButton>("cmdOK")->click();
    EXPECT_EQ(w.form.result(), QDialog::Accepted);
    // Built from the initial settings, so the topic prefix and the user name, which were not
    // touched, have to come through unchanged.
    MqttSettings expected = lab();
    expected.Enable = 0;
    expected.Host = QStringLiteral("127.0.0.1");
    expected.Port = 1883;
    expected.TLS = 0;
    expected.InstrumentId = QStringLiteral("bay-4");
    expected.PasswordFile = QStringLiteral("/home/lab/.broker-pw");
    expected.ReadingsHz = 0;
    EXPECT_EQ(w.form.settings(), expected);
}

TEST(frmMqtt, OkRefusesSettingsThatCannotPublishAndSaysWhy) {
    Window w(lab());
    w.type("txtPort", QStringLiteral("0"));
    w.find<QPushButton>("cmdOK")->click();
    // Two results are in play: form.result() is the dialog's own code, which stays other than
    // Accepted after a refusal, and w.result() is the text of the label.
    EXPECT_NE(w.form.result(), QDialog::Accepted);
    EXPECT_EQ(w.result(), QStringLiteral("Not taken: [MQTT] Port is 0; it must be a port number "
                                         "from 1 to 65535."));
    // Text that is no number has to be reported as typed. Turned silently into 0, it would give
    // the message about the range instead.
    w.type("txtPort", QStringLiteral("88x3"));
    w.find<QPushButton>("cmdOK")->click();
    EXPECT_EQ(w.result(), QStringLiteral("Not taken: [MQTT] Port \"88x3\" is no number."));
    // The port is put right first, so that the host is the only thing left to complain about.
    // Blanks alone count as empty.
    w.type("txtPort", QStringLiteral("1883"));
    w.type("txtHost", QStringLiteral("  "));
    w.find<QPushButton>("cmdOK")->click();
    EXPECT_NE(w.form.result(), QDialog::Accepted);
    EXPECT_EQ(w.result(),
              QStringLiteral("Not taken: [MQTT] Host is empty; it must name the broker."));
    // With publishing off they are kept as typed, for later.
    w.type("txtPort", QStringLiteral("0"));
    w.find<QCheckBox>("chkEnable")->setChecked(false);
    w.find<QPushButton>("cmdOK")->click();
    EXPECT_EQ(w.form.result(), QDialog::Accepted);
    // The same port 0 that was refused above is now stored, as the check applies only while
    // publishing is enabled.
    EXPECT_EQ(w.form.settings().Port, 0);
}

TEST(frmMqtt, TestConnectionSaysWhatHappened) {
    fakes::ScratchDir dir;
    fakes::BrokerProcess broker(dir.path(QString()));
    ASSERT_TRUE(broker.start());
    MqttSettings s;
    s.Port = broker.port();
    s.InstrumentId = QStringLiteral("bay-3");
    // The form gets the scratch folder as its settings folder, which the relative password file
    // further down depends on.
    Window w(s, dir.path(QString()));
    EXPECT_EQ(w.test(), QStringLiteral("Connected to 127.0.0.1:%1 without a user name. Publishing "
                                       "goes to tamrix/bay-3/status, tamrix/bay-3/reading, "
                                       "tamrix/bay-3/run and tamrix/bay-3/film.")
                            .arg(broker.port()));

    // A port on which nothing listens, so the system refuses the connection at once and no timeout
    // has to run out.
    const quint16 port = fakes::closedPort();
    w.type("txtPort", QString::number(port));
    EXPECT_EQ(w.test(),
              QStringLiteral("No connection to 127.0.0.1:%1: connection refused.").arg(port));

    w.type("txtHost", QString());
    // "Not tried" stands for settings refused before any connection is made, in contrast to "No
    // connection" above.
    EXPECT_EQ(w.test(),
              QStringLiteral("Not tried: [MQTT] Host is empty; it must name the broker."));

    // A relative password file is the settings folder's; one others may read is not used.
    w.type("txtHost", QStringLiteral("127.0.0.1"));
    w.type("txtPort", QString::number(broker.port()));
    w.type("txtUsername", QStringLiteral("lab"));
    w.type("txtPasswordFile", QStringLiteral("broker.pw"));
    // The file need only exist by the time of the click. The full path returned here is also what
    // the message must show, which proves that "broker.pw" was looked for in the settings folder.
    const QString pw = dir.write(QStringLiteral("broker.pw"), "s3cret\n");
    ASSERT_TRUE(QFile::setPermissions(pw, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::ReadOther));
    EXPECT_EQ(w.test(), QStringLiteral("Not tried: the password file \"%1\" can be read by others "
                                       "than its owner (mode 0644), so it is not used; make it "
                                       "the owner's alone (chmod 600 \"%1\").")
                            .arg(pw));
    EXPECT_FALSE(w.result().contains(QStringLiteral("s3cret")));
}
