// SPDX-License-Identifier: GPL-3.0-or-later
// The console's verbs on top of the command set.
#include "Console.h"

#include "commands/FilmText.h"
#include "support/NumberText.h"

namespace tamrix {

namespace {

// A verb that failed: the status code when the link has one, else 1.
int failureCode(const Link& link) {
    const int s = link.Comm_GetStatus();
    return s != StatusOk && s != StatusBusy ? s : 1;
}

std::optional<double> number(const QString& word) {
    return strictNumber(word.toLatin1());
}

// Why a value typed on the command line cannot be sent.
QString notSendable(const QString& word) {
    return isNumberText(word.toLatin1()) ? QStringLiteral("too large: ") + word
                                         : QStringLiteral("not a number: ") + word;
}

} // namespace

int Console::usageError(const QString& message) {
    return fail(ExitUsage, message);
}

int Console::linkFailure() {
    // Command routines that show no message of their own are reported by their status text,
    // or, when the transaction itself went well (a number too large), by what went wrong.
    if (m_dialogs.takeShown().isEmpty()) {
        const qint16 s = m_link.Comm_GetStatus();
        fail(0, s == StatusOk ? m_link.lastError().text : Comm_StatusText(s));
    }
    return failureCode(m_link);
}

void Console::printLine(const QString& line) {
    m_out << line << '\n';
    m_out.flush();
}

int Console::readings() {
    if (m_instrument.ReadData()) return linkFailure();
    if (m_link.Comm_GetStatus() != StatusOk) return linkFailure();
    const Readings& r = m_instrument.readings;
    const int n = std::min<int>(m_link.Comm_GetSensorCount(), Readings::MaxSensors);
    for (int s = 1; s <= n; ++s)
        printLine(
            QStringLiteral("%1\t%2\t%3\t%4")
                .arg(s)
                .arg(shortestText(r.Freq[s]), shortestText(r.Rate[s]), shortestText(r.Thick[s])));
    printLine(QStringLiteral("avg\t%1\t%2").arg(shortestText(r.AvgRate), shortestText(r.AvgThick)));
    return 0;
}

int Console::printFilm(int n) {
    try {
        if (m_instrument.ReadFilm(qint16(n), qint16(n))) return linkFailure();
    } catch (const ReplyConversionError& e) {
        return fail(StatusBadData, QString::fromLocal8Bit(e.what()));
    }
    printLine(QString::number(n) + QLatin1Char('\t') + QString::fromLatin1(filmText(m_films[n])));
    return 0;
}

int Console::films() {
    const int count = m_link.Comm_GetFilmCount();
    for (int n = 1; n <= count; ++n)
        if (const int rc = printFilm(n)) return rc;
    return 0;
}

int Console::filmNumber(const QString& word, int& n) {
    bool ok = false;
    n = word.toInt(&ok);
    if (!ok || n < 1 || n > m_link.Comm_GetFilmCount())
        return usageError(
            QStringLiteral("film number must be 1 to %1").arg(m_link.Comm_GetFilmCount()));
    return 0;
}

int Console::writeFilm(const QStringList& a) {
    if (a.size() != 9)
        return usageError(QStringLiteral(
            "write-film N NAME DENSITY TOOLING ZFACTOR ENDTHICK THICKSET TIMESET SENSORAVG"));
    int n = 0;
    if (const int rc = filmNumber(a[0], n)) return rc;
    double v[7];
    for (int i = 0; i < 7; ++i) {
        const auto x = number(a[i + 2]);
        if (!x) return usageError(notSendable(a[i + 2]));
        v[i] = *x;
    }
    FilmRecord& f = m_films[n];
    f.FilmNum = qint16(n);
    f.FilmName = a[1];
    f.Density = v[0];
    f.Tooling = v[1];
    f.ZFactor = v[2];
    f.EndThick = v[3];
    f.ThickSet = v[4];
    f.TimeSet = v[5];
    f.SensorAvg = v[6];
    if (m_instrument.WriteFilm(qint16(n)) != 0) return linkFailure();
    return 0;
}

int Console::system() {
    try {
        if (m_instrument.ReadSystem()) return linkFailure();
    } catch (const ReplyConversionError& e) {
        return fail(StatusBadData, QString::fromLocal8Bit(e.what()));
    }
    if (m_link.Comm_GetStatus() != StatusOk) return linkFailure();
    for (int i = 0; i < SysParams::Count; ++i)
        printLine(SysParams::key(i) + QLatin1Char('=') + shortestText(m_instrument.SysParam[i]));
    return 0;
}

int Console::writeSystem(const QStringList& a) {
    if (a.size() != SysParams::Count)
        return usageError(
            QStringLiteral("write-system needs %1 values in wire order").arg(SysParams::Count));
    SysParams p;
    for (int i = 0; i < SysParams::Count; ++i) {
        const auto x = number(a[i]);
        if (!x) return usageError(notSendable(a[i]));
        p[i] = *x;
    }
    m_instrument.SysParam = p;
    if (m_instrument.WriteSystem() != 0) return linkFailure();
    return 0;
}

int Console::shutter(const QStringList& a) {
    if (a.isEmpty()) {
        const qint16 s = m_instrument.GetShutter();
        if (s == Instrument::NoShutterReading) return linkFailure();
        printLine(QString::number(s));
        return 0;
    }
    if (a.size() != 1 || (a[0] != QLatin1String("0") && a[0] != QLatin1String("1")))
        return usageError(QStringLiteral("shutter [0|1]"));
    m_instrument.SetShutter(qint16(a[0].toInt()));
    return m_link.Comm_GetStatus() == StatusOk ? 0 : linkFailure();
}

int Console::statusOf(qint16 code) {
    return code == 0 ? 0 : linkFailure();
}

int Console::runVerb() {
    const QString& v = m_options.verb;
    const QStringList& a = m_options.arguments;
    auto noArgs = [&](auto fn) {
        return a.isEmpty() ? fn() : usageError(v + QStringLiteral(" takes no arguments"));
    };
    if (v.isEmpty()) return interactive();
    if (v == QLatin1String("send")) return sendAll(a);
    if (v == QLatin1String("readings")) return noArgs([this] { return readings(); });
    if (v == QLatin1String("films")) return noArgs([this] { return films(); });
    if (v == QLatin1String("film")) {
        int n = 0;
        if (a.size() != 1) return usageError(QStringLiteral("film N"));
        if (const int rc = filmNumber(a[0], n)) return rc;
        return printFilm(n);
    }
    if (v == QLatin1String("write-film")) return writeFilm(a);
    if (v == QLatin1String("system")) return noArgs([this] { return system(); });
    if (v == QLatin1String("write-system")) return writeSystem(a);
    if (v == QLatin1String("shutter")) return shutter(a);
    if (v == QLatin1String("zero"))
        return noArgs([this] {
            if (const int rc = statusOf(m_instrument.ZeroThickness())) return rc;
            return statusOf(m_instrument.ZeroTime());
        });
    if (v == QLatin1String("defaults"))
        return noArgs([this] { return statusOf(m_instrument.SetDefaults()); });
    return usageError(QStringLiteral("unknown verb ") + v);
}

} // namespace tamrix
