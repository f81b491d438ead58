// SPDX-License-Identifier: GPL-3.0-or-later
// Settings that cannot be used, and the password file.
#include "publish/core/MqttSettingsCheck.h"
#include "ScratchDir.h"
#include "publish/core/PasswordFile.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace tamrix;

// Checks how MQTT settings are judged before use and how the broker's password is read from disk.
// The settings tests start from a default-constructed MqttSettings, change a field or two and ask
// mqttSettingsProblem, where an empty string means usable. The password tests write a real file
// with a chosen mode into a ScratchDir and pass its path to PasswordFile::read, which returns an
// optional and explains a refusal through the string pointer. Messages are compared as full text,
// except the one for a folder, so rewording one in the program breaks its test.
TEST(MqttSettings, DefaultsAreUsableAndNameThisComputer) {
    const MqttSettings s;
    EXPECT_EQ(s.Enable, 0);
    EXPECT_EQ(s.Host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.Port, 1883);
    EXPECT_EQ(s.TLS, 0);
    EXPECT_EQ(s.ReadingsHz, 1.0);
    EXPECT_FALSE(s.InstrumentId.isEmpty());
    // The id differs between computers, so it is compared with a second call instead of fixed
    // text; defaultInstrumentId() must give the same answer both times.
    EXPECT_EQ(s.InstrumentId, defaultInstrumentId());
    EXPECT_EQ(mqttSettingsProblem(s), QString());
    EXPECT_EQ(topicRoot(s), QStringLiteral("tamrix/") + s.InstrumentId);
    EXPECT_EQ(brokerAddress(s), QStringLiteral("127.0.0.1:1883"));
}

TEST(MqttSettings, WhatCannotBeUsedIsNamed) {
    struct Case {
        // The change is applied to settings that are otherwise default, so the reported problem
        // comes from this one field or, for the password file, from the empty default Username
        // beside it.
        std::function<void(MqttSettings&)> spoil;
        const char* problem;
    };
    // The numbers lie just outside the borders: 0 and 65536 around the ports 1 to 65535, and 2 for
    // a switch of 0 or 1. NaN has its own rows because it compares false with everything: a check
    // written as `x < 0` would let it pass.
    const Case cases[] = {
        {[](MqttSettings& s) { s.Host.clear(); }, "[MQTT] Host is empty; it must name the broker"},
        {[](MqttSettings& s) { s.Host = QStringLiteral("   "); },
         "[MQTT] Host is empty; it must name the broker"},
        {[](MqttSettings& s) { s.Host = QStringLiteral("lab broker"); },
         "[MQTT] Host \"lab broker\" is no host name or address"},
        {[](MqttSettings& s) { s.Port = 0; },
         "[MQTT] Port is 0; it must be a port number from 1 to 65535"},
        {[](MqttSettings& s) { s.Port = 65536; },
         "[MQTT] Port is 65536; it must be a port number from 1 to 65535"},
        {[](MqttSettings& s) { s.TLS = 2; }, "[MQTT] TLS is 2; it must be 0 or 1"},
        {[](MqttSettings& s) { s.TopicPrefix.clear(); },
         "[MQTT] TopicPrefix \"\" cannot begin a topic: it must not be empty or hold + or #"},
        {[](MqttSettings& s) { s.TopicPrefix = QStringLiteral("lab/#"); },
         "[MQTT] TopicPrefix \"lab/#\" cannot begin a topic: it must not be empty or hold + or #"},
        {[](MqttSettings& s) { s.InstrumentId = QStringLiteral("bay/3"); },
         "[MQTT] InstrumentId \"bay/3\" cannot be a topic level: it must not be empty or hold /, "
         "+ or #"},
        {[](MqttSettings& s) { s.InstrumentId = QStringLiteral("+"); },
         "[MQTT] InstrumentId \"+\" cannot be a topic level: it must not be empty or hold /, + "
         "or #"},
        {[](MqttSettings& s) { s.ReadingsHz = -1; },
         "[MQTT] ReadingsHz is -1; it must be 0 (every reading) or more"},
        {[](MqttSettings& s) { s.ReadingsHz = std::nan(""); },
         "[MQTT] ReadingsHz is nan; it must be 0 (every reading) or more"},
        {[](MqttSettings& s) { s.BacklogHours = 0; },
         "[MQTT] BacklogHours is 0; it must be more than 0"},
        {[](MqttSettings& s) { s.BacklogHours = std::nan(""); },
         "[MQTT] BacklogHours is nan; it must be more than 0"},
        {[](MqttSettings& s) { s.PasswordFile = QStringLiteral("/run/secret"); },
         "[MQTT] PasswordFile is set but Username is empty; a broker takes a password only with "
         "a user name"},
    };
    for (const Case& c : cases) {
        // Made anew on each pass; otherwise the fault of one row would still be there to answer
        // for the next.
        MqttSettings s;
        c.spoil(s);
        EXPECT_EQ(mqttSettingsProblem(s), QString::fromUtf8(c.problem));
    }
    // A multi-level prefix and an IPv6 broker are fine.
    MqttSettings s;
    // A slash is allowed here though InstrumentId may not hold one: the prefix may span several
    // topic levels, the id is exactly one.
    s.TopicPrefix = QStringLiteral("site/lab2");
    // The colons of an IPv6 address would run into the one before the port, so brokerAddress adds
    // brackets. Host itself is given without them.
    s.Host = QStringLiteral("::1");
    EXPECT_EQ(mqttSettingsProblem(s), QString());
    EXPECT_EQ(brokerAddress(s), QStringLiteral("[::1]:1883"));
}

TEST(MqttSettings, ARelativePasswordFileLiesInTheSettingsFolder) {
    MqttSettings s;
    s.PasswordFile = QStringLiteral("broker.pw");
    EXPECT_EQ(withPasswordFileIn(s, QStringLiteral("/etc/lab")).PasswordFile,
              QStringLiteral("/etc/lab/broker.pw"));
    s.PasswordFile = QStringLiteral("/run/secrets/broker");
    EXPECT_EQ(withPasswordFileIn(s, QStringLiteral("/etc/lab")).PasswordFile, s.PasswordFile);
    // No password file must stay that: joined to the folder, an empty name would turn into the
    // folder's own path and look like a file that was set.
    s.PasswordFile.clear();
    EXPECT_EQ(withPasswordFileIn(s, QStringLiteral("/etc/lab")).PasswordFile, QString());
}

namespace {

// A file with `bytes` and mode `mode`.
QString passwordFile(const fakes::ScratchDir& dir, const QByteArray& bytes,
                     QFile::Permissions mode) {
    const QString path = dir.write(QStringLiteral("broker.pw"), bytes);
    // The mode is set after writing, so it does not depend on the umask. EXPECT rather than
    // ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(QFile::setPermissions(path, mode));
    return path;
}

// Mode 0600; the refused modes below are made by adding read bits to it.
constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

TEST(PasswordFile, TheOwnersFileGivesItsFirstLine) {
    fakes::ScratchDir dir;
    // A CRLF, a lone LF and no line end at all must give the same password. The bytes c3 a9 are
    // one UTF-8 character, so 7 bytes become 6 characters; the hex escape ends before the t only
    // because t is no hex digit.
    for (const QByteArray& bytes : {QByteArray("s3cr\xc3\xa9t\r\nsecond line\n"),
                                    QByteArray("s3cr\xc3\xa9t\n"), QByteArray("s3cr\xc3\xa9t")}) {
        const QString path = passwordFile(dir, bytes, OwnerOnly);
        QString problem;
        const auto password = PasswordFile::read(path, &problem);
        // Stops here on a refusal, since the next check dereferences the optional.
        ASSERT_TRUE(password.has_value()) << problem.toStdString();
        EXPECT_EQ(*password, QStringLiteral("s3cr\u00e9t"));
        EXPECT_EQ(problem, QString());
    }
    // Read only by the owner is as good.
    const QString path = passwordFile(dir, "pw\n", QFile::ReadOwner);
    // The caller may pass null for the problem. Comparing the optional itself is fine without a
    // check: an empty one is simply unequal.
    EXPECT_EQ(PasswordFile::read(path, nullptr), QStringLiteral("pw"));
}

TEST(PasswordFile, AFileOthersMayReadIsRefusedWithWhatToDo) {
    fakes::ScratchDir dir;
    struct Case {
        QFile::Permissions mode;
        const char* shown;
    };
    // Either read bit is enough for a refusal: 0600 plus 0040 for the group shows as 0640, plus
    // 0004 for others as 0604.
    const Case cases[] = {{OwnerOnly | QFile::ReadGroup | QFile::ReadOther, "0644"},
                          {OwnerOnly | QFile::ReadGroup, "0640"},
                          {OwnerOnly | QFile::ReadOther, "0604"}};
    for (const Case& c : cases) {
        const QString path = passwordFile(dir, "s3cret\n", c.mode);
        QString problem;
        EXPECT_FALSE(PasswordFile::read(path, &problem).has_value());
        // Both values go into one arg() call, which fills every %1 and %2 in a single pass, so a
        // path that happens to hold "%2" is left as it is.
        EXPECT_EQ(problem, QStringLiteral("the password file \"%1\" can be read by others than its "
                                          "owner (mode %2), so it is not used; make it the "
                                          "owner's alone (chmod 600 \"%1\")")
                               .arg(QDir::toNativeSeparators(path), QLatin1String(c.shown)));
        // Nothing of the password is in the message.
        EXPECT_FALSE(problem.contains(QStringLiteral("s3cret")));
    }
}

TEST(PasswordFile, NoPasswordInItIsSaid) {
    fakes::ScratchDir dir;
    // Shared by the four refusals below, so each read must replace the text left by the one
    // before.
    QString problem;
    const QString missing = dir.path(QStringLiteral("absent.pw"));
    EXPECT_FALSE(PasswordFile::read(missing, &problem));
    EXPECT_EQ(problem, QStringLiteral("the password file \"%1\" cannot be read: no such file or "
                                      "directory")
                           .arg(missing));

    // With an empty name the path is that of the scratch folder, which exists but is a directory.
    EXPECT_FALSE(PasswordFile::read(dir.path(QString()), &problem));
    EXPECT_TRUE(problem.endsWith(QStringLiteral("\" is no file"))) << problem.toStdString();

    // Only the first line counts: it is empty, and the text on the second is not taken in its
    // place.
    const QString empty = passwordFile(dir, "\nsecond\n", OwnerOnly);
    EXPECT_FALSE(PasswordFile::read(empty, &problem));
    EXPECT_EQ(problem, QStringLiteral("the password file \"%1\" holds no password").arg(empty));

    // One byte over the limit, 4097 with the 4096 that the message names.
    const QString large = passwordFile(dir, QByteArray(PasswordFile::MaxSize + 1, 'x'), OwnerOnly);
    EXPECT_FALSE(PasswordFile::read(large, &problem));
    EXPECT_EQ(problem, QStringLiteral("the password file \"%1\" is larger than 4096 bytes: it "
                                      "holds no password")
                           .arg(large));
}
