// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace tamrix::bench {

// What the heap was asked for while a HeapCount was counting. Every malloc, calloc and realloc
// of the benchmark's process passes through the counter (operator new and Qt's containers end
// there too), so the figures include whatever Qt does on the link's behalf.
struct HeapFigures {
    long allocations = 0;
    long large = 0; // blocks of LargeBlock bytes or more
    std::size_t bytes = 0;
};

class HeapCount {
public:
    static constexpr std::size_t LargeBlock = 16 * 1024;

    HeapCount();
    ~HeapCount();
    HeapFigures figures() const;

private:
    HeapFigures m_start;
};

} // namespace tamrix::bench
