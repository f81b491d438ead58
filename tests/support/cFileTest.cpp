// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cFile.h"
#include "FileEvents.h"
#include "ModeBits.h"
#include "ScratchDir.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

// Drives cFile over real settings files in scratch folders and compares both what it reads and the
// exact bytes it leaves on disk. Naming a file loads it; reads are then answered from memory,
// setValue changes that memory, and save or WriteIniStr puts it on disk. Most tests write the
// starting bytes first, name the file, act on it and then read the disk again without going
// through cFile. The rule behind the byte comparisons is that a write touches the value or line it
// is about and leaves everything else as it was.
const QString Ini = QStringLiteral("Monitor.ini");

QString S(const char* text) {
    return QString::fromLatin1(text);
}

// The bytes must be on disk before setFileName, because the file is loaded at that moment. bytes()
// reads the disk itself, so it shows what was saved and not what cFile holds in memory.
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
    // A missing file is not accepted as a name: fileName() stays empty, so the write that follows
    // has no file to go to and fails instead of creating one.
    EXPECT_TRUE(f.fileName().isEmpty());
    EXPECT_EQ(f.ReadIniStr(S("View"), S("Display"), S("7")), S("7"));
    EXPECT_FALSE(f.WriteIniStr(S("View"), S("Display"), S("1")));
    EXPECT_FALSE(dir.exists(Ini));

    f.setFileName(dir.path(QString())); // the folder itself is no settings file
    EXPECT_FALSE(f.loaded());
    EXPECT_TRUE(f.error().endsWith(S("is not a regular file but a folder")))
        << qPrintable(f.error());
    EXPECT_FALSE(f.WriteIniStr(S("View"), S("Display"), S("1")));

    // A file that disappears after it was chosen is not brought back by a write.
    f.setFileName(dir.write(Ini, "[View]\n"));
    // The name was accepted here, so the refusal below comes from the file being gone at the time
    // of the write, not from a rejected name.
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
    // The word "default" appears nowhere in the file, so getting it back proves that no value was
    // taken. An empty value counts as missing, and a key above the first header cannot be reached
    // with an empty section name.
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
    // 300 characters go in and the first 253 come back; the rest is dropped without falling back
    // to the default.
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
    // The names are found in another case, but the file's spelling wins: the line keeps "Baud = "
    // with its blanks and just 19200 is exchanged for 9600.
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
    // A new key goes below the last line of its section that is not blank, so Graph lands above
    // the empty line that separates [DataLog]. Type=2 has to be given its missing line end before
    // Interval can follow it, and a new section is set off by an empty line.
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
    // The same object finds the section it has just added, again without regard to case, so its
    // memory follows its own writes.
    EXPECT_EQ(ini.file.ReadIniStr(S("system"), S("rate max"), S("d")), S("10.000"));
}

TEST(cFile, EmptyFileGetsCrLfLines) {
    IniFile ini("");
    // With no line in the file there is no line end to copy, and CR LF is used.
    EXPECT_TRUE(ini.file.WriteIniStr(S("DBFile"), S("Name"), S("Monitor.mdb")));
    EXPECT_EQ(ini.bytes(), QByteArray("[DBFile]\r\nName=Monitor.mdb\r\n"));
}

TEST(cFile, EightBitTextSurvivesReadAndWrite) {
    IniFile ini("; \xB5g/cm\xB3\r\n[DataLog]\r\nFile=D:\\Me\xDF\\log.txt\r\nType=0\r\n");
    // Each 8-bit character is one byte in the file: 0xDF is read as U+00DF, and U+00E9 is written
    // as 0xE9, where UTF-8 would need two bytes. The comment line, which no key refers to, must
    // come through with its bytes unchanged.
    EXPECT_EQ(ini.file.ReadIniStr(S("DataLog"), S("File"), S("d")),
              QStringLiteral(u"D:\\Me\u00DF\\log.txt"));
    EXPECT_TRUE(ini.file.WriteIniStr(S("DataLog"), S("Type"), QStringLiteral(u"\u00E9t\u00E9")));
    EXPECT_EQ(ini.bytes(),
              QByteArray(
                  "; \xB5g/cm\xB3\r\n[DataLog]\r\nFile=D:\\Me\xDF\\log.txt\r\nType=\xE9t\xE9\r\n"));
}

TEST(cFile, LineBreakInValueCannotAddLines) {
    IniFile ini("[DataLog]\r\nFile=a.txt\r\n");
    // The value ends at its first line break, so b.txt is stored and the header and key behind it
    // are dropped. Written whole, they would become a real [View] section at the next read.
    EXPECT_TRUE(ini.file.WriteIniStr(S("DataLog"), S("File"), S("b.txt\r\n[View]\r\nDisplay=3")));
    EXPECT_EQ(ini.bytes(), QByteArray("[DataLog]\r\nFile=b.txt\r\n"));
}

TEST(cFile, DamagedFileIsReadAndWrittenWithoutHarm) {
    static const char raw[] = "\x00\x01\xFF\xFE garbage\r\n[unclosed\r\nno equals here\r\n"
                              "=no key\r\n\xEF\xBB\xBF\r\n[View]\r\n\x00\x02\x03\r\nDisplay=2\r\n";
    // The text begins with a zero byte, so its length must be given: built from the bare pointer,
    // the array would be empty. The 1 taken off is the terminating zero of the literal.
    const QByteArray junk(raw, sizeof raw - 1);
    IniFile ini(junk);
    EXPECT_EQ(ini.file.ReadIniStr(S("View"), S("Display"), S("0")), S("2"));
    EXPECT_EQ(ini.file.ReadIniStr(S("unclosed"), S("x"), S("d")), S("d"));
    EXPECT_TRUE(ini.file.WriteIniStr(S("View"), S("Graph"), S("1")));
    // Lines that make no sense are carried along byte for byte. [View] is the last section, so the
    // new key simply follows everything that was there.
    EXPECT_EQ(ini.bytes(), junk + "Graph=1\r\n");
}

TEST(cFile, ByteOrderMarkDoesNotHideFirstSection) {
    IniFile ini("\xEF\xBB\xBF[View]\r\nDisplay=3\r\n");
    // The three bytes in front of the bracket are the UTF-8 byte order mark. They are passed over
    // when the header is matched, and the write below must still keep them.
    EXPECT_EQ(ini.file.ReadIniStr(S("View"), S("Display"), S("0")), S("3"));
    EXPECT_TRUE(ini.file.WriteIniStr(S("View"), S("Display"), S("1")));
    EXPECT_EQ(ini.bytes(), QByteArray("\xEF\xBB\xBF[View]\r\nDisplay=1\r\n"));
}

TEST(cFile, EveryLineEndIsReadAndEachLineKeepsItsOwn) {
    const struct {
        const char* name;
        QByteArray before, after; // after setting EAddress and adding Interval
    } cases[] = {
        {"CR only", "[CommSettings]\rEAddress=127.0.0.1\rEPort=45465\r",
         "[CommSettings]\rEAddress=127.0.0.2\rEPort=45465\rInterval=5\r"},
        {"CR inside a CR LF file", "[CommSettings]\r\nEAddress=127.0.0.1\rEPort=45465\r\n",
         "[CommSettings]\r\nEAddress=127.0.0.2\rEPort=45465\r\nInterval=5\r\n"},
        {"all three, no last end", "; note\n[CommSettings]\rEPort=45465\r\nEAddress=127.0.0.1",
         "; note\n[CommSettings]\rEPort=45465\r\nEAddress=127.0.0.2\nInterval=5\n"},
        {"blank lines of each kind", "[CommSettings]\r\r\n\nEAddress=127.0.0.1\r\rEPort=45465\r\r",
         "[CommSettings]\r\r\n\nEAddress=127.0.0.2\r\rEPort=45465\rInterval=5\r\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini(c.before);
        // All four files must give the same two values, so a lone CR, a lone LF and CR LF each end
        // a line, even when mixed in one file.
        EXPECT_EQ(ini.file.ReadIniStr(S("CommSettings"), S("EPort"), S("d")), S("45465"));
        EXPECT_EQ(ini.file.ReadIniStr(S("CommSettings"), S("EAddress"), S("d")), S("127.0.0.1"));
        // One value is replaced and one key added before a single save. The replaced line keeps
        // its own end; the added line takes the end of the line it follows. In the third case that
        // line has none, and both get LF, as on the file's first line.
        ini.file.setValue(S("CommSettings"), S("EAddress"), S("127.0.0.2"));
        ini.file.setValue(S("CommSettings"), S("Interval"), S("5"));
        EXPECT_TRUE(ini.file.save());
        EXPECT_EQ(ini.bytes(), c.after);
    }
}

TEST(cFile, FileLargerThan1MBIsNeitherReadNorWritten) {
    const QByteArray head = "[View]\r\nDisplay=2\r\n";
    // The limit itself still fits: 1048576 bytes are accepted and 1048577 are refused.
    for (const qint64 size : {cFile::MaxFileSize, cFile::MaxFileSize + 1, qint64(50'000'000)}) {
        SCOPED_TRACE(size);
        // The filling starts after a line end and consists of semicolons, so it forms one long
        // comment line and the size changes without adding a key.
        const QByteArray bytes = head + QByteArray(size - head.size(), ';');
        IniFile ini(bytes);
        const bool fits = size <= cFile::MaxFileSize;
        EXPECT_EQ(ini.file.loaded(), fits);
        EXPECT_EQ(ini.file.ReadIniStr(S("View"), S("Display"), S("0")), fits ? S("2") : S("0"));
        EXPECT_EQ(ini.file.error().isEmpty(), fits) << ini.file.error().toStdString();
        // The value written equals the one already there, so the bytes must come out the same
        // whether the write is accepted or refused.
        EXPECT_EQ(ini.file.WriteIniStr(S("View"), S("Display"), S("2")), fits);
        EXPECT_EQ(ini.bytes(), bytes);
    }
    IniFile large(QByteArray(cFile::MaxFileSize + 1, ';'));
    EXPECT_EQ(large.file.error(), S("it is larger than 1 MB (1048577 bytes)"));
}

TEST(cFile, SaveIsOneWriteOfTheFile) {
    IniFile ini("[View]\r\nDisplay=1\r\n");
    // The watch starts after the fixture has created and loaded the file, so those accesses are
    // not counted.
    fakes::FileEvents events(QFileInfo(ini.file.fileName()).path(), Ini);
    ASSERT_TRUE(events.watching());
    // Thirty changes stay in memory, which is why no write is seen until save() puts them all in
    // the file at once.
    for (int i = 0; i < 30; ++i) ini.file.setValue(S("System"), S("Tool%1").arg(i), S("100"));
    EXPECT_EQ(events.take().writes, 0);
    EXPECT_TRUE(ini.file.save());
    const auto saved = events.take();
    EXPECT_EQ(saved.opens, 0); // read once, when it was named
    EXPECT_EQ(saved.writes, 1);
    EXPECT_TRUE(ini.bytes().endsWith("\r\nTool29=100\r\n"));
}

// A program folder the user may not change, holding a settings file they may.
TEST(cFile, ReadOnlyFolderIsWrittenInPlaceOrSaysWhyNot) {
    for (const bool fileWritable : {true, false}) {
        SCOPED_TRACE(fileWritable ? "writable file" : "read-only file");
        IniFile ini("; kept\r\n[View]\r\nDisplay=1\r\n");
        const QString folder = QFileInfo(ini.file.fileName()).path();
        fakes::ModeBits bits;
        ASSERT_TRUE(bits.set(folder, fakes::ModeBits::ReadOnly));
        ASSERT_TRUE(bits.set(ini.file.fileName(),
                             fileWritable ? fakes::ModeBits::Writable : fakes::ModeBits::ReadOnly));
        // Without this the test would show nothing: no temporary file can be made beside it.
        ASSERT_FALSE(QFile(ini.dir.path(S("probe"))).open(QIODevice::WriteOnly));

        // No new file can be made in this folder, so the one way left is to write into the
        // existing file, and its own mode decides the outcome.
        EXPECT_EQ(ini.file.WriteIniStr(S("View"), S("Display"), S("3")), fileWritable);
        // A refused write must leave the old content whole: the file may not be emptied before it
        // is known that it can be written.
        EXPECT_EQ(ini.bytes(), fileWritable ? QByteArray("; kept\r\n[View]\r\nDisplay=3\r\n")
                                            : QByteArray("; kept\r\n[View]\r\nDisplay=1\r\n"));
        EXPECT_EQ(ini.file.error(), fileWritable ? QString() : S("Permission denied"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{Ini}); // no temporary left
    }
}
