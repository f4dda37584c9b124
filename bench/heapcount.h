// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Heap in use and its peak, through every operator new of the program while
// g_counting is set (by the memory benchmarks only, so that the timed ones
// pay nothing for it). A block allocated before and freed while counting can
// only lower the figures. The allocation functions are in heapcount.cpp,
// linked into every benchmark.

#include <atomic>
#include <cstdint>

extern std::atomic<bool> g_counting;
extern std::atomic<std::int64_t> g_heapInUse;
extern std::atomic<std::int64_t> g_heapPeak;
