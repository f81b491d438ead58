// SPDX-License-Identifier: GPL-3.0-or-later
// Transfers whose instrument or files fail, over a fake link, a scratch store and a fake
// window.
#include "FilmInstrument.h"

#include <QDir>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

TEST(FilmTransfer, AnUploadStopsAtAFilmThatCannotBeRead) {
    const struct {
        FakeReply reply;
        QStringList messages;
    } cases[] = {
        {FakeReply::ok("FILM_3__ 1.000 100 x 1.000 0.000 0 63"),
         {"Get Film Error: Film 3 ZFactor is not a number: \"x\"", "Error reading Film number 3"}},
        {FakeReply::refuse('D'), {"Get Film Error: ", "Error reading Film number 3"}},
    };
    for (const auto& c : cases) {
        TransferInstrument f;
        f.standardDatabase();
        f.broken[3] = c.reply;
        f.transfer.cmdUpload_Click();
        EXPECT_EQ(f.boxes.texts(), c.messages);
        ASSERT_EQ(f.boxes.messages.size(), 2u);
        EXPECT_EQ(f.boxes.messages[1].title, QStringLiteral("Upload Error!"));
        EXPECT_EQ(f.boxes.messages[1].icon, MsgIcon::Critical);
        // The films read before it are stored in the copy, which stays unsaved.
        EXPECT_EQ(f.table(f.dir.path(QStringLiteral("UploadData.mdb")),
                          QStringLiteral("SELECT FilmNum, FilmName FROM Film ORDER BY rowid")),
                  (QStringList{"1|FILM_1__", "2|FILM_2__", "7|AL"}));
        EXPECT_TRUE(f.host.unsaved);
        EXPECT_EQ(f.progress.calls, (QStringList{"show Reading Tamrix Films", "hide"}));
        EXPECT_FALSE(f.host.busy);
    }
}

// Pressed while a poll of the main window is on the wire (the click is taken in that poll's
// reply wait): the transfer lets the poll's reply in first, instead of failing its first read
// as busy, and the poll still gets its own reply.
TEST(FilmTransfer, ATransferPressedDuringAPollWaitsForThePollsReply) {
    for (const bool upload : {true, false}) {
        SCOPED_TRACE(upload ? "Upload All" : "Dnload All");
        TransferInstrument f;
        f.standardDatabase();
        f.boxes.answers = {MsgAnswer::Yes};
        f.pump.atNextProcessPending([&] {
            ASSERT_EQ(f.link.Comm_GetStatus(), StatusBusy);
            upload ? f.transfer.cmdUpload_Click() : f.transfer.cmdDownload_Click(1);
        });
        EXPECT_EQ(f.link.Comm_Send("J"), QByteArray("6"));
        EXPECT_EQ(f.link.Comm_GetStatus(), StatusOk);
        if (upload) {
            EXPECT_TRUE(f.boxes.messages.empty()) << qPrintable(f.boxes.texts().join(" // "));
            EXPECT_EQ(f.filmsIn(f.upload()).size(), 9);
        } else {
            EXPECT_TRUE(f.transferTexts().isEmpty()) << qPrintable(f.boxes.texts().join(" // "));
            EXPECT_EQ(f.stored.value(3).left(8), QByteArray("AL______"));
        }
    }
}

TEST(FilmTransfer, AnUploadWithoutADatabaseStartsANewOne) {
    TransferInstrument f;
    f.transfer.cmdUpload_Click();
    EXPECT_TRUE(f.boxes.messages.empty()) << qPrintable(f.boxes.texts().join(" // "));
    EXPECT_TRUE(f.boxes.fileDialogs.isEmpty());
    EXPECT_EQ(f.filmsIn(f.upload()).size(), 9);
    EXPECT_EQ(f.host.dbFile, QStringLiteral("UploadData.mdb"));
    EXPECT_TRUE(f.store.isOpen());
    EXPECT_TRUE(f.host.unsaved);
    EXPECT_FALSE(f.dir.exists(QStringLiteral("Monitor.mdb")));
}

TEST(FilmTransfer, AFailedCopyLeavesTheWindowOnItsDatabase) {
    TransferInstrument f;
    f.standardDatabase();
    QDir(f.folder()).mkdir(QStringLiteral("UploadData.mdb")); // a folder: no file can go there
    f.transfer.cmdUpload_Click();
    ASSERT_EQ(f.boxes.messages.size(), 1u);
    EXPECT_TRUE(f.boxes.messages[0].text.startsWith(QStringLiteral("The upload could not start")))
        << qPrintable(f.boxes.messages[0].text);
    EXPECT_EQ(f.host.dbFile, QStringLiteral("Monitor.mdb"));
    EXPECT_FALSE(f.host.unsaved);
    // Back on its own database, which is open again.
    EXPECT_EQ(f.host.shown, (QStringList{"close", "open Monitor.mdb"}));
    EXPECT_TRUE(f.store.isOpen());
    EXPECT_TRUE(f.instrument.commands.isEmpty());
}

TEST(FilmTransfer, AForeignCurrentFileIsNeitherCopiedNorUploadedInto) {
    TransferInstrument f;
    const QByteArray text("not a database\r\n");
    f.dir.write(QStringLiteral("Monitor.mdb"), text);
    f.boxes.messages.clear();
    f.transfer.cmdUpload_Click();
    ASSERT_EQ(f.boxes.messages.size(), 1u);
    EXPECT_TRUE(f.boxes.messages[0].text.contains(QStringLiteral("is not a film database")));
    EXPECT_FALSE(f.dir.exists(QStringLiteral("UploadData.mdb")));
    EXPECT_EQ(f.bytes(f.monitor()), text);
    EXPECT_EQ(f.host.dbFile, QStringLiteral("Monitor.mdb"));
    EXPECT_FALSE(f.host.unsaved);
    EXPECT_TRUE(f.instrument.commands.isEmpty());
}

TEST(FilmTransfer, AReadBackThatFailsSkipsThatFilmsComparisons) {
    TransferInstrument f;
    f.standardDatabase();
    // Film 1 reads back refused, film 2 with a value that is no number; film 3 is compared.
    f.broken[1] = FakeReply::refuse('C');
    f.broken[2] = FakeReply::ok("AU2_____ 19.300 97 0.381 2.000 0.000 zero 1");
    f.transfer.cmdDownload_Click(1);
    EXPECT_EQ(f.transferTexts(),
              (QStringList{"Get Film Error: ", "Get Film Error: Film 2 TimeSet is not a number: "
                                               "\"zero\""}));
    EXPECT_FALSE(f.progress.shown);

    // The same, but film 3 has changed on the instrument: only that difference is reported;
    // a stored value that is empty never differs.
    TransferInstrument g;
    g.standardDatabase();
    g.run(g.monitor(), {QStringLiteral("UPDATE Film SET EndThick = NULL WHERE FilmName = 'AL'")});
    g.broken[3] = FakeReply::ok("AL______ 2.700 100 1.080 9.999 0.000 95 12");
    g.transfer.cmdDownload_Click(1);
    EXPECT_EQ(g.transferTexts(),
              QStringList{"Time Setpoint for film #3 = 95.\nThe Time Setpoint should be 90"});

    // A last write that timed out is caught by its read-back, not taken for a busy link.
    TransferInstrument h;
    h.standardDatabase();
    h.lostWrites = {3};
    h.boxes.answers = {MsgAnswer::Yes, MsgAnswer::Cancel};
    h.transfer.cmdDownload_Click(1);
    EXPECT_EQ(h.transferTexts(),
              QStringList{"Film Name for film #3 = FILM_3__.\nThe Film Name should be AL"});
}

TEST(FilmTransfer, FilmsOfTheSameNameGoByTheirListRow) {
    TransferInstrument f;
    f.openDatabase({QStringLiteral("INSERT INTO Material VALUES ('Gold', 19.3, 0.381)"),
                    QStringLiteral("INSERT INTO Film VALUES (1, 'AU1', 'Gold', 98, 1.5, 0, 0, 1), "
                                   "(2, 'AU1', 'Gold', 50, 2, 0, 0, 1)")});
    f.transfer.cmdDownload_Click(1);
    EXPECT_EQ(f.stored[1], QByteArray("AU1_____ 19.300 98 0.381 1.500 0.000 0 1"));
    EXPECT_EQ(f.stored[2], QByteArray("AU1_____ 19.300 50 0.381 2.000 0.000 0 1"));
    EXPECT_TRUE(f.transferTexts().isEmpty()) << qPrintable(f.boxes.texts().join(" // "));
}

TEST(FilmTransfer, DownloadAllAsksFirstAndBothDownloadsSayWhatWasWritten) {
    TransferInstrument f;
    f.standardDatabase();
    const auto before = f.stored;
    f.instrument.commands.clear();
    f.boxes.answers = {MsgAnswer::No};
    f.transfer.cmdDownload_Click(1);
    EXPECT_TRUE(f.instrument.commands.isEmpty());
    EXPECT_EQ(f.stored, before);
    ASSERT_EQ(f.boxes.messages.size(), 1u);
    EXPECT_EQ(f.boxes.messages[0].text,
              QStringLiteral("Write 3 films to positions 1\u20133 of the instrument, replacing "
                             "the films there?"));
    EXPECT_EQ(f.boxes.messages[0].buttons, MsgButtons::YesNo);

    f.boxes.messages.clear();
    f.transfer.cmdDownload_Click(1);
    EXPECT_TRUE(f.stored[3].startsWith("AL______ "));
    EXPECT_EQ(f.boxes.texts().value(1),
              QStringLiteral("3 films were written to the instrument, positions 1\u20133."));

    // The selected rows only, without a question; a row the instrument did not take is named.
    f.boxes.messages.clear();
    f.host.selected = {0, 2};
    f.lostWrites = {3};
    f.broken[3] = FakeReply::none();
    f.transfer.cmdDownload_Click(0);
    EXPECT_EQ(f.boxes.texts().value(0).left(6), QStringLiteral("Get Fi"));
    EXPECT_EQ(f.boxes.texts().value(1),
              QStringLiteral("1 film was written to the instrument, position 1.\nNot written: "
                             "position 3."));
}

// The instrument was lost during one transfer (its reply never came; here the connection
// dropped) and is back: the next transfer connects again by itself and works.
TEST(FilmTransfer, ATransferAfterTheInstrumentWasLostConnectsAgain) {
    for (const bool upload : {true, false}) {
        TransferInstrument f;
        f.standardDatabase();
        f.tcp.connected = false;
        upload ? f.transfer.cmdUpload_Click() : f.transfer.cmdDownload_Click(1);
        EXPECT_FALSE(f.boxes.messages.empty()) << "the failed transfer says so";
        ASSERT_EQ(f.link.Comm_GetStatus(), StatusTimeout);
        f.boxes.messages.clear();
        f.instrument.commands.clear();

        upload ? f.transfer.cmdUpload_Click() : f.transfer.cmdDownload_Click(1);
        EXPECT_TRUE(f.transferTexts().isEmpty()) << qPrintable(f.boxes.texts().join(" // "));
        ASSERT_GE(f.instrument.commands.size(), 2);
        EXPECT_EQ(f.instrument.commands.mid(0, 2), (QByteArrayList{"@", "J"}));
        if (upload)
            EXPECT_EQ(f.filmsIn(f.upload()).size(), 9);
        else
            EXPECT_TRUE(f.stored[3].startsWith("AL______ ")) << f.stored[3].constData();
    }
}

// A download whose instrument stops answering ends at the first write it leaves unanswered,
// and its verification at the first read-back that fails: one message, not one per film. A
// lone lost reply stops nothing.
TEST(FilmTransfer, ADownloadToAnInstrumentThatWentAwayEndsWithOneMessage) {
    QStringList films;
    for (int n = 1; n <= 9; ++n)
        films << QStringLiteral("(%1, 'F%1', 'Gold', 100, 1, 0, 0, 1)").arg(n);
    const QString nine = QStringLiteral("INSERT INTO Film VALUES ") + films.join(", ");
    const QString gold = QStringLiteral("INSERT INTO Material VALUES ('Gold', 19.3, 0.381)");

    TransferInstrument gone;
    gone.openDatabase({gold, nine});
    gone.instrument.commands.clear();
    const double start = gone.clock.elapsed();
    // From the write of film 3 on, nothing answers.
    bool away = false;
    const auto answer = gone.instrument.handler;
    gone.instrument.handler = [&](const QByteArray& c) -> std::optional<FakeReply> {
        away = away || c.startsWith("A3");
        return away ? FakeReply::none() : answer(c);
    };
    gone.transfer.cmdDownload_Click(1);
    QByteArrayList written;
    for (const QByteArray& c : gone.instrument.commands)
        if (c.startsWith('A')) written << c.left(2) + (c.endsWith('?') ? "?" : "");
    EXPECT_EQ(written, (QByteArrayList{"A1", "A2", "A3", "A1?"}));
    EXPECT_EQ(gone.transferTexts(), QStringList{"Get Film Error: "});
    EXPECT_LT(gone.clock.elapsed() - start, 10.0) << "not nine timeouts each way";

    TransferInstrument lone;
    lone.openDatabase({gold, nine});
    lone.instrument.commands.clear();
    lone.lostWrites = {4};
    lone.broken[6] = FakeReply::none();
    lone.transfer.cmdDownload_Click(1);
    int reads = 0, writes = 0;
    for (const QByteArray& c : lone.instrument.commands)
        if (c.startsWith('A')) ++(c.endsWith('?') ? reads : writes);
    EXPECT_EQ(writes, 9);
    EXPECT_EQ(reads, 9);
    // Film 4's differences, then film 6's failed read-back, and films 7 to 9 compared.
    const QStringList texts = lone.transferTexts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), "Film Name for film #4 = FILM_4__.\nThe Film Name should be F4");
    EXPECT_EQ(texts.last(), "Get Film Error: ");
    EXPECT_EQ(texts.count("Get Film Error: "), 1);
}

// The window is out of reach while a transfer waits, gets its edits stored before the store is
// read, and follows what the transfer does.
TEST(FilmTransfer, TheWindowIsOutOfReachStoresItsEditsFirstAndFollowsTheTransfer) {
    TransferInstrument f;
    f.standardDatabase();
    QList<bool> busy;
    f.duringRead = [&] { busy << f.host.busy; };
    f.host.onStoreEdits = [&] {
        f.run(f.monitor(), {QStringLiteral("UPDATE Film SET Tooling = 55 WHERE FilmNum = 1")});
    };
    f.host.selected = {0, 2};
    f.transfer.cmdDownload_Click(0);
    EXPECT_EQ(f.stored[1], QByteArray("AU1_____ 19.300 55 0.381 1.500 0.250 125 3"));
    EXPECT_EQ(f.host.shown, (QStringList{"row 0", "row 2", "only 0"}));
    EXPECT_FALSE(f.host.cursor);

    f.host.shown.clear();
    f.transfer.cmdUpload_Click();
    EXPECT_EQ(f.host.shown, (QStringList{"close", "open UploadData.mdb", "reload"}));
    EXPECT_EQ(busy.size(), 11); // 2 verified, 9 uploaded
    EXPECT_FALSE(busy.contains(false));
    EXPECT_FALSE(f.host.busy);
    EXPECT_EQ(f.host.edits, 2);
}
