// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/Receiver.h"

#include "link/Checksum.h"
#include "link/LinkStatus.h"
#include "support/TextRoutines.h"

#include <algorithm>
#include <cstring>

namespace tamrix {

namespace {

void evaluate(LinkState& link) {
    const QByteArray& f = link.rx.RxBytes;
    const qsizetype u = f.size() - 1;
    quint8 crc[2];
    Comm_CRCBytes(f, crc);
    if (crc[0] != static_cast<quint8>(f[u - 1]) || crc[1] != static_cast<quint8>(f[u])) {
        link.status = StatusChecksum;
        return;
    }
    link.Online = true;
    const char letter = f[2];
    link.status = statusOfLetter(letter);
    if (letter != 'A') return;
    // The data lies between the status letter and the checksum. Taken from the frame itself,
    // so skipped length bytes 1 and 2 (which do land in RxText) cannot shift it.
    assignBytes(link.RxData, u - 1 > 3 ? QByteArrayView(f).sliced(3, u - 1 - 3) : QByteArrayView());
    if (link.TxText.size() >= 3 && link.TxText[2] == '@') link.VersionText = link.RxData;
}

} // namespace

void Comm_ReceiveByte(LinkState& link, quint8 b) {
    RxFrame& rx = link.rx;
    if (b == 0) return;
    // Line noise without a sync character would otherwise grow it without end.
    if (rx.RxText.size() < RxTextLimit) rx.RxText.append(static_cast<char>(b));
    if (b == '!') {
        rx.RxIndex = 1;
        // Truncated rather than replaced, so its buffer serves the next frame as well.
        rx.RxText.truncate(0);
        rx.RxText.append('!');
        return;
    }
    if (rx.RxIndex == 0) return;
    if (rx.RxIndex == 1) {
        if (b == 1 || b == 2) return;
        if (b < 34) {
            // Too short to hold sync, length and checksum: no frame can follow; wait for the
            // next sync (the transaction ends by its time limit if none comes).
            rx.RxIndex = 0;
            rx.RxBytes.clear();
            return;
        }
        rx.RxBytes.fill('\0', b - 31);
        rx.RxBytes[0] = '!';
        rx.RxBytes[1] = static_cast<char>(b);
        rx.RxIndex = 2;
        return;
    }
    const qint32 u = qint32(rx.RxBytes.size()) - 1;
    if (rx.RxIndex < u) {
        rx.RxBytes[rx.RxIndex++] = static_cast<char>(b);
        return;
    }
    rx.RxBytes[u] = static_cast<char>(b);
    rx.RxIndex = u;
    evaluate(link);
}

bool Comm_ReceiveBytes(LinkState& link, QByteArrayView bytes, bool stopAtReply) {
    RxFrame& rx = link.rx;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    bool ended = false;
    while (p != end) {
        if (stopAtReply && link.status != StatusBusy) break;
        const qint32 u = qint32(rx.RxBytes.size()) - 1;
        if (rx.RxIndex >= 2 && rx.RxIndex < u) {
            // The frame's body short of its last byte, up to a sync or a zero byte, which the
            // byte-wise path handles; none of these bytes can end the frame.
            const qsizetype room = std::min<qsizetype>(u - rx.RxIndex, end - p);
            qsizetype run = 0;
            while (run < room && p[run] != '!' && p[run] != '\0') ++run;
            if (run > 0) {
                const qsizetype keep = std::min(run, RxTextLimit - rx.RxText.size());
                if (keep > 0) rx.RxText.append(p, keep);
                std::memcpy(rx.RxBytes.data() + rx.RxIndex, p, size_t(run));
                rx.RxIndex += qint32(run);
                p += run;
                ended = false;
                continue;
            }
        }
        const bool busy = link.status == StatusBusy;
        Comm_ReceiveByte(link, quint8(*p++));
        ended = busy && link.status != StatusBusy;
    }
    return ended;
}

} // namespace tamrix
