// SPDX-License-Identifier: GPL-3.0-or-later
// A read-out paints its frame from a cache and its text itself: it must look as the line edit
// it stands for, and the cache must follow the text, the size and the palette.
#include "monitor/ReadoutBox.h"
#include "support/widgets/PaletteStyleSheet.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QStyle>
#include <array>
#include <gtest/gtest.h>

using namespace tamrix;

namespace {

struct Ink {
    QRect box;    // where the digits are, inside the frame
    QColor inked; // their darkest (light palette) or lightest (dark palette) pixel
};

// The pixels inside the frame that differ clearly from its background.
Ink inkOf(QWidget* w) {
    const QImage image = w->grab().toImage();
    const QColor background = image.pixelColor(4, image.height() / 2);
    Ink ink;
    int best = -1;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x) {
            const QColor c = image.pixelColor(x, y);
            const int d = std::abs(c.red() - background.red()) +
                          std::abs(c.green() - background.green()) +
                          std::abs(c.blue() - background.blue());
            if (d < 120) continue;
            ink.box |= QRect(x, y, 1, 1);
            if (d > best) {
                best = d;
                ink.inked = c;
            }
        }
    return ink;
}

// As in the main window: the sheet on a panel inside the window, the palette the window's.
struct Pair {
    QWidget window;
    QWidget* panel = new QWidget(&window);
    ReadoutBox* readout = new ReadoutBox(panel);
    QLineEdit* edit = new QLineEdit(panel);

    Pair() {
        panel->setStyleSheet(QStringLiteral(
            "QLineEdit { background-color: palette(base); color: palette(text);"
            " border: 1px solid palette(mid); border-radius: 4px; padding: 2px 10px; }"
            " QLineEdit[current=\"false\"] { color: #6f7b86; }"));
        new PaletteStyleSheet(panel);
        auto* layout = new QHBoxLayout(panel);
        for (QLineEdit* e : both()) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QFont f(QStringLiteral("DejaVu Sans Mono"));
            f.setPointSize(24);
            f.setBold(true);
            e->setFont(f);
            e->setFixedSize(220, 60);
            layout->addWidget(e);
        }
        (new QHBoxLayout(&window))->addWidget(panel);
        window.show();
        QApplication::processEvents();
    }
    std::array<QLineEdit*, 2> both() const { return {readout, edit}; }
    void setText(const QString& t) {
        readout->setText(t);
        edit->setText(t);
    }
    void expectAlike(const char* step) {
        const Ink a = inkOf(readout), b = inkOf(edit);
        ASSERT_FALSE(a.box.isEmpty()) << step;
        EXPECT_LE(std::abs(a.box.left() - b.box.left()), 2) << step;
        EXPECT_LE(std::abs(a.box.right() - b.box.right()), 2) << step;
        EXPECT_LE(std::abs(a.box.top() - b.box.top()), 2) << step;
        EXPECT_LE(std::abs(a.box.bottom() - b.box.bottom()), 2) << step;
        EXPECT_LE(std::abs(a.inked.lightness() - b.inked.lightness()), 24) << step;
        const QImage ra = readout->grab().toImage(), rb = edit->grab().toImage();
        EXPECT_EQ(ra.pixelColor(4, ra.height() / 2), rb.pixelColor(4, rb.height() / 2)) << step;
        EXPECT_EQ(ra.pixelColor(ra.width() / 2, 0), rb.pixelColor(rb.width() / 2, 0)) << step;
    }
};

} // namespace

TEST(ReadoutBox, LooksAsTheLineEditAndFollowsTextSizeStateAndPalette) {
    Pair p;
    p.setText(QStringLiteral("3.09"));
    p.expectAlike("first text");
    const QRect first = inkOf(p.readout).box;

    p.setText(QStringLiteral("-123.45"));
    p.expectAlike("longer text");
    EXPECT_LT(inkOf(p.readout).box.left(), first.left() - 20);
    // Numbers are drawn from glyphs the box looked up itself, other texts as laid out by Qt.
    p.setText(QStringLiteral("AUS ÄÖ"));
    p.expectAlike("text beyond ASCII");
    p.setText(QStringLiteral("####"));
    p.expectAlike("overflow mark");

    for (QLineEdit* e : p.both()) {
        e->setFixedSize(300, 60);
        e->setProperty("current", false);
        e->style()->unpolish(e);
        e->style()->polish(e);
    }
    QApplication::processEvents();
    p.expectAlike("wider and not current");
    EXPECT_GT(inkOf(p.readout).inked.lightness(), 80); // grey, not black

    QPalette dark;
    dark.setColor(QPalette::Base, QColor(0x20, 0x22, 0x25));
    dark.setColor(QPalette::Window, QColor(0x30, 0x33, 0x36));
    dark.setColor(QPalette::Text, QColor(0xe8, 0xea, 0xed));
    dark.setColor(QPalette::Mid, QColor(0x55, 0x58, 0x5c));
    p.window.setPalette(dark);
    QApplication::processEvents();
    p.expectAlike("dark palette");
    const QImage image = p.readout->grab().toImage();
    EXPECT_EQ(image.pixelColor(4, image.height() / 2), QColor(0x20, 0x22, 0x25));
    // The corners take the panel's colour, since the box paints them itself.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0x30, 0x33, 0x36));

    for (QLineEdit* e : p.both()) e->setEnabled(false);
    p.expectAlike("disabled");
    for (QLineEdit* e : p.both()) e->setEnabled(true);

    // Text selected with the mouse is shown as a line edit shows it.
    p.readout->selectAll();
    p.edit->selectAll();
    const QImage selected = p.readout->grab().toImage(), asEdit = p.edit->grab().toImage();
    int differing = 0;
    for (int y = 3; y < selected.height() - 3; ++y)
        for (int x = 3; x < selected.width() - 3; ++x)
            differing += selected.pixelColor(x, y) != asEdit.pixelColor(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(selected.pixelColor(0, 0), QColor(0x30, 0x33, 0x36));
}
