// SPDX-License-Identifier: GPL-3.0-or-later
#include "films/frmFilm.h"
#include "AccessKeys.h"
#include "FilmDbFixture.h"
#include "LinkFixture.h"
#include "commands/Instrument.h"
#include "support/widgets/UpDown.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

// The real window over Monitor.mdb with three films, and an instrument that is online only
// when a test connects it.
struct WindowFixture : FilmDbFixture, LinkFixture {
    // Initialisers run in declaration order after both base fixtures are built, so films has to
    // stay above cmds, which is constructed from it.
    FilmTable films;
    Instrument cmds{link, films, dialogs, clock};
    QString dbFile = QStringLiteral("Monitor.mdb");
    // Declared last and so destroyed first, while cmds, dbFile and the fixtures it was built with
    // still exist.
    std::unique_ptr<frmFilm> window;

    // Sets up the database but leaves the link unconnected. The sensor count goes to the fake
    // instrument, and six matches the number of sensor boxes in the window.
    explicit WindowFixture(int sensors = 6) : LinkFixture("TAMRIX 4.10", sensors) {
        // The third film has number 7 in row 2, so a mix-up of film number and list row shows up.
        // The last two values are TimeSet and SensorAvg: 125 is 2 min 5 s, and 3 is 1 + 2, the
        // first two sensor boxes.
        makeDatabase(QStringLiteral("Monitor.mdb"),
                     {QStringLiteral("INSERT INTO Material VALUES ('Gold', 19.3, 0.381), "
                                     "('Al', 2.7, 1.08)"),
                      QStringLiteral("INSERT INTO Film VALUES (1, 'AU1', 'Gold', 98, 1.5, 0.25, "
                                     "125, 3), (2, 'AU2', 'Gold', 97, 2, 0, 0, 1), "
                                     "(7, 'AL', 'Al', 100, 0.5, 0, 90, 12)")});
    }
    // Kept apart from the constructor so that a test can connect the instrument first and have the
    // window load in that state.
    void open() {
        window = std::make_unique<frmFilm>(cmds, dialogs, pump, dbFile, folder());
        window->Form_Load();
        window->show();
    }
    // Needs open() first. A control matches by both type and name; a missing one is reported by
    // name without ending the test, and null is returned to the caller.
    template <class T> T* find(const QString& name) const {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    }
    // Boxes by index: 0 density, 1 tooling, 2 Z factor, 3 final thickness, 4 thickness setpoint, 5
    // film name.
    QLineEdit* box(int k) const { return find<QLineEdit>(QStringLiteral("txtParam_%1").arg(k)); }
    QCheckBox* sensor(int k) const {
        return find<QCheckBox>(QStringLiteral("chkSensAvg_%1").arg(k));
    }
    // Reads the stored rows from the file instead of from the window's controls, so it shows what
    // was really written. Each film gives one string, with several columns joined by "|", and
    // entry 0 is film AU1.
    QStringList column(const QString& columns) const {
        return table(dir.path(QStringLiteral("Monitor.mdb")),
                     QStringLiteral("SELECT ") + columns +
                         QStringLiteral(" FROM Film ORDER BY rowid"));
    }
    // Selecting the old text first makes the typed keys replace it. Return then ends the entry,
    // which the name and time boxes take as the moment to store.
    void type(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

} // namespace

TEST(FilmWindow, ControlsCarryTheirNamesCaptionsAndTooltips) {
    WindowFixture f;
    f.open();
    const struct {
        const char *name, *text, *tip;
    } buttons[] = {
        {"cmdNewMat", "Add Material", "Create a new material."},
        {"cmdAddFilm", "Add Film", ""},
        {"cmdDelete", "Delete Film", ""},
        {"cmdUpload", "Upload All<-", ""},
        {"cmdDownload_0", "Download ->", ""},
        {"cmdDownload_1", "Dnload All ->", ""},
        {"cmdDefaults", "Defaults ->", "Reset Tamrix to default values."},
        {"cmdClose", "Close", "Close form."},
    };
    for (const auto& b : buttons) {
        auto* w = f.find<QPushButton>(QString::fromLatin1(b.name));
        // Button captions are compared as shownCaption returns them, whereas the menu texts
        // further down are compared raw, with their ampersands.
        EXPECT_EQ(shownCaption(w->text()), QString::fromLatin1(b.text));
        EXPECT_EQ(w->toolTip(), QString::fromLatin1(b.tip)) << b.name;
    }
    const char* boxTips[] = {"Set material density.",
                             "Set film tooling.",
                             "Set Material Z factor.",
                             "Edit final thickness setpoint.",
                             "Edit thickness setpoint.",
                             "Edit the name of database film "
                             "selection."};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(f.box(k)->toolTip(), QString::fromLatin1(boxTips[k]));
    // Eight characters is also the width of the name in the instrument's film records, where AU1
    // is padded to AU1_____.
    EXPECT_EQ(f.box(5)->maxLength(), 8);
    QStringList labels;
    for (const char* name : {"lblName", "lblMaterial", "lblDensity", "lblZFactor", "lblTooling",
                             "lblEndThick", "lblThickSet", "lblTime", "lblColon"})
        labels << f.find<QLabel>(QString::fromLatin1(name))->text();
    EXPECT_EQ(labels, (QStringList{"Film Name", "Material", "Density", "Z Factor", "Tooling",
                                   "Final Thickness", "Thick SetPt", "Time SetPt", ":"}));
    auto* material = f.find<QComboBox>(QStringLiteral("dbcMaterial"));
    EXPECT_TRUE(material->isEditable());
    EXPECT_EQ(material->toolTip(), QStringLiteral("Select material for this film."));
    for (const char* name : {"txtSeconds", "spnSeconds"})
        EXPECT_EQ(f.find<QWidget>(QString::fromLatin1(name))->toolTip(),
                  QStringLiteral("Time setpoint, seconds."));
    // These two lookups discard their result: find() itself fails the test if the control is
    // missing or of another type.
    f.find<QLineEdit>(QStringLiteral("txtMinutes"));
    f.find<UpDown>(QStringLiteral("spnMinutes"));
    auto* frame = f.find<QGroupBox>(QStringLiteral("fraSensors"));
    EXPECT_EQ(frame->title(), QStringLiteral("Sensors"));
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(f.sensor(k)->text(), QString::number(k + 1));
        EXPECT_EQ(f.sensor(k)->toolTip(), QStringLiteral("Use/Ignore sensor for this film."));
        EXPECT_EQ(f.sensor(k)->parentWidget(), frame);
    }
    auto* list = f.find<QTreeView>(QStringLiteral("lstDBFilms"));
    // Extended selection lets several films be marked at once for the download of selected rows.
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list->toolTip(), QStringLiteral("Select a film to edit."));
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("FilmNum"));
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("FilmName"));
    auto* file = f.find<QMenu>(QStringLiteral("mnuFile"));
    EXPECT_EQ(file->title(), QStringLiteral("&File"));
    QStringList items;
    // A separator has neither name nor text, so it appears in the expected list as a single space.
    for (QAction* a : file->actions()) items << a->objectName() + QLatin1Char(' ') + a->text();
    EXPECT_EQ(items,
              (QStringList{"mnuFileOpen &Open Database", "mnuFileSave Save &As Database", " ",
                           "mnuFileExport &Export Films…", "mnuFileImport &Import Films…"}));
}

// "&Dnload &All ->" beside "&Delete Film" and "&Add Film", and "De&faults" beside the "&File"
// menu, left Alt+D, Alt+A and Alt+F each moving between two controls and pressing neither.
TEST(FilmWindow, EachAccessKeyReachesOneControlAndEscapeCloses) {
    WindowFixture f;
    f.open();
    EXPECT_EQ(sharedAccessKeys(f.window.get()), QStringList());
    const std::pair<const char*, const char*> keys[] = {
        {"Alt+D", "cmdDelete"}, {"Alt+A", "cmdAddFilm"}, {"Alt+M", "cmdNewMat"},
        {"Alt+U", "cmdUpload"}, {"Alt+C", "cmdClose"},   {"Alt+F", "mnuFile"}};
    // Maps each key to the controls it reaches. A key that reaches nothing yields an empty list,
    // so the comparison below fails for a missing key as well as for a shared one.
    const auto all = accessKeys(f.window.get());
    for (const auto& [key, control] : keys)
        EXPECT_EQ(all.value(QLatin1String(key)), QStringList{QLatin1String(control)}) << key;

    f.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    // The key goes to the name box and not to the window, so closing has to work from inside a
    // field.
    QTest::keyClick(f.box(5), Qt::Key_Escape);
    EXPECT_FALSE(f.window->isVisible());
}

TEST(FilmWindow, OpensOnTheDatabaseWithWhatTheInstrumentAllows) {
    WindowFixture offline;
    offline.open();
    EXPECT_EQ(offline.window->windowTitle(), QStringLiteral("Films - [Monitor.mdb]"));
    auto* list = offline.find<QTreeView>(QStringLiteral("lstDBFilms"));
    ASSERT_EQ(list->model()->rowCount(), 3);
    // Row 2 must show the stored film number 7, not a number counted from its position.
    EXPECT_EQ(list->model()->index(2, 0).data().toString(), QStringLiteral("7"));
    EXPECT_EQ(list->model()->index(2, 1).data().toString(), QStringLiteral("AL"));
    EXPECT_TRUE(list->selectionModel()->isRowSelected(0));
    EXPECT_EQ(offline.box(5)->text(), QStringLiteral("AU1"));
    // AU1 has a TimeSet of 125 s, which is 2 min and 5 s; the seconds are padded to two digits.
    EXPECT_EQ(offline.find<QLineEdit>(QStringLiteral("txtSeconds"))->text(), QStringLiteral("05"));
    // These four need the instrument, which is not connected here. The buttons checked after them
    // work on the database or the window and stay enabled.
    for (const char* name : {"cmdUpload", "cmdDownload_0", "cmdDownload_1", "cmdDefaults"})
        EXPECT_FALSE(offline.find<QPushButton>(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char* name : {"cmdNewMat", "cmdAddFilm", "cmdDelete", "cmdClose"})
        EXPECT_TRUE(offline.find<QPushButton>(QString::fromLatin1(name))->isEnabled()) << name;
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(offline.sensor(k)->isEnabled());

    WindowFixture two(2);
    // Connecting comes before open(), so the window loads with an instrument of two sensors: boxes
    // 0 and 1 are enabled and 2 to 5 are not.
    ASSERT_TRUE(two.connect());
    two.open();
    EXPECT_TRUE(two.find<QPushButton>(QStringLiteral("cmdUpload"))->isEnabled());
    for (int k = 0; k < 6; ++k) EXPECT_EQ(two.sensor(k)->isEnabled(), k < 2) << k;
}

TEST(FilmWindow, EnterInTheNameBoxStoresTheNameAndNowhereElse) {
    WindowFixture f;
    f.open();
    auto* list = f.find<QTreeView>(QStringLiteral("lstDBFilms"));
    f.type(f.box(5), QStringLiteral("GOLD 1"));
    EXPECT_EQ(f.column(QStringLiteral("FilmName"))[0], QStringLiteral("GOLD 1"));
    EXPECT_EQ(list->model()->index(0, 1).data().toString(), QStringLiteral("GOLD 1"));
    f.type(f.box(5), QStringLiteral("NewFilm1"));
    // Exactly one message also proves that the earlier change to GOLD 1 was accepted silently. The
    // refused name leaves the stored one as it was.
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].title, QStringLiteral("Invalid Film Name!"));
    EXPECT_EQ(f.column(QStringLiteral("FilmName"))[0], QStringLiteral("GOLD 1"));

    // Leaving the box after a change runs the rule as well.
    f.window->activateWindow();
    // Focus events are delivered only in an active window, and the store checked here depends on
    // the name box losing focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    f.box(5)->setFocus();
    f.box(5)->selectAll();
    // No Return is sent this time, so the new name can reach the database only through the focus
    // change that follows.
    QTest::keyClicks(f.box(5), QStringLiteral("GOLD 2"));
    f.box(1)->setFocus();
    EXPECT_EQ(f.column(QStringLiteral("FilmName"))[0], QStringLiteral("GOLD 2"));

    // Enter in the tooling box stores nothing; showing another film stores it on the way.
    f.type(f.box(1), QStringLiteral("55"));
    EXPECT_EQ(f.column(QStringLiteral("Tooling"))[0], QStringLiteral("98"));
    // The pending 55 must go to the film being left, row 0, before the boxes are filled from AU2.
    list->setCurrentIndex(list->model()->index(1, 0));
    EXPECT_EQ(f.box(5)->text(), QStringLiteral("AU2"));
    EXPECT_EQ(f.column(QStringLiteral("Tooling"))[0], QStringLiteral("55"));
}

TEST(FilmWindow, SensorBoxesAndTimeControlsStoreWhatTheUserDoes) {
    WindowFixture f;
    f.open();
    // Unchecking the second box takes its bit, worth 2, out of SensorAvg: 3 becomes 1.
    QTest::mouseClick(f.sensor(1), Qt::LeftButton);
    EXPECT_EQ(f.column(QStringLiteral("SensorAvg"))[0], QStringLiteral("1"));
    auto* up = f.find<UpDown>(QStringLiteral("spnSeconds"))->findChild<QToolButton*>("up");
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(f.find<QLineEdit>(QStringLiteral("txtSeconds"))->text(), QStringLiteral("06"));
    EXPECT_EQ(f.column(QStringLiteral("TimeSet"))[0], QStringLiteral("126"));
    // Each entry is combined with the other box: 2 min 59 s first, then 99 min 59 s, which is 99 *
    // 60 + 59 = 5999.
    f.type(f.find<QLineEdit>(QStringLiteral("txtSeconds")), QStringLiteral("59"));
    f.type(f.find<QLineEdit>(QStringLiteral("txtMinutes")), QStringLiteral("99"));
    EXPECT_EQ(f.column(QStringLiteral("TimeSet"))[0], QStringLiteral("5999"));
    QTest::mouseClick(up, Qt::LeftButton); // at its end already
    EXPECT_EQ(f.column(QStringLiteral("TimeSet"))[0], QStringLiteral("5999"));

    // Showing another film fills the boxes and stores nothing.
    auto* list = f.find<QTreeView>(QStringLiteral("lstDBFilms"));
    // Film AL has SensorAvg 12, which is 4 + 8, so boxes 2 and 3 are the checked ones. Its 90 s
    // show as 1 minute and 30 seconds.
    list->setCurrentIndex(list->model()->index(2, 0));
    EXPECT_TRUE(f.sensor(2)->isChecked());
    EXPECT_FALSE(f.sensor(0)->isChecked());
    EXPECT_EQ(f.find<QLineEdit>(QStringLiteral("txtMinutes"))->text(), QStringLiteral("1"));
    // Comparing the whole table catches a store set off by filling the controls, whether it hits
    // the film left or the film shown.
    EXPECT_EQ(f.column(QStringLiteral("SensorAvg, TimeSet")),
              (QStringList{"1|5999", "1|0", "12|90"}));
}

TEST(FilmWindow, TypingAMaterialNameChoosesIt) {
    WindowFixture f;
    f.open();
    auto* material = f.find<QComboBox>(QStringLiteral("dbcMaterial"));
    material->lineEdit()->selectAll();
    // No Return follows: completing a known name is enough to store it. The density box then
    // changes from Gold's 19.3 to Al's 2.7, a value held in the Material table and not in the film
    // row.
    QTest::keyClicks(material->lineEdit(), QStringLiteral("Al"));
    EXPECT_EQ(f.column(QStringLiteral("Material"))[0], QStringLiteral("Al"));
    EXPECT_EQ(f.box(0)->text(), QStringLiteral("2.7"));
}

TEST(FilmWindow, ClosingAsksAboutAnUploadAndClosesWhateverTheAnswer) {
    WindowFixture f;
    f.open();
    // Sets the unsaved state directly through the TransferHost interface, so no instrument or real
    // upload is needed.
    static_cast<TransferHost&>(f.window->editor()).setUploadUnsaved();
    // The answer has to be queued before close(), which asks its question while it runs.
    f.dialogs.answers = {MsgAnswer::No};
    EXPECT_TRUE(f.window->close());
    EXPECT_FALSE(f.window->isVisible());
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Save Uploaded Data to a database?"));
    // Declining to save leaves the window's database name unchanged.
    EXPECT_EQ(f.dbFile, QStringLiteral("Monitor.mdb"));
}

// The list read anew after a transfer keeps the rows selected for a download and the film shown.
TEST(FilmWindow, TheListReadAnewKeepsItsSelectionAndCurrentRow) {
    WindowFixture f;
    f.open();
    auto* list = f.find<QTreeView>(QStringLiteral("lstDBFilms"));
    // The order matters: setting the current index replaces the selection, so row 0 is added
    // afterwards. select() leaves the current row at 2, which makes selection and current row
    // differ.
    list->setCurrentIndex(list->model()->index(2, 0));
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    static_cast<TransferHost&>(f.window->editor()).reload();
    QList<int> selected;
    for (const QModelIndex& i : list->selectionModel()->selectedRows()) selected << i.row();
    // selectedRows() promises no order, so the rows are sorted before they are compared.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (QList<int>{0, 2}));
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_EQ(f.box(5)->text(), QStringLiteral("AL"));
}
