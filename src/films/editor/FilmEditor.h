// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "films/editor/FilmEditorView.h"
#include "films/editor/FilmList.h"
#include "films/editor/RecordView.h"
#include "films/transfer/TransferHost.h"

#include <QString>
#include <memory>
#include <optional>

namespace tamrix {

class Dialogs;
class EventPump;
class FilmExchange;
class FilmStore;
class FilmTransfer;
class Instrument;
class ProgressWindow;

// What the film editor works on; built by the program, by tests with fakes.
struct FilmEditorParts {
    Instrument& cmds; // the command set, its link and FilmTable
    ProgressWindow& progress;
    Dialogs& dialogs;
    EventPump& pump;
    QString& dbFile;       // the current database path, [DBFile] Name
    QString programFolder; // where relative database paths point; the dialogs start here
};

// The film editor without its widgets: the film store in four views with a current row,
// showing and editing films and materials, Open and Save As, and the host of the transfers
// with the instrument and the CSV files (FilmTransfer, FilmExchange), which reach it only as
// their TransferHost. Editing needs no instrument.
class FilmEditor : public TransferHost {
public:
    FilmEditor(const FilmEditorParts& parts, FilmEditorView& view);
    ~FilmEditor() override;

    // Opening: transfer buttons and sensor boxes as the instrument allows, then the database.
    void Form_Load();
    // The close request. False while a transfer runs (the window stays open); otherwise asks
    // about an unsaved upload, stores what the boxes hold and closes the database.
    bool Form_QueryUnload();

    void DBOpen();
    void ShowDBFilm();
    void lstDBFilms_Click() { ShowDBFilm(); }
    void dbcMaterial_Change();
    void EditFilmName();
    void chkSensAvg_Click(int k, bool checked);
    void spnTime_Change(int minutes, int seconds);
    void cmdNewMat_Click();
    void cmdAddFilm_Click();
    void cmdDelete_Click();
    void mnuFileOpen_Click();
    // True when the database was saved.
    bool mnuFileSave_Click();
    void cmdDefaults_Click();
    void cmdUpload_Click();
    void cmdDownload_Click(int index);
    void mnuFileExport_Click();
    void mnuFileImport_Click();

    // The film list the window shows, kept by the editor; only the editor changes it.
    FilmList& filmList() { return m_films; }
    const FilmList& filmList() const { return m_films; }
    // The name in the caption: the current database file without its folder.
    const QString& displayName() const { return m_displayName; }
    bool loading() const { return m_loading; }
    bool uploadUnsaved() const { return m_uploadUnsaved; }
    // While the box of sensor 3 is disabled.
    bool twoSensor() const override { return m_twoSensor; }

private:
    // What the transfers ask of the window.
    void showProgress(const QString& text, bool cancellable) override;
    void setProgress(int percent) override;
    void hideProgress() override;
    bool progressCancelled() const override;
    void processPending() override;
    MsgAnswer ask(const QString& text, const QString& title, MsgButtons buttons,
                  MsgIcon icon) override;
    void databaseError(const QString& error) override;
    QList<int> selectedRows() const override;
    // Commands out of reach while a transfer waits for the instrument.
    void setBusy(bool busy) override;
    void setBusyCursor(bool busy) override;
    // Stores the edits of the value boxes into their rows.
    void storeEdits() override;
    void reload() override;
    void showFilm(int row, bool alone) override;
    QString folder() const override { return m_parts.programFolder; }
    QString databaseName() const override { return m_parts.dbFile; }
    void closeDatabase() override;
    bool openDatabase(const QString& name) override;
    // The current database open, created first when no file of its name exists; false (after
    // a message) when that is not possible, as for a file that is not a film database.
    bool ensureDatabase() override;
    void setUploadUnsaved() override { m_uploadUnsaved = true; }

    void FormCaption(const QString& name);
    void openViews(const QString& path);
    // The film list read anew; false on a database error (the list is empty then).
    bool readFilmList();
    void showFilmList();
    void showMaterialList();
    void showFilmBoxes();
    void showMaterialBoxes();
    void showSensorsAndTime();
    void storeBoxes(RecordView& view, std::initializer_list<int> boxes);
    // A chosen file may become the current database unless it is foreign (refused with a
    // message).
    bool acceptable(const QString& path);
    // Whether a row with that value in that column exists; nullopt on a database error.
    std::optional<bool> exists(const QString& table, const QString& column, const QVariant& v);

    FilmEditorParts m_parts;
    FilmEditorView& m_view;
    std::unique_ptr<FilmStore> m_store;
    std::unique_ptr<FilmTransfer> m_transfer;
    std::unique_ptr<FilmExchange> m_exchange;
    bool m_loading = false;
    bool m_uploadUnsaved = false;
    bool m_twoSensor = false;
    bool m_busy = false;
    bool m_refused = false; // the database named was refused; none is open until one is chosen
    QString m_displayName;

    // The film list, and the three views: selected film, material list, film's material.
    FilmList m_films;
    RecordView datDBSelected{QStringLiteral("Film")};
    RecordView datMatAll{QStringLiteral("Material")};
    RecordView datMaterial{QStringLiteral("Material"), QStringLiteral("Material")};
};

} // namespace tamrix
