// SPDX-License-Identifier: GPL-3.0-or-later
// The crystal and source faults of the alarm tests, seen over TCP as the program sees them.
#include "SimLinkFixture.h"
#include "SimOptions.h"

using namespace tamrix;
using namespace tamrix::sim;

namespace {
using SensorFaultSim = SimLinkFixture;

double number(const QByteArray& reply) {
    bool ok = false;
    const double v = reply.toDouble(&ok);
    EXPECT_TRUE(ok) << reply.constData();
    return v;
}
} // namespace

TEST(SensorFaultOptions, BadValuesAreRefusedWithTheReason) {
    const struct {
        QStringList args;
        const char* reason; // empty: taken
    } cases[] = {
        {{"--crystal-fall", "2:5000"}, ""},
        {{"--crystal-fall", "7:5000"}, "--crystal-fall wants SENSOR:HZ"},
        {{"--crystal-fall", "2"}, "--crystal-fall wants SENSOR:HZ"},
        {{"--rate-drift", "-0.5"}, ""},
        {{"--rate-drift", "fast"}, "--rate-drift wants"},
        {{"--dead-sensor", "3"}, ""},
        {{"--dead-sensor", "3:2.5"}, ""},
        {{"--dead-sensor", "0:1"}, "--dead-sensor wants SENSOR or SENSOR:SECONDS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QString error;
        const auto o = SimOptions::parse(QStringList{"--tcp", "127.0.0.1:0"} + c.args, &error);
        EXPECT_EQ(o.has_value(), !*c.reason);
        if (*c.reason) {
            EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.reason))) << error.toStdString();
        }
    }
}

TEST_F(SensorFaultSim, CrystalFallsBelowMinFreqRateDriftsSensorGoesDead) {
    ASSERT_TRUE(startSim(SimTransport::Tcp, {"--sensors", "3", "--crystal-fall", "2:2000000",
                                             "--dead-sensor", "3:1", "--rate-drift", "2"}));
    ASSERT_TRUE(connect());
    ASSERT_EQ(send("D1").status, StatusOk);
    ASSERT_EQ(send("U1").status, StatusOk); // the shutter open: the drift counts from now
    settle(2500);
    const double f1 = number(send("P1").reply), f2 = number(send("P2").reply);
    EXPECT_GT(f1, 5.9e6);                           // the others deposit as ever
    EXPECT_LT(f2, 5.0e6);                           // below the default Min Freq of 5.0 MHz
    EXPECT_EQ(send("P3").reply, QByteArray("0.0")); // dead after its second
    EXPECT_EQ(send("L3").reply, QByteArray("0.00"));
    EXPECT_GT(number(send("L1").reply), 0);
    // The source was set to 2.5 A/s; two seconds of drift took it well beyond.
    EXPECT_GT(number(send("M").reply), 4.0);
}
