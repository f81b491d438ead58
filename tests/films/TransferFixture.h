// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EditorFixture.h"
#include "films/store/FilmStore.h"
#include "films/transfer/FilmExchange.h"
#include "films/transfer/FilmTransfer.h"
#include "films/transfer/TransferHost.h"

namespace tamrix::fakes {

// The window a transfer runs from, as plain state: the store it shows is opened and closed as
// asked, questions go to the fake dialogs and the progress to a noted progress window.
struct FakeTransferHost : TransferHost {
    FilmStore& store;
    EditorDialogs& boxes;
    NotedProgress& progress;
    FakePump& pump;
    QString programFolder;
    QString dbFile = QStringLiteral("Monitor.mdb");
    QList<int> selected;
    bool two = false, busy = false, cursor = false, unsaved = false;
    int edits = 0;     // storeEdits() calls
    QStringList shown; // "reload", "row 2", "only 0", "close", "open UploadData.mdb"
    std::function<void()> onStoreEdits = [] {};

    FakeTransferHost(FilmStore& s, EditorDialogs& b, NotedProgress& p, FakePump& q, QString f)
        : store(s), boxes(b), progress(p), pump(q), programFolder(std::move(f)) {}

    void showProgress(const QString& text, bool cancellable) override {
        cancellable ? progress.ProgressShowCancellable(text) : progress.ProgressShow(text);
    }
    void setProgress(int percent) override { progress.Progress(qint16(percent)); }
    void hideProgress() override { progress.ProgressHide(); }
    bool progressCancelled() const override { return progress.cancelled(); }
    void processPending() override { pump.processPending(); }
    MsgAnswer ask(const QString& text, const QString& title, MsgButtons buttons,
                  MsgIcon icon) override {
        return boxes.messageBox(text, title, buttons, icon);
    }
    void databaseError(const QString& error) override {
        boxes.messageBox(QStringLiteral("Film database error: ") + error, applicationTitle(),
                         MsgButtons::Ok, MsgIcon::Exclamation);
    }
    QList<int> selectedRows() const override { return selected; }
    void setBusy(bool b) override { busy = b; }
    void setBusyCursor(bool b) override { cursor = b; }
    bool twoSensor() const override { return two; }
    void storeEdits() override {
        ++edits;
        onStoreEdits();
    }
    void reload() override { shown << QStringLiteral("reload"); }
    void showFilm(int row, bool alone) override {
        shown << QStringLiteral("%1 %2").arg(alone ? "only" : "row").arg(row);
    }
    QString folder() const override { return programFolder; }
    QString databaseName() const override { return dbFile; }
    void closeDatabase() override {
        shown << QStringLiteral("close");
        store.close();
    }
    bool openDatabase(const QString& name) override {
        shown << QStringLiteral("open ") + name;
        dbFile = name;
        return store.open(databasePath(name));
    }
    bool ensureDatabase() override {
        const QString path = databasePath(dbFile);
        if (store.isOpen()) return true;
        if (!QFileInfo::exists(path) && !FilmStore::create(path).isEmpty()) return false;
        return store.open(path);
    }
    void setUploadUnsaved() override { unsaved = true; }
};

// A transfer and a CSV exchange over a scratch store, a fake host and an instrument behind a
// fake link (not connected unless a test connects it): no editor.
struct TransferFixture : FilmDbFixture, LinkFixture {
    EditorDialogs boxes;
    FilmTable films;
    Instrument cmds{link, films, boxes, clock};
    NotedProgress progress;
    FilmStore store;
    FakeTransferHost host{store, boxes, progress, pump, folder()};
    FilmTransfer transfer{cmds, store, host};
    FilmExchange exchange{store, boxes, host};

    explicit TransferFixture(QByteArray version = "TAMRIX 4.10", int sensors = 6)
        : LinkFixture(std::move(version), sensors) {}

    QString upload() const { return dir.path(FilmTransfer::UploadDatabase); }
    // Monitor.mdb with these statements run in it, open in the store as the window has it.
    QString openDatabase(const QStringList& sql) {
        const QString path = makeDatabase(QStringLiteral("Monitor.mdb"), sql);
        EXPECT_TRUE(store.open(path)) << qPrintable(store.error());
        return path;
    }
    // Monitor.mdb with three films of two materials (Gold for the first two), open.
    QString standardDatabase() { return openDatabase(standardFilms()); }
    // The films of a file, "FilmNum|FilmName" in stored order.
    QStringList filmsIn(const QString& path) const {
        return table(path, QStringLiteral("SELECT FilmNum, FilmName FROM Film ORDER BY rowid"));
    }
};

} // namespace tamrix::fakes
