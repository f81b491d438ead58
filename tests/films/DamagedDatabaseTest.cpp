// SPDX-License-Identifier: GPL-3.0-or-later
// The current film database is not one the editor can use: a text file, a damaged or cut
// SQLite file, a database of another program, or one that another program holds locked.
#include "EditorFixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Another program in the middle of a write to the file: the sqlite3 command holding an
// exclusive lock until it is told to end.
class ExclusiveLock {
public:
    explicit ExclusiveLock(const QString& path) {
        const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (sqlite.isEmpty()) return;
        m_process.start(sqlite, {path});
        m_process.write("BEGIN EXCLUSIVE;\nINSERT INTO Film (FilmName) VALUES ('X');\n"
                        "SELECT 'held';\n");
        while (m_process.waitForReadyRead(5000))
            if (m_process.readAll().contains("held")) {
                m_held = true;
                break;
            }
    }
    ~ExclusiveLock() {
        m_process.closeWriteChannel(); // its end rolls the write back
        if (!m_process.waitForFinished(5000)) m_process.kill();
    }
    bool held() const { return m_held; }

private:
    QProcess m_process;
    bool m_held = false;
};

} // namespace

TEST(DamagedDatabase, ACurrentFileTheEditorCannotUseIsRefusedAndLeftAsItWas) {
    const struct {
        const char* name;
        std::function<void(EditorFixture&)> make; // turns Monitor.mdb into it
        const char* reason;
    } cases[] = {
        {"text",
         [](EditorFixture& f) { f.dir.write(QStringLiteral("Monitor.mdb"), "AU1,Gold\r\n"); },
         "it is not a database file"},
        {"damaged",
         [](EditorFixture& f) {
             QByteArray b = f.bytes(f.standardDatabase());
             b.replace(4096, 4096, QByteArray(4096, '\xA5'));
             f.dir.write(QStringLiteral("Monitor.mdb"), b);
         },
         "the database is damaged"},
        {"cut short",
         [](EditorFixture& f) {
             const QByteArray b = f.bytes(f.standardDatabase());
             f.dir.write(QStringLiteral("Monitor.mdb"), b.left(b.size() / 2 + 100));
         },
         "the database is damaged"},
        {"another program's",
         [](EditorFixture& f) {
             f.run(f.dir.write(QStringLiteral("Monitor.mdb"), {}),
                   {QStringLiteral("CREATE TABLE Film (Name TEXT, Thickness REAL)")});
         },
         "it is a database without the film tables"},
        {"locked", [](EditorFixture& f) { f.standardDatabase(); },
         "is in use by another program, which holds it locked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        c.make(f);
        const bool locked = QLatin1String(c.name) == QLatin1String("locked");
        std::optional<ExclusiveLock> lock;
        if (locked) {
            lock.emplace(f.monitor());
            if (!lock->held()) {
                GTEST_SKIP() << "no lock held: the sqlite3 command (Debian package sqlite3) is "
                                "not installed or did not start";
            }
        }
        const QByteArray before = f.bytes(f.monitor());
        f.editor.Form_Load();
        ASSERT_EQ(f.boxes.messages.size(), 1u) << qPrintable(f.boxes.texts().join(" // "));
        const QString text = f.boxes.messages[0].text;
        EXPECT_TRUE(text.contains(QLatin1String(c.reason))) << qPrintable(text);
        EXPECT_TRUE(text.endsWith(QStringLiteral("It was not opened and has not been changed.")))
            << qPrintable(text);
        EXPECT_TRUE(f.view.names.isEmpty());

        // Nothing the editor does afterwards writes to it.
        f.boxes.inputs = {QStringLiteral("NEW"), QStringLiteral("Gold")};
        f.editor.cmdAddFilm_Click();
        f.editor.cmdNewMat_Click();
        f.editor.cmdUpload_Click();
        EXPECT_FALSE(f.dir.exists(QStringLiteral("UploadData.mdb")));
        EXPECT_EQ(f.dbFile, QStringLiteral("Monitor.mdb"));
        EXPECT_TRUE(f.editor.Form_QueryUnload());
        lock.reset();
        EXPECT_EQ(f.bytes(f.monitor()), before);
    }
}
