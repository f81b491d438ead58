// SPDX-License-Identifier: GPL-3.0-or-later
// Upload, download and verification against tamrix-sim over loopback TCP.
#include "EditorFixture.h"
#include "SimProcess.h"
#include "commands/FilmText.h"
#include "films/editor/FilmEditor.h"
#include "platform/QtEventPump.h"
#include "platform/QtTcpClient.h"
#include "platform/SystemClock.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// Runs the film editor's upload and download against a simulator in a process of its own, reached
// over loopback TCP. A test calls start to launch the simulator and connect, fills Monitor.mdb,
// calls Form_Load so that the editor has its rows, and then calls a click handler. The results are
// read from three sides: the message boxes and the view, the database files, and the simulator's
// log of the commands it received.
struct SimEditor : FilmDbFixture {
    sim::SimProcess sim;
    QtEventPump pump;
    SystemClock clock;
    EditorDialogs boxes;
    QtTcpClient tcp;
    Link link{pump, clock, boxes};
    FilmTable films;
    Instrument cmds{link, films, boxes, clock};
    NotedProgress progress;
    FakeFilmView view;
    // The editor works with this very variable: after an upload it names UploadData.mdb instead.
    QString dbFile = QStringLiteral("Monitor.mdb");
    FilmEditor editor{FilmEditorParts{cmds, progress, boxes, pump, dbFile, folder()}, view};

    // Starts the simulator (9 films unless the arguments say otherwise) and connects to it.
    void start(const QStringList& extra = {"--version", "TAMRIX 4.08"}) {
        // Port 0 lets the system choose a free port, so runs side by side do not collide. The
        // simulator reports the port in its first line, and filmCommands reads the log named here.
        const QString line = sim.start(QStringList{"--tcp", "127.0.0.1:0", "--seconds", "120",
                                                   "--log", dir.path(QStringLiteral("sim.log"))} +
                                       extra);
        ASSERT_TRUE(line.startsWith(QStringLiteral("tcp 127.0.0.1:"))) << qPrintable(line);
        link.Comm_SetSocketControl(&tcp);
        link.comm.CommType = CommEthernet;
        link.comm.EAddress = QStringLiteral("127.0.0.1");
        link.comm.EPort = line.section(QLatin1Char(':'), -1);
        ASSERT_TRUE(link.Comm_Connect());
    }
    // The film commands the simulator received: "A2?" for a read, "A2 NAME..." shortened to
    // "A2=" for a write (film numbers as their wire byte, 10 is ":").
    QStringList filmCommands() {
        QStringList out;
        QFile log(dir.path(QStringLiteral("sim.log")));
        if (!log.open(QIODevice::ReadOnly)) return out;
        for (const QByteArray& line : log.readAll().split('\n')) {
            // The command is the second column of a log line. A line without a tab gives an empty
            // value here and is skipped by the test for "A".
            const QByteArray command = line.split('\t').value(1);
            if (!command.startsWith('A')) continue;
            out << QString::fromLatin1(command.endsWith('?') ? command : command.left(2) + "=");
        }
        return out;
    }
    // What the instrument holds as film n, in its wire form.
    QByteArray instrumentFilm(int n) { return link.Comm_Send("A" + filmCharacter(n) + "?"); }
    QString monitor() const { return dir.path(QStringLiteral("Monitor.mdb")); }
    QString upload() const { return dir.path(QStringLiteral("UploadData.mdb")); }
    // Monitor.mdb with the given films (name, tooling, material, sensors) of Gold and Odd.
    void database(const QList<std::tuple<QString, double, QString, double>>& list) {
        makeDatabase(QStringLiteral("Monitor.mdb"),
                     {QStringLiteral("INSERT INTO Material VALUES ('Gold', 19.3, 0.381), "
                                     "('Odd', 1.23456, 1)")});
        FilmConnection db(monitor());
        // The tuple has the tooling before the material, the table has them the other way round,
        // hence the changed order of the bound values. FilmNum is NULL for these films, so their
        // place in the list decides which instrument film they go to.
        for (const auto& [name, tooling, material, sensors] : list)
            EXPECT_TRUE(db.run(QStringLiteral("INSERT INTO Film VALUES (NULL, ?, ?, ?, 1.5, 0.25, "
                                              "90, ?)"),
                               {name, material, tooling, sensors}));
    }
};

QStringList films(int from, int to, const QString& what) {
    QStringList out;
    // The film number is a single character counted up from "0": 9 is "9", 10 is ":" and 12 is
    // "<", so "A<=" is the write of film 12.
    for (int n = from; n <= to; ++n) out << QStringLiteral("A") + QChar(48 + n) + what;
    return out;
}

} // namespace

TEST(FilmTransferSim, UploadMatchesMaterialsAndRewritesFilmsByNumber) {
    SimEditor f;
    f.start();
    for (int n : {1, 2}) {
        // Two films with the same density and Z-factor, to show that they end up sharing one
        // material. The instrument returns the names in capitals and filled up to 8 characters
        // with underscores: "AL a" becomes "AL_A____".
        f.films[n] = {qint16(n), n == 1 ? "AL a" : "AL b", {}, 2.7, 100, 1.08, 1, 0, 60, 3};
        ASSERT_EQ(f.cmds.WriteFilm(qint16(n)), 0);
    }
    // KEEP has no number and must come through the upload untouched. OLD3 has number 3 and must be
    // overwritten by the instrument's film 3.
    f.makeDatabase(QStringLiteral("Monitor.mdb"),
                   {QStringLiteral("INSERT INTO Material VALUES ('Gold', 19.3, 0.381)"),
                    QStringLiteral("INSERT INTO Film VALUES (NULL, 'KEEP', 'Gold', 90, 1, 0, 0, 1),"
                                   " (3, 'OLD3', 'Gold', 90, 1, 0, 0, 1)")});
    f.editor.Form_Load();
    // As the editor opened it (with the indexes of its lookups), before the upload.
    const QByteArray before = f.bytes(f.monitor());
    f.editor.cmdUpload_Click();

    EXPECT_TRUE(transferTexts(f.boxes).isEmpty()) << qPrintable(f.boxes.texts().join(" // "));
    EXPECT_EQ(f.dbFile, QStringLiteral("UploadData.mdb"));
    EXPECT_TRUE(f.editor.uploadUnsaved());
    EXPECT_EQ(f.bytes(f.monitor()), before); // the upload works on the copy
    EXPECT_EQ(f.view.caption, QStringLiteral("Films - [UploadData.mdb]"));
    // One UnitMat for the two films of 2.7 and 1.08, the next for the defaults.
    EXPECT_EQ(f.table(f.upload(), QStringLiteral("SELECT * FROM Material")),
              (QStringList{"Gold|19.3|0.381", "UnitMat1|2.7|1.08", "UnitMat2|1|1"}));
    // Film 3 stands in the row of OLD3, the second, and the films without a row are added after it
    // in order. Its Gold is gone because the instrument sends density and Z-factor but no material
    // name, and these are matched to a material here.
    EXPECT_EQ(f.table(f.upload(), QStringLiteral("SELECT FilmNum, FilmName, Material, TimeSet, "
                                                 "SensorAvg FROM Film ORDER BY rowid")),
              (QStringList{"NULL|KEEP|Gold|0|1", "3|FILM_3__|UnitMat2|0|63",
                           "1|AL_A____|UnitMat1|60|3", "2|AL_B____|UnitMat1|60|3",
                           "4|FILM_4__|UnitMat2|0|63", "5|FILM_5__|UnitMat2|0|63",
                           "6|FILM_6__|UnitMat2|0|63", "7|FILM_7__|UnitMat2|0|63",
                           "8|FILM_8__|UnitMat2|0|63", "9|FILM_9__|UnitMat2|0|63"}));
    EXPECT_EQ(f.progress.calls, (QStringList{"show Reading Tamrix Films", "hide"}));
    // One step for each of the nine films, rounded to the nearest: 5 of 9 is 55.6 and shows as 56.
    EXPECT_EQ(f.progress.percents, (QList<int>{11, 22, 33, 44, 56, 67, 78, 89, 100}));
    EXPECT_EQ(f.view.names.size(), 10);
    EXPECT_EQ(f.view.material, QStringLiteral("Gold")); // the first film is shown
    EXPECT_TRUE(f.view.commands);

    // What was uploaded compares equal when written back and read again.
    f.boxes.messages.clear();
    // The argument 1 downloads the whole list; with 0 it is the selected rows.
    f.editor.cmdDownload_Click(1);
    EXPECT_TRUE(transferTexts(f.boxes).isEmpty()) << qPrintable(f.boxes.texts().join(" // "));
}

TEST(FilmTransferSim, DownloadWritesAndVerifiesOnlyTheSelectedRows) {
    SimEditor f;
    f.start();
    f.database({{"D1", 91, "Gold", 1},
                {"D2", 92, "Gold", 3},
                {"D3", 93, "Gold", 1},
                {"D4", 94, "Gold", 1},
                {"D 5", 95, "Gold", 7},
                {"D6", 96, "Gold", 1}});
    f.editor.Form_Load();
    // Rows count from 0 and films from 1, so these are D2 and "D 5", going to films 2 and 5.
    f.view.selected = {1, 4};
    f.editor.cmdDownload_Click(0);
    EXPECT_TRUE(transferTexts(f.boxes).isEmpty()) << qPrintable(f.boxes.texts().join(" // "));
    // Both writes come before the first read: verification is a second pass. The log is looked at
    // before instrumentFilm below adds reads to it.
    EXPECT_EQ(f.filmCommands(), (QStringList{"A2=", "A5=", "A2?", "A5?"}));
    EXPECT_EQ(f.instrumentFilm(2), QByteArray("D2______ 19.300 92 0.381 1.500 0.250 90 3"));
    EXPECT_EQ(f.instrumentFilm(5), QByteArray("D_5_____ 19.300 95 0.381 1.500 0.250 90 7"));
    EXPECT_TRUE(f.instrumentFilm(3).startsWith("FILM_3__"));
    EXPECT_EQ(f.progress.calls, (QStringList{"show Writing Tamrix Films", "hide",
                                             "show Verifying Tamrix Films", "hide"}));
    // Progress follows the place in the list of six and not the number of selected films: 2 of 6
    // is 33 and 5 of 6 is 83, once for writing and once for verifying.
    EXPECT_EQ(f.progress.percents, (QList<int>{33, 83, 33, 83}));
    // The first film is shown again, alone selected; the database is unchanged.
    EXPECT_EQ(f.view.selectedFilmRows(), QList<int>{0});
    EXPECT_EQ(f.view.params[FilmEditorView::Name], QStringLiteral("D1"));
    EXPECT_FALSE(f.view.busy);
    EXPECT_EQ(f.films[2].FilmName, QStringLiteral("D2"));
}

TEST(FilmTransferSim, DownloadAllGoesNoFurtherThanTheInstrumentsFilms) {
    const struct {
        QStringList arguments;
        int written;
    } cases[] = {{{"--version", "TAMRIX 4.08"}, 9}, {{"--version", "TAMRIX 4.10"}, 12}};
    for (const auto& c : cases) {
        SimEditor f;
        f.start(c.arguments);
        QList<std::tuple<QString, double, QString, double>> twelve;
        // Twelve films are more than the 9 of version 4.08, so the last three must be left out
        // there, while 4.10 takes them all.
        for (int k = 1; k <= 12; ++k) twelve.append({QStringLiteral("F%1").arg(k), 100, "Gold", 1});
        f.database(twelve);
        f.editor.Form_Load();
        f.editor.cmdDownload_Click(1);
        EXPECT_TRUE(transferTexts(f.boxes).isEmpty()) << qPrintable(f.boxes.texts().join(" // "));
        EXPECT_EQ(f.filmCommands(), films(1, c.written, "=") + films(1, c.written, "?"));
    }
}

TEST(FilmTransferSim, ATwoSensorInstrumentGetsOnlySensorsOneAndTwo) {
    SimEditor f;
    // These arguments replace the default ones, the version included.
    f.start({"--sensors", "2"});
    f.database({{"S13", 100, "Gold", 13}, {"S6", 100, "Gold", 6}, {"S3", 100, "Gold", 3}});
    f.editor.Form_Load();
    ASSERT_TRUE(f.editor.twoSensor());
    f.editor.cmdDownload_Click(1);
    // 13 (sensors 1, 3, 4) goes as 1 and reads back as 13 AND 3: no difference.
    EXPECT_TRUE(transferTexts(f.boxes).isEmpty()) << qPrintable(f.boxes.texts().join(" // "));
    EXPECT_TRUE(f.instrumentFilm(1).endsWith(" 90 1"));
    // The sensors are bits, and an instrument with two keeps the lowest two: 6 is sensors 2 and 3,
    // and 6 AND 3 leaves 2. The 3 of the last film passes unchanged.
    EXPECT_TRUE(f.instrumentFilm(2).endsWith(" 90 2"));
    EXPECT_TRUE(f.instrumentFilm(3).endsWith(" 90 3"));
}

TEST(FilmTransferSim, MismatchesAreReportedAndCancelEndsTheVerification) {
    for (const bool cancel : {true, false}) {
        SimEditor f;
        f.start();
        // The instrument keeps whole toolings and three decimals: 99.6 and 1.23456 differ.
        f.database({{"T1", 99.6, "Gold", 1}, {"T2", 100, "Odd", 1}, {"T3", 100, "Gold", 1}});
        f.editor.Form_Load();
        // Yes answers the question before the download and Cancel the first mismatch. With no
        // answers queued, the verification runs on to the second mismatch.
        if (cancel) f.boxes.answers = {MsgAnswer::Yes, MsgAnswer::Cancel};
        f.editor.cmdDownload_Click(1);
        const QStringList expected{
            "Film Tooling for film #1 = 100.\nThe Film Tooling should be 99.6",
            "Film Density for film #2 = 1.235.\nThe Film Density should be 1.23456"};
        // transferTexts leaves out the question asked first, which is why the first mismatch is
        // messages[1] below.
        EXPECT_EQ(transferTexts(f.boxes), cancel ? expected.mid(0, 1) : expected);
        ASSERT_GE(f.boxes.messages.size(), 2u);
        EXPECT_EQ(f.boxes.messages[1].title, QStringLiteral("Tamrix Comm"));
        EXPECT_EQ(f.boxes.messages[1].buttons, MsgButtons::OkCancel);
        EXPECT_EQ(f.boxes.messages[1].icon, MsgIcon::Information);
        // Writing was finished before the first mismatch came up, so Cancel saves just the reads
        // of films 2 and 3.
        EXPECT_EQ(f.filmCommands(),
                  films(1, 3, "=") + (cancel ? films(1, 1, "?") : films(1, 3, "?")));
        // The progress window has to close and the first film has to be selected again on both
        // ways out, cancelled or not.
        EXPECT_FALSE(f.progress.shown);
        EXPECT_EQ(f.view.selectedFilmRows(), QList<int>{0});
    }
}

TEST(FilmTransferSim, NoFilmIsWrittenWhileTheShutterIsOpen) {
    SimEditor f;
    f.start();
    f.database({{"D1", 91, "Gold", 1}});
    f.editor.Form_Load();
    // Opens the shutter directly over the link, past the editor, so the editor has to ask the
    // instrument to find out. filmCommands does not list this command, since it keeps those
    // starting with "A".
    f.link.Comm_Send("U1");
    f.editor.cmdDownload_Click(0);
    ASSERT_EQ(f.boxes.messages.size(), 1u);
    EXPECT_EQ(f.boxes.messages[0].text,
              QStringLiteral("Please close shutter before downloading films."));
    EXPECT_EQ(f.boxes.messages[0].title, QStringLiteral("Shutter is opened!"));
    EXPECT_EQ(f.boxes.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(f.filmCommands().isEmpty());
    // The refusal comes before any progress window is shown, and the view must not be left busy.
    EXPECT_TRUE(f.progress.calls.isEmpty());
    EXPECT_FALSE(f.view.busy);
}

TEST(FilmTransferSim, AFilmNameWithAnExclamationMarkIsNeverSent) {
    for (const bool cancel : {false, true}) {
        SimEditor f;
        f.start();
        // Only an older file or another program can hold such a name; the editor refuses it.
        f.database({{"D1", 100, "Gold", 1}, {"A!B", 100, "Gold", 1}, {"D3", 100, "Gold", 1}});
        f.editor.Form_Load();
        // The first answer is for the question before the download, the second for the message
        // about film 2.
        if (cancel) f.boxes.answers = {MsgAnswer::Yes, MsgAnswer::Cancel};
        f.editor.cmdDownload_Click(1);
        EXPECT_EQ(transferTexts(f.boxes),
                  QStringList{"Film Name for film #2 = A!B.\nThe Film Name cannot "
                              "contain \"!\", so this film was not written."});
        // Cancel ends the download there: nothing more is written or verified.
        const QStringList written =
            cancel ? QStringList{"A1="} : QStringList{"A1=", "A3=", "A1?", "A3?"};
        EXPECT_EQ(f.filmCommands(), written);
    }
}
