// SPDX-License-Identifier: GPL-3.0-or-later
// The console's verbs on top of the command set.
#include "Console.h"

#include "commands/FilmText.h"
#include "commands/ReadingJson.h"
#include "support/NumberText.h"

namespace tamrix {

namespace {

// A verb that failed: the status code when the link has one, else 1.
int failureCode(const Link& link) {
    // StatusBusy does not name a failure either, so it gives 1 just as StatusOk does; any other
    // status becomes the exit status itself.
    const int s = link.Comm_GetStatus();
    return s != StatusOk && s != StatusBusy ? s : 1;
}

// Empty when strictNumber refuses the word; callers then ask notSendable for the reason.
std::optional<double> number(const QString& word) {
    return strictNumber(word.toLatin1());
}

// Why a value typed on the command line cannot be sent.
QString notSendable(const QString& word) {
    // Only called for words that number() has refused, so one that still has the form of a number
    // must have failed for its size. "abc" gives "not a number: abc".
    return isNumberText(word.toLatin1()) ? QStringLiteral("too large: ") + word
                                         : QStringLiteral("not a number: ") + word;
}

} // namespace

int Console::usageError(const QString& message) {
    return fail(ExitUsage, message);
}

QString Console::failureText() const {
    // When the transaction itself went well (a number too large), what went wrong with it.
    const qint16 s = m_link.Comm_GetStatus();
    return s == StatusOk ? m_link.lastError().text : Comm_StatusText(s);
}

// A message box has already printed its text, so the status text is added only when none was
// shown. takeShown also empties the list, so these messages do not count for the next failure. The
// 0 given to fail is dropped; the exit status comes from failureCode.
int Console::linkFailure() {
    // Command routines that show no message of their own are reported by their status text.
    if (m_dialogs.takeShown().isEmpty()) fail(0, failureText());
    return failureCode(m_link);
}

// Silent unless verbose was asked for, so a script sees nothing but the exit status of a write
// that succeeded.
int Console::done(const QString& message) {
    if (m_output.verbose) printLine(message);
    return 0;
}

int Console::readings() {
    if (m_instrument.ReadData()) return linkFailure();
    // A zero from ReadData is not taken as enough: the status must be StatusOk too before any
    // reading is printed.
    if (m_link.Comm_GetStatus() != StatusOk) return linkFailure();
    const Readings& r = m_instrument.readings;
    // The sensor count comes from the link, so it is capped at what Readings has room for. Sensors
    // are numbered from 1; with a count of 0 only the avg line is printed.
    const int n = std::min<int>(m_link.Comm_GetSensorCount(), Readings::MaxSensors);
    if (m_output.json) {
        printBytes(ReadingJson::readings(r, n));
        return 0;
    }
    if (m_output.header) printLine(QStringLiteral("sensor\tfreq(Hz)\trate(A/s)\tthick(kA)"));
    for (int s = 1; s <= n; ++s)
        printLine(
            QStringLiteral("%1\t%2\t%3\t%4")
                .arg(s)
                .arg(shortestText(r.Freq[s]), shortestText(r.Rate[s]), shortestText(r.Thick[s])));
    // Three fields, not four: an average has no frequency, so the rate is the second field here
    // and the third on the sensor lines.
    printLine(QStringLiteral("avg\t%1\t%2").arg(shortestText(r.AvgRate), shortestText(r.AvgThick)));
    return 0;
}

// Asks for the range n to n, one film, which the callers then take from m_films[n]. It does not
// check `n`; callers pass numbers from 1 to the film count. A reply that cannot be converted ends
// as StatusBadData instead of an exception leaving the verb.
int Console::readFilm(int n) {
    try {
        if (m_instrument.ReadFilm(qint16(n), qint16(n))) return linkFailure();
    } catch (const ReplyConversionError& e) {
        return fail(StatusBadData, QString::fromUtf8(e.what()));
    }
    return 0;
}

namespace {

// A tab after the number, then blanks between the names, in the order in which write-film takes
// its values.
QString filmHeader() {
    return QStringLiteral("film\tname density(g/cm3) tooling(%) zfactor endthick(kA) "
                          "thickset(kA) timeset(s) sensoravg");
}

} // namespace

// The film is read before anything is printed, so a failure leaves not even the header on stdout.
int Console::printFilm(int n) {
    if (const int rc = readFilm(n)) return rc;
    if (m_output.json) {
        printBytes(ReadingJson::film(n, m_films[n]));
        return 0;
    }
    if (m_output.header) printLine(filmHeader());
    printLine(QString::number(n) + QLatin1Char('\t') + shown(filmText(m_films[n])));
    return 0;
}

int Console::films() {
    const int count = m_link.Comm_GetFilmCount();
    if (m_output.json) {
        // All or nothing: a film that cannot be read leaves no half array behind.
        for (int n = 1; n <= count; ++n)
            if (const int rc = readFilm(n)) return rc;
        printBytes(ReadingJson::films(m_films, count));
        return 0;
    }
    if (m_output.header) printLine(filmHeader());
    // Text goes out film by film: if film 3 fails, films 1 and 2 are already printed, and the exit
    // status tells that the list is incomplete.
    for (int n = 1; n <= count; ++n) {
        if (const int rc = readFilm(n)) return rc;
        printLine(QString::number(n) + QLatin1Char('\t') + shown(filmText(m_films[n])));
    }
    return 0;
}

// Guards the index into m_films. With 9 films, "0", "10" and "abc" are refused. `n` is overwritten
// even then, so use it only after a 0 return.
int Console::filmNumber(const QString& word, int& n) {
    bool ok = false;
    n = word.toInt(&ok);
    if (!ok || n < 1 || n > m_link.Comm_GetFilmCount())
        return usageError(
            QStringLiteral("film number must be 1 to %1").arg(m_link.Comm_GetFilmCount()));
    return 0;
}

int Console::writeFilm(const QStringList& a) {
    // a[0] is the number, a[1] the name and a[2] to a[8] the seven values.
    if (a.size() != 9)
        return usageError(QStringLiteral(
            "write-film N NAME DENSITY TOOLING ZFACTOR ENDTHICK THICKSET TIMESET SENSORAVG"));
    int n = 0;
    if (const int rc = filmNumber(a[0], n)) return rc;
    // All seven are converted before the record is touched, so one bad word leaves both m_films
    // and the instrument as they were. v[i] comes from a[i + 2]: the last, v[6], is a[8],
    // SENSORAVG.
    double v[7];
    for (int i = 0; i < 7; ++i) {
        const auto x = number(a[i + 2]);
        if (!x) return usageError(notSendable(a[i + 2]));
        v[i] = *x;
    }
    // WriteFilm is given only the number, so the record must be complete before the call. If the
    // write fails the new values stay here, but printFilm and films read the instrument again
    // before they print.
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
    return done(QStringLiteral("Film %1 written.").arg(n));
}

int Console::system() {
    try {
        if (m_instrument.ReadSystem()) return linkFailure();
    } catch (const ReplyConversionError& e) {
        return fail(StatusBadData, QString::fromUtf8(e.what()));
    }
    if (m_link.Comm_GetStatus() != StatusOk) return linkFailure();
    if (m_output.json) {
        printBytes(ReadingJson::system(m_instrument.SysParam));
        return 0;
    }
    for (int i = 0; i < SysParams::Count; ++i)
        printLine(SysParams::key(i) + QLatin1Char('=') + shortestText(m_instrument.SysParam[i]));
    return 0;
}

int Console::writeSystem(const QStringList& a) {
    if (a.size() != SysParams::Count)
        return usageError(
            QStringLiteral("write-system needs %1 values in wire order").arg(SysParams::Count));
    // Filled apart and assigned whole, so a word that is no number leaves the instrument's
    // SysParam unchanged.
    SysParams p;
    for (int i = 0; i < SysParams::Count; ++i) {
        const auto x = number(a[i]);
        if (!x) return usageError(notSendable(a[i]));
        p[i] = *x;
    }
    // WriteSystem takes no argument; the values have to be in place first.
    m_instrument.SysParam = p;
    if (m_instrument.WriteSystem() != 0) return linkFailure();
    return done(QStringLiteral("System parameters written."));
}

// Without an argument it prints the shutter's state, with one it sets it.
int Console::shutter(const QStringList& a) {
    if (a.isEmpty()) {
        const qint16 s = m_instrument.GetShutter();
        if (s == Instrument::NoShutterReading) return linkFailure();
        printLine(QString::number(s));
        return 0;
    }
    // Compared as text, so "01" or "on" is refused and the toInt below cannot fail.
    if (a.size() != 1 || (a[0] != QLatin1String("0") && a[0] != QLatin1String("1")))
        return usageError(QStringLiteral("shutter [0|1]"));
    m_instrument.SetShutter(qint16(a[0].toInt()));
    // Success of the set is judged by the link's status, where the read above has a value of its
    // own for failure.
    if (m_link.Comm_GetStatus() != StatusOk) return linkFailure();
    return done(a[0] == QLatin1String("1") ? QStringLiteral("Shutter opened.")
                                           : QStringLiteral("Shutter closed."));
}

// Two separate commands: if zeroing the time fails, the thickness has already been zeroed.
int Console::zero() {
    if (const int rc = statusOf(m_instrument.ZeroThickness())) return rc;
    if (const int rc = statusOf(m_instrument.ZeroTime())) return rc;
    return done(QStringLiteral("Thickness and time zeroed."));
}

int Console::defaults() {
    if (const int rc = statusOf(m_instrument.SetDefaults())) return rc;
    return done(QStringLiteral("Instrument reset to its defaults."));
}

// Only tells zero from the rest; the exit status of a failure comes from the link, not from
// `code`.
int Console::statusOf(qint16 code) {
    return code == 0 ? 0 : linkFailure();
}

int Console::runCall(const VerbCall& call) {
    // Set before the verb runs, because the verbs and done read m_output. Each call replaces it,
    // so options typed after a verb in a session last for that line only.
    m_output = call.output;
    const QString& v = call.verb;
    const QStringList& a = call.arguments;
    // A stray word stops the verb before it runs, which matters most for zero and defaults: they
    // change the instrument.
    auto noArgs = [&](auto fn) {
        return a.isEmpty() ? fn() : usageError(v + QStringLiteral(" takes no arguments"));
    };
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
    if (v == QLatin1String("zero")) return noArgs([this] { return zero(); });
    if (v == QLatin1String("defaults")) return noArgs([this] { return defaults(); });
    // Not reached from a session line, since runLine refuses watch first.
    if (v == QLatin1String("watch")) return watch(call);
    return usageError(QStringLiteral("unknown verb ") + v);
}

} // namespace tamrix
