// SPDX-License-Identifier: GPL-3.0-or-later
// What the client, the publisher, the settings check and the password file say of a problem is
// English where it is made (logs, console) and shown in the window's language.
#include "publish/core/BrokerState.h"
#include "publish/core/MqttSettingsCheck.h"
#include "publish/core/PasswordFile.h"
#include "publish/core/PublishText.h"
#include "support/language/Language.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

struct PublishTextLanguage : ::testing::Test {
    void TearDown() override { installTranslations(*qApp, QStringLiteral("en")); }
    QTemporaryDir dir;

    QString file(const char* name, const QByteArray& content, QFile::Permissions mode) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        f.setPermissions(mode);
        return path;
    }

    static QString passwordProblem(const QString& path) {
        QString problem;
        EXPECT_FALSE(PasswordFile::read(path, &problem));
        return problem;
    }
};

constexpr auto OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

TEST_F(PublishTextLanguage, ProblemsMadeInEnglishAreShownInGerman) {
    const QString empty = file("empty", "", OwnerOnly);
    const QString open = file("open", "secret\n", OwnerOnly | QFile::ReadGroup | QFile::ReadOther);
    MqttSettings noHost;
    noHost.Host = QString();
    MqttSettings noUser;
    noUser.Host = QStringLiteral("127.0.0.1");
    noUser.PasswordFile = QStringLiteral("pw");
    struct Case {
        QString english; // as made, in English
        QString german;  // as the window shows it
    };
    // Made by the code that reports them where it can be driven here, else as the client
    // writes it; the nested ones carry a translated text inside.
    const std::vector<Case> cases = {
        {passwordProblem(empty),
         QStringLiteral("die Passwortdatei „%1“ enthält kein Passwort").arg(empty)},
        {passwordProblem(dir.filePath("none")),
         QStringLiteral("die Passwortdatei „%1“ kann nicht gelesen werden: ")
             .arg(dir.filePath("none"))},
        {passwordProblem(open),
         QStringLiteral("die Passwortdatei „%1“ ist nicht nur für ihren Eigentümer lesbar "
                        "(Modus 0644) und wird daher nicht verwendet; machen Sie sie allein dem "
                        "Eigentümer lesbar (chmod 600 \"%1\")")
             .arg(open)},
        {mqttSettingsProblem(noHost),
         QStringLiteral("[MQTT] Host ist leer; er muss den Broker nennen")},
        {mqttSettingsProblem(noUser),
         QStringLiteral("[MQTT] PasswordFile ist gesetzt, Username aber leer; ein Broker nimmt "
                        "ein Passwort nur mit Benutzernamen an")},
        {QStringLiteral("the broker refused the connection: bad user name or password"),
         QStringLiteral("der Broker hat die Verbindung abgelehnt: falscher Benutzername oder "
                        "falsches Passwort")},
        {QStringLiteral("Nothing is published to the MQTT broker: the password file \"/x/pw\" "
                        "holds no password."),
         QStringLiteral("An den MQTT-Broker wird nichts veröffentlicht: die Passwortdatei "
                        "„/x/pw“ enthält kein Passwort.")},
        {QStringLiteral("the host name \"broker.lab\" was not found (Host not found)"),
         QStringLiteral("der Hostname „broker.lab“ wurde nicht gefunden (Host not found)")},
        {QStringLiteral("the TLS handshake failed"),
         QStringLiteral("der TLS-Handshake ist fehlgeschlagen")},
        // One the code did not make (or a later program's) is shown as it is.
        {QStringLiteral("the broker sang"), QStringLiteral("the broker sang")},
    };
    ASSERT_EQ(installTranslations(*qApp, QStringLiteral("de")), QStringLiteral("de"));
    for (const Case& c : cases) {
        const QString shown = translatedPublishText(c.english);
        // The system's own words ("No such file or directory") follow the locale, not the
        // window's language: only what the program wrote is compared.
        if (c.german.endsWith(QStringLiteral(": ")))
            EXPECT_TRUE(shown.startsWith(c.german)) << shown.toStdString();
        else
            EXPECT_EQ(shown.toStdString(), c.german.toStdString());
    }
    ASSERT_EQ(installTranslations(*qApp, QStringLiteral("ja")), QStringLiteral("ja"));
    EXPECT_EQ(translatedPublishText(cases[5].english).toStdString(),
              "ブローカーが接続を拒否しました: ユーザー名またはパスワードが正しくありません");
    // What is made stays English whatever the window speaks.
    EXPECT_EQ(passwordProblem(empty), cases[0].english);
    EXPECT_TRUE(cases[0].english.startsWith(QStringLiteral("the password file")));
}

TEST_F(PublishTextLanguage, TheStatusBarShowsTheBrokerInTheWindowsLanguage) {
    BrokerState away{BrokerState::Away, QStringLiteral("127.0.0.1:1883"),
                     QStringLiteral("the connection was lost"), 12, 1};
    BrokerState refused{BrokerState::Refused, QStringLiteral("127.0.0.1:1883"),
                        QStringLiteral("[MQTT] TLS is 2; it must be 0 or 1"), 0, 0};
    EXPECT_EQ(brokerStateText(away).toStdString(), "Broker: away, queueing 12, 1 reading dropped");
    ASSERT_EQ(installTranslations(*qApp, QStringLiteral("de")), QStringLiteral("de"));
    EXPECT_EQ(brokerStateText(away).toStdString(),
              "Broker: nicht erreichbar, 12 in der Warteschlange, 1 Messwert verworfen");
    EXPECT_EQ(brokerStateDetail(away).toStdString(),
              "127.0.0.1:1883 nicht erreicht: die Verbindung ist abgebrochen. Neuer Versuch "
              "folgt.");
    EXPECT_EQ(brokerStateDetail(refused).toStdString(), "[MQTT] TLS ist 2; es muss 0 oder 1 sein");
    // The state itself keeps the English words.
    EXPECT_EQ(away.problem.toStdString(), "the connection was lost");
}
