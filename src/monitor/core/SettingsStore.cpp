// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/core/SettingsStore.h"

#include "support/FileUtil.h"
#include "support/NumberText.h"
#include "support/cFile.h"

#include <cmath>
#include <limits>
#include <optional>

namespace tamrix {

namespace {

const QString DBFile = QStringLiteral("DBFile");
const QString View = QStringLiteral("View");
const QString Comm = QStringLiteral("CommSettings");
const QString DataLog = QStringLiteral("DataLog");
const QString System = QStringLiteral("System");

// Serial ports whose device the file may name ([CommSettings] Device1 .. Device9).
constexpr int FirstPort = 1, LastPort = 9;

// [System] entries in file order (keys from SysParams::key); an empty picture means the
// shortest text.
struct SystemKey {
    SysParams::Index index;
    const char* defaultText;
    const char* picture;
};
constexpr SystemKey SystemKeys[] = {
    {SysParams::Simulate, "0", ""},       {SysParams::Resolution, "0", ""},
    {SysParams::Display, "0", ""},        {SysParams::Filter, "4", ""},
    {SysParams::Timebase, "2,5", "#.00"}, {SysParams::Tool1, "100", ""},
    {SysParams::Tool2, "100", ""},        {SysParams::Tool3, "100", ""},
    {SysParams::Tool4, "100", ""},        {SysParams::Tool5, "100", ""},
    {SysParams::Tool6, "100", ""},        {SysParams::Etch, "0", ""},
    {SysParams::FreqMin, "5.0", "#.0"},   {SysParams::FreqMax, "6.0", "#.0"},
    {SysParams::ThickMin, "0", ""},       {SysParams::ThickMax, "100", "#.000"},
    {SysParams::RateMin, "0", ""},        {SysParams::RateMax, "10", "#.000"},
};

std::optional<double> numberOf(QString text) {
    // Files written under a comma locale (and the Timebase default) use "," as decimal point.
    if (!text.contains(QLatin1Char('.'))) text.replace(QLatin1Char(','), QLatin1Char('.'));
    return strictNumber(text.toLatin1());
}

double readDouble(const cFile& f, const QString& section, const QString& key,
                  const QString& defaultText) {
    if (const auto v = numberOf(f.ReadIniStr(section, key, defaultText))) return *v;
    return numberOf(defaultText).value_or(0);
}

// A whole number of type T, halves to even; the default when the text is none or does not fit.
template <typename T>
T readInteger(const cFile& f, const QString& section, const QString& key, int defaultValue) {
    const QString def = QString::number(defaultValue);
    const double r = std::nearbyint(readDouble(f, section, key, def));
    if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max())
        return T(defaultValue);
    return T(r);
}

QString deviceKey(int port) {
    return QStringLiteral("Device%1").arg(port);
}

bool isUploadDatabase(const QString& path) {
    return GetNamePart(path).compare(QStringLiteral("UploadData.mdb"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString defaultEthernetAddress() {
    return QStringLiteral("192.168.1.200");
}

void LoadSettings(const QString& iniPath, ProgramSettings& s) {
    cFile f;
    f.setFileName(iniPath);

    s.dbFile = f.ReadIniStr(DBFile, QStringLiteral("Name"), QStringLiteral("Monitor.mdb"));
    s.view.Display = readInteger<qint16>(f, View, QStringLiteral("Display"), 0);
    s.view.Graph = readInteger<qint16>(f, View, QStringLiteral("Graph"), 0);

    CommSettings& c = s.comm;
    c.CommType = readInteger<qint16>(f, Comm, QStringLiteral("CommType"), 0);
    c.Baud = readInteger<qint32>(f, Comm, QStringLiteral("Baud"), 19200);
    c.Port = readInteger<qint16>(f, Comm, QStringLiteral("Port"), 1);
    c.USBSerNum = f.ReadIniStr(Comm, QStringLiteral("USBSerNum"), QStringLiteral("0"));
    c.EPort = f.ReadIniStr(Comm, QStringLiteral("EPort"), QStringLiteral("2101"));
    c.EAddress = f.ReadIniStr(Comm, QStringLiteral("EAddress"), defaultEthernetAddress());
    s.devices.clearOverrides();
    for (int port = FirstPort; port <= LastPort; ++port) {
        const QString device = f.ReadIniStr(Comm, deviceKey(port), QString());
        if (!device.isEmpty()) s.devices.setDevice(port, device);
    }

    DataLogSettings& d = s.dataLog;
    d.File = f.ReadIniStr(DataLog, QStringLiteral("File"), QStringLiteral("tamrix.txt"));
    // A log whose folder is gone is written to the working folder under the same name.
    if (!FileExists(d.File)) d.File = GetNamePart(d.File);
    d.Type = readInteger<qint16>(f, DataLog, QStringLiteral("Type"), 0);
    d.Start = readInteger<qint32>(f, DataLog, QStringLiteral("Start"), 0);
    d.End = readInteger<qint32>(f, DataLog, QStringLiteral("End"), 300);
    d.Interval = readInteger<qint16>(f, DataLog, QStringLiteral("Interval"), 1);

    for (const SystemKey& k : SystemKeys)
        s.sys[k.index] =
            readDouble(f, System, SysParams::key(k.index), QLatin1String(k.defaultText));
}

void SaveSettings(const QString& iniPath, const ProgramSettings& s) {
    cFile f;
    f.setFileName(iniPath);
    if (f.fileName().isEmpty()) return;
    const auto put = [&f](const QString& section, const char* key, const QString& value) {
        f.WriteIniStr(section, QLatin1String(key), value);
    };

    put(View, "Display", QString::number(s.view.Display));
    put(View, "Graph", QString::number(s.view.Graph));

    const CommSettings& c = s.comm;
    put(Comm, "CommType", QString::number(c.CommType));
    put(Comm, "Baud", QString::number(c.Baud));
    put(Comm, "Port", QString::number(c.Port));
    put(Comm, "USBSerNum", c.USBSerNum);
    put(Comm, "EPort", c.EPort);
    put(Comm, "EAddress", c.EAddress);
    for (int port = FirstPort; port <= LastPort; ++port)
        if (s.devices.hasOverride(port))
            f.WriteIniStr(Comm, deviceKey(port), s.devices.device(port));

    const DataLogSettings& d = s.dataLog;
    put(DataLog, "File", d.File);
    put(DataLog, "Type", QString::number(d.Type));
    put(DataLog, "Start", QString::number(d.Start));
    put(DataLog, "End", QString::number(d.End));
    put(DataLog, "Interval", QString::number(d.Interval));

    for (const SystemKey& k : SystemKeys) {
        const double v = s.sys[k.index];
        f.WriteIniStr(System, SysParams::key(k.index),
                      *k.picture ? formatPicture(v, QString::fromLatin1(k.picture))
                                 : shortestText(v));
    }

    // The scratch copy of an upload is no database to come back to.
    if (!isUploadDatabase(s.dbFile)) put(DBFile, "Name", s.dbFile);
}

} // namespace tamrix
