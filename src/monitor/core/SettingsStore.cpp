// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/core/SettingsStore.h"

#include "support/CErrHandler.h"
#include "support/FileUtil.h"
#include "support/NumberText.h"
#include "support/cFile.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

namespace tamrix {

namespace {

const QString DBFile = QStringLiteral("DBFile");
const QString View = QStringLiteral("View");
const QString Window = QStringLiteral("Window");
const QString Comm = QStringLiteral("CommSettings");
const QString DataLog = QStringLiteral("DataLog");
const QString System = QStringLiteral("System");
const QString Mqtt = QStringLiteral("MQTT");
const QString Alarms = QStringLiteral("Alarms");
const QString Archive = QStringLiteral("Archive");
const QString Report = QStringLiteral("Report");
const QString LabArchive = QStringLiteral("LabArchive");

// Serial ports whose device the file may name ([CommSettings] Device1 .. Device9).
constexpr int FirstPort = 1, LastPort = 9;

// [System] entries in file order (keys from SysParams::key); an empty picture means the
// shortest text.
struct SystemKey {
    SysParams::Index index;
    const char* picture;
};
constexpr SystemKey SystemKeys[] = {
    {SysParams::Simulate, ""},      {SysParams::Resolution, ""},   {SysParams::Display, ""},
    {SysParams::Filter, ""},        {SysParams::Timebase, "#.00"}, {SysParams::Tool1, ""},
    {SysParams::Tool2, ""},         {SysParams::Tool3, ""},        {SysParams::Tool4, ""},
    {SysParams::Tool5, ""},         {SysParams::Tool6, ""},        {SysParams::Etch, ""},
    {SysParams::FreqMin, "#.0"},    {SysParams::FreqMax, "#.0"},   {SysParams::ThickMin, ""},
    {SysParams::ThickMax, "#.000"}, {SysParams::RateMin, ""},      {SysParams::RateMax, "#.000"},
};

// A serial port whose device a DeviceN key names: kept only when the file names one.
struct DevicePort {
    SerialDeviceMap* map;
    int port;
};

// Where the value of one key lives in the program's objects.
using Slot = std::variant<QString*, qint16*, qint32*, double*, DevicePort>;

struct Setting {
    QString section, key;
    Slot value;
    const char* picture = ""; // numbers with decimals
    // Rules of text keys: what a load makes of the stored text, and whether a save writes it.
    QString (*loaded)(const QString&) = nullptr;
    bool (*saved)(const QString&) = nullptr;
    bool readOnly = false; // a save leaves the key as the user wrote it
};

template <class... F> struct Overloaded : F... { using F::operator()...; };
// clang 14 deduces no template arguments of an aggregate by itself.
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// A log that does not exist (its folder gone) is written to the working folder under the same
// name. One that exists keeps its path whatever it is: a FIFO or a folder there is refused by
// that path, never replaced by a file elsewhere without a word.
QString logFileAsLoaded(const QString& path) {
    // A path ending in a separator names no file at all and gives the default name.
    const bool named = !path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\'));
    return path.isEmpty() || (named && QFileInfo::exists(path)) ? path : GetNamePart(path);
}

// Keys the user writes and the program only reads.
bool neverSaved(const QString&) {
    return false;
}

// A port that is no port number ("two", "99999999999", "0") is the instrument's default one.
QString ePortAsLoaded(const QString& text) {
    return QString::number(portOfEPort(text));
}

// The scratch copy of an upload is no database to come back to.
bool isSavedDatabase(const QString& path) {
    return GetNamePart(path).compare(QStringLiteral("UploadData.mdb"), Qt::CaseInsensitive) != 0;
}

// The host name is the id until the user names another, so a copied file does not carry one
// computer's name to the next.
bool isNotHostName(const QString& id) {
    return id != defaultInstrumentId();
}

// Every key of the file over the objects of `s`, in the order a save writes them.
std::vector<Setting> table(const ProgramSettings& s) {
    CommSettings& c = s.comm;
    DataLogSettings& d = s.dataLog;
    std::vector<Setting> t = {
        {View, QStringLiteral("Display"), &s.view.Display},
        {View, QStringLiteral("Graph"), &s.view.Graph},
        {Window, QStringLiteral("Left"), &s.view.Place.Left},
        {Window, QStringLiteral("Top"), &s.view.Place.Top},
        {Window, QStringLiteral("Width"), &s.view.Place.Width},
        {Window, QStringLiteral("Height"), &s.view.Place.Height},
        {Window, QStringLiteral("Maximized"), &s.view.Place.Maximized},
        {Comm, QStringLiteral("CommType"), &c.CommType},
        {Comm, QStringLiteral("Baud"), &c.Baud},
        {Comm, QStringLiteral("Port"), &c.Port},
        {Comm, QStringLiteral("USBSerNum"), &c.USBSerNum},
        {Comm, QStringLiteral("EPort"), &c.EPort, "", ePortAsLoaded},
        {Comm, QStringLiteral("EAddress"), &c.EAddress},
        {Comm, QStringLiteral("USBSimSocket"), &s.services.usbSimSocket, "", nullptr, neverSaved},
        {Comm, QStringLiteral("AutoReconnect"), &c.AutoReconnect},
        {Comm, QStringLiteral("SetupProgram"), &s.services.setupProgram, "", nullptr, neverSaved},
    };
    for (int port = FirstPort; port <= LastPort; ++port)
        t.push_back({Comm, QStringLiteral("Device%1").arg(port), DevicePort{&s.devices, port}});
    t.push_back({DataLog, QStringLiteral("File"), &d.File, "", logFileAsLoaded});
    t.push_back({DataLog, QStringLiteral("Type"), &d.Type});
    t.push_back({DataLog, QStringLiteral("Start"), &d.Start});
    t.push_back({DataLog, QStringLiteral("End"), &d.End});
    t.push_back({DataLog, QStringLiteral("Interval"), &d.Interval});
    for (const SystemKey& k : SystemKeys)
        t.push_back({System, SysParams::key(k.index), &s.sys[k.index], k.picture});
    t.push_back({DBFile, QStringLiteral("Name"), &s.dbFile, "", nullptr, isSavedDatabase});
    MqttSettings& m = s.mqtt;
    t.push_back({Mqtt, QStringLiteral("Enable"), &m.Enable});
    t.push_back({Mqtt, QStringLiteral("Host"), &m.Host});
    t.push_back({Mqtt, QStringLiteral("Port"), &m.Port});
    t.push_back({Mqtt, QStringLiteral("TLS"), &m.TLS});
    t.push_back({Mqtt, QStringLiteral("TopicPrefix"), &m.TopicPrefix});
    t.push_back(
        {Mqtt, QStringLiteral("InstrumentId"), &m.InstrumentId, "", nullptr, isNotHostName});
    t.push_back({Mqtt, QStringLiteral("Username"), &m.Username});
    t.push_back({Mqtt, QStringLiteral("PasswordFile"), &m.PasswordFile});
    t.push_back({Mqtt, QStringLiteral("ReadingsHz"), &m.ReadingsHz});
    t.push_back({Mqtt, QStringLiteral("BacklogHours"), &m.BacklogHours});
    t.push_back({QStringLiteral("ErrorLog"), QStringLiteral("File"), &s.services.errorLog, "",
                 nullptr, neverSaved});
    ArchiveSettings& archive = s.services.archive;
    t.push_back({Archive, QStringLiteral("File"), &archive.File, "", nullptr, nullptr, true});
    t.push_back({Archive, QStringLiteral("Enable"), &archive.Enable, "", nullptr, nullptr, true});
    ReportSettings& report = s.services.report;
    t.push_back({Report, QStringLiteral("Auto"), &report.Auto, "", nullptr, nullptr, true});
    t.push_back({Report, QStringLiteral("Folder"), &report.Folder, "", nullptr, nullptr, true});
    LabArchiveSettings& lab = s.services.lab;
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, Slot>>{{"Enable", &lab.Enable},
                                                             {"Host", &lab.Host},
                                                             {"Port", &lab.Port},
                                                             {"Database", &lab.Database},
                                                             {"User", &lab.User},
                                                             {"PasswordFile", &lab.PasswordFile},
                                                             {"TLS", &lab.TLS}})
        t.push_back({LabArchive, QString::fromLatin1(key), value, "", nullptr, nullptr, true});
    // Last, so that a table without them lines up with the defaults' key by key.
    if (AlarmSettings* a = s.alarms) {
        t.push_back({Alarms, QStringLiteral("CrystalLowPercent"), &a->CrystalLowPercent});
        t.push_back({Alarms, QStringLiteral("CrystalFailed"), &a->CrystalFailed});
        t.push_back({Alarms, QStringLiteral("RateLow"), &a->RateLow});
        t.push_back({Alarms, QStringLiteral("RateHigh"), &a->RateHigh});
        t.push_back({Alarms, QStringLiteral("RateSeconds"), &a->RateSeconds});
        t.push_back({Alarms, QStringLiteral("FinalThickness"), &a->FinalThickness});
        t.push_back({Alarms, QStringLiteral("LinkLost"), &a->LinkLost});
        t.push_back({Alarms, QStringLiteral("WriteFailed"), &a->WriteFailed});
        t.push_back({Alarms, QStringLiteral("DiskLowMB"), &a->DiskLowMB});
        t.push_back({Alarms, QStringLiteral("Sound"), &a->Sound});
        t.push_back({Alarms, QStringLiteral("EscalateMinutes"), &a->EscalateMinutes});
    }
    return t;
}

// What the program holds when the file has nothing better.
struct Defaults {
    CommSettings comm;
    SerialDeviceMap devices;
    DataLogSettings dataLog;
    SysParams sys = SysParams::defaults();
    QString dbFile = defaultDatabaseFile();
    ViewSettings view;
    ServiceSettings services{CErrHandler::defaultDestination(), {}};
    MqttSettings mqtt;
    AlarmSettings alarms;
    ProgramSettings settings{comm, devices, dataLog, sys, dbFile, view, services, mqtt, &alarms};

    Defaults() { comm.EAddress = defaultEthernetAddress(); }
};

std::optional<double> numberOf(QString text) {
    // Files written under a comma locale (and the Timebase default) use "," as decimal point.
    if (!text.contains(QLatin1Char('.'))) text.replace(QLatin1Char(','), QLatin1Char('.'));
    return strictNumber(text.toLatin1());
}

// A whole number of type T, halves to even; the default when the text is none or does not fit.
template <typename T> T integerOf(const QString& text, T defaultValue) {
    const auto v = numberOf(text);
    if (!v) return defaultValue;
    const double r = std::nearbyint(*v);
    if (r < std::numeric_limits<T>::min() || r > std::numeric_limits<T>::max()) return defaultValue;
    return T(r);
}

// `text` is empty when the key is missing or has no value.
void load(const Setting& k, const QString& text, const Slot& fallback) {
    std::visit(Overloaded{
                   [&](QString* v) {
                       *v = text.isEmpty() ? *std::get<QString*>(fallback) : text;
                       if (k.loaded) *v = k.loaded(*v);
                       // A log path that ends in a folder has no name to keep.
                       if (v->isEmpty()) *v = *std::get<QString*>(fallback);
                   },
                   [&](qint16* v) { *v = integerOf(text, *std::get<qint16*>(fallback)); },
                   [&](qint32* v) { *v = integerOf(text, *std::get<qint32*>(fallback)); },
                   [&](double* v) { *v = numberOf(text).value_or(*std::get<double*>(fallback)); },
                   [&](DevicePort d) {
                       if (!text.isEmpty()) d.map->setDevice(d.port, text);
                   },
               },
               k.value);
}

// The text a save writes, or nullopt when the key is to be left as it is.
std::optional<QString> savedText(const Setting& k) {
    if (k.readOnly) return std::nullopt;
    return std::visit(Overloaded{
                          [&](QString* v) -> std::optional<QString> {
                              if (k.saved && !k.saved(*v)) return std::nullopt;
                              return *v;
                          },
                          [](qint16* v) -> std::optional<QString> { return QString::number(*v); },
                          [](qint32* v) -> std::optional<QString> { return QString::number(*v); },
                          [&](double* v) -> std::optional<QString> {
                              const QString text =
                                  *k.picture ? formatPicture(*v, QString::fromLatin1(k.picture))
                                             : shortestText(*v);
                              // A huge value written out (1e300 has 301 digits) would be read
                              // back cut to a read's length, as another number.
                              return text.size() <= cFile::MaxValue ? text : compactText(*v);
                          },
                          [](DevicePort d) -> std::optional<QString> {
                              if (!d.map->hasOverride(d.port)) return std::nullopt;
                              return d.map->device(d.port);
                          },
                      },
                      k.value);
}

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

QString defaultEthernetAddress() {
    return QStringLiteral("192.168.1.200");
}

QString defaultDatabaseFile() {
    return QStringLiteral("Monitor.mdb");
}

namespace {

// Loads the keys of `s` in `wantedSection` (every key when none).
QString loadKeys(const QString& iniPath, ProgramSettings& s,
                 const QString& wantedSection = QString()) {
    cFile f;
    f.setFileName(iniPath);
    Defaults d;
    const std::vector<Setting> keys = table(s), defaults = table(d.settings);
    if (wantedSection.isEmpty()) s.devices.clearOverrides();
    for (size_t i = 0; i < keys.size(); ++i)
        if (wantedSection.isEmpty() || keys[i].section == wantedSection)
            load(keys[i], f.ReadIniStr(keys[i].section, keys[i].key, QString()), defaults[i].value);
    if (f.fileName().isEmpty() || f.loaded()) return {};
    return QStringLiteral("The settings file \"%1\" could not be read: %2. Every setting has its "
                          "default, and the file is left as it is.")
        .arg(shown(iniPath), f.error());
}

} // namespace

QString LoadSettings(const QString& iniPath, ProgramSettings& s) {
    return loadKeys(iniPath, s);
}

QString LoadMqttSettings(const QString& iniPath, MqttSettings& s) {
    Defaults o; // the other keys are not read into these
    ProgramSettings only{o.comm, o.devices, o.dataLog, o.sys, o.dbFile, o.view, o.services, s};
    return loadKeys(iniPath, only, Mqtt);
}

QString LoadArchiveSettings(const QString& iniPath, ArchiveSettings& s) {
    Defaults o;
    ProgramSettings only{o.comm, o.devices, o.dataLog, o.sys, o.dbFile, o.view, o.services, o.mqtt};
    const QString message = loadKeys(iniPath, only, Archive);
    s = o.services.archive;
    return message;
}

QString LoadLabArchiveSettings(const QString& iniPath, LabArchiveSettings& s) {
    Defaults o;
    ProgramSettings only{o.comm, o.devices, o.dataLog, o.sys, o.dbFile, o.view, o.services, o.mqtt};
    const QString message = loadKeys(iniPath, only, LabArchive);
    s = o.services.lab;
    return message;
}

QString SaveSettings(const QString& iniPath, const ProgramSettings& s) {
    cFile f;
    f.setFileName(iniPath);
    if (f.fileName().isEmpty()) return {};
    if (f.loaded()) {
        for (const Setting& k : table(s)) {
            // A window that was never shown has no place to keep.
            if (k.section == Window && !s.view.Place.known()) continue;
            if (const auto text = savedText(k)) f.setValue(k.section, k.key, *text);
        }
        // A file that vanished since it was read stays away, which is no error.
        if (f.save() || f.error().isEmpty()) return {};
    }
    return QStringLiteral("The settings could not be saved to \"%1\": %2.")
        .arg(shown(iniPath), f.error());
}

} // namespace tamrix
