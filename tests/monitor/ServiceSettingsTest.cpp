// SPDX-License-Identifier: GPL-3.0-or-later
// The settings the program's services take when they are built.
#include "monitor/core/ServiceSettings.h"
#include "ScratchDir.h"
#include "monitor/core/SettingsStore.h"
#include "support/CErrHandler.h"

#include <gtest/gtest.h>

using namespace tamrix;

TEST(ServiceSettings, DefaultsAndWhatTheFileNames) {
    fakes::ScratchDir dir;
    const ServiceSettings none = LoadServiceSettings(dir.path("Monitor.ini")); // no file
    EXPECT_EQ(none.errorLog, CErrHandler::defaultDestination());
    EXPECT_TRUE(none.usbSimSocket.isEmpty());

    const QString ini = dir.write("Monitor.ini", "[errorlog]\r\nfile=/var/tmp/tamrix errors.txt\r\n"
                                                 "[CommSettings]\r\nusbsimsocket=sim/usb\r\n");
    const ServiceSettings named = LoadServiceSettings(ini);
    EXPECT_EQ(named.errorLog, QStringLiteral("/var/tmp/tamrix errors.txt"));
    EXPECT_EQ(named.usbSimSocket, dir.path("sim/usb")); // beside the settings file

    dir.write("Monitor.ini", "[ErrorLog]\r\nFile=\r\n[CommSettings]\r\nUSBSimSocket=/run/x\r\n");
    const ServiceSettings empty = LoadServiceSettings(ini);
    EXPECT_EQ(empty.errorLog, CErrHandler::defaultDestination());
    EXPECT_EQ(empty.usbSimSocket, QStringLiteral("/run/x"));
}

TEST(ServiceSettings, ASaveLeavesThemAsTheUserWroteThem) {
    fakes::ScratchDir dir;
    const QString ini = dir.write("Monitor.ini", "[ErrorLog]\r\nFile = my.log\r\n");
    CommSettings comm;
    SerialDeviceMap devices;
    DataLogSettings dataLog;
    SysParams sys;
    QString db = QStringLiteral("Monitor.mdb");
    ViewSettings view;
    ProgramSettings s{comm, devices, dataLog, sys, db, view};
    SaveSettings(ini, s);
    const QByteArray saved = dir.read("Monitor.ini");
    EXPECT_TRUE(saved.startsWith("[ErrorLog]\r\nFile = my.log\r\n")) << saved.toStdString();
    EXPECT_FALSE(saved.contains("USBSimSocket"));
}
