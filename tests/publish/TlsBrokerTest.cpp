// SPDX-License-Identifier: GPL-3.0-or-later
// TLS=1 against a mosquitto TLS listener on 127.0.0.1 whose certificate a test CA signed for
// the name "127.0.0.1" (the name the library checks is the host as given, so no name needs to be
// looked up): trusted where the CA store holds that CA, with the host name checked.
#include "BrokerProcess.h"
#include "ScratchDir.h"
#include "platform/QtEventPump.h"
#include "platform/SystemClock.h"
#include "publish/BrokerProbe.h"
#include "publish/MqttPublisher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// openssl with these arguments, in `dir`; true when it succeeded.
bool openssl(const QString& dir, const QStringList& args) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

const QStringList NewKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

// A key NAME.key and a certificate NAME.crt for the host name `host`, signed by the CA.
bool makeServerCertificate(const fakes::ScratchDir& dir, const QString& name, const QString& host) {
    const QString d = dir.path(QString());
    dir.write(name + QStringLiteral(".ext"), "subjectAltName=DNS:" + host.toUtf8() + "\n");
    return openssl(d, QStringList{"req"} + NewKey +
                          QStringList{"-keyout", name + ".key", "-out", name + ".csr", "-subj",
                                      "/CN=" + host}) &&
           openssl(d, {"x509", "-req", "-in", name + ".csr", "-CA", "ca.crt", "-CAkey", "ca.key",
                       "-CAcreateserial", "-out", name + ".crt", "-days", "2", "-extfile",
                       name + ".ext"});
}

// A CA (its certificate alone, hashed, in "cas/"), and server keys and certificates it signed:
// "server" for 127.0.0.1, "other" for another name.
bool makeCertificates(const fakes::ScratchDir& dir) {
    const QString d = dir.path(QString());
    return openssl(d, QStringList{"req", "-x509"} + NewKey +
                          QStringList{"-keyout", "ca.key", "-out", "ca.crt", "-days", "2", "-subj",
                                      "/CN=Tamrix Test CA"}) &&
           makeServerCertificate(dir, QStringLiteral("server"), QStringLiteral("127.0.0.1")) &&
           makeServerCertificate(dir, QStringLiteral("other"), QStringLiteral("broker.invalid")) &&
           QDir(d).mkdir(QStringLiteral("cas")) &&
           QFile::copy(dir.path(QStringLiteral("ca.crt")),
                       dir.path(QStringLiteral("cas/ca.pem"))) &&
           openssl(d, {"rehash", "cas"});
}

// Sets SSL_CERT_DIR while it lives.
struct CertDir {
    explicit CertDir(const QString& path) { qputenv("SSL_CERT_DIR", path.toLocal8Bit()); }
    ~CertDir() { qunsetenv("SSL_CERT_DIR"); }
};

QString probe(const MqttSettings& s) {
    BrokerProbe p;
    QString said;
    QObject::connect(&p, &BrokerProbe::finished, [&](bool, const QString& text) { said = text; });
    p.start(s);
    QtEventPump pump;
    QElapsedTimer t;
    t.start();
    while (said.isEmpty() && t.elapsed() < 20000) pump.waitForEvents(20);
    return said;
}

} // namespace

TEST(Tls, TheBrokersCertificateIsCheckedAgainstTheCaStoreAndTheHostName) {
    fakes::ScratchDir dir;
    ASSERT_TRUE(makeCertificates(dir));
    fakes::BrokerProcess broker(dir.path(QString()));
    ASSERT_TRUE(broker.start("cafile " + dir.path("ca.crt").toLocal8Bit() + "\ncertfile " +
                             dir.path("server.crt").toLocal8Bit() + "\nkeyfile " +
                             dir.path("server.key").toLocal8Bit() + "\n"));
    MqttSettings s;
    s.Enable = 1;
    s.Host = QStringLiteral("127.0.0.1");
    s.Port = broker.port();
    s.TLS = 1;
    s.InstrumentId = QStringLiteral("bay-3");

    // The system's store does not know the test CA.
    const QString refused = probe(s);
    EXPECT_TRUE(refused.contains(QStringLiteral("the TLS handshake failed")) &&
                refused.contains(QStringLiteral("certificate verify failed")))
        << refused.toStdString();

    const CertDir trusted(dir.path(QStringLiteral("cas")));
    EXPECT_EQ(probe(s), QStringLiteral("Connected to 127.0.0.1:%1 over TLS without a user name. "
                                       "Publishing goes to tamrix/bay-3/status, "
                                       "tamrix/bay-3/reading, tamrix/bay-3/run and "
                                       "tamrix/bay-3/film.")
                            .arg(broker.port()));
    SystemClock clock;
    QtEventPump pump;
    MqttPublisher publisher(clock, pump);
    ASSERT_EQ(publisher.configure(s), QString());
    QElapsedTimer t;
    t.start();
    while (publisher.state().phase != BrokerState::Connected && t.elapsed() < 20000)
        pump.waitForEvents(20);
    EXPECT_EQ(publisher.state().phase, BrokerState::Connected)
        << publisher.state().problem.toStdString();
    publisher.finish();

    // A trusted certificate for another name is no good.
    ASSERT_TRUE(QDir(dir.path(QString())).mkdir(QStringLiteral("other-broker")));
    fakes::BrokerProcess other(dir.path(QStringLiteral("other-broker")));
    ASSERT_TRUE(other.start("cafile " + dir.path("ca.crt").toLocal8Bit() + "\ncertfile " +
                            dir.path("other.crt").toLocal8Bit() + "\nkeyfile " +
                            dir.path("other.key").toLocal8Bit() + "\n"));
    s.Port = other.port();
    const QString otherName = probe(s);
    EXPECT_TRUE(otherName.contains(QStringLiteral("the TLS handshake failed")))
        << otherName.toStdString();
}
