// SPDX-License-Identifier: GPL-3.0-or-later
// watch: a reading at a steady pace until the console is asked to stop, through losses of the
// instrument as the program's update cycle goes through them.
#include "Console.h"

#include "commands/CrystalLife.h"
#include "commands/ReadingJson.h"
#include "platform/SignalWatcher.h"
#include "publish/InstrumentSamples.h"
#include "support/NumberText.h"
#include "support/TimeUtil.h"

#include <QElapsedTimer>
#include <cmath>
#include <utility>

namespace tamrix {

namespace {

double secondsSince(const QElapsedTimer& t) {
    return roundHalfEven(double(t.nsecsElapsed()) / 1e9, 3);
}

QString stamp(const QDateTime& time, double elapsed) {
    return isoTime(time) + QLatin1Char('\t') + fixedText(elapsed, 3);
}

// `sys`: the limits the crystal life is told by; none leaves its column empty.
QString textLine(const QDateTime& time, double elapsed, const Readings& r, int sensors,
                 const SysParams* sys) {
    QStringList f{stamp(time, elapsed)};
    for (int s = 1; s <= sensors; ++s) {
        f << shortestText(r.Freq[s]) << shortestText(r.Rate[s]) << shortestText(r.Thick[s]);
        const auto life = sys ? crystalLifePercent(r.Freq[s], *sys) : std::nullopt;
        f << (life ? shortestText(*life) : QString());
    }
    f << shortestText(r.AvgRate) << shortestText(r.AvgThick);
    return f.join(QLatin1Char('\t'));
}

QString textHeader(int sensors) {
    QStringList f{QStringLiteral("time"), QStringLiteral("elapsed(s)")};
    for (int s = 1; s <= sensors; ++s)
        f << QStringLiteral("freq%1(Hz)").arg(s) << QStringLiteral("rate%1(A/s)").arg(s)
          << QStringLiteral("thick%1(kA)").arg(s) << QStringLiteral("life%1(%)").arg(s);
    f << QStringLiteral("avgrate(A/s)") << QStringLiteral("avgthick(kA)");
    return f.join(QLatin1Char('\t'));
}

} // namespace

int Console::watch(const VerbCall& call) {
    if (!call.arguments.isEmpty())
        return usageError(QStringLiteral(
            "watch [--every SECONDS] [--json] [--header] [--mqtt [--settings FILE]]"));
    SignalWatcher stopSignals;
    QString error;
    if (!stopSignals.install(&error)) return fail(1, error);
    bool stop = false;
    QObject::connect(&stopSignals, &SignalWatcher::stopRequested, [&stop](int) { stop = true; });

    const auto sensors = [this] {
        return std::min<int>(m_link.Comm_GetSensorCount(), Readings::MaxSensors);
    };
    // The frequency limits, for each crystal's life; without them the life is not told.
    const SysParams* limits = nullptr;
    if (m_link.Comm_IsOnline()) {
        try {
            if (!m_instrument.ReadSystem()) limits = &m_instrument.SysParam;
        } catch (const ReplyConversionError&) {
        }
        m_dialogs.takeShown();
    }
    if (m_publisher) m_publisher->useSystemParameters(limits);
    if (m_output.header && !m_output.json) printLine(textHeader(sensors()));
    QElapsedTimer since;
    since.start();
    const qint64 every = std::max<qint64>(1, std::llround(call.everySeconds * 1000));
    ReconnectSchedule schedule;
    qint64 next = 0; // ms after the start
    // A signal ends the wait at once; a reading under way is finished first.
    // How the broker stands is told between readings, stamped like every other line.
    const auto tellBroker = [&] {
        for (const QString& news : std::exchange(m_brokerNews, {})) {
            m_dialogs.setPrefix(stamp(m_clock.now(), secondsSince(since)) + QLatin1Char('\t'));
            fail(0, news);
        }
        m_dialogs.setPrefix({});
    };
    while (!stop) {
        tellBroker();
        if (const qint64 left = next - since.elapsed(); left > 0) {
            m_pump.waitForEvents(int(std::min<qint64>(left, 1000)));
            continue;
        }
        m_dialogs.setPrefix(stamp(m_clock.now(), secondsSince(since)) + QLatin1Char('\t'));
        if (watchLink(schedule)) {
            const QDateTime time = m_clock.now();
            const double elapsed = secondsSince(since);
            if (m_instrument.ReadData()) {
                // Reported as what it is, never as values: the readings stay as they were.
                if (m_dialogs.takeShown().isEmpty())
                    fail(0, QStringLiteral("reading failed: ") + failureText());
            } else {
                if (m_output.json)
                    printBytes(ReadingJson::stamped(time, elapsed, m_instrument.readings, sensors(),
                                                    {}, limits));
                else
                    printLine(textLine(time, elapsed, m_instrument.readings, sensors(), limits));
                if (m_publisher)
                    m_publisher->publishReading(m_instrument.readings, sensors(),
                                                QStringLiteral("watch"), elapsed, time);
            }
        }
        // Only a change is published.
        if (m_publisher) m_publisher->publishStatus(statusSample(m_link));
        m_dialogs.setPrefix({});
        // A steady pace: a reading that took longer than the interval skips the ones missed.
        while (next <= since.elapsed()) next += every;
    }
    if (m_publisher) m_publisher->finish();
    tellBroker();
    return 0;
}

bool Console::watchLink(ReconnectSchedule& schedule) {
    const double now = m_clock.secondsSinceMidnight();
    if (!m_link.Comm_IsOnline()) {
        if (!schedule.due(now)) return false;
        schedule.trying(now);
        m_dialogs.takeShown();
        // Each failed try is quiet: the loss was told once, with the reason.
        if (!m_link.Comm_Connect()) return false;
        schedule.clear();
        fail(0, QStringLiteral("on line again: ") + m_link.where());
        return true;
    }
    const qint16 s = m_link.Comm_GetStatus();
    if (s != StatusTimeout && s != StatusLost) return true;
    // A reply that did not come makes the next tick connect again; a spoilt or refused one
    // proves the instrument is there, so reading simply goes on.
    if (m_link.Comm_Connect()) return true;
    schedule.lost(now);
    fail(0, QStringLiteral("off line: %1; trying again every %2 s for a minute, then every %3 s")
                .arg(m_link.connectFailure())
                .arg(ReconnectSchedule::FastInterval)
                .arg(ReconnectSchedule::SlowInterval));
    return false;
}

} // namespace tamrix
