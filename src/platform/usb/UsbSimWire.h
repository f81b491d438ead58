// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QtEndian>
#include <optional>

// What the simulated USB library and tamrix-sim say to each other over a local socket. Every
// message is a 32-bit big-endian length and that many bytes of QDataStream data; a request
// begins with its operation, a reply with the status of the call. One reply per request, in
// order. Header only, so that the simulator needs no USB library to speak it.
namespace tamrix::usbsim {

enum class Op : quint8 {
    Count = 1,         // -> qint32 count
    ProductString = 2, // qint32 device, qint32 option -> QByteArray text
    Open = 3,          // qint32 device -> qint32 handle
    Close = 4,         // qint32 handle
    SetBaudRate = 5,   // qint32 handle, qint32 baud
    Flush = 6,         // qint32 handle, bool transmit, bool receive
    Write = 7,         // qint32 handle, QByteArray bytes -> qint32 written
    Read = 8,          // qint32 handle, qint32 most -> QByteArray bytes
};

// No request or reply comes near this; a longer one means the peer speaks something else.
constexpr quint32 MaxMessage = 64 * 1024;
// Most bytes one Read hands over.
constexpr qint32 MaxRead = 4096;

inline void prepare(QDataStream& s) {
    s.setVersion(QDataStream::Qt_6_4);
}

// The message around a body.
inline QByteArray frame(const QByteArray& body) {
    QByteArray out(4, '\0');
    qToBigEndian(quint32(body.size()), out.data());
    return out + body;
}

// Takes the first whole message out of `buffer`. nullopt while it is incomplete; sets *broken
// when the length cannot be a message of ours.
inline std::optional<QByteArray> takeFrame(QByteArray& buffer, bool* broken) {
    *broken = false;
    if (buffer.size() < 4) return std::nullopt;
    const quint32 size = qFromBigEndian<quint32>(buffer.constData());
    if (size > MaxMessage) {
        *broken = true;
        return std::nullopt;
    }
    if (quint32(buffer.size()) - 4 < size) return std::nullopt;
    QByteArray body = buffer.mid(4, size);
    buffer.remove(0, 4 + size);
    return body;
}

} // namespace tamrix::usbsim
