// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QFont;
class QFontMetrics;
class QLineEdit;
class QSize;

namespace tamrix {

// Keeps a read-out's digits as large as its box allows for the widest text it is to show, up
// to a largest size, so the panel stays legible from across the room at any window size and
// no value is ever cut off.
class ReadoutFit : public QObject {
public:
    ReadoutFit(QLineEdit* box, const QString& widest, qreal largestPointSize);

    void setWidest(const QString& widest);

    // Width and height a line edit's text may take without being cut, under its style.
    static QSize textRoom(const QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepRoomForTheSmallestSize();
    void fitUnlessAResizeIsToCome();
    void fit();
    bool fits(QFont& font, qreal size, int width, int height) const;
    int advance(const QFontMetrics& metrics) const;

    QLineEdit* m_box;
    QString m_widest;
    qreal m_largest;
};

} // namespace tamrix
