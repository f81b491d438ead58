// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON shapes other programs rely on: exact texts, so that a change to them shows here.
#include "commands/ReadingJson.h"
#include "commands/Instrument.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace tamrix;

namespace {

// Sensor slots count from 1. The values are picked for their text form: the usual six-digit format
// would turn 0.0000001 into 1e-07 and round 5987654.3.
Readings twoSensors() {
    Readings r;
    r.Freq[1] = 5987654.3;
    r.Rate[1] = 1.5;
    r.Thick[1] = 0.0000001;
    r.Freq[2] = 6e6;
    r.Rate[2] = -0.25;
    r.Thick[2] = 12.125;
    r.AvgRate = 0.625;
    r.AvgThick = 6.0625;
    return r;
}

// Tells only whether the text is valid JSON; which keys and values it holds is left to the exact
// comparisons.
bool parses(const QByteArray& text) {
    QJsonParseError e;
    QJsonDocument::fromJson(text, &e);
    return e.error == QJsonParseError::NoError;
}

} // namespace

TEST(ReadingJson, ReadingsAndTheStampedLineOfWatch) {
    // Numbers appear in plain decimal notation without an exponent, and whole ones without a
    // fraction: 6e6 becomes 6000000.
    const QByteArray sensors =
        R"({"sensor":1,"frequency":5987654.3,"rate":1.5,"thickness":0.0000001},)"
        R"({"sensor":2,"frequency":6000000,"rate":-0.25,"thickness":12.125})";
    const QByteArray average = R"("average":{"rate":0.625,"thickness":6.0625})";
    EXPECT_EQ(ReadingJson::readings(twoSensors(), 2),
              R"({"sensors":[)" + sensors + "]," + average + "}");
    // A fixed offset of 7200 s makes the stamp end in +02:00 whatever time zone the machine runs
    // in.
    const QDateTime t(QDate(2026, 5, 1), QTime(14, 3, 12, 250), QTimeZone(2 * 3600));
    EXPECT_EQ(ReadingJson::stamped(t, 12.25, twoSensors(), 2),
              R"({"time":"2026-05-01T14:03:12.250+02:00","elapsed":12.25,"sensors":[)" + sensors +
                  "]," + average + "}");
    // As the broker gets it: what took the reading, behind its elapsed time.
    EXPECT_EQ(ReadingJson::stamped(t, 12.25, twoSensors(), 2, QStringLiteral("running")),
              R"({"time":"2026-05-01T14:03:12.250+02:00","elapsed":12.25,"mode":"running",)"
              R"("sensors":[)" +
                  sensors + "]," + average + "}");
    // Without sensors the array is empty but still present, and so is the average.
    EXPECT_EQ(ReadingJson::readings(Readings(), 0),
              R"({"sensors":[],"average":{"rate":0,"thickness":0}})");
    // More sensors than a reading holds are never read past its arrays.
    EXPECT_EQ(ReadingJson::readings(Readings(), 9).count("\"sensor\""), 6);

    Readings odd = twoSensors();
    // JSON has no form for NaN or infinity, so both are written as null and the text still parses.
    odd.Rate[1] = std::numeric_limits<double>::quiet_NaN();
    odd.AvgThick = -std::numeric_limits<double>::infinity();
    const QByteArray text = ReadingJson::readings(odd, 2);
    EXPECT_TRUE(text.contains(R"("rate":null)")) << text.constData();
    EXPECT_TRUE(text.contains(R"("thickness":null})")) << text.constData();
    EXPECT_TRUE(parses(text));
    // A number too large for a fraction stays a plain JSON number.
    EXPECT_EQ(ReadingJson::number(1e21), QByteArray("1000000000000000000000"));
}

TEST(ReadingJson, FilmNamesAreLatin1MadeUtf8WithControlsEscaped) {
    FilmRecord f;
    f.FilmName = QString::fromLatin1("\xC4L\x1B\"\\\x9B\x7F\t");
    f.Density = 2.7;
    f.Tooling = 99.5;
    f.ZFactor = 1.08;
    f.EndThick = 1;
    f.ThickSet = 0;
    f.TimeSet = 90;
    f.SensorAvg = 3;
    const QByteArray text = ReadingJson::film(12, f);
    EXPECT_EQ(text, "{\"film\":12,\"name\":\"\xC3\x84L\\u001b\\\"\\\\\\u009b\\u007f\\t\","
                    "\"density\":2.7,\"tooling\":99.5,\"zFactor\":1.08,\"endThickness\":1,"
                    "\"thicknessSetpoint\":0,\"timeSetpoint\":90,\"sensorAverage\":3}");
    const QJsonObject o = QJsonDocument::fromJson(text).object();
    // Parsing the text brings back the name unchanged, control characters included.
    EXPECT_EQ(o["name"].toString(), f.FilmName);

    FilmTable table;
    table[1] = f;
    table[2].FilmName = QStringLiteral("B");
    // Films are listed from slot 1 and numbered by their slot, so the same record now carries 1
    // where the text above has 12.
    const QByteArray two = ReadingJson::films(table, 2);
    EXPECT_TRUE(two.startsWith("[" + QByteArray(text).replace(":12,", ":1,") +
                               ",{\"film\":2,\"name\":\"B\","))
        << two.constData();
    EXPECT_TRUE(parses(two));
    // A count of 0 gives an empty array, even though the table has names in it.
    EXPECT_EQ(ReadingJson::films(table, 0), QByteArray("[]"));
}

TEST(ReadingJson, SystemParametersInWireOrderUnderTheirTextNames) {
    SysParams p = SysParams::defaults();
    // One value differs from its default, to show that the object's values are written and not the
    // defaults.
    p[SysParams::Timebase] = 0.25;
    // The blank in "Rate Max" belongs to the key and has to stay, as readers look the value up by
    // this exact text.
    EXPECT_EQ(ReadingJson::system(p),
              R"({"Timebase":0.25,"Simulate":0,"Display":0,"Resolution":0,"Filter":4,)"
              R"("Tool1":100,"Tool2":100,"Tool3":100,"Tool4":100,"Tool5":100,"Tool6":100,)"
              R"("FreqMin":5,"FreqMax":6,"RateMin":0,"Rate Max":10,"ThickMin":0,"ThickMax":100,)"
              R"("Etch":0})");
}
