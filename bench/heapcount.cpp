// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "heapcount.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

// Replaces the global new and delete with malloc and free, adding each block's size on allocation
// and subtracting it on release while counting is on.
std::atomic<bool> g_counting{false};
std::atomic<std::int64_t> g_heapInUse{0};
std::atomic<std::int64_t> g_heapPeak{0};

namespace {

void *countedAllocation(std::size_t size)
{
    // malloc(0) may return null, which would be taken for exhaustion below.
    void *p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    if (g_counting.load(std::memory_order_relaxed)) {
        const auto now = g_heapInUse += std::int64_t(malloc_usable_size(p));
        std::int64_t peak = g_heapPeak.load();
        // A failed exchange reloads peak, so the loop ends once any thread has stored a value at
        // least as high.
        while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
        }
    }
    return p;
}

void countedRelease(void *p)
{
    if (!p)
        return;
    // The size must be read before free, while the block is still valid.
    if (g_counting.load(std::memory_order_relaxed))
        g_heapInUse -= std::int64_t(malloc_usable_size(p));
    std::free(p);
}

} // namespace

void *operator new(std::size_t size)
{
    return countedAllocation(size);
}
void *operator new[](std::size_t size)
{
    return countedAllocation(size);
}
void operator delete(void *p) noexcept
{
    countedRelease(p);
}
void operator delete[](void *p) noexcept
{
    countedRelease(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    countedRelease(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    countedRelease(p);
}
