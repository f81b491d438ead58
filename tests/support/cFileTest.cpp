// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cFile.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>

using namespace tamrix;

namespace {

const QString Ini = QStringLiteral("Monitor.ini");

QString S(const char* text) {
    return QString::fromLatin1(text);
}

struct IniFile {
    fakes::ScratchDir dir;
    cFile file;
    explicit IniFile(const QByteArray& bytes) { file.setFileName(dir.write(Ini, bytes)); }
    QByteArray bytes() const { return dir.read(Ini); }
};

} // namespace

TEST(cFile, WithoutFileReadsDefaultsAndNeverCreatesIt) {
    fakes::ScratchDir dir;
    cFile f;
    f.setFileName(dir.path(Ini));
    EXPECT_TRUE(f.fileName().isEmpty());
    EXPECT_EQ(f.ReadIniStr(S("View"), S("Display"), S("7")), S("7"));
    EXPECT_FALSE(f.WriteIniStr(S("View"), S("Display"), S("1")));
    EXPECT_FALSE(dir.exists(Ini));

    f.setFileName(dir.path(QString())); // the folder itself is no settings file
    EXPECT_TRUE(f.fileName().isEmpty());

    // A file that disappears after it was chosen is not brought back by a write.
    f.setFileName(dir.write(Ini, "[View]\n"));
    ASSERT_FALSE(f.fileName().isEmpty());
    QFile::remove(dir.path(Ini));
    EXPECT_FALSE(f.WriteIniStr(S("View"), S("Display"), S("1")));
    EXPECT_FALSE(dir.exists(Ini));
}

TEST(cFile, ReadMatchesWithoutCaseAndTrimsValues) {
    IniFile ini("; Monitor settings\r\n"
                "Orphan=before any section\r\n"
                "[view]\r\n"
                "  DISPLAY =  2  \r\n"
                "Empty=\r\n"
                "[ System ]\r\n"
                "Rate Max=12.5\r\n"
                "Path = C:\\My Logs\\a=b.txt\r\n"
                "[CommSettings]\r\n"
                "Display=9\r\n");
    const struct {
        const char *section, *key, *expected;
    } cases[] = {
        {"View", "Display", "2"},
        {"VIEW", "display", "2"},
        {"View", "Empty", "default"}, // empty value
        {"View", "Graph", "default"}, // missing key
        {"Nowhere", "Display", "default"},
        {"System", "Rate Max", "12.5"}, // blank inside the key
        {"System", "RATE MAX", "12.5"},
        {"System", "RateMax", "default"},
        {"System", "Path", "C:\\My Logs\\a=b.txt"}, // value runs from the first "="
        {"CommSettings", "Display", "9"},           // same key, other section
        {"", "Orphan", "default"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.file.ReadIniStr(S(c.section), S(c.key), S("default")), S(c.expected))
            << c.section << "/" << c.key;
}

TEST(cFile, LongValueIsCutTo253Characters) {
    const QByteArray value(300, 'v');
    IniFile ini("[DataLog]\nFile=" + value + "\n");
    EXPECT_EQ(ini.file.ReadIniStr(S("DataLog"), S("File"), S("d")), QString(253, QLatin1Char('v')));
}

TEST(cFile, WriteReplacesOnlyTheValueInPlace) {
    IniFile ini("; kept comment\r\n"
                "[CommSettings]\r\n"
                "Baud = 19200\r\n"
                "eaddress=127.0.0.42\r\n"
                "\r\n"
                "[System]\r\n"
                "Rate Max=10\r\n");
    EXPECT_TRUE(ini.file.WriteIniStr(S("commsettings"), S("BAUD"), S("9600")));
    EXPECT_TRUE(ini.file.WriteIniStr(S("System"), S("Rate Max"), S("20.000")));
    EXPECT_EQ(ini.bytes(), QByteArray("; kept comment\r\n"
                                      "[CommSettings]\r\n"
                                      "Baud = 9600\r\n"
                                      "eaddress=127.0.0.42\r\n"
                                      "\r\n"
                                      "[System]\r\n"
                                      "Rate Max=20.000\r\n"));
}

TEST(cFile, WriteAddsKeyToItsSectionAndSectionAtTheEnd) {
    // LF line ends and a last line without one; both are kept.
    IniFile ini("[View]\n"
                "Display=1\n"
                "\n"
                "[DataLog]\n"
                "Type=2");
    EXPECT_TRUE(ini.file.WriteIniStr(S("VIEW"), S("Graph"), S("3")));
    EXPECT_TRUE(ini.file.WriteIniStr(S("DataLog"), S("Interval"), S("5")));
    EXPECT_TRUE(ini.file.WriteIniStr(S("System"), S("Rate Max"), S("10.000")));
    EXPECT_EQ(ini.bytes(), QByteArray("[View]\n"
                                      "Display=1\n"
                                      "Graph=3\n"
                                      "\n"
                                      "[DataLog]\n"
                                      "Type=2\n"
                                      "Interval=5\n"
                                      "\n"
                                      "[System]\n"
                                      "Rate Max=10.000\n"));
    EXPECT_EQ(ini.file.ReadIniStr(S("system"), S("rate max"), S("d")), S("10.000"));
}

TEST(cFile, EmptyFileGetsCrLfLines) {
    IniFile ini("");
    EXPECT_TRUE(ini.file.WriteIniStr(S("DBFile"), S("Name"), S("Monitor.mdb")));
    EXPECT_EQ(ini.bytes(), QByteArray("[DBFile]\r\nName=Monitor.mdb\r\n"));
}

TEST(cFile, EightBitTextSurvivesReadAndWrite) {
    IniFile ini("; \xB5g/cm\xB3\r\n[DataLog]\r\nFile=D:\\Me\xDF\\log.txt\r\nType=0\r\n");
    EXPECT_EQ(ini.file.ReadIniStr(S("DataLog"), S("File"), S("d")),
              QStringLiteral(u"D:\\Me\u00DF\\log.txt"));
    EXPECT_TRUE(ini.file.WriteIniStr(S("DataLog"), S("Type"), QStringLiteral(u"\u00E9t\u00E9")));
    EXPECT_EQ(ini.bytes(),
              QByteArray(
                  "; \xB5g/cm\xB3\r\n[DataLog]\r\nFile=D:\\Me\xDF\\log.txt\r\nType=\xE9t\xE9\r\n"));
}

TEST(cFile, LineBreakInValueCannotAddLines) {
    IniFile ini("[DataLog]\r\nFile=a.txt\r\n");
    EXPECT_TRUE(ini.file.WriteIniStr(S("DataLog"), S("File"), S("b.txt\r\n[View]\r\nDisplay=3")));
    EXPECT_EQ(ini.bytes(), QByteArray("[DataLog]\r\nFile=b.txt\r\n"));
}

TEST(cFile, DamagedFileIsReadAndWrittenWithoutHarm) {
    static const char raw[] = "\x00\x01\xFF\xFE garbage\r\n[unclosed\r\nno equals here\r\n"
                              "=no key\r\n\xEF\xBB\xBF\r\n[View]\r\n\x00\x02\x03\r\nDisplay=2\r\n";
    const QByteArray junk(raw, sizeof raw - 1);
    IniFile ini(junk);
    EXPECT_EQ(ini.file.ReadIniStr(S("View"), S("Display"), S("0")), S("2"));
    EXPECT_EQ(ini.file.ReadIniStr(S("unclosed"), S("x"), S("d")), S("d"));
    EXPECT_TRUE(ini.file.WriteIniStr(S("View"), S("Graph"), S("1")));
    EXPECT_EQ(ini.bytes(), junk + "Graph=1\r\n");
}

TEST(cFile, ByteOrderMarkDoesNotHideFirstSection) {
    IniFile ini("\xEF\xBB\xBF[View]\r\nDisplay=3\r\n");
    EXPECT_EQ(ini.file.ReadIniStr(S("View"), S("Display"), S("0")), S("3"));
    EXPECT_TRUE(ini.file.WriteIniStr(S("View"), S("Display"), S("1")));
    EXPECT_EQ(ini.bytes(), QByteArray("\xEF\xBB\xBF[View]\r\nDisplay=1\r\n"));
}
