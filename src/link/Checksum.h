// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace tamrix {

// 14-bit checksum of the instrument's frames.
quint16 crc14(QByteArrayView bytes);

// The two checksum characters of a crc, low first: (crc & 0x7F) + 34, ((crc >> 7) & 0x7F) + 34.
QByteArray crcChars(quint16 crc);

// Checksum over frame offsets 1 to U - 2 (U the last offset) into crcOut[0] (low) and
// crcOut[1] (high); both 0 when frame[1] is 0.
void Comm_CRCBytes(QByteArrayView frame, quint8 crcOut[2]);

// The two checksum characters, low first, over every character of text.
QByteArray Comm_CRCText(QByteArrayView text);

// Longest command text a frame can carry: its length character is n + 34 in one byte.
constexpr int MaxCommandLength = 221;

// "!" + (n + 34) + text + checksum; empty when the text is empty or too long.
QByteArray buildCommandFrame(QByteArrayView command);
// The same into `frame`, reusing its buffer; false (and `frame` empty) when there is no frame.
bool buildCommandFrame(QByteArrayView command, QByteArray& frame);

// "!" + (m + 35) + status + data + checksum: the instrument's side, for the simulator and tests.
QByteArray buildReplyFrame(char status, QByteArrayView data);

} // namespace tamrix
