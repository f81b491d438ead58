// SPDX-License-Identifier: GPL-3.0-or-later
// What publishing to the broker costs the window's thread, with readings of six sensors filed
// every 250 ms tick and each one published (ReadingsHz=0), for SECONDS each:
//  - nothing publishing (the baseline), a broker that takes everything, a broker that is gone
//    (killed; the publisher tries again at growing intervals), and a broker that is there but
//    answers nothing (stopped with SIGSTOP);
//  - for each: the CPU share of this process, the longest publish call, the latest tick
//    (how far behind its time the 250 ms timer fired: anything blocking the thread shows
//    here), connection tries, and the queue at the end.
//
//   publish_bench [SECONDS]     default 20
#include "BrokerProcess.h"
#include "ScratchDir.h"
#include "commands/Instrument.h"
#include "platform/QtEventPump.h"
#include "platform/SystemClock.h"
#include "publish/MqttPublisher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace tamrix;

namespace {

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

Readings reading(double elapsed) {
    Readings r;
    r.AvgRate = 2.5;
    r.AvgThick = elapsed * 0.0025;
    for (int k = 1; k <= 6; ++k) {
        r.Rate[k] = 2.5;
        r.Thick[k] = elapsed * 0.0025;
        r.Freq[k] = 5.9e6 - k * 1e3;
    }
    return r;
}

struct Figures {
    double cpuShare = 0;
    double longestCallMs = 0;
    double latestTickMs = 0;
    int attempts = 0;
    int queued = 0;
    qint64 dropped = 0;
};

// Ticks at 250 ms for `seconds`, publishing each reading when a publisher is given.
Figures run(MqttPublisher* publisher, int seconds) {
    QtEventPump pump;
    Figures f;
    QElapsedTimer wall, sinceTick;
    int n = 0;
    QTimer tick;
    tick.setInterval(250);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        f.latestTickMs = std::max(f.latestTickMs, double(sinceTick.nsecsElapsed()) / 1e6 - 250);
        sinceTick.start();
        if (!publisher) return;
        QElapsedTimer call;
        call.start();
        const double elapsed = 0.25 * ++n;
        publisher->publishReading(reading(elapsed), 6, QStringLiteral("running"), elapsed);
        f.longestCallMs = std::max(f.longestCallMs, double(call.nsecsElapsed()) / 1e6);
    });
    const double cpu = cpuSeconds();
    wall.start();
    sinceTick.start();
    tick.start();
    while (wall.elapsed() < seconds * 1000)
        pump.waitForEvents(int(seconds * 1000 - wall.elapsed()));
    f.cpuShare = (cpuSeconds() - cpu) / (double(wall.nsecsElapsed()) / 1e9);
    if (publisher) {
        f.attempts = publisher->connectAttempts();
        f.queued = publisher->state().queued;
        f.dropped = publisher->state().dropped;
    }
    return f;
}

void print(const char* what, const Figures& f) {
    std::printf("%-34s CPU %5.2f %%  longest publish %6.3f ms  latest tick %6.1f ms  tries %3d  "
                "queued %4d  dropped %lld\n",
                what, f.cpuShare * 100, f.longestCallMs, f.latestTickMs, f.attempts, f.queued,
                static_cast<long long>(f.dropped));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    fakes::ScratchDir dir;
    fakes::BrokerProcess broker(dir.path(QString()));
    if (!broker.start()) {
        std::fprintf(stderr, "mosquitto did not start\n");
        return 1;
    }
    SystemClock clock;
    QtEventPump pump;
    MqttSettings s;
    s.Enable = 1;
    s.Port = broker.port();
    s.InstrumentId = QStringLiteral("bench");
    s.ReadingsHz = 0;

    std::printf("%d s each, a reading every 250 ms\n", seconds);
    print("no publishing", run(nullptr, seconds));
    {
        MqttPublisher publisher(clock, pump);
        publisher.configure(s);
        print("broker there", run(&publisher, seconds));
        publisher.finish();
    }
    {
        MqttPublisher publisher(clock, pump);
        publisher.configure(s);
        run(&publisher, 1);
        broker.kill();
        print("broker gone (killed)", run(&publisher, seconds));
        publisher.finish();
    }
    if (!broker.restart()) {
        std::fprintf(stderr, "mosquitto did not start again\n");
        return 1;
    }
    {
        MqttPublisher publisher(clock, pump);
        publisher.configure(s);
        run(&publisher, 1);
        broker.pause();
        print("broker answering nothing (SIGSTOP)", run(&publisher, seconds));
        broker.resume();
        publisher.finish();
    }
    return 0;
}
