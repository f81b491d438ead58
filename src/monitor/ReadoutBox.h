// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGlyphRun>
#include <QLineEdit>
#include <QPixmap>
#include <QRawFont>
#include <QStaticText>
#include <QStyle>
#include <QTimer>
#include <array>

namespace tamrix {

// A read-out: a read-only line edit that paints itself cheaply, since with the shutter open
// every box shows a new value each tick. Its frame, which the style sheet draws with rounded
// corners, is drawn once per size, palette and state and then copied; the box fills its corners
// itself, so that the panel behind it is not painted again for each new value. While text is
// selected it paints as any line edit does.
class ReadoutBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ReadoutBox(QWidget* parent = nullptr);

    // Whether its value is current; the style sheet greys one that is not (property "current")
    // and sets it in italics, and a screen reader hears it in the description.
    void setCurrent(bool current);

    // Least time between two values a screen reader hears of the focused box.
    static constexpr int SpeechIntervalMs = 1000;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void keepOpaque();
    void noteNewText();
    void speakText();
    QColor cornerColour() const;
    const QPixmap& panel(const QStyleOptionFrame& option);
    // Lays the text out from glyphs looked up once per character and font, which costs far less
    // than shaping each new value; false for a text of other characters, which then goes
    // through QStaticText.
    bool layOutGlyphs();

    QPixmap m_panel;
    qint64 m_panelPalette = 0;
    QColor m_panelCorners;
    QStyle::State m_panelState;
    QStaticText m_text;
    QFont m_textFont;
    struct Glyph {
        quint32 index = 0;
        qreal advance = -1; // not looked up yet
    };
    std::array<Glyph, 0x7f - 0x20> m_glyphs{}; // printable ASCII
    QRawFont m_rawFont;
    QFont m_glyphFont;
    QGlyphRun m_run;
    QString m_runText;
    qreal m_runWidth = 0;
    bool m_runValid = false;
    QTimer m_speechPause;
    bool m_unspoken = false; // a value came while the pause ran
    QString m_spoken;
};

} // namespace tamrix
