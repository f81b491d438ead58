// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON of each topic, field by field, as docs/publishing.md shows it.
#include "publish/core/Messages.h"

#include "support/TimeUtil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// 09:26:53.589 at UTC+01:00.
QDateTime when() {
    return QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53, 589), QTimeZone(3600));
}

FilmRecord film() {
    FilmRecord f;
    f.FilmNum = 3;
    f.FilmName = QStringLiteral("Au cap  "); // padded to eight on the wire
    f.Material = QStringLiteral("Gold");
    f.Density = 19.3;
    f.Tooling = 98.5;
    f.ZFactor = 0.381;
    f.EndThick = 1.5;
    f.ThickSet = 1.2;
    f.TimeSet = 90;
    f.SensorAvg = 5; // sensors 1 and 3
    return f;
}

QJsonObject parsed(const QJsonObject& o) {
    // What a subscriber gets: the compact UTF-8 text, parsed again.
    const QByteArray text = compactJson(o);
    EXPECT_FALSE(text.contains('\n'));
    return QJsonDocument::fromJson(text).object();
}

} // namespace

TEST(Messages, StatusSaysWhetherTheInstrumentAndTheProgramAreThere) {
    StatusSample s;
    s.online = true;
    s.transport = QStringLiteral("TCP");
    s.address = QStringLiteral("127.0.0.1:2101");
    s.firmware = QStringLiteral("4.10");
    s.sensors = 3;
    s.lastError = {QStringLiteral("Timeout"), "P1", when()};
    const QJsonObject o = parsed(statusJson(s, Presence::Running, when()));
    EXPECT_TRUE(o.value("online").toBool());
    EXPECT_EQ(o.value("program").toString(), QStringLiteral("running"));
    EXPECT_EQ(o.value("transport").toString(), QStringLiteral("TCP"));
    EXPECT_EQ(o.value("address").toString(), QStringLiteral("127.0.0.1:2101"));
    EXPECT_EQ(o.value("firmware").toString(), QStringLiteral("4.10"));
    EXPECT_EQ(o.value("sensors").toInt(), 3);
    const QJsonObject e = o.value("lastError").toObject();
    EXPECT_EQ(e.value("text").toString(), QStringLiteral("Timeout"));
    EXPECT_EQ(e.value("command").toString(), QStringLiteral("P1"));
    EXPECT_EQ(e.value("time").toString(), QStringLiteral("2025-03-14T09:26:53.589+01:00"));
    EXPECT_FALSE(o.contains("offLineReason"));

    // A program that is gone or closed watches nothing: off line, whatever the link was.
    for (const auto& [presence, name] :
         {std::pair{Presence::Closed, "closed"}, std::pair{Presence::Gone, "gone"}}) {
        const QJsonObject left = parsed(statusJson(s, presence, when()));
        EXPECT_FALSE(left.value("online").toBool()) << name;
        EXPECT_EQ(left.value("program").toString(), QLatin1String(name));
        EXPECT_EQ(left.value("firmware").toString(), QStringLiteral("4.10"));
    }

    // Off line, with why; no error yet is null.
    StatusSample away;
    away.transport = QStringLiteral("RS-232");
    away.address = QStringLiteral("/dev/ttyUSB0");
    away.offLineReason = QStringLiteral("no reply from /dev/ttyUSB0");
    const QJsonObject off = parsed(statusJson(away, Presence::Running, when()));
    EXPECT_FALSE(off.value("online").toBool());
    EXPECT_EQ(off.value("program").toString(), QStringLiteral("running"));
    EXPECT_EQ(off.value("offLineReason").toString(), away.offLineReason);
    EXPECT_TRUE(off.value("lastError").isNull());
}

TEST(Messages, RunStartAndEndNameTheFilmAndTheEndTellsHowItWent) {
    const QJsonObject start = parsed(runStartJson(3, film(), when()));
    EXPECT_EQ(start.value("event").toString(), QStringLiteral("start"));
    EXPECT_EQ(start.value("film").toString(), QStringLiteral("Au cap"));
    EXPECT_EQ(start.value("filmNumber").toInt(), 3);
    EXPECT_EQ(start.value("finalThickness").toDouble(), 1.5);
    EXPECT_EQ(start.value("time").toString(), isoTime(when()));
    EXPECT_EQ(start.size(), 5);

    const QJsonObject end =
        parsed(runEndJson(3, film(), {63.5, 1.498, QStringLiteral("/data/tamrix.txt")}, when()));
    EXPECT_EQ(end.value("event").toString(), QStringLiteral("end"));
    EXPECT_EQ(end.value("film").toString(), QStringLiteral("Au cap"));
    EXPECT_EQ(end.value("filmNumber").toInt(), 3);
    EXPECT_EQ(end.value("finalThickness").toDouble(), 1.5);
    EXPECT_EQ(end.value("duration").toDouble(), 63.5);
    EXPECT_EQ(end.value("finalAverageThickness").toDouble(), 1.498);
    EXPECT_EQ(end.value("logFile").toString(), QStringLiteral("/data/tamrix.txt"));
    // A run that was not logged has no log file.
    EXPECT_TRUE(parsed(runEndJson(3, film(), {1, 0, {}}, when())).value("logFile").isNull());
}

TEST(Messages, FilmHoldsTheWholeRecordWithItsSensors) {
    const QJsonObject o = parsed(filmJson(3, film(), when()));
    EXPECT_EQ(o.value("number").toInt(), 3);
    EXPECT_EQ(o.value("name").toString(), QStringLiteral("Au cap"));
    EXPECT_EQ(o.value("material").toString(), QStringLiteral("Gold"));
    EXPECT_EQ(o.value("density").toDouble(), 19.3);
    EXPECT_EQ(o.value("tooling").toDouble(), 98.5);
    EXPECT_EQ(o.value("zFactor").toDouble(), 0.381);
    EXPECT_EQ(o.value("finalThickness").toDouble(), 1.5);
    EXPECT_EQ(o.value("thicknessSetpoint").toDouble(), 1.2);
    EXPECT_EQ(o.value("timeSetpoint").toDouble(), 90);
    EXPECT_EQ(o.value("sensors").toArray(), (QJsonArray{1, 3}));
}

TEST(Messages, TextIsUtf8) {
    FilmRecord f = film();
    f.FilmName = QStringLiteral("\u00c5ngstr\u00f6m");
    const QByteArray text = compactJson(filmJson(1, f, when()));
    EXPECT_TRUE(text.contains("\"name\":\"\xc3\x85ngstr\xc3\xb6m\"")) << text.constData();
}
