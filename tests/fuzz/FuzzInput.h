// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace tamrix::fuzz {

// Reads a fuzzer's input front to back: single bytes that steer a target and runs of bytes
// that become its data. Past the end every byte reads as 0 and every run as empty, so a target
// never has to check the length first.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_at >= m_size; }
    size_t left() const { return m_size - m_at; }

    quint8 byte() { return empty() ? 0 : m_data[m_at++]; }

    QByteArray take(size_t n) {
        if (n > left()) n = left();
        QByteArray out(reinterpret_cast<const char*>(m_data + m_at), qsizetype(n));
        m_at += n;
        return out;
    }
    QByteArray rest() { return take(left()); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace tamrix::fuzz
