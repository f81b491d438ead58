// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeFilmView.h"
#include "FilmDbFixture.h"
#include "LinkFixture.h"
#include "commands/Instrument.h"
#include "films/core/ProgressWindow.h"
#include "films/editor/FilmEditor.h"

namespace tamrix::fakes {

// The messages of a transfer without Dnload All's question before and the report after.
inline QStringList transferTexts(const FakeDialogs& boxes) {
    QStringList out;
    for (const QString& t : boxes.texts())
        if (!t.startsWith(QLatin1String("Write ")) &&
            !t.contains(QLatin1String("written to the instrument")))
            out << t;
    return out;
}

// FakeDialogs that also notes the file dialogs it answered.
struct EditorDialogs : FakeDialogs {
    QStringList fileDialogs; // "open|title|filter|start"
    QString openFileName(const QString& t, const QString& f, const QString& s) override {
        fileDialogs << QStringLiteral("open|%1|%2|%3").arg(t, f, s);
        return FakeDialogs::openFileName(t, f, s);
    }
    QString saveFileName(const QString& t, const QString& f, const QString& s) override {
        fileDialogs << QStringLiteral("save|%1|%2|%3").arg(t, f, s);
        return FakeDialogs::saveFileName(t, f, s);
    }
};

struct NotedProgress : ProgressWindow {
    QStringList calls;
    QList<int> percents;
    bool shown = false;
    void ProgressShow(const QString& text) override {
        calls << QStringLiteral("show ") + text;
        shown = true;
    }
    void Progress(qint16 p) override { percents << p; }
    void ProgressHide() override {
        calls << QStringLiteral("hide");
        shown = false;
    }
};

// The film editor's logic over a fake window, with its database files in a scratch folder and
// an instrument behind a fake link (not connected unless a test connects it).
struct EditorFixture : FilmDbFixture, LinkFixture {
    EditorDialogs boxes;
    FilmTable films;
    Instrument cmds{link, films, boxes, clock};
    NotedProgress progress;
    FakeFilmView view;
    QString dbFile = QStringLiteral("Monitor.mdb");
    FilmEditor editor{FilmEditorParts{cmds, progress, boxes, pump, dbFile, folder()}, view};

    explicit EditorFixture(QByteArray version = "TAMRIX 4.10", int sensors = 6)
        : LinkFixture(std::move(version), sensors) {}

    // Monitor.mdb with three films of two materials (Gold for the first two).
    QString standardDatabase() {
        return makeDatabase(QStringLiteral("Monitor.mdb"), standardFilms());
    }
    QString box(int k) const { return view.params[size_t(k)]; }
    // The editor as the transfers see it.
    TransferHost& host() { return editor; }
};

} // namespace tamrix::fakes
