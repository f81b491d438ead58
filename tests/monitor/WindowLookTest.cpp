// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's look: at its minimum size and above it no caption, button or read-out is cut
// and nothing covers anything else, whatever the window shows; its panels take their colours
// from the palette, light or dark, and the digits stay clear in both.
#include "MonitorFixture.h"
#include "films/frmStatus.h"
#include "monitor/NoMenuWindows.h"
#include "monitor/core/NoLivePlot.h"
#include "monitor/core/ReadoutFormat.h"
#include "monitor/frmMain.h"
#include "platform/HelpViewer.h"
#include "support/widgets/PaletteStyleSheet.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace tamrix;
using namespace tamrix::fakes;

namespace {

struct NoHelp : HelpViewer {
    void showContents(const QString&) override {}
};

// Puts a real frmMain on top of the fixture's fakes. The window runs its own cycle, so tests load
// it through window.cycle() and not through ctl. Members are built in the order they are declared
// and destroyed in reverse: window stands last because it is given the parts, menu windows and
// help above it.
struct LayoutFixture : MonitorFixture {
    frmStatus status{pump};
    NoLivePlot livePlot;
    NoMenuWindows windows;
    NoHelp help;
    MonitorParts windowParts{link,   cmds,    history, dataLog, viewSettings, livePlot, recorder,
                             status, dialogs, clock,   pump,    [] {},        [] {}};
    frmMain window{windowParts, windows, help};

    LayoutFixture() : MonitorFixture(6, "TAMRIX 4.10") {}

    // The widest texts each box can be given: times up to 100 hours, frequencies of a fresh
    // crystal, negative thicknesses after a zero, rates with two decimals.
    void showWidestTexts(const char* sensorView) {
        window.findChild<QAction*>(QLatin1String(sensorView))->trigger();
        // The sensor boxes hold a different quantity in each view, so the widest text depends on
        // the view: nine characters for a frequency, six for a rate or thickness.
        const QString sensor = QLatin1String(sensorView) == QLatin1String("mnuSensorFreq")
                                   ? QStringLiteral("5999999.9")
                                   : QStringLiteral("-0.012");
        window.setReadout(1, FormatRate(-99.99));
        window.setReadout(2, FormatThickness(-0.5));
        for (int k = 3; k <= 8; ++k) window.setReadout(k, sensor);
        window.setReadout(9, FormatThickness(999.94));
        // 362399 s is 100 h, 39 min and 59 s, which needs three digits for the hours.
        window.setReadout(10, FormatElapsed(362399));
        window.setReadout(11, FormatElapsed(362399));
        window.setShutterCaption(QStringLiteral("Close Shutter"));
        window.setStartStop(QStringLiteral("STOP"), Qt::red);
    }
};

// Room a line edit leaves for its text, as QLineEdit lays it out (2 px on each side inside the
// contents rectangle of its style, which holds the style sheet's border and padding).
QSize textRoom(const QLineEdit* box) {
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->rect();
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = box->style()
                        ->subElementRect(QStyle::SE_LineEditContents, &opt, box)
                        .marginsRemoved(box->textMargins());
    return {r.width() - 4, r.height() - 2};
}

QString describe(const QWidget* w) {
    return w->objectName() + QLatin1Char(' ') + QString::number(w->width()) + QLatin1Char('x') +
           QString::number(w->height());
}

// What is cut or covered in the window as it is now.
QStringList brokenParts(frmMain& window) {
    QStringList broken;
    std::vector<std::pair<QWidget*, QRect>> leaves;
    const QRect central(window.centralWidget()->mapTo(&window, QPoint(0, 0)),
                        window.centralWidget()->size());
    const QList<QWidget*> all = window.centralWidget()->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->isVisibleTo(&window)) continue;
        const bool leaf = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                          qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                          w->objectName() == QLatin1String("chartArea");
        if (!leaf || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
        if (!central.contains(r)) broken << describe(w) + " runs off the window";
        leaves.emplace_back(w, r);
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            const QFontMetrics fm(box->font());
            const QSize room = textRoom(box);
            // Past this width QLineEdit scrolls its text and the first digits go.
            const int wide = fm.horizontalAdvance(box->text()) + 1 +
                             std::max(0, -fm.minLeftBearing()) + std::max(0, -fm.minRightBearing());
            if (wide > room.width() || fm.height() > room.height())
                broken << describe(w) + " cuts \"" + box->text() + "\" at " +
                              QString::number(box->font().pointSizeF()) + " pt";
        } else if (w->objectName() != QLatin1String("chartArea")) {
            // A label's minimum is its whole text; a button's its caption and frame.
            const QSize need = qobject_cast<QLabel*>(w) ? w->sizeHint() : w->minimumSizeHint();
            if (w->width() < need.width() || w->height() < need.height())
                broken << describe(w) + " is cut (needs " + QString::number(need.width()) + "x" +
                              QString::number(need.height()) + ")";
        }
    }
    for (size_t i = 0; i < leaves.size(); ++i)
        for (size_t j = i + 1; j < leaves.size(); ++j)
            if (leaves[i].second.intersects(leaves[j].second))
                broken << describe(leaves[i].first) + " overlaps " + describe(leaves[j].first);
    return broken;
}

// Luminance contrast of two colours (1 to 21).
double contrast(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Allows a difference of 2 steps per channel, so a red of 100 matches 102 but not 103.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

// A light and a dark palette whose inactive colours are dimmed, as some desktop styles have
// them (the windows of a test are never active).
QPalette dimmedWhenInactive(QPalette p) {
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
        const QColor c = p.color(QPalette::Active, role), w = p.color(QPalette::Window);
        p.setColor(QPalette::Inactive, role,
                   QColor((c.red() + 2 * w.red()) / 3, (c.green() + 2 * w.green()) / 3,
                          (c.blue() + 2 * w.blue()) / 3));
    }
    return p;
}

QPalette lightPalette() {
    // Takes the colours from Fusion so that they do not depend on the desktop the test runs on.
    // The caller owns a style made by the factory, hence the unique_ptr; the palette is returned
    // by value and outlives it.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return dimmedWhenInactive(fusion->standardPalette());
}

QPalette darkPalette() {
    // The two colours given are button and window; Qt derives the other roles from them. setColor
    // without a group writes to all groups, so dimming has to come last or the inactive colours
    // would be overwritten.
    QPalette p(QColor(0x3a, 0x40, 0x46), QColor(0x2f, 0x34, 0x39));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xf0, 0xf1));
    p.setColor(QPalette::Text, QColor(0xee, 0xf0, 0xf1));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xf0, 0xf1));
    p.setColor(QPalette::Base, QColor(0x20, 0x23, 0x26));
    p.setColor(QPalette::Mid, QColor(0x5a, 0x62, 0x6a));
    return dimmedWhenInactive(p);
}

// Handling one event can post others, as when a new text asks for a new layout and that resizes
// the children, so several passes are made. It handles what is pending and does not wait for time
// to pass.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

} // namespace

// The layout under each style a user may run it with: the styles differ in the frame and the
// text margins they give a line edit, and so in the room left for the digits.
class WindowLayout : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        m_before = QApplication::style()->name();
        QStyle* style = QStyleFactory::create(QLatin1String(GetParam()));
        ASSERT_NE(style, nullptr) << "style " << GetParam() << " is not installed (adwaita-qt6)";
        QApplication::setStyle(style);
    }
    void TearDown() override { QApplication::setStyle(m_before); }

private:
    QString m_before;
};

INSTANTIATE_TEST_SUITE_P(
    Styles, WindowLayout, ::testing::Values("Fusion", "Adwaita", "Adwaita-Dark"),
    [](const auto& info) {
        return QString::fromLatin1(info.param).remove(QLatin1Char('-')).toStdString();
    });

TEST_P(WindowLayout, NothingIsCutOrCoveredAtTheMinimumSizeOrAboveIt) {
    LayoutFixture f;
    ASSERT_TRUE(f.window.cycle().Form_Load());
    ASSERT_TRUE(f.window.isVisible());
    for (bool online : {true, false}) {
        f.window.setOnlineControls(online);
        for (const char* view : {"mnuSensorRate", "mnuSensorThick", "mnuSensorFreq"}) {
            f.showWidestTexts(view);
            settle();
            const QSize minimum = f.window.minimumSize();
            for (const QSize& size : {minimum, QSize(1280, 900), QSize(1920, 1200)}) {
                f.window.resize(size);
                settle();
                EXPECT_EQ(f.window.size(), size.expandedTo(minimum));
                const QStringList broken = brokenParts(f.window);
                EXPECT_TRUE(broken.isEmpty())
                    << (online ? "online, " : "off line, ") << view << ", " << size.width() << "x"
                    << size.height() << ":\n  " << broken.join("\n  ").toStdString();
            }
        }
    }
}

// The window keeps to its minimum, whose size the layout works out from what it holds.
TEST_P(WindowLayout, TheWindowCannotBeMadeSmallerThanItsContentsNeed) {
    LayoutFixture f;
    ASSERT_TRUE(f.window.cycle().Form_Load());
    f.showWidestTexts("mnuSensorFreq");
    settle();
    const QSize minimum = f.window.minimumSize();
    EXPECT_GE(minimum.width(), f.window.centralWidget()->minimumSizeHint().width());
    EXPECT_GE(minimum.height(), f.window.centralWidget()->minimumSizeHint().height());
    f.window.resize(700, 500);
    settle();
    EXPECT_EQ(f.window.size(), minimum.expandedTo(QSize(700, 500)));
    EXPECT_TRUE(brokenParts(f.window).isEmpty()) << brokenParts(f.window).join('\n').toStdString();
}

TEST(WindowLook, PanelsFollowThePaletteAndTheDigitsStayClearInLightAndDark) {
    LayoutFixture f;
    ASSERT_TRUE(f.window.cycle().Form_Load());
    f.showWidestTexts("mnuSensorRate");
    f.window.resize(1280, 900);
    for (const auto& [name, palette] :
         {std::pair{"light", lightPalette()}, std::pair{"dark", darkPalette()}}) {
        f.window.setPalette(palette);
        settle();
        const QImage shot = f.window.grab().toImage();
        // Widget coordinates are used directly as image coordinates below, which holds only while
        // one unit is one pixel.
        ASSERT_EQ(shot.size(), f.window.size()) << "a device pixel ratio of 1 is assumed";
        auto pixel = [&](QWidget* w, QPoint at) {
            return shot.pixelColor(w->mapTo(&f.window, at));
        };
        // The expected base comes from the active group although the test window is inactive,
        // since the style sheets are resolved with the active colours.
        const QColor base = palette.color(QPalette::Active, QPalette::Base);
        for (const char* frame : {"fraAverages", "fraSensors"}) {
            auto* w = f.window.findChild<QWidget*>(QLatin1String(frame));
            EXPECT_TRUE(near(pixel(w, QPoint(6, w->height() / 2)), palette.color(QPalette::Window)))
                << name << " " << frame << " "
                << pixel(w, QPoint(6, w->height() / 2)).name().toStdString();
        }
        // The chart area itself has no colour of its own: empty, it shows the window's; the
        // charts drawn in it paint the palette's base.
        auto* chart = f.window.findChild<QWidget*>(QStringLiteral("chartArea"));
        EXPECT_TRUE(near(pixel(chart, chart->rect().center()), palette.color(QPalette::Window)))
            << name;
        for (int k = 1; k <= 11; ++k) {
            auto* box = f.window.findChild<QLineEdit*>(QStringLiteral("TxtData_%1").arg(k));
            const QColor background = pixel(box, QPoint(4, box->height() / 2));
            EXPECT_TRUE(near(background, base))
                << name << " box " << k << " " << background.name().toStdString();
            // The clearest pixel of the digits against the box.
            double best = 1;
            for (int y = 0; y < box->height(); ++y)
                for (int x = 0; x < box->width(); ++x)
                    best = std::max(best, contrast(pixel(box, QPoint(x, y)), background));
            // The dimmed inactive text of the dark palette would reach only a little over 3 on its
            // base, so a box that took the inactive colours would fail here.
            EXPECT_GE(best, 7.0) << name << " box " << k;
        }
    }
}

TEST(WindowLook, StyleSheetsTakeTheActiveColoursOfThePalette) {
    QPalette p;
    // The two groups get different colours, so a resolver that read the inactive one would put red
    // in place of #123456.
    p.setColor(QPalette::Active, QPalette::Mid, QColor(0x12, 0x34, 0x56));
    p.setColor(QPalette::Inactive, QPalette::Mid, Qt::red);
    p.setColor(QPalette::Active, QPalette::AlternateBase, QColor(10, 20, 30, 128));
    // The cases cover blanks inside the brackets, two uses in one text and a hyphenated role. A
    // colour with alpha comes out as rgba, an opaque one as hex. An unknown role, and "mid"
    // outside palette(), must come through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"border: 1px solid palette(mid);", "border: 1px solid #123456;"},
        {"color: palette( mid ); x: palette(mid)", "color: #123456; x: #123456"},
        {"background: palette(alternate-base)", "background: rgba(10, 20, 30, 128)"},
        {"color: palette(no-such-role)", "color: palette(no-such-role)"},
        {"QLabel#mid { color: red }", "QLabel#mid { color: red }"},
    };
    for (const auto& [pattern, resolved] : cases)
        EXPECT_EQ(PaletteStyleSheet::resolve(QLatin1String(pattern), p).toStdString(), resolved);
}
