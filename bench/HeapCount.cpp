// SPDX-License-Identifier: GPL-3.0-or-later
#include "HeapCount.h"

#include <atomic>

// glibc's own entry points, which the replacements below forward to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
}

namespace {

// Number of HeapCount objects alive. The totals below run while it is above zero and are never
// reset, so overlapping counters share them.
std::atomic<int> counters{0};
std::atomic<long> allocations{0};
std::atomic<long> large{0};
std::atomic<std::size_t> bytes{0};

// Runs inside every malloc, so it must not allocate: that would call it again without end.
// Constant-initialised atomics let it run before static constructors have.
void note(std::size_t size) {
    if (counters.load(std::memory_order_relaxed) == 0) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(size, std::memory_order_relaxed);
    if (size >= tamrix::bench::HeapCount::LargeBlock) large.fetch_add(1, std::memory_order_relaxed);
}

tamrix::bench::HeapFigures now() {
    return {allocations.load(), large.load(), bytes.load()};
}

} // namespace

extern "C" void* malloc(std::size_t size) {
    note(size);
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) {
    note(count * size);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, std::size_t size) {
    // The whole new size is counted, not the growth: resizing 16 KiB to 20 KiB adds 20480 bytes
    // and one large block.
    note(size);
    return __libc_realloc(block, size);
}

namespace tamrix::bench {

// The totals are noted before counting is switched on, and figures() subtracts them.
HeapCount::HeapCount() : m_start(now()) {
    counters.fetch_add(1);
}

HeapCount::~HeapCount() {
    counters.fetch_sub(1);
}

HeapFigures HeapCount::figures() const {
    const HeapFigures n = now();
    return {n.allocations - m_start.allocations, n.large - m_start.large, n.bytes - m_start.bytes};
}

} // namespace tamrix::bench
