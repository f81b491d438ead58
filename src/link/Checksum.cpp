// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/Checksum.h"

#include <algorithm>
#include <array>

namespace tamrix {

namespace {

// The eight shifts of one byte depend on the register's low byte alone, and the bits above it
// only move down: a step is one look-up of the low byte xor the rest shifted.
constexpr std::array<quint16, 256> crcTable = [] {
    std::array<quint16, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ ((crc & 1) ? 0x2001u : 0u);
        t[i] = quint16(crc);
    }
    return t;
}();

} // namespace

quint16 crc14(QByteArrayView bytes) {
    unsigned crc = 0x3FFF;
    const auto* p = reinterpret_cast<const quint8*>(bytes.data());
    for (const auto* end = p + bytes.size(); p != end; ++p)
        crc = (crc >> 8) ^ crcTable[(crc ^ *p) & 0xFF];
    return quint16(crc & 0x3FFF);
}

namespace {

// Each half is 0 to 127, so its character is 34 to 161 and can never be "!" (33).
char lowCrcChar(quint16 crc) {
    return static_cast<char>((crc & 0x7F) + 34);
}

char highCrcChar(quint16 crc) {
    return static_cast<char>(((crc >> 7) & 0x7F) + 34);
}

} // namespace

QByteArray crcChars(quint16 crc) {
    const char out[2] = {lowCrcChar(crc), highCrcChar(crc)};
    return QByteArray(out, 2);
}

void Comm_CRCBytes(QByteArrayView frame, quint8 crcOut[2]) {
    if (frame.size() < 2 || frame[1] == 0) {
        crcOut[0] = crcOut[1] = 0;
        return;
    }
    const qsizetype last = frame.size() - 1;
    // In a six-byte frame last is 5 and count is 3: offsets 1 to 3 are covered, and 4 and 5 hold
    // the checksum.
    const qsizetype count = last - 2; // offsets 1 .. last - 2
    const quint16 crc = crc14(count > 0 ? frame.sliced(1, count) : QByteArrayView());
    crcOut[0] = static_cast<quint8>(lowCrcChar(crc));
    crcOut[1] = static_cast<quint8>(highCrcChar(crc));
}

QByteArray Comm_CRCText(QByteArrayView text) {
    return crcChars(crc14(text));
}

QByteArray buildCommandFrame(QByteArrayView command) {
    QByteArray frame;
    buildCommandFrame(command, frame);
    return frame;
}

bool buildCommandFrame(QByteArrayView command, QByteArray& frame) {
    if (command.isEmpty() || command.size() > MaxCommandLength) {
        frame.truncate(0);
        return false;
    }
    const qsizetype n = command.size();
    // Resizing keeps the buffer a frame had before, so a transaction allocates nothing here.
    frame.resize(n + 4);
    char* out = frame.data();
    out[0] = '!';
    // "J" has n = 1, giving length character 35 and five bytes in all; n = 221 gives 255, the most
    // a byte holds.
    out[1] = static_cast<char>(n + 34);
    std::copy_n(command.data(), n, out + 2);
    const quint16 crc = crc14(QByteArrayView(out + 1, n + 1));
    out[n + 2] = lowCrcChar(crc);
    out[n + 3] = highCrcChar(crc);
    return true;
}

QByteArray buildReplyFrame(char status, QByteArrayView data) {
    QByteArray covered;
    // The length counts the status too: three data bytes give 39.
    covered.append(static_cast<char>(data.size() + 1 + 35));
    covered.append(status);
    covered.append(data);
    return QByteArray("!") + covered + Comm_CRCText(covered);
}

} // namespace tamrix
