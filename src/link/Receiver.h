// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace tamrix {

// RxText keeps at most this many bytes: more than the longest frame, which holds 224.
constexpr qsizetype RxTextLimit = 256;

// The receiver's record: the partial reply and the one-slot command queue.
struct RxFrame {
    QByteArray PendingCommand;
    QByteArray RxText;  // non-zero bytes since the last "!", starting with it, up to RxTextLimit
    qint32 RxIndex = 0; // 0 no sync yet, 1 length expected, >= 2 next offset to store
    QByteArray RxBytes; // the frame, offsets 0 .. L - 32
};

// What a received reply changes: the status code and the data the link keeps.
struct LinkState {
    qint16 status = 0;
    bool Online = false;
    QByteArray TxText;
    QByteArray RxData;
    QByteArray VersionText;
    RxFrame rx;
};

// Feeds one received byte to the receiver; a completed frame sets the status code and data.
void Comm_ReceiveByte(LinkState& link, quint8 b);

// Feeds a run of received bytes as Comm_ReceiveByte would one by one, the body of a frame in one
// copy. With `stopAtReply` it stops once a busy receiver has its reply. True when the last byte
// fed ended a frame of a busy receiver.
bool Comm_ReceiveBytes(LinkState& link, QByteArrayView bytes, bool stopAtReply = false);

} // namespace tamrix
