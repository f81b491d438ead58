// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace tamrix::fakes {

// Line k of the test writer: its number, a payload whose length varies from line to line (up
// to 24 KiB, so that a write can be cut off part-way) and an end mark.
inline QByteArray writerLine(int k) {
    const int length = int((qint64(k) * 7919) % 24576);
    return "line " + QByteArray::number(k) + '\t' + QByteArray(length, char('a' + k % 26)) +
           "\tend";
}

} // namespace tamrix::fakes
