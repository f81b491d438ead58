// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/CrystalLifeBar.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace tamrix {

CrystalLifeBar::CrystalLifeBar(int sensor, QWidget* parent) : QWidget(parent), m_sensor(sensor) {
    setObjectName(QStringLiteral("lifeBar_%1").arg(sensor));
    setAccessibleName(QCoreApplication::translate("CrystalLifeBar", "Crystal life %1").arg(sensor));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // It fills itself, so that a new value does not paint the panel behind it again.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f = font();
    f.setPointSizeF(std::max(7.0, f.pointSizeF() * 0.85));
    setFont(f);
}

QString CrystalLifeBar::text() const {
    // A crystal beyond its limits still tells how far: -3 % says more than 0 %.
    return m_life ? QStringLiteral("%1 %").arg(std::lround(*m_life)) : QString();
}

void CrystalLifeBar::setLife(std::optional<double> percent) {
    // Painted again only when what it shows changes: with the shutter open every tick brings
    // new frequencies, mostly of the same whole percent. The whole percents are compared, not
    // their texts, so that such a tick formats nothing.
    auto whole = [](std::optional<double> p) -> std::optional<long> {
        if (p) return std::lround(*p);
        return std::nullopt;
    };
    const bool same = whole(percent) == whole(m_life);
    m_life = percent;
    if (same) return;
    setAccessibleDescription(text());
    setToolTip(
        m_life ? QCoreApplication::translate("CrystalLifeBar", "Crystal %1: %2 of its life left")
                     .arg(m_sensor)
                     .arg(text())
               : QString());
    update();
}

void CrystalLifeBar::setCurrent(bool current) {
    if (current == m_current) return;
    m_current = current;
    update();
}

QSize CrystalLifeBar::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(QStringLiteral("-100 %")) * 2, fm.height() + 2};
}

void CrystalLifeBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The panel's colour, as the window's style sheet gives it (see ReadoutBox).
    p.fillRect(rect(), window()->palette().color(QPalette::Active, QPalette::Window));
    if (!m_life) return;
    const QPalette::ColorGroup group = m_current ? QPalette::Active : QPalette::Disabled;
    const QFontMetrics fm(font());
    const int textWidth = fm.horizontalAdvance(QStringLiteral("-100 %")) + 4;
    p.setPen(palette().color(group, QPalette::WindowText));
    p.drawText(QRect(width() - textWidth, 0, textWidth, height()),
               Qt::AlignRight | Qt::AlignVCenter, text());
    const int barHeight = std::min(8, height() - 2);
    const QRect bar(0, (height() - barHeight) / 2, std::max(0, width() - textWidth - 5), barHeight);
    p.setPen(palette().color(group, QPalette::Mid));
    p.setBrush(Qt::NoBrush);
    p.drawRect(bar);
    const double share = std::clamp(*m_life, 0.0, 100.0) / 100.0;
    QRect filled = bar.adjusted(1, 1, 0, 0);
    filled.setWidth(int(std::lround((bar.width() - 1) * share)));
    p.fillRect(filled, palette().color(group, m_current ? QPalette::Highlight : QPalette::Mid));
}

CrystalLifeBar* placeLifeBar(QGridLayout* grid, QWidget* box, int sensor) {
    const int index = grid->indexOf(box);
    if (index < 0) return nullptr;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    grid->removeWidget(box);
    auto* cell = new QWidget(box->parentWidget());
    cell->setObjectName(QStringLiteral("sensorCell_%1").arg(sensor));
    cell->setSizePolicy(box->sizePolicy());
    auto* line = new QVBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(2);
    line->addWidget(box);
    auto* bar = new CrystalLifeBar(sensor, cell);
    line->addWidget(bar);
    grid->addWidget(cell, row, column, rows, columns);
    return bar;
}

} // namespace tamrix
