// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/ReadingJson.h"

#include "commands/CrystalLife.h"
#include "commands/Instrument.h"
#include "commands/SysParams.h"
#include "films/core/FilmRecord.h"
#include "support/NumberText.h"
#include "support/TimeUtil.h"

#include <algorithm>
#include <cmath>

namespace tamrix {

namespace {

// An object written member by member, so that the keys keep the order they are given in.
class Object {
public:
    Object& add(const char* key, const QByteArray& json) {
        return add(QString::fromLatin1(key), json);
    }
    // The text is just "{" until the first member, so a size above 1 means that a comma is due.
    // The key is quoted and escaped here, but `json` goes in as it stands: a text must have been
    // through string() first.
    Object& add(const QString& key, const QByteArray& json) {
        m_text += (m_text.size() > 1 ? "," : "") + ReadingJson::string(key) + ':' + json;
        return *this;
    }
    Object& add(const char* key, double v) { return add(key, ReadingJson::number(v)); }
    // The brace goes on a copy, so members can still be added after a call.
    QByteArray text() const { return m_text + '}'; }

private:
    QByteArray m_text = "{";
};

// Puts the sensors and averages behind the members `o` already has: none from readings(); time,
// elapsed and perhaps mode from stamped().
QByteArray sensorsAndAverage(Object o, const Readings& r, int sensors, const SysParams* sys) {
    QByteArray list = "[";
    // The clamp keeps s inside the arrays of Readings: a count of 9 lists six sensors, and 0 or
    // less gives "[]".
    for (int s = 1; s <= std::clamp(sensors, 0, Readings::MaxSensors); ++s) {
        if (s > 1) list += ',';
        Object one;
        one.add("sensor", s)
            .add("frequency", r.Freq[s])
            .add("rate", r.Rate[s])
            .add("thickness", r.Thick[s]);
        if (sys) {
            // A sensor without a life still gets the key, with null; the key is left out
            // altogether when no parameters were given.
            const auto life = crystalLifePercent(r.Freq[s], *sys);
            one.add("life", life ? ReadingJson::number(*life) : QByteArray("null"));
        }
        list += one.text();
    }
    list += ']';
    const QByteArray average = Object().add("rate", r.AvgRate).add("thickness", r.AvgThick).text();
    return o.add("sensors", list).add("average", average).text();
}

} // namespace

// JSON has no notation for NaN or infinity, so these become null and the line still parses.
QByteArray ReadingJson::number(double v) {
    return std::isfinite(v) ? shortestText(v).toLatin1() : QByteArray("null");
}

QByteArray ReadingJson::string(const QString& s) {
    QString out = QStringLiteral("\"");
    for (const QChar ch : s) {
        const char16_t c = ch.unicode();
        switch (c) {
        case '"': out += QLatin1String("\\\""); break;
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default:
            // DEL and the C1 controls too: JSON allows them bare, a terminal acts on them.
            if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
                out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
            else
                out += ch;
        }
    }
    return (out + QLatin1Char('"')).toUtf8();
}

QByteArray ReadingJson::readings(const Readings& r, int sensors, const SysParams* sys) {
    return sensorsAndAverage(Object(), r, sensors, sys);
}

QByteArray ReadingJson::stamped(const QDateTime& time, double elapsed, const Readings& r,
                                int sensors, const QString& mode, const SysParams* sys) {
    Object o;
    o.add("time", string(tamrix::isoTime(time))).add("elapsed", elapsed);
    if (!mode.isEmpty()) o.add("mode", string(mode));
    return sensorsAndAverage(o, r, sensors, sys);
}

QByteArray ReadingJson::film(int n, const FilmRecord& f) {
    return Object()
        .add("film", n)
        .add("name", string(f.FilmName))
        .add("density", f.Density)
        .add("tooling", f.Tooling)
        .add("zFactor", f.ZFactor)
        .add("endThickness", f.EndThick)
        .add("thicknessSetpoint", f.ThickSet)
        .add("timeSetpoint", f.TimeSet)
        .add("sensorAverage", f.SensorAvg)
        .text();
}

// Slot 0 is left out, so the array's first element is film 1. A count beyond the table stops at
// its last slot, and 0 or less gives "[]".
QByteArray ReadingJson::films(const FilmTable& table, int count) {
    QByteArray out = "[";
    for (int n = 1; n <= std::min(count, FilmTable::Slots - 1); ++n) {
        if (n > 1) out += ',';
        out += film(n, table[n]);
    }
    return out + ']';
}

QByteArray ReadingJson::system(const SysParams& p) {
    Object o;
    for (int i = 0; i < SysParams::Count; ++i) o.add(SysParams::key(i), number(p[i]));
    return o.text();
}

} // namespace tamrix
