// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/ReadoutBox.h"
#include "monitor/ReadoutSpeech.h"

#include <QAccessible>

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

namespace tamrix {

namespace {

// QLineEdit's own margins around its line of text, inside the contents.
constexpr int HorizontalMargin = 2;
constexpr int CursorWidth = 1;

} // namespace

ReadoutBox::ReadoutBox(QWidget* parent) : QLineEdit(parent) {
    m_text.setTextFormat(Qt::PlainText);
    m_text.setPerformanceHint(QStaticText::AggressiveCaching);
    setAttribute(Qt::WA_OpaquePaintEvent);
    ReadoutSpeech::install();
    m_speechPause.setSingleShot(true);
    m_speechPause.setInterval(SpeechIntervalMs);
    connect(&m_speechPause, &QTimer::timeout, this, [this] {
        if (m_unspoken && hasFocus()) speakText();
    });
    connect(this, &QLineEdit::textChanged, this, &ReadoutBox::noteNewText);
}

void ReadoutBox::noteNewText() {
    // Only the box the operator is on speaks; the others keep quiet.
    if (!hasFocus()) return;
    if (m_speechPause.isActive())
        m_unspoken = true;
    else
        speakText();
}

void ReadoutBox::speakText() {
    m_unspoken = false;
    m_speechPause.start();
    if (text() == m_spoken) return;
    QAccessibleTextUpdateEvent event(this, 0, m_spoken, text());
    m_spoken = text();
    ReadoutSpeech::speak(&event);
}

QColor ReadoutBox::cornerColour() const {
    // The colour of the panel the box sits on, which the window's style sheet gives the active
    // window colour of the window's palette; the box's own palette, under a style sheet, no
    // longer follows the window's.
    return window()->palette().color(QPalette::Active, QPalette::Window);
}

void ReadoutBox::setCurrent(bool current) {
    setProperty("current", current);
    setAccessibleDescription(current ? QString() : tr("not current"));
    style()->unpolish(this);
    style()->polish(this);
    keepOpaque();
}

void ReadoutBox::keepOpaque() {
    // A style sheet's polish takes the attribute from a box with rounded corners or padding:
    // the box paints every pixel of itself all the same.
    setAttribute(Qt::WA_OpaquePaintEvent); // nothing to do when it is still set
}

bool ReadoutBox::event(QEvent* event) {
    const bool done = QLineEdit::event(event);
    const QEvent::Type t = event->type();
    if (t == QEvent::Polish || t == QEvent::StyleChange) keepOpaque();
    return done;
}

const QPixmap& ReadoutBox::panel(const QStyleOptionFrame& option) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    const QColor corners = cornerColour();
    if (m_panel.size() == pixels && m_panel.devicePixelRatio() == ratio &&
        m_panelPalette == palette().cacheKey() && m_panelCorners == corners &&
        m_panelState == option.state)
        return m_panel;
    m_panel = QPixmap(pixels);
    m_panel.setDevicePixelRatio(ratio);
    m_panel.fill(corners);
    QPainter p(&m_panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, this);
    m_panelPalette = palette().cacheKey();
    m_panelCorners = corners;
    m_panelState = option.state;
    return m_panel;
}

bool ReadoutBox::layOutGlyphs() {
    if (m_glyphFont != font()) {
        m_glyphFont = font();
        m_rawFont = QRawFont::fromFont(m_glyphFont);
        m_glyphs.fill({});
        m_runText.clear();
        m_runValid = false;
    }
    const QString t = text();
    if (m_runValid && t == m_runText) return true;
    m_runText = t;
    m_runValid = false;
    if (!m_rawFont.isValid()) return false;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(t.size());
    positions.reserve(t.size());
    qreal x = 0;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7f) return false;
        Glyph& g = m_glyphs[size_t(u - 0x20)];
        if (g.advance < 0) {
            int found = 1;
            if (!m_rawFont.glyphIndexesForChars(&c, 1, &g.index, &found) || found != 1 ||
                g.index == 0)
                return false; // left to QStaticText, which finds a font that has it
            QPointF advance;
            if (!m_rawFont.advancesForGlyphIndexes(&g.index, &advance, 1)) return false;
            g.advance = advance.x();
        }
        indexes.append(g.index);
        positions.append(QPointF(x, 0));
        x += g.advance;
    }
    m_run.setRawFont(m_rawFont);
    m_run.setGlyphIndexes(indexes);
    m_run.setPositions(positions);
    m_runWidth = x;
    m_runValid = true;
    return true;
}

void ReadoutBox::paintEvent(QPaintEvent* event) {
    if (hasSelectedText() || hasFocus() || !isReadOnly()) {
        {
            // The line edit's own painting leaves its corners to what lies behind.
            QPainter under(this);
            under.fillRect(rect(), cornerColour());
        }
        QLineEdit::paintEvent(event);
        return;
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    QPainter p(this);
    p.drawPixmap(0, 0, panel(option));

    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    r = r.marginsRemoved(textMargins());
    const bool glyphs = layOutGlyphs();
    if (!glyphs && (m_text.text() != text() || m_textFont != font())) {
        m_text.setText(text());
        m_text.prepare(QTransform(), font());
        m_textFont = font();
    }
    const QFontMetrics metrics = fontMetrics();
    const int width = int(std::ceil(glyphs ? m_runWidth : m_text.size().width()));
    const QRect line(r.x() + HorizontalMargin, r.y() + (r.height() - metrics.height() + 1) / 2,
                     r.width() - 2 * HorizontalMargin, metrics.height());
    const Qt::Alignment h = QStyle::visualAlignment(layoutDirection(), alignment());
    int x = line.x();
    if (h & Qt::AlignRight)
        x = line.right() + 1 - CursorWidth - width;
    else if (h & Qt::AlignHCenter)
        x = line.x() + (line.width() - width) / 2;
    p.setClipRect(r);
    p.setFont(font());
    p.setPen(palette().color(QPalette::Text));
    if (glyphs)
        p.drawGlyphRun(QPointF(x, line.y() + metrics.ascent()), m_run);
    else
        p.drawStaticText(QPointF(x, line.y()), m_text);
}

} // namespace tamrix
