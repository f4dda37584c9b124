// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The cores a search may use and the threads it runs on.

#include <QThreadPool>

#include <cstdint>
#include <functional>

// The CPUs this process may run on (its affinity), at least 1.
int availableCores();

// Threads for a job that asks for `requested`: that many, or for 0 (or
// less) every CPU the process may run on.
int threadsFor(int requested);

// The threads of the search, kept between jobs: starting them anew would
// cost more than a search of a few thousand candidates takes.
QThreadPool &searchThreadPool();

// Runs task(k) for k = 0 .. count - 1 on `threads` threads, this one among
// them, each k taken once in ascending order of taking. Once every task has
// ended, rethrows the first exception a task let out (memory that ran out
// in a thread is seen as on one thread); the others stop taking new ones.
void runOnThreads(int threads, std::int64_t count, const std::function<void(std::int64_t)> &task);
