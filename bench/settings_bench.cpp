// SPDX-License-Identifier: GPL-3.0-or-later
// Time to load and save Monitor.ini: a usual file, and files of 1 MB and 50 MB (a usual file
// followed by lines of a section nobody reads). `settings_bench once PATH` loads and saves PATH
// once and prints nothing, so that `strace -e trace=openat,rename` can count the file's opens.
#include "commands/SysParams.h"
#include "link/Link.h"
#include "link/SerialDeviceMap.h"
#include "monitor/core/DataLogSettings.h"
#include "monitor/core/SettingsStore.h"
#include "monitor/core/ViewSettings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace tamrix;

namespace {

struct Objects {
    CommSettings comm;
    SerialDeviceMap devices;
    DataLogSettings dataLog;
    SysParams sys;
    QString dbFile;
    ViewSettings view;
    ServiceSettings services;
    MqttSettings mqtt;
    ProgramSettings settings{comm, devices, dataLog, sys, dbFile, view, services, mqtt};
};

void loadAndSave(const QString& path) {
    Objects o;
    LoadSettings(path, o.settings);
    SaveSettings(path, o.settings);
}

// Every key of the program, as a save writes them.
QByteArray usualFile(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("usual.ini"));
    QFile(path).open(QIODevice::WriteOnly);
    Objects o;
    o.comm.CommType = CommEthernet;
    o.comm.EAddress = QStringLiteral("127.0.0.1");
    SaveSettings(path, o.settings);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// At most `size` bytes, and within a line of it.
QByteArray padded(const QByteArray& usual, qint64 size) {
    QByteArray bytes = usual + "\r\n[Notes]\r\n";
    for (int i = 0;; ++i) {
        const QByteArray line =
            QByteArray("Note") + QByteArray::number(i) + "=" + QByteArray(60, 'x') + "\r\n";
        if (bytes.size() + line.size() > size) return bytes;
        bytes += line;
    }
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void timeUsual(const QString& path) {
    std::vector<double> load, save;
    QElapsedTimer t;
    for (int i = 0; i < 200; ++i) {
        Objects o;
        t.start();
        LoadSettings(path, o.settings);
        load.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        SaveSettings(path, o.settings);
        save.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("usual file (%lld bytes): load median %.3f ms, save median %.3f ms\n",
                qlonglong(QFile(path).size()), median(load), median(save));
}

void timeLarge(const QString& path, const char* name) {
    Objects o;
    QElapsedTimer t;
    t.start();
    LoadSettings(path, o.settings);
    const double load = t.nsecsElapsed() / 1e6;
    t.start();
    SaveSettings(path, o.settings);
    const double save = t.nsecsElapsed() / 1e6;
    std::printf("%s file (%lld bytes): load %.1f ms, save %.1f ms\n", name,
                qlonglong(QFile(path).size()), load, save);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "once") == 0) {
        loadAndSave(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    QTemporaryDir dir;
    const QByteArray usual = usualFile(dir);
    const QString path = dir.filePath(QStringLiteral("Monitor.ini"));
    write(path, usual);
    timeUsual(path);
    write(path, padded(usual, 1024 * 1024));
    timeLarge(path, "1 MB");
    write(path, padded(usual, 50 * 1000 * 1000));
    timeLarge(path, "50 MB");
    return 0;
}
