// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/core/LinkStateText.h"

#include "link/CommSettings.h"
#include "link/Link.h"
#include "link/LinkReason.h"
#include "support/TextRoutines.h"
#include <QCoreApplication>
#include <QRegularExpression>

namespace tamrix {

namespace {

// Builds the status text from a LinkStateView, and turns a stored English one into the installed
// language by taking it apart again. stateText writes both languages through Words, while the
// parsing functions below expect its exact English literals, punctuation and order. A change to
// what stateText writes therefore needs the same change in the parsers. Text whose frame they do
// not recognise comes back as it was.
const QString Dash = QStringLiteral(" \u2014 ");

// The status bar's words in English (for the archive) or in the installed language.
struct Words {
    bool translated;
    // The literal serves as translation key and as English text. It is read as UTF-8 because Again
    // holds an ellipsis.
    QString operator()(const char* text) const {
        return translated ? QCoreApplication::translate("LinkStateText", text)
                          : QString::fromUtf8(text);
    }
    QString reason(const QString& text) const {
        return translated ? translatedLinkReason(text) : text;
    }
};

const char* const SerialLine = QT_TRANSLATE_NOOP("LinkStateText", "RS-232 %1, %2 baud");
const char* const Connected = QT_TRANSLATE_NOOP("LinkStateText", "Connected: ");
const char* const Version = QT_TRANSLATE_NOOP("LinkStateText", ", Ver. ");
const char* const LastError = QT_TRANSLATE_NOOP("LinkStateText", "last error: ");
const char* const At = QT_TRANSLATE_NOOP("LinkStateText", " at ");
const char* const OffLine = QT_TRANSLATE_NOOP("LinkStateText", "Off line");
const char* const Again = QT_TRANSLATE_NOOP("LinkStateText", "connecting again\u2026");
const char* const ReconnectIn = QT_TRANSLATE_NOOP("LinkStateText", "reconnecting in %1 s");

QString connection(const LinkStateView& v, const Words& w) {
    switch (v.commType) {
    case CommSerial: return w(SerialLine).arg(v.where).arg(v.baud);
    // The USB transport names itself: "USB TX0001".
    case CommUsb: return v.where.isEmpty() ? QStringLiteral("USB") : v.where;
    case CommEthernet: return QStringLiteral("TCP ") + v.where;
    default: return v.where;
    }
}

QString stateText(const LinkStateView& v, const Words& w) {
    if (v.online) {
        QString text = w(Connected) + connection(v, w);
        if (!v.version.isEmpty()) text += w(Version) + v.version;
        const LinkError& e = v.lastError;
        if (!e.text.isEmpty()) {
            text += Dash + w(LastError) + w.reason(e.text);
            if (!e.command.isEmpty())
                text += QStringLiteral(" (%1)").arg(QString::fromLatin1(e.command));
            text += w(At) + e.when.toString(QStringLiteral("HH:mm:ss"));
        }
        return text;
    }
    QString text = w(OffLine);
    if (!v.offLineReason.isEmpty()) text += QStringLiteral(": ") + w.reason(v.offLineReason);
    // A running try wins over a countdown, so at most one tail is written. The countdown is tested
    // for presence, not value: 0 still gives "reconnecting in 0 s".
    if (v.reconnecting)
        text += Dash + w(Again);
    else if (v.reconnectIn)
        text += Dash + w(ReconnectIn).arg(*v.reconnectIn);
    return text;
}

QString translated(const char* text) {
    return QCoreApplication::translate("LinkStateText", text);
}

// The connection part of a stored "Connected: …": only the serial line has words of its own.
QString translatedConnection(const QString& text) {
    // Mirrors the English SerialLine: "RS-232 /dev/ttyUSB0, 9600 baud" yields the port and "9600".
    // Other transports fail the match and keep their text.
    static const QRegularExpression serial(QStringLiteral("^RS-232 (.*), (\\d+) baud$"));
    const QRegularExpressionMatch m = serial.match(text);
    return m.hasMatch() ? translated(SerialLine).arg(m.captured(1), m.captured(2)) : text;
}

// Works from the end: the error part is cut off first, then the version, and what is left is the
// connection. In the other order, a ", Ver. " inside the error text could be taken for the
// firmware version.
QString translatedConnected(const QString& text) {
    // qstrlen counts bytes, which equal characters here because the literal is plain ASCII.
    QString head = text.mid(qstrlen(Connected));
    QString tail;
    const QString lastError = Dash + QString::fromUtf8(LastError);
    const qsizetype error = head.indexOf(lastError);
    if (error >= 0) {
        // "Timeout (P1) at 14:03:12" splits into "Timeout", " (P1)" and "14:03:12". The reason
        // matches lazily so that the optional command gets its own group and stays out of the
        // reason's translation. A reason may span several lines.
        static const QRegularExpression said(
            QStringLiteral("^(.*?)( \\([^()]*\\))? at (\\d\\d:\\d\\d:\\d\\d)$"),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = said.match(head.mid(error + lastError.size()));
        // Gives up on the whole text rather than returning it half translated.
        if (!m.hasMatch()) return text;
        tail = Dash + translated(LastError) + translatedLinkReason(m.captured(1)) + m.captured(2) +
               translated(At) + m.captured(3);
        head.truncate(error);
    }
    QString version;
    const qsizetype ver = head.lastIndexOf(QString::fromUtf8(Version));
    if (ver >= 0) {
        version = translated(Version) + head.mid(ver + qstrlen(Version));
        head.truncate(ver);
    }
    return translated(Connected) + translatedConnection(head) + version + tail;
}

QString translatedOffLine(const QString& text) {
    QString rest = text.mid(qstrlen(OffLine));
    QString tail;
    static const QRegularExpression in(QStringLiteral(" \u2014 reconnecting in (\\d+) s$"));
    const QString again = Dash + QString::fromUtf8(Again);
    // The pattern is anchored at the end and begins with the dash, so cutting at its start leaves
    // just the optional ": reason".
    if (const QRegularExpressionMatch m = in.match(rest); m.hasMatch()) {
        tail = Dash + translated(ReconnectIn).arg(m.captured(1));
        rest.truncate(m.capturedStart());
    } else if (rest.endsWith(again)) {
        tail = Dash + translated(Again);
        rest.chop(again.size());
    }
    const QString colon = QStringLiteral(": ");
    if (rest.isEmpty()) return translated(OffLine) + tail;
    // Anything but ": " after the opening words is not a form stateText writes, so the text is
    // returned whole, including a tail already cut from rest.
    if (!rest.startsWith(colon)) return text;
    return translated(OffLine) + colon + translatedLinkReason(rest.mid(colon.size())) + tail;
}

} // namespace

// The reconnect fields keep their defaults, so a text made from this view alone has no retry tail
// until the caller fills them in.
LinkStateView linkStateOf(const Link& link) {
    LinkStateView v;
    v.online = link.Comm_IsOnline();
    v.commType = link.comm.CommType;
    v.where = link.where();
    v.baud = link.comm.Baud;
    v.version = QString::fromLatin1(trimBlanks(link.Comm_GetVersion()));
    v.lastError = link.lastError();
    v.offLineReason = link.connectFailure();
    return v;
}

QString linkStateText(const LinkStateView& v) {
    return stateText(v, {true});
}

QString linkStateSourceText(const LinkStateView& v) {
    return stateText(v, {false});
}

QString translatedLinkStateText(const QString& text) {
    if (text.startsWith(QLatin1String(Connected))) return translatedConnected(text);
    if (text.startsWith(QLatin1String(OffLine))) return translatedOffLine(text);
    return text;
}

} // namespace tamrix
