// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/core/SettingsStore.h"
#include "FileEvents.h"
#include "ModeBits.h"
#include "ScratchDir.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tamrix;

namespace {

// Checks how settings travel from Monitor.ini into the program's objects and back. A test writes
// the file into a scratch folder, loads it into an Objects, and compares either the members or the
// bytes that a save leaves behind. Load and save both return a text for the operator, which is
// empty when nothing went wrong. Where a save is checked by reading back, a second Objects does
// the load, so the two share nothing but the file. The later tests cover odd files: other line
// ends, too large, unreadable, read-only or damaged.
const QString Ini = QStringLiteral("Monitor.ini");

// The program's objects that the store fills, pre-set to values no default has, so a test sees
// every assignment.
struct Objects {
    CommSettings comm{7, 7, 7, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), 7};
    SerialDeviceMap devices;
    DataLogSettings dataLog{QStringLiteral("x"), 7, 7, 7, 7, 0};
    SysParams sys;
    QString dbFile = QStringLiteral("x");
    ViewSettings view{-1, -1};
    ServiceSettings services;
    // Short names bound to this object's view, so a load that fills view is seen through them. A
    // copied Objects would still refer to the first one's view.
    qint16& display = view.Display;
    qint16& graph = view.Graph;

    // Sets what has no initializer above. A system value that a load forgets stays 42, and a
    // device override that it fails to clear stays /dev/old.
    Objects() {
        sys.values.fill(42);
        devices.setDevice(4, QStringLiteral("/dev/old"));
    }
    MqttSettings mqtt{7, "x", 7, 7, "x", "x", "x", "x", 7};
    // Built anew for each call and referring to the members, so what a load assigns through it
    // lands in this object.
    ProgramSettings settings() {
        return {comm, devices, dataLog, sys, dbFile, view, services, mqtt};
    }
    // What the operator would be told, or an empty text.
    QString load(const QString& path) {
        // LoadSettings fills what it is given and needs a named variable, while SaveSettings also
        // takes a temporary.
        auto s = settings();
        return LoadSettings(path, s);
    }
    QString save(const QString& path) { return SaveSettings(path, settings()); }
};

// Leaves dataLog.Interval to the caller, because OnlyLogIntervalInFile puts that one key in the
// file and expects 5, where the other callers expect the default 1.
void expectDefaultsExceptInterval(const Objects& o) {
    EXPECT_EQ(o.dbFile, QStringLiteral("Monitor.mdb"));
    EXPECT_EQ(o.display, 0);
    EXPECT_EQ(o.graph, 0);
    EXPECT_EQ(o.comm.CommType, 0);
    EXPECT_EQ(o.comm.Baud, 19200);
    EXPECT_EQ(o.comm.Port, 1);
    EXPECT_EQ(o.comm.USBSerNum, QStringLiteral("0"));
    EXPECT_EQ(o.comm.EPort, QStringLiteral("2101"));
    EXPECT_EQ(o.comm.EAddress, defaultEthernetAddress());
    EXPECT_EQ(o.comm.AutoReconnect, 1);
    // Device 4 was overridden by the constructor, so this shows that a load without a Device4 key
    // removes the old override.
    EXPECT_EQ(o.devices.device(4), SerialDeviceMap::defaultDevice(4));
    EXPECT_EQ(o.dataLog.File, QStringLiteral("tamrix.txt"));
    EXPECT_EQ(o.dataLog.Type, 0);
    EXPECT_EQ(o.dataLog.Start, 0);
    EXPECT_EQ(o.dataLog.End, 300);
    EXPECT_EQ(o.mqtt, MqttSettings());
    // In the order of SysParams::Index, not of the file: Timebase 2.5 comes first, Filter is 4,
    // the six tools are 100, the frequency limits 5 and 6, the rate limits 0 and 10, the thickness
    // limits 0 and 100.
    const double sys[SysParams::Count] = {2.5, 0,   0, 0, 4, 100, 100, 100, 100,
                                          100, 100, 5, 6, 0, 10,  0,   100, 0};
    for (int i = 0; i < SysParams::Count; ++i) EXPECT_EQ(o.sys[i], sys[i]) << SysParams::Index(i);
}

} // namespace

TEST(SettingsStore, DefaultEthernetAddressIsPrivateDottedText) {
    EXPECT_EQ(defaultEthernetAddress(), QStringLiteral("192.168.1.200"));
}

TEST(SettingsStore, MissingEmptyOrDamagedFileGivesDefaults) {
    // The damaged text has a section name without its "]", a key without "=", a number that is a
    // word and a value without a key. Each must be passed over without spoiling the rest.
    const struct {
        const char* name;
        QByteArray content; // null: no file at all
    } cases[] = {
        {"missing", QByteArray()},
        {"empty", QByteArray("")},
        {"damaged", QByteArray("\x01\xFF[View\r\nDisplay\r\n[DataLog]\r\nType=one\r\n=5\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::ScratchDir dir;
        // A null QByteArray and an empty one differ here: QByteArray() writes no file, while
        // QByteArray("") writes one of zero bytes.
        if (!c.content.isNull()) dir.write(Ini, c.content);
        Objects o;
        o.load(dir.path(Ini));
        expectDefaultsExceptInterval(o);
        EXPECT_EQ(o.dataLog.Interval, 1);
    }
}

// A save changes a file that exists but does not make one. Tests that want saved text therefore
// write an empty file first.
TEST(SettingsStore, SaveWithoutFileCreatesNothing) {
    fakes::ScratchDir dir;
    Objects o;
    o.save(dir.path(Ini));
    EXPECT_FALSE(dir.exists(Ini));
}

TEST(SettingsStore, OnlyLogIntervalInFile) {
    fakes::ScratchDir dir;
    Objects o;
    o.load(dir.write(Ini, "[DataLog]\r\nInterval=5\r\n"));
    EXPECT_EQ(o.dataLog.Interval, 5);
    expectDefaultsExceptInterval(o);
}

TEST(SettingsStore, EveryKeyRoundTripsInItsFormat) {
    fakes::ScratchDir dir;
    // The log is really created, because the path of a file that exists loads back whole. With its
    // folder missing, it would come back as the bare name "run log.txt".
    const QString log = dir.write(QStringLiteral("run log.txt"), "");
    Objects o;
    o.display = 2;
    o.graph = 3;
    // Positional: CommType, Port, Baud, USBSerNum, EAddress, EPort, AutoReconnect. Port stands
    // before Baud here but after it in the file.
    o.comm = {
        CommEthernet,           3, 9600, QStringLiteral("TX 0042"), QStringLiteral("127.0.0.1"),
        QStringLiteral("5000"), 0};
    // Drops the override for device 4 from the constructor. Otherwise a Device4 line would join
    // the expected text, which has Device2 alone.
    o.devices.clearOverrides();
    o.devices.setDevice(2, QStringLiteral("/dev/ttyUSB0"));
    o.dataLog = {log, 2, 10, 600, 5, 0};
    // Index order again, so the limits of the rate (0.125, 0.5) come before those of the thickness
    // (-2.5, 12.5), the reverse of the file.
    o.sys.values = {0.25, 1,   1, 1,   8,     97.5, 98,   99,   100,
                    101,  102, 5, 6.5, 0.125, 0.5,  -2.5, 12.5, 1};
    o.dbFile = QStringLiteral("films.mdb");
    o.view.Place = {-20, 30, 900, 700, 1};
    o.mqtt = {1,
              QStringLiteral("broker.lab"),
              8883,
              1,
              QStringLiteral("site/lab2"),
              QStringLiteral("bay-3"),
              QStringLiteral("lab"),
              QStringLiteral("/etc/tamrix/broker.pw"),
              2.5,
              0.25};
    o.save(dir.write(Ini, ""));

    // The whole file is compared, since the format differs from key to key: 0.25 is written ".25"
    // for Timebase but "0.25" for BacklogHours, 0.5 becomes ".500" for "Rate Max", 12.5 becomes
    // "12.500", and 5 becomes "5.0" for FreqMin. The space in "Rate Max" belongs to the key.
    EXPECT_EQ(
        QString::fromLatin1(dir.read(Ini)),
        QStringLiteral("[View]\r\nDisplay=2\r\nGraph=3\r\n\r\n"
                       "[Window]\r\nLeft=-20\r\nTop=30\r\nWidth=900\r\nHeight=700\r\n"
                       "Maximized=1\r\n\r\n"
                       "[CommSettings]\r\nCommType=2\r\nBaud=9600\r\nPort=3\r\n"
                       "USBSerNum=TX 0042\r\nEPort=5000\r\nEAddress=127.0.0.1\r\n"
                       "AutoReconnect=0\r\nDevice2=/dev/ttyUSB0\r\n\r\n"
                       "[DataLog]\r\nFile=%1\r\nType=2\r\nStart=10\r\nEnd=600\r\nInterval=5\r\n\r\n"
                       "[System]\r\nSimulate=1\r\nResolution=1\r\nDisplay=1\r\nFilter=8\r\n"
                       "Timebase=.25\r\nTool1=97.5\r\nTool2=98\r\nTool3=99\r\nTool4=100\r\n"
                       "Tool5=101\r\nTool6=102\r\nEtch=1\r\nFreqMin=5.0\r\nFreqMax=6.5\r\n"
                       "ThickMin=-2.5\r\nThickMax=12.500\r\nRateMin=0.125\r\nRate Max=.500\r\n"
                       "\r\n[DBFile]\r\nName=films.mdb\r\n\r\n"
                       "[MQTT]\r\nEnable=1\r\nHost=broker.lab\r\nPort=8883\r\nTLS=1\r\n"
                       "TopicPrefix=site/lab2\r\nInstrumentId=bay-3\r\nUsername=lab\r\n"
                       "PasswordFile=/etc/tamrix/broker.pw\r\nReadingsHz=2.5\r\n"
                       "BacklogHours=0.25\r\n")
            .arg(log));

    Objects back;
    back.load(dir.path(Ini));
    EXPECT_EQ(back.display, 2);
    EXPECT_EQ(back.graph, 3);
    EXPECT_EQ(back.view.Place.Left, -20);
    EXPECT_EQ(back.view.Place.Top, 30);
    EXPECT_EQ(back.view.Place.Width, 900);
    EXPECT_EQ(back.view.Place.Height, 700);
    EXPECT_EQ(back.view.Place.Maximized, 1);
    EXPECT_EQ(back.comm.CommType, CommEthernet);
    EXPECT_EQ(back.comm.Port, 3);
    EXPECT_EQ(back.comm.Baud, 9600);
    EXPECT_EQ(back.comm.USBSerNum, o.comm.USBSerNum);
    EXPECT_EQ(back.comm.EAddress, o.comm.EAddress);
    EXPECT_EQ(back.comm.EPort, o.comm.EPort);
    EXPECT_EQ(back.comm.AutoReconnect, 0);
    EXPECT_EQ(back.devices.device(2), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_FALSE(back.devices.hasOverride(4));
    EXPECT_EQ(back.dataLog.File, log);
    EXPECT_EQ(back.dataLog.Type, 2);
    EXPECT_EQ(back.dataLog.Start, 10);
    EXPECT_EQ(back.dataLog.End, 600);
    EXPECT_EQ(back.dataLog.Interval, 5);
    // Exact comparison of doubles holds because these values lose nothing in their written form,
    // as 12.5 does not in "12.500".
    EXPECT_EQ(back.sys.values, o.sys.values);
    EXPECT_EQ(back.dbFile, o.dbFile);
    EXPECT_EQ(back.mqtt, o.mqtt);
}

TEST(SettingsStore, MqttKeysHaveTheirDefaultsAndTheHostNameIsNoSavedId) {
    fakes::ScratchDir dir;
    Objects o;
    // Zero is a value of its own for ReadingsHz and must not be taken for a missing key, which
    // would give the default.
    o.load(dir.write(Ini, "[MQTT]\r\nReadingsHz=0\r\n"));
    MqttSettings expected;
    expected.ReadingsHz = 0;
    EXPECT_EQ(o.mqtt, expected);
    EXPECT_EQ(o.mqtt.InstrumentId, defaultInstrumentId());
    EXPECT_EQ(o.mqtt.BacklogHours, 24);
    // The host name stays this computer's: a copy of the file on another one names that one.
    o.save(dir.path(Ini));
    const QByteArray saved = dir.read(Ini);
    // The key already in the section keeps its place at the top, and the missing ones are added
    // after it in the usual order. InstrumentId is absent because it still equals the host's
    // default; the round-trip test shows it written once it is set.
    EXPECT_TRUE(saved.contains("[MQTT]\r\nReadingsHz=0\r\nEnable=0\r\nHost=127.0.0.1\r\n"
                               "Port=1883\r\nTLS=0\r\nTopicPrefix=tamrix\r\nUsername=\r\n"
                               "PasswordFile=\r\nBacklogHours=24\r\n"))
        << saved.constData();
    EXPECT_FALSE(saved.contains("InstrumentId"));
}

TEST(SettingsStore, TheMqttSectionAloneLoadsForTheConsole) {
    fakes::ScratchDir dir;
    const QByteArray file = "[CommSettings]\r\nEPort=45465\r\n"
                            "[MQTT]\r\nEnable=1\r\nPort=1884\r\nInstrumentId=bay-3\r\n";
    const QString ini = dir.write(Ini, file);
    // Not pre-set, so Host below may come from the constructor or the loader; either way a key
    // missing from the section ends at its default.
    MqttSettings m;
    EXPECT_EQ(LoadMqttSettings(ini, m), QString());
    EXPECT_EQ(m.Enable, 1);
    EXPECT_EQ(m.Port, 1884);
    EXPECT_EQ(m.InstrumentId, QStringLiteral("bay-3"));
    EXPECT_EQ(m.Host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(dir.read(Ini), file); // read, not written
}

TEST(SettingsStore, SaveKeepsTheUsersFileAndTheLastRealDatabase) {
    fakes::ScratchDir dir;
    // Holds what a rewrite could lose: a comment, lower-case names, spaces round "=", an empty
    // Device5 and a Windows path.
    const QByteArray file = "; written by hand\r\n"
                            "[commsettings]\r\n"
                            "eaddress = 127.0.0.42\r\n"
                            "Device5=\r\n"
                            "[DBFile]\r\n"
                            "name=C:\\Films\\old.mdb\r\n";
    const QString ini = dir.write(Ini, file);
    // Both names denote the upload database, whatever the folder and letter case, and neither may
    // replace the stored name. The second pass loads the file that the first one saved, so the
    // kept name is also read back.
    for (const char* upload : {"UploadData.mdb", "/opt/tamrix/uploaddata.mdb"}) {
        Objects o;
        o.load(ini);
        EXPECT_EQ(o.comm.EAddress, QStringLiteral("127.0.0.42"));
        // An empty DeviceN line is kept in the file but sets no override.
        EXPECT_FALSE(o.devices.hasOverride(5));
        EXPECT_EQ(o.dbFile, QStringLiteral("C:\\Films\\old.mdb"));
        o.dbFile = QString::fromLatin1(upload);
        o.save(ini);
        const QByteArray saved = dir.read(Ini);
        // All text ahead of [DBFile] must be the same bytes. Keys that the user's section lacked
        // may follow it.
        EXPECT_TRUE(saved.startsWith(file.left(file.indexOf("[DBFile]")))) << saved.constData();
        EXPECT_TRUE(saved.contains("[DBFile]\r\nname=C:\\Films\\old.mdb\r\n"));
        EXPECT_FALSE(saved.contains("UploadData") || saved.contains("uploaddata"));
    }
}

TEST(SettingsStore, LogFileKeepsItsFolderOnlyWhenItExists) {
    fakes::ScratchDir dir;
    const QString existing = dir.write(QStringLiteral("old.txt"), "x");
    // What exists but is no regular file keeps its path too, so that it is refused by it.
    const QString fifo = dir.path(QStringLiteral("fifo.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.path(QStringLiteral("folder.txt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A path that exists is kept, whatever its kind. For a missing folder the file name is left,
    // with "\" counted as a separator too: "C:\Logs\run.txt" gives "run.txt". A text that ends in
    // a separator has no file name and gives the default, even when the folder exists.
    const struct {
        QString stored, loaded;
    } cases[] = {
        {existing, existing},
        {fifo, fifo},
        {folder, folder},
        {QStringLiteral("C:\\Logs\\run.txt"), QStringLiteral("run.txt")},
        {dir.path(QStringLiteral("gone/run.txt")), QStringLiteral("run.txt")},
        {QStringLiteral("plain.txt"), QStringLiteral("plain.txt")},
        // A folder without a file name: no empty name, which no log could be written to.
        {QStringLiteral("D:\\Logs\\"), QStringLiteral("tamrix.txt")},
        {dir.path(QStringLiteral("gone/")), QStringLiteral("tamrix.txt")},
        {folder + u'/', QStringLiteral("tamrix.txt")},
    };
    for (const auto& c : cases) {
        Objects o;
        o.load(dir.write(Ini, "[DataLog]\nFile=" + c.stored.toLatin1() + "\n"));
        EXPECT_EQ(o.dataLog.File, c.loaded) << c.stored.toStdString();
    }
}

TEST(SettingsStore, NumberTexts) {
    // One text is read as three kinds of number, and each falls back by itself. "40000" is above
    // 32767, so Port takes its default 1 while Baud takes 40000. "3e9" is above 2147483647, so
    // Baud falls back too and only the double keeps it. When rounding to an integer, 2.5 gives 2
    // and 3.5 gives 4.
    const struct {
        const char* text;
        qint16 port;     // 16-bit, default 1
        qint32 baud;     // 32-bit, default 19200
        double timebase; // default "2,5"
    } cases[] = {
        {"7", 7, 7, 7},
        {" 2.5 ", 2, 2, 2.5}, // halves to even
        {"3.5", 4, 4, 3.5},
        {"1,25", 1, 1, 1.25},       // comma as decimal point when there is no "."
        {"1,234.5", 1, 19200, 2.5}, // grouping is not read: no number
        {"abc", 1, 19200, 2.5},
        {"12abc", 1, 19200, 2.5},
        {"40000", 1, 40000, 40000}, // does not fit 16 bits
        {"-5", -5, -5, -5},
        {"3e9", 1, 19200, 3e9},
        {"1e309", 1, 19200, 2.5}, // too large for any key: its default, never 0
    };
    for (const auto& c : cases) {
        fakes::ScratchDir dir;
        const QByteArray t(c.text);
        Objects o;
        o.load(dir.write(Ini, "[CommSettings]\nPort=" + t + "\nBaud=" + t +
                                  "\n[System]\nTimebase=" + t + "\n"));
        EXPECT_EQ(o.comm.Port, c.port) << c.text;
        EXPECT_EQ(o.comm.Baud, c.baud) << c.text;
        EXPECT_EQ(o.sys[SysParams::Timebase], c.timebase) << c.text;
    }
}

TEST(SettingsStore, EPortThatIsNoPortNumberGivesTheDefault) {
    // EPort is kept as text but must be a usable port number: 0 is too small and 65536 is one more
    // than 16 bits hold. Anything else that is no such number also gives 2101, never a clipped
    // value.
    const std::pair<const char*, const char*> cases[] = {
        {"8080", "8080"}, {"two", "2101"},   {"99999999999", "2101"},
        {"0", "2101"},    {"65536", "2101"}, {"1e309", "2101"},
    };
    for (const auto& [stored, loaded] : cases) {
        fakes::ScratchDir dir;
        Objects o;
        o.load(dir.write(Ini, QByteArray("[CommSettings]\nEPort=") + stored + "\n"));
        EXPECT_EQ(o.comm.EPort, QLatin1String(loaded)) << stored;
    }
}

TEST(SettingsStore, HugeNumbersReadBackAsTheyWere) {
    // Their pictures would have over 250 digits, more than a read returns.
    fakes::ScratchDir dir;
    // Values a user could type by hand. The save below puts them into its own form, so the later
    // checks see the written text and not this one.
    const QString ini = dir.write(Ini, "[System]\r\nThickMax=1e300\r\nRate Max=-2.5e280\r\n"
                                       "FreqMin=1e249\r\n");
    Objects o;
    o.load(ini);
    ASSERT_EQ(o.save(ini), QString());
    const QByteArray saved = dir.read(Ini);
    // With the usual three decimals, 1e300 would take 301 digits before the point, so the exponent
    // form is written in its place.
    EXPECT_TRUE(saved.contains("ThickMax=1e+300\r\n")) << saved.constData();
    EXPECT_TRUE(saved.contains("Rate Max=-2.5e+280\r\n")) << saved.constData();
    Objects back;
    back.load(ini);
    // Equal to the last bit: neither the exponent form nor the long row of digits may cost
    // precision.
    EXPECT_EQ(back.sys[SysParams::ThickMax], 1e300);
    EXPECT_EQ(back.sys[SysParams::RateMax], -2.5e280);
    // Short enough for its picture (249 digits and ".0"): written as usual.
    EXPECT_TRUE(QString::fromLatin1(saved).contains(
        QRegularExpression(QStringLiteral("FreqMin=[0-9]{249}\\.0\r\n"))))
        << saved.constData();
    EXPECT_EQ(back.sys[SysParams::FreqMin], 1e249);
}

namespace {

// Every key as a save writes it, with values no default has.
const QByteArray Saved = "[View]\r\nDisplay=2\r\nGraph=3\r\n\r\n"
                         "[CommSettings]\r\nCommType=2\r\nBaud=9600\r\nPort=3\r\nUSBSerNum=0\r\n"
                         "EPort=45465\r\nEAddress=127.0.0.1\r\nAutoReconnect=0\r\n\r\n"
                         "[DataLog]\r\nFile=plain.txt\r\nType=2\r\nStart=10\r\nEnd=600\r\n"
                         "Interval=5\r\n\r\n"
                         "[System]\r\nSimulate=1\r\nResolution=1\r\nDisplay=1\r\nFilter=8\r\n"
                         "Timebase=.25\r\nTool1=97.5\r\nTool2=98\r\nTool3=99\r\nTool4=100\r\n"
                         "Tool5=101\r\nTool6=102\r\nEtch=1\r\nFreqMin=5.0\r\nFreqMax=6.5\r\n"
                         "ThickMin=-2.5\r\nThickMax=12.500\r\nRateMin=0.125\r\nRate Max=.500\r\n"
                         "\r\n[DBFile]\r\nName=films.mdb\r\n\r\n"
                         "[MQTT]\r\nEnable=1\r\nHost=broker.lab\r\nPort=8883\r\nTLS=1\r\n"
                         "TopicPrefix=site/lab2\r\nUsername=lab\r\n"
                         "PasswordFile=/etc/tamrix/broker.pw\r\nReadingsHz=0.5\r\n"
                         "BacklogHours=12\r\n";

} // namespace

TEST(SettingsStore, EveryLineEndStyleLoadsAndSavesUnchanged) {
    for (const char* eol : {"\r\n", "\n", "\r"}) {
        // Percent-encoded, since a bare line end would not show in a failure message; "\r\n" reads
        // as %0D%0A.
        SCOPED_TRACE(QByteArray(eol).toPercentEncoding().constData());
        fakes::ScratchDir dir;
        // Each style is used throughout the file. With "\r" alone there is no "\n" at all, so
        // splitting at "\n" would see a single line.
        const QByteArray file = QByteArray(Saved).replace("\r\n", eol);
        const QString ini = dir.write(Ini, file);
        Objects o;
        EXPECT_EQ(o.load(ini), QString());
        EXPECT_EQ(o.display, 2);
        EXPECT_EQ(o.comm.EPort, QStringLiteral("45465"));
        EXPECT_EQ(o.comm.EAddress, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(o.dataLog.Interval, 5);
        EXPECT_EQ(o.sys[SysParams::RateMax], 0.5);
        EXPECT_EQ(o.dbFile, QStringLiteral("films.mdb"));
        EXPECT_EQ(o.save(ini), QString());
        // Saving what was loaded changes no byte. The save must keep the file's own line ends and
        // add nothing, though the text has no [Window] section, no InstrumentId and no DeviceN
        // key.
        EXPECT_EQ(dir.read(Ini), file);
    }
}

TEST(SettingsStore, OneLoadIsOneReadAndOneSaveOneWrite) {
    fakes::ScratchDir dir;
    const QString ini = dir.write(Ini, Saved);
    fakes::FileEvents events(QFileInfo(ini).path(), Ini);
    // Without a working watch the counts would mean nothing, so the test stops here.
    ASSERT_TRUE(events.watching());
    Objects o;
    o.load(ini);
    // Takes the events so far, so that the counts after the save are the save's own.
    const auto load = events.take();
    EXPECT_EQ(load.opens, 1);
    EXPECT_EQ(load.writes, 0);

    // Changes in several sections and many keys, to show that they still go out together in one
    // write and not one per key.
    o.comm.EAddress = QStringLiteral("127.0.0.2");
    o.devices.setDevice(2, QStringLiteral("/dev/ttyUSB0"));
    o.sys.values.fill(1);
    o.save(ini);
    const auto save = events.take();
    EXPECT_EQ(save.opens, 1); // the read; the new text goes to a temporary file renamed over it
    EXPECT_EQ(save.writes, 1);
    // The new Device2 key goes directly after the section's last key, ahead of the blank line that
    // closes the section.
    EXPECT_TRUE(dir.read(Ini).contains(
        "EAddress=127.0.0.2\r\nAutoReconnect=0\r\nDevice2=/dev/ttyUSB0\r\n"));
}

// Neither read nor, so that nothing in it is lost, written.
TEST(SettingsStore, FileThatCannotBeReadGivesDefaultsAndIsLeftAsItIs) {
    // Valid settings followed by 2 MB of ";". The values at the top could be read, so getting
    // defaults shows that the size alone turns the file away.
    const QByteArray large = Saved + QByteArray(2 * 1024 * 1024, ';');
    const struct {
        const char* name;
        QByteArray file;
        QFile::Permissions bits;
        QString why;
    } cases[] = {
        {"larger than 1 MB", large, fakes::ModeBits::Writable,
         QStringLiteral("it is larger than 1 MB (%1 bytes)").arg(large.size())},
        {"not readable", Saved, QFile::WriteOwner, QStringLiteral("Permission denied")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::ScratchDir dir;
        const QString ini = dir.write(Ini, c.file);
        const QString name = QDir::toNativeSeparators(ini);
        fakes::ModeBits bits;
        ASSERT_TRUE(bits.set(ini, c.bits));
        Objects o;
        // The reason is the same text in the message of the load and in that of the save; what
        // differs is the sentence around it.
        EXPECT_EQ(o.load(ini).toStdString(),
                  QStringLiteral("The settings file \"%1\" could not be read: %2. Every setting "
                                 "has its default, and the file is left as it is.")
                      .arg(name, c.why)
                      .toStdString());
        expectDefaultsExceptInterval(o);
        EXPECT_EQ(o.dataLog.Interval, 1);
        // Gives the save something to write, so an unchanged file means that it was refused and
        // not that there was nothing to do.
        o.comm.EAddress = QStringLiteral("127.0.0.2");
        EXPECT_EQ(o.save(ini).toStdString(),
                  QStringLiteral("The settings could not be saved to \"%1\": %2.")
                      .arg(name, c.why)
                      .toStdString());
        // The unreadable case left the file without read permission, which the comparison below
        // needs.
        bits.set(ini, fakes::ModeBits::Writable);
        EXPECT_EQ(dir.read(Ini), c.file);
    }
}

// An installed program's folder takes no new file, while the settings file in it may be the
// user's to change.
TEST(SettingsStore, ReadOnlyFolderIsSavedInPlaceOrSaysSo) {
    for (const bool fileWritable : {true, false}) {
        SCOPED_TRACE(fileWritable ? "writable file" : "read-only file");
        fakes::ScratchDir dir;
        const QString ini = dir.write(Ini, Saved);
        fakes::ModeBits bits;
        // Done after the file is written, as the folder takes no new file from here on. The
        // temporary file that a save normally renames over the old one cannot be made either.
        ASSERT_TRUE(bits.set(QFileInfo(ini).path(), fakes::ModeBits::ReadOnly));
        ASSERT_TRUE(
            bits.set(ini, fileWritable ? fakes::ModeBits::Writable : fakes::ModeBits::ReadOnly));
        // Holds only while the folder truly refuses new files, which is the case under test.
        ASSERT_FALSE(QFile(dir.path(QStringLiteral("probe"))).open(QIODevice::WriteOnly));
        fakes::FileEvents events(QFileInfo(ini).path(), Ini);

        Objects o;
        o.load(ini);
        o.comm.EAddress = QStringLiteral("127.0.0.2");
        const QString problem = o.save(ini);
        // The address occurs once in Saved, so this is the old text with that single value
        // changed.
        const QByteArray saved = QByteArray(Saved).replace("127.0.0.1", "127.0.0.2");
        EXPECT_EQ(dir.read(Ini), fileWritable ? saved : Saved);
        EXPECT_EQ(problem.toStdString(),
                  fileWritable ? std::string()
                               : QStringLiteral("The settings could not be saved to \"%1\": "
                                                "Permission denied.")
                                     .arg(QDir::toNativeSeparators(ini))
                                     .toStdString());
        // In place, the save is still one write. With a read-only file it must fail before it has
        // changed anything.
        EXPECT_EQ(events.take().writes, fileWritable ? 1 : 0);
    }
}

// A file cut short or full of binary junk is read for what it holds, gives the defaults for the
// rest, and keeps every byte it had when saved.
TEST(SettingsStore, DamagedFileIsReadForWhatItHoldsAndKeptWhenSaved) {
    QByteArray binary(4096, '\0');
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    quint32 seed = 7;
    for (char& c : binary) {
        // Unsigned arithmetic wraps at 32 bits by the language's rules, so the overflow here is
        // intended and well defined.
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 24);
        if (c == '[' || c == ']' || c == '=') c = '\0'; // no section or key by chance
    }
    // Each cut leaves a last line that is incomplete: "[Vi" opens no section, "Ty" without "=" is
    // no key, and "Display=" without a value gives the default 0. What stands before the cut still
    // counts, as Interval=5 does.
    const struct {
        const char* name;
        QByteArray file;
        QString eAddress; // as loaded
        qint16 interval, display;
    } cases[] = {
        {"cut in a section name", "[CommSettings]\r\nEAddress=127.0.0.42\r\n[Vi", "127.0.0.42", 1,
         0},
        {"cut in a key", "[DataLog]\r\nInterval=5\r\nTy", defaultEthernetAddress(), 5, 0},
        {"cut after a key's =", "[View]\r\nDisplay=", defaultEthernetAddress(), 1, 0},
        {"binary, no line end", binary, defaultEthernetAddress(), 1, 0},
        {"binary around a section", binary.left(300) + "\r\n[View]\r\nDisplay=2\r\n" + binary,
         defaultEthernetAddress(), 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::ScratchDir dir;
        const QString ini = dir.write(Ini, c.file);
        Objects o;
        // Damage is not reported: the load returns an empty text, unlike for a file that cannot be
        // read at all.
        EXPECT_EQ(o.load(ini), QString());
        EXPECT_EQ(o.comm.EAddress, c.eAddress);
        EXPECT_EQ(o.dataLog.Interval, c.interval);
        EXPECT_EQ(o.display, c.display);
        EXPECT_EQ(o.comm.CommType, 0);
        EXPECT_EQ(o.save(ini), QString());
        const QByteArray saved = dir.read(Ini);
        // The old bytes stay in front, the unfinished last line included, and the additions follow
        // them. They must not run into that line in a way that changes a setting, which the second
        // load checks.
        EXPECT_TRUE(saved.startsWith(c.file)) << saved.left(200).toStdString();
        // What the save added reads back, and nothing of the damage turned into a setting.
        Objects back;
        back.load(ini);
        EXPECT_EQ(back.comm.EAddress, c.eAddress);
        EXPECT_EQ(back.dataLog.Interval, c.interval);
        EXPECT_EQ(back.display, c.display);
        EXPECT_EQ(back.comm.Port, 1);
        EXPECT_EQ(back.dbFile, QStringLiteral("Monitor.mdb"));
    }
}
