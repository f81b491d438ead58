// SPDX-License-Identifier: GPL-3.0-or-later
#include "alarms/AlarmBanner.h"

#include "alarms/core/AlarmText.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

namespace tamrix {

namespace {

// Turns a list of alarms into rows of widgets. setAlarms() discards the old rows, has addRow()
// build one for each alarm and shows the frame only if there are any. The banner keeps no alarm
// data: its buttons and shortcut just emit signals, and a row changes only when setAlarms() is
// called again. The free functions word an alarm's state, its times and the count.
QString stateWord(const Alarm& a) {
    if (a.active && a.acknowledged)
        return QCoreApplication::translate("AlarmBanner", "Acknowledged");
    return a.active ? QCoreApplication::translate("AlarmBanner", "ALARM")
                    : QCoreApplication::translate("AlarmBanner", "Cleared");
}

QString clock(const QDateTime& t) {
    return t.toLocalTime().toString(QStringLiteral("H:mm:ss"));
}

} // namespace

// Builds the text from parts, in local time: an alarm that was escalated and then cleared reads
// "raised 9:05:07, cleared 9:20:00, escalated". The cleared part needs both an inactive alarm and
// a valid time.
QString alarmTimeText(const Alarm& a) {
    QString text = QCoreApplication::translate("AlarmBanner", "raised %1").arg(clock(a.raised));
    if (!a.active && a.cleared.isValid())
        text += QCoreApplication::translate("AlarmBanner", ", cleared %1").arg(clock(a.cleared));
    if (a.escalated) text += QCoreApplication::translate("AlarmBanner", ", escalated");
    return text;
}

QString alarmCountText(int unacknowledged) {
    if (unacknowledged <= 0) return {};
    return unacknowledged == 1
               ? QCoreApplication::translate("AlarmBanner", "1 alarm")
               : QCoreApplication::translate("AlarmBanner", "%1 alarms").arg(unacknowledged);
}

AlarmBanner::AlarmBanner(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("fraAlarms"));
    setFrameShape(QFrame::Box);
    auto* outer = new QVBoxLayout(this);
    m_rowsHolder = new QWidget(this);
    m_rows = new QVBoxLayout(m_rowsHolder);
    m_rows->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_rowsHolder);
    auto* all = new QPushButton(
        QCoreApplication::translate("AlarmBanner", "Acknowledge &all (Ctrl+K)"), this);
    all->setObjectName(QStringLiteral("cmdAcknowledgeAll"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(all);
    outer->addLayout(bottom);
    connect(all, &QPushButton::clicked, this, &AlarmBanner::acknowledgeAll);
    // Wherever the focus is in the window, as the operator may be anywhere when it sounds.
    auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    key->setContext(Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, &AlarmBanner::acknowledgeAll);
    // There are no rows yet; setAlarms() makes the banner visible.
    hide();
}

// The index only makes the object names distinct. It is a position, 1 for the newest alarm, so the
// same alarm gets another number when a newer one arrives; the acknowledge signal therefore
// carries kind and sensor instead.
void AlarmBanner::addRow(int index, const Alarm& a) {
    auto* row = new QWidget(m_rowsHolder);
    row->setObjectName(QStringLiteral("rowAlarm_%1").arg(index));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(row);
    icon->setObjectName(QStringLiteral("lblAlarmIcon_%1").arg(index));
    // The warning icon is kept for alarms that hold and are not acknowledged; acknowledged or
    // cleared ones get the milder icon.
    const QStyle::StandardPixmap which = a.active && !a.acknowledged
                                             ? QStyle::SP_MessageBoxWarning
                                             : QStyle::SP_MessageBoxInformation;
    // Half as large again as the style's small icon: 16 pixels become 24.
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) * 3 / 2;
    icon->setPixmap(style()->standardIcon(which, nullptr, this).pixmap(size, size));
    auto* state = new QLabel(stateWord(a), row);
    state->setObjectName(QStringLiteral("lblAlarmState_%1").arg(index));
    QFont bold = state->font();
    bold.setBold(true);
    state->setFont(bold);
    auto* text = new QLabel(translatedAlarmText(a.text), row);
    text->setObjectName(QStringLiteral("lblAlarmText_%1").arg(index));
    // QLabel would otherwise guess the format and render a text that looks like markup.
    text->setTextFormat(Qt::PlainText); // texts of the instrument and the file system
    text->setWordWrap(true);
    text->setFont(a.active ? bold : font());
    auto* time = new QLabel(alarmTimeText(a), row);
    time->setObjectName(QStringLiteral("lblAlarmTime_%1").arg(index));
    h->addWidget(icon);
    h->addWidget(state);
    h->addWidget(text, 1);
    h->addWidget(time);
    if (!a.acknowledged) {
        auto* ack = new QPushButton(QCoreApplication::translate("AlarmBanner", "Acknowledge"), row);
        ack->setObjectName(QStringLiteral("cmdAcknowledge_%1").arg(index));
        // Copied, because the click comes long after this call, when the alarm that the reference
        // names may no longer exist.
        const AlarmKind kind = a.kind;
        const int sensor = a.sensor;
        connect(ack, &QPushButton::clicked, this,
                [this, kind, sensor] { emit acknowledge(kind, sensor); });
        h->addWidget(ack);
    }
    m_rows->addWidget(row);
}

void AlarmBanner::setAlarms(const std::vector<Alarm>& alarms) {
    // takeAt() hands over the layout item but leaves its widget a child of m_rowsHolder, so both
    // must be deleted or the old row would stay on screen.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Newest first: the one just raised is where the eye lands.
    int index = 1;
    for (auto it = alarms.rbegin(); it != alarms.rend(); ++it) addRow(index++, *it);
    setVisible(!alarms.empty());
}

} // namespace tamrix
