// SPDX-License-Identifier: GPL-3.0-or-later
#include "EditorFixture.h"
#include "FilmInstrument.h"
#include "support/FileUtil.h"

#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

using P = FilmEditorView;

// Joins the texts of the recorded messages in order. With no message shown the result is empty, so
// a case can expect "" for silence.
QString messageTexts(const FakeDialogs& d) {
    return d.texts().join(QStringLiteral(" // "));
}

} // namespace

TEST(FilmEditor, OpensTheCurrentDatabaseAndShowsItsFirstFilm) {
    EditorFixture f;
    f.standardDatabase();
    f.editor.Form_Load();
    EXPECT_FALSE(f.view.transfer); // no instrument identified
    EXPECT_EQ(f.view.caption, QStringLiteral("Films - [Monitor.mdb]"));
    EXPECT_EQ(f.view.names, (QStringList{"AU1", "AU2", "AL"}));
    // Numbers are the FilmNum values of the rows, not list positions: the third film has number 7.
    EXPECT_EQ(f.view.numbers, (QStringList{"1", "2", "7"}));
    EXPECT_EQ(f.view.materials, (QStringList{"Gold", "Al"}));
    EXPECT_EQ(f.view.current, 0);
    // The order is density, tooling, Z factor, final thickness, set thickness, name. Density 19.3
    // and Z factor 0.381 come from the Gold row of Material, the other four from the film's own
    // row.
    EXPECT_EQ(f.view.params, (std::array<QString, 6>{"19.3", "98", "0.381", "1.5", "0.25", "AU1"}));
    EXPECT_EQ(f.view.material, QStringLiteral("Gold"));
    // SensorAvg is a bit mask with one bit for each box: the film's 3 is 1 + 2, so the first two
    // boxes are ticked.
    EXPECT_EQ(f.view.sensor, (std::array<bool, 6>{true, true, false, false, false, false}));
    // TimeSet is stored in seconds and split for the two controls: 125 = 2 * 60 + 5.
    EXPECT_EQ(f.view.minutes, 2);
    EXPECT_EQ(f.view.seconds, 5);
    EXPECT_TRUE(f.boxes.fileDialogs.isEmpty());
    EXPECT_TRUE(f.boxes.messages.empty());
    EXPECT_FALSE(f.editor.loading());

    // Setting the row in the fake view tells the editor nothing. The handler has to be called
    // after it, as the list widget would do.
    f.view.click(2);
    f.editor.lstDBFilms_Click();
    EXPECT_EQ(f.box(P::Name), QStringLiteral("AL"));
    EXPECT_EQ(f.box(P::Density), QStringLiteral("2.7"));
    // 12 = 4 + 8, so the third and fourth boxes are ticked and the first two, set for the film
    // before, are cleared again.
    EXPECT_EQ(f.view.sensor, (std::array<bool, 6>{false, false, true, true, false, false}));
    // 90 seconds are 1 minute 30.
    EXPECT_EQ(f.view.minutes, 1);
    EXPECT_EQ(f.view.seconds, 30);
}

TEST(FilmEditor, TheInstrumentDecidesTransfersAndSensorBoxes) {
    // The third case separates "two sensors" from "fewer than six": with three sensors all six
    // boxes stay available.
    const struct {
        QByteArray version;
        int sensors;
        bool transfer, twoSensor;
    } cases[] = {{"TAMRIX 4.10", 6, true, false},
                 {"TAMRIX 4.08", 2, true, true},
                 {"TAMRIX 4.10", 3, true, false}};
    for (const auto& c : cases) {
        EditorFixture f(c.version, c.sensors);
        // The instrument must be identified before Form_Load, since the transfer commands and
        // sensor boxes checked below are the state after opening. The test above skips this step
        // and sees transfers off.
        ASSERT_TRUE(f.connect());
        f.standardDatabase();
        f.editor.Form_Load();
        EXPECT_EQ(f.view.transfer, c.transfer);
        EXPECT_EQ(f.editor.twoSensor(), c.twoSensor) << c.sensors;
        // Boxes 1 and 2 are on in each case; boxes 3 to 6 are on unless the instrument is a
        // two-sensor one.
        EXPECT_EQ(f.view.sensorOn, (std::array<bool, 6>{true, true, !c.twoSensor, !c.twoSensor,
                                                        !c.twoSensor, !c.twoSensor}));
        EXPECT_TRUE(f.instrument.commands.isEmpty()); // opening reads nothing from it
    }
}

TEST(FilmEditor, AMissingDatabaseAsksForOneAndTheFirstAddCreatesIt) {
    // No database is made here and no file is queued for the dialog, so Monitor.mdb does not exist
    // and the open dialog counts as cancelled.
    EditorFixture f;
    f.editor.Form_Load();
    ASSERT_EQ(f.boxes.fileDialogs.size(), 1);
    EXPECT_EQ(f.boxes.fileDialogs[0],
              QStringLiteral("open|Open Database|DB Files (*.mdb)|") + f.folder());
    EXPECT_TRUE(f.view.names.isEmpty());
    EXPECT_EQ(f.view.caption, QStringLiteral("Films - [Monitor.mdb]"));
    // With no film shown there is no row an edit could go to, so the name box is disabled.
    EXPECT_FALSE(f.view.paramOn[P::Name]);
    // The caption already names Monitor.mdb, but opening must not create it. That is left to the
    // first action that has something to store.
    EXPECT_FALSE(f.dir.exists(QStringLiteral("Monitor.mdb")));

    f.boxes.inputs.push_back(QStringLiteral("AL 2"));
    f.editor.cmdAddFilm_Click();
    EXPECT_TRUE(f.boxes.messages.empty()) << qPrintable(messageTexts(f.boxes));
    EXPECT_EQ(f.view.names, QStringList{"AL 2"});
    // A film added by hand has no number: FilmNum is NULL in the file and an empty text in the
    // list.
    EXPECT_EQ(f.view.numbers, QStringList{""});
    // The new film is shown with the defaults of the table.
    EXPECT_EQ(f.view.params, (std::array<QString, 6>{"", "100", "", "1", "0", "AL 2"}));
    // The default SensorAvg is 1, the lowest bit, so just the first box is ticked.
    EXPECT_EQ(f.view.sensor, (std::array<bool, 6>{true, false, false, false, false, false}));
    EXPECT_EQ(f.filmsInFile(QStringLiteral("FilmNum, FilmName, Material, SensorAvg")),
              QStringList{"NULL|AL 2|NULL|1"});

    // Adding a material or importing films makes the database just as well.
    for (int way = 0; way < 2; ++way) {
        // A fresh fixture for each way, so the database cannot be left over from the other one.
        EditorFixture e;
        e.editor.Form_Load();
        if (way == 0) {
            e.boxes.inputs.push_back(QStringLiteral("Gold"));
            e.editor.cmdNewMat_Click();
        } else {
            // A header and one name are enough for an import; the columns left out do not stop it.
            e.boxes.files.push_back(e.dir.write(QStringLiteral("in.csv"), "FilmName\r\nAU\r\n"));
            e.editor.mnuFileImport_Click();
        }
        EXPECT_EQ(FilmStore::inspect(e.monitor()).kind, FilmStore::Kind::Ours) << way;
        // Way 0 gives no film and one material, way 1 one film and no material, so the sum is 1
        // for both.
        EXPECT_EQ(e.view.names.size() + e.view.materials.size(), 1) << way;
    }

    // A file chosen in that dialog becomes the current database.
    EditorFixture g;
    const QString other =
        g.makeDatabase(QStringLiteral("other.mdb"), {"INSERT INTO Film (FilmName) VALUES ('X')"});
    // A current path with no file behind it makes Form_Load ask, and the queued file is the
    // answer.
    g.dbFile = QStringLiteral("gone.mdb");
    g.boxes.files.push_back(other);
    g.editor.Form_Load();
    // The current path becomes the full path chosen, while the caption shows just its name part.
    EXPECT_EQ(g.dbFile, other);
    EXPECT_EQ(g.view.names, QStringList{"X"});
    EXPECT_EQ(g.view.caption, QStringLiteral("Films - [other.mdb]"));
}

TEST(FilmEditor, EditsAreStoredBeforeTheViewMovesAndWhenTheWindowCloses) {
    EditorFixture f;
    f.standardDatabase();
    f.editor.Form_Load();
    // Typing changes the box alone. The text stays pending until the editor stores its edits,
    // which the check of the file below relies on.
    f.view.type(P::Tooling, QStringLiteral("95.5"));
    f.view.type(P::ThickSet, QString()); // emptied: no value
    // A decimal comma is accepted as well as a point: this is stored as 19.32.
    f.view.type(P::Density, QStringLiteral("19,32"));
    EXPECT_EQ(f.filmsInFile(QStringLiteral("Tooling")).first(), QStringLiteral("98")); // not yet
    f.view.click(1);
    // The handler has to store the pending texts to the film shown so far before it fetches the
    // new one. In the other order they would be lost or land in AU2.
    f.editor.lstDBFilms_Click();
    // Only the first row changed. The emptied box became NULL and not 0, which is a value a film
    // can really have, as the other two rows show.
    EXPECT_EQ(f.filmsInFile(QStringLiteral("Tooling, ThickSet")),
              (QStringList{"95.5|NULL", "97|0", "100|0"}));
    // The density is the material's: the second film of Gold shows it too.
    EXPECT_EQ(f.box(P::Density), QStringLiteral("19.32"));

    // A text that is no number is refused with a message and stores nothing.
    f.view.type(P::EndThick, QStringLiteral("abc"));
    // This valid edit is pending together with the refused one. Each box is stored by itself, so
    // the bad text must not hold back the good one.
    f.view.type(P::ZFactor, QStringLiteral("0.4"));
    // The refused text does not keep the window open: the message is shown and closing goes on.
    EXPECT_TRUE(f.editor.Form_QueryUnload());
    EXPECT_EQ(f.boxes.texts(),
              QStringList{"\"abc\" is not a number. Final Thickness keeps its value."});
    // The film shown is AU2, and its final thickness is still 2.
    EXPECT_EQ(f.filmsInFile(QStringLiteral("EndThick")), (QStringList{"1.5", "2", "0.5"}));
    // The Z factor belongs to the material, so it was written to the Gold row although a film was
    // being edited.
    EXPECT_EQ(f.table(f.monitor(), QStringLiteral("SELECT ZFactor FROM Material")),
              (QStringList{"0.4", "1.08"}));
}

TEST(FilmEditor, SensorBoxesAndTimeControlsStoreAtOnce) {
    EditorFixture f;
    f.standardDatabase();
    f.editor.Form_Load();
    f.view.click(1); // AU2: sensor 1, no time
    f.editor.lstDBFilms_Click();
    // The index counts from 0, so box 1 is the second sensor with bit 2: 1 + 2 = 3. Clearing it
    // takes away that bit alone and leaves 1.
    f.editor.chkSensAvg_Click(1, true);
    EXPECT_EQ(f.filmsInFile(QStringLiteral("SensorAvg"))[1], QStringLiteral("3"));
    f.editor.chkSensAvg_Click(1, false);
    EXPECT_EQ(f.filmsInFile(QStringLiteral("SensorAvg"))[1], QStringLiteral("1"));
    // The largest time tried here: 99 * 60 + 59 = 5999 seconds. No storeEdits call follows,
    // because these controls write at once.
    f.editor.spnTime_Change(99, 59);
    EXPECT_EQ(f.filmsInFile(QStringLiteral("TimeSet"))[1], QStringLiteral("5999"));
    f.editor.spnTime_Change(2, 5);
    EXPECT_EQ(f.filmsInFile(QStringLiteral("TimeSet"))[1], QStringLiteral("125"));
}

TEST(FilmEditor, TheFilmNameRule) {
    // An empty name is replaced by one made from the film number, here 7. The reserved names are
    // refused also with something after them, as in NewFilmA, but case counts: NEWFILM is
    // accepted.
    const struct {
        QString typed;
        QString stored; // the stored name afterwards
        QString message;
    } cases[] = {
        {"", "FILM 7", ""},
        {"NEWFILM", "NEWFILM", ""},
        {"O'Neil", "O'Neil", ""},
        {"NewFilmA", "AL",
         "UnitFilm and NewFilm cannot be used for\nfilm names. Please select "
         "another name."},
        {"UnitFilm", "AL",
         "UnitFilm and NewFilm cannot be used for\nfilm names. Please select "
         "another name."},
        {"AL!2", "AL",
         "A film name cannot contain \"!\": the instrument could\nnot receive it. "
         "Please select another name."},
    };
    for (const auto& c : cases) {
        EditorFixture f;
        f.standardDatabase();
        f.editor.Form_Load();
        f.view.click(2); // AL, film number 7
        f.editor.lstDBFilms_Click();
        f.view.type(P::Name, c.typed);
        // Stores the name by itself, apart from the other boxes, which wait for the next
        // storeEdits.
        f.editor.EditFilmName();
        EXPECT_EQ(f.filmsInFile(QStringLiteral("FilmName"))[2], c.stored) << qPrintable(c.typed);
        EXPECT_EQ(messageTexts(f.boxes), c.message) << qPrintable(c.typed);
        // An empty message marks an accepted name. Then the list item must show the stored name;
        // after a refusal it must still show the old one.
        EXPECT_EQ(f.view.names[2], c.message.isEmpty() ? c.stored : QStringLiteral("AL"));
        // The film being edited stays the one shown.
        f.view.type(P::Tooling, QStringLiteral("50"));
        // The tooling typed after the rename must reach the third row, whether the name was
        // accepted or refused.
        f.host().storeEdits();
        EXPECT_EQ(f.filmsInFile(QStringLiteral("Tooling")), (QStringList{"98", "97", "50"}));
    }

    // Renamed to the name of an earlier film, it is still this film that is edited.
    EditorFixture f;
    // Unlike adding a film, renaming one to a name already in use is allowed. If the editor then
    // looked its film up by name, it would find the first AU1, and the 50 would replace that row's
    // 98.
    f.standardDatabase();
    f.editor.Form_Load();
    f.view.click(2);
    f.editor.lstDBFilms_Click();
    f.view.type(P::Name, QStringLiteral("AU1"));
    f.editor.EditFilmName();
    f.view.type(P::Tooling, QStringLiteral("50"));
    f.view.click(0);
    f.editor.lstDBFilms_Click();
    EXPECT_EQ(f.filmsInFile(QStringLiteral("FilmName, Tooling")),
              (QStringList{"AU1|98", "AU2|97", "AU1|50"}));
}

TEST(FilmEditor, MaterialChoiceGivesTheFilmTheNamedMaterial) {
    EditorFixture f;
    f.standardDatabase();
    f.editor.Form_Load();
    // Stands for a choice in the material box: the view's text is set first, then the change
    // handler reads it.
    f.view.material = QStringLiteral("Al");
    f.editor.dbcMaterial_Change();
    // The choice is stored in the film's row at once, and the material boxes then follow the new
    // material.
    EXPECT_EQ(f.filmsInFile(QStringLiteral("Material"))[0], QStringLiteral("Al"));
    EXPECT_EQ(f.box(P::Density), QStringLiteral("2.7"));
    // A name no material has: the film keeps its material, the material boxes show nothing.
    f.view.material = QStringLiteral("Alu");
    f.editor.dbcMaterial_Change();
    EXPECT_EQ(f.filmsInFile(QStringLiteral("Material"))[0], QStringLiteral("Al"));
    EXPECT_EQ(f.box(P::Density), QString());
    // No material row is shown now, so a typed density would have nowhere to go and the box is
    // disabled.
    EXPECT_FALSE(f.view.paramOn[P::Density]);
}

TEST(FilmEditor, AddMaterial) {
    EditorFixture f;
    f.standardDatabase();
    f.editor.Form_Load();
    // One answer is used for each click below. std::nullopt is a cancelled prompt, the empty
    // QString a prompt confirmed without text.
    f.boxes.inputs = {QStringLiteral("Gold"),
                      QStringLiteral("Tantalum Pentoxide"),
                      QStringLiteral("Tantalum Pentoxides"),
                      QStringLiteral("Ta2O5 'B'"),
                      std::nullopt,
                      QString()};
    f.editor.cmdNewMat_Click();
    ASSERT_EQ(f.boxes.messages.size(), 1u);
    EXPECT_EQ(f.boxes.messages[0].text,
              QStringLiteral("Duplicate name. Select another name for Material"));
    EXPECT_EQ(f.boxes.messages[0].title, QStringLiteral("Material Name already Exists!"));
    EXPECT_EQ(f.boxes.messages[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(f.box(P::Density), QStringLiteral("19.3")); // still the film's material

    f.editor.cmdNewMat_Click(); // 18 characters: the first 15 are kept
    EXPECT_EQ(f.view.material, QStringLiteral("Tantalum Pentox"));
    // A new material starts with density 1 and Z factor 1, and the film shown is switched to it.
    EXPECT_EQ(f.box(P::Density), QStringLiteral("1"));
    EXPECT_EQ(f.box(P::ZFactor), QStringLiteral("1"));
    EXPECT_EQ(f.filmsInFile(QStringLiteral("Material"))[0], QStringLiteral("Tantalum Pentox"));
    // The duplicate check must work on the shortened name: both long names give "Tantalum Pentox".
    // Compared as typed they would differ, and two materials of one name would be stored.
    f.editor.cmdNewMat_Click(); // another name typed, but the same one stored
    EXPECT_EQ(f.boxes.texts().value(1),
              QStringLiteral("Duplicate name. Select another name for Material"));
    f.editor.cmdNewMat_Click(); // an apostrophe is a character like any other
    f.editor.cmdNewMat_Click(); // cancelled
    f.editor.cmdNewMat_Click(); // empty
    EXPECT_EQ(f.view.materials, (QStringList{"Gold", "Al", "Tantalum Pentox", "Ta2O5 'B'"}));
    // The cancelled and the empty prompt changed nothing, so the film still has the last material
    // really added.
    EXPECT_EQ(f.filmsInFile(QStringLiteral("Material"))[0], QStringLiteral("Ta2O5 'B'"));
    // Six clicks asked six times, but only the two duplicates gave a message: giving up a prompt
    // is silent.
    EXPECT_EQ(f.boxes.prompts.size(), 6);
    EXPECT_EQ(f.boxes.prompts[0], QStringLiteral("Enter new material name:"));
    EXPECT_EQ(f.boxes.messages.size(), 2u);
}

TEST(FilmEditor, AddFilm) {
    EditorFixture f;
    f.standardDatabase();
    f.editor.Form_Load();
    // Names are cut to 8 characters. The first answer adds ABCDEFGH, the next two are duplicates
    // of it, D'Arcy is added once and refused once, three names hold characters that are refused,
    // and the last prompt is cancelled.
    f.boxes.inputs = {QStringLiteral("ABCDEFGHIJ"),
                      QStringLiteral("ABCDEFGHIJ"),
                      QStringLiteral("ABCDEFGH"),
                      QStringLiteral("D'Arcy"),
                      QStringLiteral("D'Arcy"),
                      QStringLiteral("AB!"),
                      QStringLiteral("A\tB"),
                      QString(QStringLiteral("A") + QChar(0) + QStringLiteral("B")),
                      std::nullopt};
    // Nine clicks use up the nine answers: two films added, six messages, one cancel.
    for (int k = 0; k < 9; ++k) f.editor.cmdAddFilm_Click();
    // The duplicate check sees the name as it is stored: ABCDEFGHIJ is the film ABCDEFGH.
    EXPECT_EQ(f.filmsInFile(QStringLiteral("FilmNum, FilmName, Material")),
              (QStringList{"1|AU1|Gold", "2|AU2|Gold", "7|AL|Al", "NULL|ABCDEFGH|Gold",
                           "NULL|D'Arcy|Gold"}));
    // Control characters are written out as \x09 and \x00 in the message. Put in raw, the tab
    // would be invisible and the zero character could cut the text short.
    EXPECT_EQ(f.boxes.texts(),
              (QStringList{"Duplicate name. Select another name for Film",
                           "Duplicate name. Select another name for Film",
                           "Duplicate name. Select another name for Film",
                           "A film name cannot contain \"!\": the instrument could\nnot receive "
                           "it. Please select another name.",
                           "A film name cannot contain control characters (A\\x09B): the\n"
                           "instrument could not receive it. Please select another name.",
                           "A film name cannot contain control characters (A\\x00B): the\n"
                           "instrument could not receive it. Please select another name."}));
    EXPECT_EQ(f.boxes.messages[0].title, QStringLiteral("Film Name already Exists!"));
    EXPECT_EQ(f.boxes.prompts[0], QStringLiteral("Enter new film name:"));
    // The last film added is the one shown.
    EXPECT_EQ(f.view.current, 4);
    EXPECT_EQ(f.box(P::Name), QStringLiteral("D'Arcy"));
}

TEST(FilmEditor, DeleteFilmDeletesTheSelectedFilmsAfterAsking) {
    EditorFixture f;
    f.standardDatabase();
    f.editor.Form_Load();
    // The selection holds list positions: 0 and 2 are AU1 and AL, with AU2 between them left
    // alone.
    f.view.selected = {0, 2};
    // The same selection is tried twice: the first click is declined and must delete nothing, the
    // second is confirmed.
    f.boxes.answers = {MsgAnswer::No, MsgAnswer::Yes};
    f.editor.cmdDelete_Click();
    EXPECT_EQ(f.filmsInFile().size(), 3);
    f.editor.cmdDelete_Click();
    EXPECT_EQ(f.filmsInFile(), QStringList{"2|AU2"});
    ASSERT_EQ(f.boxes.messages.size(), 2u);
    EXPECT_EQ(f.boxes.messages[0].text,
              QStringLiteral("Delete the 2 selected films from the database?"));
    EXPECT_EQ(f.boxes.messages[0].title, QStringLiteral("Delete Film"));
    EXPECT_EQ(f.boxes.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(f.view.names, QStringList{"AU2"});
    // The film shown before was among those deleted, so the editor has to move to one that still
    // exists.
    EXPECT_EQ(f.box(P::Name), QStringLiteral("AU2"));
    // Materials stay.
    EXPECT_EQ(f.view.materials, (QStringList{"Gold", "Al"}));

    // With a single film the question gives its name instead of a count. No answer is queued here;
    // the fake dialogs then confirm, so the last film goes too.
    f.editor.cmdDelete_Click();
    EXPECT_EQ(f.boxes.messages.back().text,
              QStringLiteral("Delete the film AU2 from the database?"));
    EXPECT_TRUE(f.filmsInFile().isEmpty());
    // An emptied database is a valid state: the boxes are blank and disabled, as no row is left to
    // edit.
    EXPECT_EQ(f.box(P::Name), QString());
    EXPECT_FALSE(f.view.paramOn[P::Tooling]);
}

TEST(FilmEditor, SaveAsWritesACopyAndGoesOnWithIt) {
    EditorFixture f;
    const QString source = f.standardDatabase();
    // The target already exists and is no database at all. The copy has to replace the whole
    // content, not open it or write over its beginning.
    const QString target = f.dir.write(QStringLiteral("Big.mdb"), QByteArray(100000, 'x'));
    f.editor.Form_Load();
    // Sets the mark of an upload not yet saved, so that the check below can see a successful save
    // clear it.
    f.host().setUploadUnsaved();
    f.view.type(P::Tooling, QStringLiteral("42")); // stored before the copy is made
    f.boxes.files = {target};
    EXPECT_TRUE(f.editor.mnuFileSave_Click());
    // The dialog itself adds ".mdb", so its overwrite question is about the file written.
    ASSERT_EQ(f.boxes.fileRequests.size(), 1u);
    const FileRequest& r = f.boxes.fileRequests[0];
    EXPECT_FALSE(r.open);
    EXPECT_EQ(r.title + '|' + r.filter + '|' + r.startPath,
              QStringLiteral("Save As Database|DB Files (*.mdb)|") + f.folder());
    EXPECT_EQ(r.defaultSuffix, QStringLiteral("mdb"));
    EXPECT_TRUE(r.confirmOverwrite);
    // Reads both tables with one query. Material has 3 columns and Film 8, so five NULLs fill up
    // the rows of Material as UNION ALL requires.
    const QString everything = QStringLiteral("SELECT * FROM Film UNION ALL SELECT *, NULL, NULL, "
                                              "NULL, NULL, NULL FROM Material");
    EXPECT_EQ(f.table(target, everything), f.table(source, everything));
    // The editor now works on the copy: path, caption and later edits all belong to the target.
    EXPECT_EQ(f.dbFile, target);
    EXPECT_FALSE(f.editor.uploadUnsaved());
    EXPECT_EQ(f.view.caption, QStringLiteral("Films - [Big.mdb]"));
    EXPECT_EQ(f.editor.displayName(), QStringLiteral("Big.mdb"));
    // 42 was still pending when the save began, so the edits must be stored before the file is
    // copied.
    EXPECT_EQ(f.table(target, QStringLiteral("SELECT Tooling FROM Film"))[0], QStringLiteral("42"));
    // Later edits land in the saved file.
    f.view.type(P::Tooling, QStringLiteral("43"));
    f.host().storeEdits();
    EXPECT_EQ(f.table(target, QStringLiteral("SELECT Tooling FROM Film"))[0], QStringLiteral("43"));

    // A dialog that gives a name without extension: ".mdb" is added, and an existing file of
    // that name is not replaced without asking.
    f.boxes.files = {f.dir.path(QStringLiteral("plain"))};
    EXPECT_TRUE(f.editor.mnuFileSave_Click());
    EXPECT_TRUE(f.dir.exists(QStringLiteral("plain.mdb")));
    // Monitor.mdb is no longer the current database at this point, just an existing file that the
    // next save would hit once ".mdb" is added.
    const QByteArray monitor = f.bytes(source);
    // Emptied so that the count below covers this one save.
    f.boxes.messages.clear();
    f.boxes.files = {f.dir.path(QStringLiteral("Monitor"))};
    f.boxes.answers = {MsgAnswer::No};
    // The dialog was asked about "Monitor", a name without a file, so the editor itself must ask
    // about Monitor.mdb. A No ends the save with false and leaves that file as it was.
    EXPECT_FALSE(f.editor.mnuFileSave_Click());
    EXPECT_EQ(f.bytes(source), monitor);
    ASSERT_EQ(f.boxes.messages.size(), 1u);
    EXPECT_TRUE(f.boxes.messages[0].text.endsWith(
        QStringLiteral("Monitor.mdb\" already exists.\nDo you want to replace it?")));
}

// A database is copied through SQLite: the edits a -wal file still holds come along, and a
// journal left beside the target is not rolled into the copy.
TEST(FilmEditor, SaveAsCopiesWhatAWalHoldsAndIgnoresAStaleJournal) {
    EditorFixture f;
    const QString source = f.standardDatabase();
    // WAL mode is recorded in the database file itself, so it also holds for the connections
    // opened later.
    f.run(source, {QStringLiteral("PRAGMA journal_mode = WAL")});
    {
        // Another program's connection, still open: its commit is only in the -wal.
        FilmConnection other(source);
        // Without automatic checkpoints the commit stays in the -wal file. A checkpoint would move
        // it into Monitor.mdb, and a plain file copy would then pass this test as well.
        ASSERT_TRUE(other.run(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
        ASSERT_TRUE(other.run(QStringLiteral("UPDATE Film SET Tooling = 11 WHERE FilmNum = 1")));
        // The editor opens and saves while the other connection is alive: closing the last
        // connection would normally checkpoint the -wal and remove it.
        f.editor.Form_Load();
        f.boxes.files = {f.dir.path(QStringLiteral("Copy.mdb"))};
        EXPECT_TRUE(f.editor.mnuFileSave_Click()) << qPrintable(f.boxes.texts().join(" // "));
        EXPECT_EQ(f.table(f.dir.path(QStringLiteral("Copy.mdb")),
                          QStringLiteral("SELECT Tooling FROM Film WHERE FilmNum = 1")),
                  QStringList{"11"});
        // Bytes 18 and 19 of an SQLite header are the write and read versions of the format: 1
        // means rollback journal, 2 means WAL. A copy still marked 2 would go on needing -wal and
        // -shm files beside it.
        EXPECT_EQ(f.bytes(f.dir.path(QStringLiteral("Copy.mdb"))).mid(18, 2),
                  QByteArray("\x01\x01")); // the copy is in rollback-journal mode
        EXPECT_TRUE(f.editor.Form_QueryUnload());
    }

    // A hot journal of an older Target.mdb, left behind by a program that died mid-write.
    const QString target = f.makeDatabase(QStringLiteral("Target.mdb"));
    QByteArray journal;
    {
        FilmConnection old(target);
        // With room for about one page, SQLite has to write changed pages to the file before the
        // commit. It syncs the journal first, which makes that journal a valid one to roll back.
        ASSERT_TRUE(old.run(QStringLiteral("PRAGMA cache_size = 1")));
        // The transaction has to stay open until the journal is read, because SQLite removes the
        // journal when it ends.
        ASSERT_TRUE(old.run(QStringLiteral("BEGIN")));
        // 200 rows of 500 characters are about 100000 bytes, far more than the cache holds, so
        // pages do spill.
        for (int k = 0; k < 200; ++k)
            ASSERT_TRUE(old.run(QStringLiteral("INSERT INTO Film (FilmName, Material) VALUES "
                                               "(?, ?)"),
                                {k, QString(500, QLatin1Char('m'))}));
        journal = f.bytes(target + QStringLiteral("-journal"));
        // Brings Target.mdb back to its old state and takes away its journal. The bytes read above
        // are put back beside it as the stale file.
        old.rollback();
    }
    // Without journal bytes the rest would pass while testing nothing.
    ASSERT_FALSE(journal.isEmpty());
    f.dir.write(QStringLiteral("Target.mdb-journal"), journal);
    // A second editor is started on the first one's database, by now with the other connection
    // closed.
    EditorFixture g;
    g.dbFile = source;
    g.editor.Form_Load();
    g.boxes.files = {target};
    EXPECT_TRUE(g.editor.mnuFileSave_Click()) << qPrintable(g.boxes.texts().join(" // "));
    // If SQLite took the old journal for one of the new file, it would write the old pages over
    // the copy, and this check or the row check below would fail.
    EXPECT_EQ(FilmStore::inspect(target).kind, FilmStore::Kind::Ours)
        << qPrintable(FilmStore::inspect(target).reason);
    EXPECT_EQ(f.table(target, QStringLiteral("SELECT FilmName, Tooling FROM Film")),
              (QStringList{"AU1|11", "AU2|97", "AL|100"}));
    EXPECT_TRUE(g.boxes.messages.empty()) << qPrintable(g.boxes.texts().join(" // "));
}

TEST(FilmEditor, AFailedSaveAsChangesNeitherPathNorFlag) {
    EditorFixture f;
    f.standardDatabase();
    f.editor.Form_Load();
    f.host().setUploadUnsaved();
    // The folder does not exist, so the target cannot be created.
    f.boxes.files = {f.dir.path(QStringLiteral("no/such/folder/x.mdb"))};
    EXPECT_FALSE(f.editor.mnuFileSave_Click());
    // The path is still the short name it began with, so later edits go to the old database.
    EXPECT_EQ(f.dbFile, QStringLiteral("Monitor.mdb"));
    EXPECT_TRUE(f.editor.uploadUnsaved());
    ASSERT_EQ(f.boxes.messages.size(), 1u);
    EXPECT_EQ(f.boxes.messages[0].title, QStringLiteral("Save As Database"));
    // Only the beginning is compared; the path and what follows it are left open.
    EXPECT_TRUE(f.boxes.messages[0].text.startsWith(
        QStringLiteral("The film database could not be saved as ")));
    // A cancelled dialog saves nothing either.
    EXPECT_FALSE(f.editor.mnuFileSave_Click());
    // The mark must outlive a failed and a cancelled save, or closing would no longer offer to
    // save the uploaded films.
    EXPECT_TRUE(f.editor.uploadUnsaved());
}

TEST(FilmEditor, ForeignFilesAreRefusedAndLeftUntouched) {
    QByteArray jet("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    jet += QByteArray(4000, '\x11');
    // One binary database of another kind and one text file. Both are given the extension .mdb, so
    // they have to be told apart from a film database by content.
    for (const QByteArray& bytes : {jet, QByteArray("Gold,19.3\r\n")}) {
        EditorFixture f;
        f.standardDatabase();
        const QString foreign = f.dir.write(QStringLiteral("films.mdb"), bytes);
        f.editor.Form_Load();
        f.boxes.files = {foreign};
        f.editor.mnuFileOpen_Click();
        ASSERT_EQ(f.boxes.messages.size(), 1u);
        EXPECT_TRUE(f.boxes.messages[0].text.startsWith(
            QStringLiteral("The file \"%1\" is not a film database of Tamrix Comm: ").arg(foreign)))
            << qPrintable(f.boxes.messages[0].text);
        // Refusing must also leave the file alone: not a byte is changed by looking into it.
        EXPECT_EQ(f.bytes(foreign), bytes);
        // The editor stays on its database and goes on working.
        EXPECT_EQ(f.dbFile, QStringLiteral("Monitor.mdb"));
        EXPECT_EQ(f.view.names.size(), 3);
        f.boxes.inputs = {QStringLiteral("NEW")};
        f.editor.cmdAddFilm_Click();
        // The three standard films and NEW: the add went to Monitor.mdb, not to the refused file.
        EXPECT_EQ(f.filmsInFile().size(), 4);
    }

    // The current database itself is foreign: a message, empty lists, and the editor shows no
    // database until one is opened: no name in the caption, nothing that needs one offered,
    // no name asked for only to be refused.
    EditorFixture f;
    const QString foreign = f.dir.write(QStringLiteral("Monitor.mdb"), jet);
    f.editor.Form_Load();
    EXPECT_EQ(f.boxes.messages.size(), 1u);
    EXPECT_TRUE(f.view.names.isEmpty());
    EXPECT_EQ(f.view.caption, QStringLiteral("Films"));
    EXPECT_FALSE(f.view.database);
    // Both answers are there to be taken, so the empty list of prompts below shows that neither
    // command got as far as asking.
    f.boxes.inputs = {QStringLiteral("NEW"), QStringLiteral("Gold")};
    f.editor.cmdAddFilm_Click();
    f.editor.cmdNewMat_Click();
    EXPECT_TRUE(f.boxes.prompts.isEmpty());
    EXPECT_EQ(f.boxes.messages.size(), 1u);
    // Adding must not create a new database over the foreign file, as it does when the file is
    // missing.
    EXPECT_EQ(f.bytes(foreign), jet);
    // A good one opened: it is shown and can be edited.
    f.makeDatabase(QStringLiteral("good.mdb"));
    f.boxes.files = {f.dir.path(QStringLiteral("good.mdb"))};
    f.editor.mnuFileOpen_Click();
    EXPECT_EQ(f.view.caption, QStringLiteral("Films - [good.mdb]"));
    EXPECT_TRUE(f.view.database);
    // Replaces the two answers left unused above.
    f.boxes.inputs = {QStringLiteral("NEW")};
    f.editor.cmdAddFilm_Click();
    EXPECT_EQ(f.view.names, QStringList{QStringLiteral("NEW")});
}

TEST(FilmEditor, ClosingAfterAnUploadAsksToSaveIt) {
    // The second case says Yes and then cancels the save dialog: the path stays on the uploaded
    // data.
    const struct {
        MsgAnswer answer;
        QString file; // chosen in the save dialog; empty: cancelled
        QString path; // the current path afterwards
    } cases[] = {
        {MsgAnswer::No, {}, "UploadData.mdb"},
        {MsgAnswer::Yes, {}, "UploadData.mdb"},
        {MsgAnswer::Yes, "Saved.mdb", "Saved.mdb"},
    };
    for (const auto& c : cases) {
        EditorFixture f;
        f.makeDatabase(QStringLiteral("UploadData.mdb"));
        f.dbFile = QStringLiteral("UploadData.mdb");
        f.editor.Form_Load();
        f.host().setUploadUnsaved();
        f.boxes.answers = {c.answer};
        if (!c.file.isEmpty()) f.boxes.files = {f.dir.path(c.file)};
        // Closing succeeds in all three cases, even when the save dialog is cancelled.
        EXPECT_TRUE(f.editor.Form_QueryUnload());
        ASSERT_FALSE(f.boxes.messages.empty());
        const auto& asked = f.boxes.messages[0];
        EXPECT_EQ(asked.text, QStringLiteral("Save Uploaded Data to a database?"));
        EXPECT_EQ(asked.title, QStringLiteral("Tamrix Comm"));
        EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
        EXPECT_EQ(asked.icon, MsgIcon::Question);
        // Only the name part is compared, since a save leaves a full path here while the untouched
        // path is a bare name.
        EXPECT_EQ(GetNamePart(f.dbFile), c.path);
        EXPECT_EQ(f.dir.exists(QStringLiteral("Saved.mdb")), !c.file.isEmpty());
    }
    // Without an upload nothing is asked.
    EditorFixture f;
    f.standardDatabase();
    f.editor.Form_Load();
    EXPECT_TRUE(f.editor.Form_QueryUnload());
    EXPECT_TRUE(f.boxes.messages.empty());
}

// Opening a file of the older layout converts the file, an empty one too, and nothing else: the
// program's copy of the instrument's films stays as the instrument gave it.
TEST(FilmEditor, OpeningAnOldLayoutFileConvertsTheFileAndLeavesTheInstrumentsFilms) {
    // The names are stored in the order B, A so that the order the conversion gives them can be
    // seen. The empty list covers a file with tables but no films.
    for (const QStringList& stored : {QStringList{"B", "A"}, QStringList{}}) {
        SCOPED_TRACE(stored.join(',').toStdString());
        EditorFixture f;
        // Built with plain SQL, as FilmStore::create would give the current layout. This one has
        // no FilmNum column, and an index stands in as the key on the name.
        f.run(f.monitor(), {"CREATE TABLE Film (FilmName TEXT, Material TEXT, Tooling REAL, "
                            "EndThick REAL, ThickSet REAL, TimeSet REAL, SensorAvg REAL)",
                            "CREATE TABLE Material (Material TEXT, Density REAL, ZFactor REAL)",
                            "CREATE INDEX PRIMARYKEY ON Film (FilmName)"});
        for (const QString& name : stored)
            f.run(f.monitor(), {"INSERT INTO Film VALUES (?, 'Gold', 100, 1, 0, 0, 1)"}, {name});
        // Each slot gets a name of its own, so a converted film written into any of them would
        // show.
        for (int slot = 0; slot < FilmTable::Slots; ++slot)
            f.films[slot].FilmName = QStringLiteral("INSTR%1").arg(slot);

        f.editor.Form_Load();
        EXPECT_TRUE(f.boxes.messages.empty()) << messageTexts(f.boxes).toStdString();
        // The old key is gone; the lookups by name and number have their indexes.
        EXPECT_EQ(f.table(f.monitor(), "SELECT name FROM pragma_index_list('Film') ORDER BY name"),
                  (QStringList{"FilmByName", "FilmByNumber"}));
        EXPECT_EQ(f.one(f.monitor(), "SELECT COUNT(*) FROM pragma_table_info('Film') "
                                     "WHERE name = 'FilmNum'"),
                  1);
        // Films are numbered from 1 in the order of their names, so A becomes 1 although it was
        // stored second. Names are filled with spaces to 8 characters: "A" and seven spaces.
        const QStringList converted =
            stored.isEmpty() ? QStringList{} : QStringList{"1|A       ", "2|B       "};
        EXPECT_EQ(f.filmsInFile(), converted);
        for (int slot = 0; slot < FilmTable::Slots; ++slot)
            EXPECT_EQ(f.films[slot].FilmName, QStringLiteral("INSTR%1").arg(slot));
    }
}

// The editor as the host of its transfers.

TEST(FilmEditor, TheEditorIsOutOfReachWhileATransferWaits) {
    FilmInstrument f;
    f.standardDatabase();
    f.editor.Form_Load();
    QList<bool> commands, closable;
    // Runs during each read from the instrument: it notes whether the commands are enabled, then
    // tries to close the window from within event processing, where a user's click would arrive.
    f.duringRead = [&] {
        commands << f.view.commands;
        f.pump.duringProcessing([&] { closable << f.editor.Form_QueryUnload(); });
    };
    f.editor.cmdDownload_Click(1);
    f.editor.cmdUpload_Click();
    EXPECT_EQ(commands.size(), 12); // 3 verified, 9 uploaded
    // The count above gives this its meaning, since an empty list would not contain true either.
    EXPECT_FALSE(commands.contains(true));
    EXPECT_FALSE(closable.contains(true));
    EXPECT_TRUE(f.view.commands);
    // The refusal to close lasts no longer than the transfer.
    EXPECT_TRUE(f.editor.Form_QueryUnload()); // once it is over
}

TEST(FilmEditor, EditsNotYetStoredGoWithTheTransfersAndExports) {
    FilmInstrument f;
    f.standardDatabase();
    f.editor.Form_Load();
    // Left pending on purpose: no storeEdits call, so the download itself has to store it first.
    f.view.type(FilmEditorView::Tooling, QStringLiteral("55"));
    f.editor.cmdDownload_Click(1);
    // The name is filled to 8 characters with underscores, then come density, tooling 55 as just
    // typed, Z factor, final thickness, set thickness, time in seconds and the sensor mask.
    // Density and Z factor are taken from the Gold row.
    EXPECT_EQ(f.stored[1], QByteArray("AU1_____ 19.300 55 0.381 1.500 0.250 125 3"));
    EXPECT_TRUE(f.transferTexts().isEmpty()) << qPrintable(f.boxes.texts().join(" // "));

    f.view.type(FilmEditorView::EndThick, QStringLiteral("4.5"));
    f.boxes.files = {f.dir.path(QStringLiteral("out.csv"))};
    f.editor.mnuFileExport_Click();
    // Shows both edits: 55, stored by the download, and 4.5, still pending when the export began.
    EXPECT_TRUE(f.dir.read(QStringLiteral("out.csv")).contains("1,AU1,Gold,19.3,55,0.381,4.5,"));

    // The material is no film of the instrument: the upload's copy keeps its new density.
    f.view.type(FilmEditorView::Density, QStringLiteral("19.25"));
    f.editor.cmdUpload_Click();
    EXPECT_EQ(f.table(f.dir.path(QStringLiteral("UploadData.mdb")),
                      QStringLiteral("SELECT Density FROM Material WHERE Material = 'Gold'")),
              QStringList{"19.25"});
}

// Two films of one name are two rows: each list row goes to its own position and is verified
// against its own values, not those of the first film of that name.

TEST(FilmEditor, DefaultsAsksFirstResetsTheInstrumentAndLeavesTheDatabase) {
    FilmInstrument f;
    f.standardDatabase();
    f.editor.Form_Load();
    const QByteArray before = f.bytes(f.monitor());
    f.instrument.replies["Z"] = {};
    // Emptied so that the checks below see just what the Defaults command sends.
    f.instrument.commands.clear();
    f.boxes.answers = {MsgAnswer::No};
    f.editor.cmdDefaults_Click();
    // The question comes before anything is sent: after a No the instrument has received nothing.
    EXPECT_TRUE(f.instrument.commands.isEmpty());
    // The queued No is used up, so this second click is confirmed by the fake dialogs and the
    // reset goes out.
    f.editor.cmdDefaults_Click();
    EXPECT_EQ(f.instrument.commands, QByteArrayList{"Z"});
    EXPECT_FALSE(f.view.busy);
    // The reset concerns the instrument alone; the database file is the same byte for byte.
    EXPECT_EQ(f.bytes(f.monitor()), before);
    EXPECT_EQ(f.boxes.texts(), (QStringList{"Reset the instrument to its defaults?",
                                            "Reset the instrument to its defaults?",
                                            "The instrument was reset to its defaults."}));
    EXPECT_EQ(f.boxes.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(f.boxes.messages[0].icon, MsgIcon::Question);
}

// Dnload All replaces the films at positions 1..n: asked first, and what was written is said.
