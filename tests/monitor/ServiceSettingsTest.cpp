// SPDX-License-Identifier: GPL-3.0-or-later
// The settings the program's services take: read with the rest, never written back.
#include "ScratchDir.h"
#include "monitor/core/SettingsStore.h"
#include "support/CErrHandler.h"

#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Checks that the settings of the program's services are taken from the ini file on a load and
// left alone by a save. Each test works in its own scratch folder and loads through a
// ServiceObjects, whose settings member refers to the objects beside it, so what LoadSettings
// assigns is read from services. The save tests first give services values that differ from the
// file, then look at the raw bytes, where the user's text must stand unchanged and the values in
// memory must not appear.
struct ServiceObjects {
    CommSettings comm;
    SerialDeviceMap devices;
    DataLogSettings dataLog;
    SysParams sys;
    QString db = QStringLiteral("Monitor.mdb");
    ViewSettings view;
    // Pre-set to "x", so a load that skipped either text would leave "x" behind and fail the test
    // on defaults.
    ServiceSettings services{QStringLiteral("x"), QStringLiteral("x")};
    MqttSettings mqtt;
    ProgramSettings settings{comm, devices, dataLog, sys, db, view, services, mqtt};
};

} // namespace

TEST(ServiceSettings, DefaultsAndWhatTheFileNames) {
    fakes::ScratchDir dir;
    ServiceObjects none;
    // A missing file is still a full load: the error log gets its default destination and the
    // socket an empty text.
    LoadSettings(dir.path("Monitor.ini"), none.settings); // no file
    EXPECT_EQ(none.services.errorLog, CErrHandler::defaultDestination());
    EXPECT_TRUE(none.services.usbSimSocket.isEmpty());

    // Section and key names match in any letter case, as the lower-case names here and the
    // mixed-case ones below both load. The space inside the path is part of the value.
    const QString ini = dir.write("Monitor.ini", "[errorlog]\r\nfile=/var/tmp/tamrix errors.txt\r\n"
                                                 "[CommSettings]\r\nusbsimsocket=sim/usb\r\n");
    ServiceObjects named;
    LoadSettings(ini, named.settings);
    EXPECT_EQ(named.services.errorLog, QStringLiteral("/var/tmp/tamrix errors.txt"));
    EXPECT_EQ(named.services.usbSimSocket, QStringLiteral("sim/usb"));

    // A key that is present but empty counts as not given for the error log, so File= yields the
    // default destination and not an empty name.
    dir.write("Monitor.ini", "[ErrorLog]\r\nFile=\r\n[CommSettings]\r\nUSBSimSocket=/run/x\r\n");
    ServiceObjects empty;
    LoadSettings(ini, empty.settings);
    EXPECT_EQ(empty.services.errorLog, CErrHandler::defaultDestination());
    EXPECT_EQ(empty.services.usbSimSocket, QStringLiteral("/run/x"));
}

TEST(ServiceSettings, ASaveLeavesThemAsTheUserWroteThem) {
    fakes::ScratchDir dir;
    const QString ini = dir.write("Monitor.ini", "[ErrorLog]\r\nFile = my.log\r\n");
    ServiceObjects o;
    o.services = {QStringLiteral("other.log"), QStringLiteral("/run/sim")};
    SaveSettings(ini, o.settings);
    const QByteArray saved = dir.read("Monitor.ini");
    // Compared as bytes, so the spaces round the "=" must survive too. What the save adds for
    // other settings comes after this text.
    EXPECT_TRUE(saved.startsWith("[ErrorLog]\r\nFile = my.log\r\n")) << saved.toStdString();
    // The socket is set in memory but was not in the file, and the save must not add it.
    EXPECT_FALSE(saved.contains("USBSimSocket"));
}

TEST(ServiceSettings, TheArchiveKeysAreReadAndLeftAsWritten) {
    fakes::ScratchDir dir;
    ServiceObjects none;
    LoadSettings(dir.path("Monitor.ini"), none.settings);
    EXPECT_EQ(none.services.archive.File, QString()); // Runs.sqlite in the data folder
    EXPECT_EQ(none.services.archive.Enable, 1);

    const QString ini =
        dir.write("Monitor.ini", "[Archive]\r\nFile=/srv/lab/Runs.sqlite\r\nEnable=0\r\n");
    ServiceObjects named;
    LoadSettings(ini, named.settings);
    EXPECT_EQ(named.services.archive.File, QStringLiteral("/srv/lab/Runs.sqlite"));
    EXPECT_EQ(named.services.archive.Enable, 0);
    ArchiveSettings alone;
    // Reads the one section without the program's other objects. An empty text returned means
    // there was no problem.
    EXPECT_EQ(LoadArchiveSettings(ini, alone), QString());
    EXPECT_EQ(alone.File, QStringLiteral("/srv/lab/Runs.sqlite"));
    EXPECT_EQ(alone.Enable, 0);

    named.services.archive = {QStringLiteral("other.sqlite"), 1};
    SaveSettings(ini, named.settings);
    const QByteArray saved = dir.read("Monitor.ini");
    // The blank line and "[" after Enable=0 show that the next section follows at once, with no
    // key slipped in under [Archive].
    EXPECT_TRUE(saved.startsWith("[Archive]\r\nFile=/srv/lab/Runs.sqlite\r\nEnable=0\r\n\r\n["))
        << saved.toStdString();
    EXPECT_EQ(saved.count("[Archive]"), 1);
    EXPECT_FALSE(saved.contains("other.sqlite"));
}

TEST(ServiceSettings, TheReportKeysAreReadAndLeftAsWritten) {
    fakes::ScratchDir dir;
    ServiceObjects none;
    LoadSettings(dir.path("Monitor.ini"), none.settings);
    EXPECT_EQ(none.services.report.Auto, 0);
    EXPECT_EQ(none.services.report.Folder, QString()); // reports beside the archive

    const QString ini = dir.write("Monitor.ini", "[Report]\r\nAuto=1\r\nFolder=/srv/lab/pdf\r\n");
    ServiceObjects named;
    LoadSettings(ini, named.settings);
    EXPECT_EQ(named.services.report.Auto, 1);
    EXPECT_EQ(named.services.report.Folder, QStringLiteral("/srv/lab/pdf"));

    // Both values now differ from the file, so a save that wrote either would change the text
    // compared below.
    named.services.report = {0, QStringLiteral("elsewhere")};
    SaveSettings(ini, named.settings);
    const QByteArray saved = dir.read("Monitor.ini");
    EXPECT_TRUE(saved.startsWith("[Report]\r\nAuto=1\r\nFolder=/srv/lab/pdf\r\n\r\n["))
        << saved.toStdString();
    EXPECT_FALSE(saved.contains("elsewhere"));
}

TEST(ServiceSettings, TheLabArchiveKeysAreReadAndLeftAsWritten) {
    fakes::ScratchDir dir;
    LabArchiveSettings defaults;
    // A missing file is no error here: the text is empty and the settings equal a
    // default-constructed object, which is not enabled.
    EXPECT_EQ(LoadLabArchiveSettings(dir.path("Monitor.ini"), defaults), QString());
    EXPECT_EQ(defaults, LabArchiveSettings());
    EXPECT_FALSE(defaults.enabled());

    const QString ini = dir.write("Monitor.ini", "[LabArchive]\r\nEnable=1\r\nHost=db.lab\r\n"
                                                 "Port=6543\r\nDatabase=films\r\nUser=bay3\r\n"
                                                 "PasswordFile=/etc/tamrix/lab.pw\r\nTLS=1\r\n");
    // Positional, in the order Enable, Host, Port, Database, User, PasswordFile, TLS. A field
    // inserted in the struct would shift these values.
    const LabArchiveSettings expected{1,
                                      QStringLiteral("db.lab"),
                                      6543,
                                      QStringLiteral("films"),
                                      QStringLiteral("bay3"),
                                      QStringLiteral("/etc/tamrix/lab.pw"),
                                      1};
    LabArchiveSettings alone;
    EXPECT_EQ(LoadLabArchiveSettings(ini, alone), QString());
    EXPECT_EQ(alone, expected);
    ServiceObjects all;
    LoadSettings(ini, all.settings);
    // The full load and the section's own loader must agree on the same file.
    EXPECT_EQ(all.services.lab, expected);

    all.services.lab.Host = QStringLiteral("elsewhere");
    SaveSettings(ini, all.settings);
    const QByteArray saved = dir.read("Monitor.ini");
    EXPECT_TRUE(saved.startsWith("[LabArchive]\r\nEnable=1\r\nHost=db.lab\r\nPort=6543\r\n"))
        << saved.toStdString();
    EXPECT_FALSE(saved.contains("elsewhere"));
}
