// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "films/editor/FilmEditor.h"
#include "films/editor/FilmEditorView.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Ui {
class frmFilm;
}

namespace tamrix {

class frmStatus;
class UpDown;

// The film editor window: the films and materials of the database, edited with or without an
// instrument, and the buttons that move films to and from it. It only binds controls; the
// logic is in FilmEditor.
class frmFilm : public QMainWindow, public FilmEditorView {
    Q_OBJECT
public:
    // `dbFile` is the current database path, kept by the program; relative paths and the
    // upload copy live in `programFolder`.
    frmFilm(Instrument& cmds, Dialogs& dialogs, EventPump& pump, QString& dbFile,
            const QString& programFolder, QWidget* parent = nullptr);
    ~frmFilm() override;

    FilmEditor& editor() { return m_editor; }
    // The window's load: run before it is shown.
    void Form_Load() { m_editor.Form_Load(); }

    // FilmEditorView
    void showFilmList(const QAbstractItemModel& list) override;
    int currentFilmRow() const override;
    QList<int> selectedFilmRows() const override;
    void selectOnlyFilmRow(int row) override;
    void setCurrentFilmRow(int row) override;
    void setParam(int k, const QString& text) override;
    QString param(int k) const override;
    bool paramEdited(int k) const override;
    void setParamEnabled(int k, bool enabled) override;
    void setMaterialChoices(const QStringList& names) override;
    void setMaterialText(const QString& text) override;
    QString materialText() const override;
    void setSensorChecked(int k, bool checked) override;
    void setSensorEnabled(int k, bool enabled) override;
    void setTime(int minutes, int seconds) override;
    void setTransferEnabled(bool enabled) override;
    void setDatabaseEnabled(bool enabled) override;
    void setCommandsEnabled(bool enabled) override;
    void setBusyCursor(bool busy) override;
    void setCaption(const QString& caption) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void nameForScreenReaders();
    void bindControls();
    void sizeFilmList();
    // The time controls after one of them changed.
    void timeChanged();
    // A number typed into a time box moves its up-down control.
    void timeTyped(QLineEdit* box, UpDown* spin);

    std::unique_ptr<Ui::frmFilm> ui;
    frmStatus* m_status; // the editor's own progress window, above it
    std::array<QLineEdit*, FilmEditorView::Params> txtParam{};
    std::array<QCheckBox*, 6> chkSensAvg{};
    std::array<QPushButton*, 2> cmdDownload{};
    FilmEditor m_editor;
    bool m_filling = false; // the editor sets controls: their signals are not the user's
    bool m_busyCursor = false;
    // The list's current and selected rows while the film list is read anew.
    int m_keptCurrent = -1;
    QList<int> m_keptSelected;
};

} // namespace tamrix
