// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tamrix {

// Why a connect failed or a reply was refused. The link keeps these in English: they feed the
// run archive, the lab's broker and the logs, which read the same words whatever a window
// speaks. The windows translate them where they show them.
enum class LinkReasonId {
    TcpRefused,       // where
    TcpNoHost,        // address
    TcpCannotConnect, // where, the socket's own words
    TcpNoAnswer,      // where
    SerialDenied,     // device
    SerialCannotOpen, // device, the port's own words
    SerialNoPort,     // port number
    UsbNone,          //
    UsbNotFound,      // serial number, those found
    UsbCannotOpen,    // serial number
    NoReply,          // where
    NoUsableReply,    // where, status text
    CannotReach,      // where
    ReplyOfAnother,   //
};

// The English pattern ("connection refused by %1").
QString linkReason(LinkReasonId id);

// A reason or link error the link made, in the installed language; any other text (one an
// older archive stored translated) comes back as it is.
QString translatedLinkReason(const QString& text);

} // namespace tamrix
