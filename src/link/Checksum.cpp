// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/Checksum.h"

namespace tamrix {

quint16 crc14(QByteArrayView bytes) {
    quint16 crc = 0x3FFF;
    for (char c : bytes) {
        crc ^= static_cast<quint8>(c);
        for (int i = 0; i < 8; ++i) {
            const bool low = crc & 1;
            crc >>= 1;
            if (low) crc ^= 0x2001;
        }
    }
    return crc & 0x3FFF;
}

QByteArray crcChars(quint16 crc) {
    QByteArray out(2, '\0');
    out[0] = static_cast<char>((crc & 0x7F) + 34);
    out[1] = static_cast<char>(((crc >> 7) & 0x7F) + 34);
    return out;
}

void Comm_CRCBytes(QByteArrayView frame, quint8 crcOut[2]) {
    if (frame.size() < 2 || frame[1] == 0) {
        crcOut[0] = crcOut[1] = 0;
        return;
    }
    const qsizetype last = frame.size() - 1;
    const qsizetype count = last - 2; // offsets 1 .. last - 2
    const QByteArray c = crcChars(crc14(count > 0 ? frame.sliced(1, count) : QByteArrayView()));
    crcOut[0] = static_cast<quint8>(c[0]);
    crcOut[1] = static_cast<quint8>(c[1]);
}

QByteArray Comm_CRCText(QByteArrayView text) {
    return crcChars(crc14(text));
}

QByteArray buildCommandFrame(QByteArrayView command) {
    if (command.isEmpty() || command.size() > MaxCommandLength) return {};
    QByteArray covered;
    covered.append(static_cast<char>(command.size() + 34));
    covered.append(command);
    return QByteArray("!") + covered + Comm_CRCText(covered);
}

QByteArray buildReplyFrame(char status, QByteArrayView data) {
    QByteArray covered;
    covered.append(static_cast<char>(data.size() + 1 + 35));
    covered.append(status);
    covered.append(data);
    return QByteArray("!") + covered + Comm_CRCText(covered);
}

} // namespace tamrix
