// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/core/LinkStateText.h"

#include "link/CommSettings.h"
#include "link/Link.h"
#include "support/TextRoutines.h"
#include <QCoreApplication>

namespace tamrix {

namespace {

const QString Dash = QStringLiteral(" \u2014 ");

QString connection(const LinkStateView& v) {
    switch (v.commType) {
    case CommSerial:
        return QCoreApplication::translate("LinkStateText", "RS-232 %1, %2 baud")
            .arg(v.where)
            .arg(v.baud);
    // The USB transport names itself: "USB TX0001".
    case CommUsb: return v.where.isEmpty() ? QStringLiteral("USB") : v.where;
    case CommEthernet: return QStringLiteral("TCP ") + v.where;
    default: return v.where;
    }
}

} // namespace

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
    if (v.online) {
        QString text = QCoreApplication::translate("LinkStateText", "Connected: ") + connection(v);
        if (!v.version.isEmpty())
            text += QCoreApplication::translate("LinkStateText", ", Ver. ") + v.version;
        const LinkError& e = v.lastError;
        if (!e.text.isEmpty()) {
            text += Dash + QCoreApplication::translate("LinkStateText", "last error: ") + e.text;
            if (!e.command.isEmpty())
                text += QStringLiteral(" (%1)").arg(QString::fromLatin1(e.command));
            text += QCoreApplication::translate("LinkStateText", " at ") +
                    e.when.toString(QStringLiteral("HH:mm:ss"));
        }
        return text;
    }
    QString text = QCoreApplication::translate("LinkStateText", "Off line");
    if (!v.offLineReason.isEmpty()) text += QStringLiteral(": ") + v.offLineReason;
    if (v.reconnecting)
        text += Dash + QCoreApplication::translate("LinkStateText", "connecting again\u2026");
    else if (v.reconnectIn)
        text += Dash + QCoreApplication::translate("LinkStateText", "reconnecting in %1 s")
                           .arg(*v.reconnectIn);
    return text;
}

} // namespace tamrix
