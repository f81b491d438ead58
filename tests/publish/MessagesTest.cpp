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
    // A fixed offset, not the local zone, so that the times expected as text below hold on any
    // machine.
    return QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53, 589), QTimeZone(3600));
}

// EndThick and ThickSet differ on purpose: a message that took one for the other would fail its
// test.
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
    // A bit for each sensor, the lowest for sensor 1: 5 is binary 101, so bits 0 and 2 are set and
    // the film message lists [1, 3].
    f.SensorAvg = 5; // sensors 1 and 3
    return f;
}

// Going through text and back lets the tests compare values by key without depending on key order,
// and catches whatever would not survive serialising.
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
    // In order: the error's text, the command it came from and its time; each is checked under its
    // own key below.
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
    // On line the key is left out altogether, not sent as null.
    EXPECT_FALSE(o.contains("offLineReason"));

    // A program that is gone or closed watches nothing: off line, whatever the link was.
    for (const auto& [presence, name] :
         {std::pair{Presence::Closed, "closed"}, std::pair{Presence::Gone, "gone"}}) {
        // The sample still has online set to true, so the false expected here can only come from
        // the presence. The other details, such as the firmware, are kept.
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
    // A missing key would give an undefined value, for which isNull() is false, so this also
    // proves that the key is there.
    EXPECT_TRUE(off.value("lastError").isNull());
}

TEST(Messages, RunStartAndEndNameTheFilmAndTheEndTellsHowItWent) {
    const QJsonObject start = parsed(runStartJson(3, film(), when()));
    EXPECT_EQ(start.value("event").toString(), QStringLiteral("start"));
    EXPECT_EQ(start.value("film").toString(), QStringLiteral("Au cap"));
    EXPECT_EQ(start.value("filmNumber").toInt(), 3);
    EXPECT_EQ(start.value("finalThickness").toDouble(), 1.5);
    EXPECT_EQ(start.value("time").toString(), isoTime(when()));
    // Exactly event, film, filmNumber, finalThickness and time: the count keeps fields of the end
    // message out of the start.
    EXPECT_EQ(start.size(), 5);

    // The braces hold the duration, the average thickness reached and the log file. The 1.5 under
    // finalThickness is the film's EndThick, and 1.498 is what the run reached, so the two must
    // not be mixed up.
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

namespace {

// Every value follows from elapsed and the sensor's index, so a point can be recognised wherever
// it ends up: point(0.5, 2) has rate 0.05, and its second sensor has rate 1.05 and thickness
// 1.0005.
TracePoint point(double elapsed, int sensors) {
    TracePoint p;
    p.elapsed = elapsed;
    p.rate = elapsed / 10;
    p.thickness = elapsed / 1000;
    p.sensors = sensors;
    for (int k = 0; k < sensors; ++k) {
        p.sensorRate[std::size_t(k)] = p.rate + k;
        p.sensorThickness[std::size_t(k)] = p.thickness + k;
    }
    return p;
}

} // namespace

TEST(Messages, TheTraceKeepsTheWholeRunWithinItsLimit) {
    // Readings offered -> points kept, spread evenly from the first reading on.
    struct Case {
        int offered;
        int kept;
        int stride;
    };
    // With a limit of 10, the eleventh reading doubles the stride to 2 and leaves 0, 2, 4, 6, 8
    // and 10, six points. With 25 readings the stride is 4 and the points are 0 to 24, seven of
    // them; with 4001 it is 512 and the last point is 3584.
    for (const Case c :
         {Case{0, 0, 1}, Case{10, 10, 1}, Case{11, 6, 2}, Case{25, 7, 4}, Case{4001, 8, 512}}) {
        SCOPED_TRACE(c.offered);
        RunTrace t(10);
        t.start(when());
        for (int i = 0; i < c.offered; ++i) t.add(point(i, 1));
        // An ASSERT, because the loop below indexes as many points as are expected here.
        ASSERT_EQ(int(t.points().size()), c.kept);
        EXPECT_EQ(t.stride(), c.stride);
        EXPECT_LE(int(t.points().size()), 10);
        for (int i = 0; i < c.kept; ++i)
            EXPECT_EQ(t.points()[std::size_t(i)].elapsed, i * c.stride);
    }
    // At the default limit a day at 4 Hz stays within it.
    RunTrace day;
    day.start(when());
    // 345600 readings, a quarter of a second apart.
    for (int i = 0; i < 4 * 86400; ++i) day.add(point(i * 0.25, 2));
    EXPECT_LE(day.points().size(), std::size_t(RunTrace::DefaultLimit));
    // Thinning by a doubled stride halves the points, so a full trace must not fall much below
    // half its limit.
    EXPECT_GT(day.points().size(), std::size_t(RunTrace::DefaultLimit / 2));
    EXPECT_EQ(day.points().front().elapsed, 0);

    // A new run forgets the last one's points; each change is told once.
    RunTrace t;
    t.start(when());
    // Starting counts as a change even before a point is added, and asking clears the mark, so the
    // second call gives false.
    EXPECT_TRUE(t.takeChanged());
    EXPECT_FALSE(t.takeChanged());
    t.add(point(1, 1));
    EXPECT_TRUE(t.takeChanged());
    t.start(when().addSecs(60));
    EXPECT_TRUE(t.points().empty());
    EXPECT_EQ(t.started(), when().addSecs(60));
}

TEST(Messages, TraceIsColumnsWithEachSensorAndNullWhereASensorWasNotRead) {
    RunTrace t;
    t.start(when());
    // The second sensor appears only from the second point on, so its columns need a null in front
    // to stay in step with elapsed.
    t.add(point(0.25, 1));
    t.add(point(0.5, 2));
    // Five seconds after the start, so that "time" and "started" cannot be confused.
    const QJsonObject o = parsed(runTraceJson(t, when().addSecs(5)));
    EXPECT_EQ(o.value("time").toString(), isoTime(when().addSecs(5)));
    EXPECT_EQ(o.value("started").toString(), isoTime(when()));
    EXPECT_EQ(o.value("stride").toInt(), 1);
    EXPECT_EQ(o.value("elapsed").toArray(), (QJsonArray{0.25, 0.5}));
    EXPECT_EQ(o.value("rate").toArray(), (QJsonArray{0.025, 0.05}));
    EXPECT_EQ(o.value("thickness").toArray(), (QJsonArray{0.00025, 0.0005}));
    const QJsonArray sensors = o.value("sensors").toArray();
    ASSERT_EQ(sensors.size(), 2);
    EXPECT_EQ(sensors[0].toObject().value("sensor").toInt(), 1);
    EXPECT_EQ(sensors[0].toObject().value("rate").toArray(), (QJsonArray{0.025, 0.05}));
    EXPECT_EQ(sensors[1].toObject().value("sensor").toInt(), 2);
    // A default QJsonValue is null; 1.05 is the point's rate of 0.05 plus the sensor's index, 1.
    EXPECT_EQ(sensors[1].toObject().value("rate").toArray(), (QJsonArray{QJsonValue(), 1.05}));
    EXPECT_EQ(sensors[1].toObject().value("thickness").toArray(),
              (QJsonArray{QJsonValue(), 1.0005}));

    // Before any run: nothing, and no start.
    const QJsonObject none = parsed(runTraceJson(RunTrace(), when()));
    // This trace was never started, so there is no time to give and the key must hold null.
    EXPECT_TRUE(none.value("started").isNull());
    EXPECT_TRUE(none.value("elapsed").toArray().isEmpty());
    EXPECT_TRUE(none.value("sensors").toArray().isEmpty());
}

TEST(Messages, MarksGoBehindTheLastKey) {
    // The marks go in before the closing brace of the outer object, also when a nested one ends
    // just before it, and an empty object gets no leading comma. A seq of 0 is written like any
    // other number; only nullopt leaves it out. Without either mark the bytes come back unchanged.
    const struct {
        QByteArray object;
        std::optional<qint64> seq;
        bool replay;
        QByteArray marked;
    } cases[] = {
        {R"({"a":1})", 7, false, R"({"a":1,"seq":7})"},
        {R"({"a":1})", 0, true, R"({"a":1,"seq":0,"replay":true})"},
        {R"({"a":{"b":2}})", std::nullopt, true, R"({"a":{"b":2},"replay":true})"},
        {R"({})", std::nullopt, true, R"({"replay":true})"},
        {R"({"a":1})", std::nullopt, false, R"({"a":1})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markedJson(c.object, c.seq, c.replay), c.marked) << c.object.constData();
}
