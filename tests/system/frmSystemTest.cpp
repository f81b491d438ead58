// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/frmSystem.h"
#include "InstrumentFixture.h"
#include "support/widgets/UpDown.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

using P = SysParams;

// Operates the real system parameter window the way a user would, through arrow buttons, key
// presses and clicks, over a fake instrument that records the commands it gets. The parameters are
// put into cmds.SysParam before the window is built, because the window shows that copy when it
// opens. Controls are found by object name, so those names are part of what is tested. Changes
// stay in the controls until Save copies them to cmds.SysParam and sends them; Read and Close
// leave that copy alone.
struct SystemWindow : InstrumentFixture {
    std::unique_ptr<frmSystem> window;

    explicit SystemWindow(std::initializer_list<std::pair<int, double>> params = {}) {
        cmds.SysParam = SysParams::defaults();
        for (const auto& [i, v] : params) cmds.SysParam[i] = v;
        instrument.handler = [](const QByteArray&) { return FakeReply::ok(""); };
        window = std::make_unique<frmSystem>(cmds, dialogs);
    }
    // A missing control, or one of another type, is recorded as a failure here. A call whose
    // result is not used is therefore a check in itself.
    template <class T> T* find(const QString& name) const {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString text(const QString& box) const { return find<QLineEdit>(box)->text(); }
    // The arrows are tool buttons inside the spinner, named "up" and "down", and are pressed
    // directly without going through the keyboard.
    void click(const QString& spinner, const char* arrow) {
        find<UpDown>(spinner)->findChild<QToolButton*>(QLatin1String(arrow))->click();
    }
    // Selecting everything first makes the typed text replace the old one instead of joining it.
    // Return is what hands the text over to the spinner.
    void type(const QString& box, const QString& text) {
        QLineEdit* edit = find<QLineEdit>(box);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

} // namespace

TEST(frmSystem, ControlsCarryTheirNamesCaptionsAndTips) {
    SystemWindow w;
    EXPECT_EQ(w.window->windowTitle(), QStringLiteral("System Parameters"));
    const char* params[] = {"Timebase", "Min Frequency", "Max Frequency", "Min Rate",
                            "Max Rate", "Min Thickness", "Max Thickness"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(w.find<QLabel>(QStringLiteral("lblSysParam_%1").arg(i))->text(),
                  QLatin1String(params[i]));
        // These two lookups have no further use: they check that every parameter has a spinner and
        // a box under its number.
        w.find<UpDown>(QStringLiteral("spnSysParam_%1").arg(i));
        w.find<QLineEdit>(QStringLiteral("txtSysParam_%1").arg(i));
    }
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(w.find<QLabel>(QStringLiteral("lblXTool_%1").arg(k))->text(),
                  QStringLiteral("Crystal %1").arg(k));
        w.find<UpDown>(QStringLiteral("spnXTool_%1").arg(k));
        EXPECT_EQ(w.text(QStringLiteral("txtXTool_%1").arg(k)), QStringLiteral("100"));
    }
    EXPECT_EQ(w.find<QLabel>("lblRateFilt")->text(), QStringLiteral("Filter"));
    EXPECT_EQ(w.text("txtRateFilt"), QStringLiteral("4"));
    w.find<UpDown>("spnRateFilt");
    // Analog Out holds the rate and thickness spinners.
    for (int i = 3; i < 7; ++i)
        EXPECT_TRUE(w.find<QGroupBox>("fraAnalogOut")
                        ->isAncestorOf(w.find<UpDown>(QStringLiteral("spnSysParam_%1").arg(i))));
    const struct {
        const char *frame, *title, *tip, *option, *off, *on;
    } options[] = {
        {"fraSimMode", "Simulate Mode", "Enable/disable sensor simulation.", "optSimMode", "Off",
         "On"},
        {"fraFreqDisp", "Freq Display", "", "optFreqDisp", "Off", "On"},
        {"fraRateRes", "Rate Resolution", "", "optRateRes", "Low", "High"},
        {"fraEtchMode", "Etch Mode", "Reverses thickness/rate sense.", "optEtchMode", "Off", "On"},
        {"fraAnalogOut", "Analog Out", "Analog output option settings.", nullptr, "", ""},
        {"fraXTool", "X Tooling", "Overall tooling factor for each sensor.", nullptr, "", ""},
    };
    for (const auto& o : options) {
        auto* frame = w.find<QGroupBox>(QLatin1String(o.frame));
        EXPECT_EQ(frame->title(), QLatin1String(o.title));
        EXPECT_EQ(frame->toolTip(), QLatin1String(o.tip));
        // Frames without an option name hold no pair of radio buttons, so their title and tip are
        // all there is to compare.
        if (!o.option) continue;
        for (int b = 0; b < 2; ++b) {
            auto* button = w.find<QRadioButton>(QStringLiteral("%1_%2").arg(o.option).arg(b));
            EXPECT_EQ(button->text(), QLatin1String(b ? o.on : o.off));
            EXPECT_TRUE(frame->isAncestorOf(button));
            // With the default parameters all four options are off, which is button 0 of each
            // pair.
            EXPECT_EQ(button->isChecked(), b == 0) << o.option;
        }
    }
    const struct {
        const char *name, *text, *tip;
    } buttons[] = {{"cmdRead", "&Read", "Read the Tamrix system parameters."},
                   {"cmdSave", "&Save", "Send system parameters to the Tamrix."},
                   {"cmdOK", "&Close", "Close form."}};
    for (const auto& b : buttons) {
        auto* button = w.find<QPushButton>(QLatin1String(b.name));
        EXPECT_EQ(button->text(), QLatin1String(b.text));
        EXPECT_EQ(button->toolTip(), QLatin1String(b.tip));
        // Enter in a box takes the typed value; it must not press a button.
        EXPECT_FALSE(button->autoDefault() || button->isDefault()) << b.name;
    }
    // Building the window sends nothing: it shows the copy already in memory.
    EXPECT_TRUE(w.instrument.commands.isEmpty());
}

TEST(frmSystem, ArrowsKeysAndTypedNumbersMoveTheSpinners) {
    SystemWindow w(
        {{P::ThickMin, 9.999}, {P::ThickMax, 100}, {P::FreqMin, 5.5}, {P::FreqMax, 5.6}});
    EXPECT_EQ(w.text("txtSysParam_5"), QStringLiteral("9.999"));
    w.click("spnSysParam_5", "up");
    EXPECT_EQ(w.text("txtSysParam_5"), QStringLiteral("10"));
    w.click("spnSysParam_5", "down"); // 9.99 in the coarse range is 9.999 in the fine one
    EXPECT_EQ(w.text("txtSysParam_5"), QStringLiteral("9.999"));
    w.click("spnSysParam_5", "down");
    EXPECT_EQ(w.text("txtSysParam_5"), QStringLiteral("9.998"));

    // The instrument's default Max Thickness is beyond both ranges: shown as it is, and the
    // first step down lands on the top of the coarse range.
    EXPECT_EQ(w.text("txtSysParam_6"), QStringLiteral("100"));
    w.click("spnSysParam_6", "up");
    EXPECT_EQ(w.text("txtSysParam_6"), QStringLiteral("100"));
    w.click("spnSysParam_6", "down");
    EXPECT_EQ(w.text("txtSysParam_6"), QStringLiteral("99.99"));

    // One step up takes 5.5 to 5.6, which is the maximum, so the message appears and the box goes
    // back to 5.5.
    w.click("spnSysParam_1", "up");
    expectAppMessage(w.dialogs, QStringLiteral("Min. Freq too close to Max Freq."));
    EXPECT_EQ(w.text("txtSysParam_1"), QStringLiteral("5.5"));

    w.type("txtSysParam_0", "0.5");
    EXPECT_EQ(w.text("txtSysParam_0"), QStringLiteral("0.5"));
    // Text that is no number, and the 3 further down, which would be 300 on a spinner ending at
    // 200, are both dropped, and the box returns to the last value taken.
    w.type("txtSysParam_0", "fast");
    EXPECT_EQ(w.text("txtSysParam_0"), QStringLiteral("0.5"));
    w.type("txtSysParam_0", "3");
    EXPECT_EQ(w.text("txtSysParam_0"), QStringLiteral("0.5"));
    // A decimal comma is taken like a point. The value also moves the spinner from the coarse
    // range, where it stood at 99.99, into the fine one.
    w.type("txtSysParam_6", "0,75");
    EXPECT_EQ(w.text("txtSysParam_6"), QStringLiteral("0.75"));
    w.type("txtXTool_3", "250");
    // The arrow key is sent to the box and not to the spinner, so the box has to pass it on: 250
    // becomes 251.
    QTest::keyClick(w.find<QLineEdit>("txtXTool_3"), Qt::Key_Up);
    EXPECT_EQ(w.text("txtXTool_3"), QStringLiteral("251"));
    QTest::keyClick(w.find<QLineEdit>("txtRateFilt"), Qt::Key_Down);
    EXPECT_EQ(w.text("txtRateFilt"), QStringLiteral("3"));
    w.find<QRadioButton>("optRateRes_1")->click();

    w.find<QPushButton>("cmdSave")->click();
    // Every way of entering a value ends up in these two commands: 0.5 and 0.75 were typed, 9.998
    // was reached with the arrows, 251 and the filter's 3 with keys, and the 1 before that 3 is
    // the resolution option that was clicked. Values nobody touched go out with their defaults.
    EXPECT_EQ(w.instrument.commands, (QByteArrayList{"B0.5 0 0 1 3 100 100 251 100 100 100 ",
                                                     "C5.5 5.6 0 10 9.998 0.75 0 "}));
    EXPECT_TRUE(w.window->isEnabled());
    // The one message is the frequency warning; the entries that were dropped above brought up
    // none.
    EXPECT_EQ(w.dialogs.messages.size(), 1u);
}

// Tab goes from control to control the operator can see the focus on: every box, option and
// button, never a spinner's arrows (whose box takes the arrow keys).
TEST(frmSystem, TabStopsOnlyWhereTheFocusShows) {
    SystemWindow w;
    w.window->show();
    w.window->activateWindow();
    // Keyboard focus belongs to the active window, so the walk below can start only once the
    // window system has made this one active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    QWidget* first = w.find<QLineEdit>("txtSysParam_0");
    first->setFocus();
    QStringList spinners;
    int boxes = 0;
    // The walk ends when Tab comes back to the first box. The limit of 60 keeps the test from
    // running forever if the focus gets caught in a smaller circle.
    for (int i = 0; i < 60; ++i) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        // Names are collected instead of a count, so that a failure says which spinner took the
        // focus.
        if (qobject_cast<UpDown*>(at)) spinners << at->objectName();
        if (qobject_cast<QLineEdit*>(at)) ++boxes;
        QTest::keyClick(at, Qt::Key_Tab);
        if (QApplication::focusWidget() == first) break;
    }
    EXPECT_EQ(spinners, QStringList());
    EXPECT_EQ(boxes, 14); // 7 parameters, 6 crystals, the filter
}

TEST(frmSystem, ReadShowsTheCopyAgainAndCloseDropsChanges) {
    SystemWindow w({{P::Tool3, 500}, {P::Simulate, 0.4}});
    EXPECT_EQ(w.text("txtXTool_3"), QStringLiteral("100"));
    EXPECT_TRUE(w.find<QRadioButton>("optSimMode_0")->isChecked());
    w.window->show();
    w.click("spnSysParam_0", "up");
    w.find<QRadioButton>("optSimMode_1")->click();
    EXPECT_EQ(w.text("txtSysParam_0"), QStringLiteral("0.26")); // 2.5 does not fit: 0.25 shown
    w.find<QPushButton>("cmdRead")->click();
    EXPECT_EQ(w.text("txtSysParam_0"), QStringLiteral("0.25"));
    EXPECT_TRUE(w.find<QRadioButton>("optSimMode_0")->isChecked());
    // This change is left unsaved on purpose: the box goes to 99, and after closing, the copy must
    // still hold 100.
    w.click("spnXTool_1", "down");
    w.find<QPushButton>("cmdOK")->click();
    EXPECT_FALSE(w.window->isVisible());
    EXPECT_TRUE(w.instrument.commands.isEmpty());
    EXPECT_EQ(w.cmds.SysParam[P::Tool1], 100);
    EXPECT_EQ(w.cmds.SysParam[P::Tool3], 500);
}

TEST(frmSystem, SaveHoldsTheWindowUntilTheInstrumentHasAnswered) {
    SystemWindow w;
    w.window->show();
    QStringList during;
    // The handler runs in the middle of the save, when a command has reached the fake instrument.
    // What it hands to the pump is run while the window waits for the reply, the moment at which
    // an operator could interfere.
    w.instrument.handler = [&](const QByteArray& cmd) {
        // While the reply is awaited, the operator tries to change a value and to close.
        w.pump.duringProcessing([&, cmd] {
            during << QStringLiteral("%1 enabled=%2").arg(cmd.left(1)).arg(w.window->isEnabled());
            // Closing is tried in two ways, by the window's own close and by Escape; neither may
            // succeed while a reply is outstanding.
            w.window->close();
            QTest::keyClick(w.window.get(), Qt::Key_Escape);
            during << QStringLiteral("visible=%1").arg(w.window->isVisible());
        });
        return FakeReply::ok("");
    };
    w.find<QPushButton>("cmdSave")->click();
    // There is one pair of entries for each command, so the window is still disabled and visible
    // during the second one: the lock covers the whole save, not a single command.
    EXPECT_EQ(during, (QStringList{"B enabled=0", "visible=1", "C enabled=0", "visible=1"}));
    EXPECT_EQ(w.instrument.commands.size(), 2);
    EXPECT_TRUE(w.window->isEnabled());
    // Override cursors are stacked in Qt, so null here means that each one set during the save has
    // been taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Afterwards Escape closes it.
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    EXPECT_FALSE(w.window->isVisible());
}
