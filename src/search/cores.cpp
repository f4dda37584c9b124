// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "search/cores.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif
#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

int availableCores()
{
#if defined(__linux__)
    // A process started under taskset, in a container or by a batch system
    // may run on fewer CPUs than the machine has: threads beyond those only
    // take turns.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return count;
    }
#elif defined(Q_OS_WIN)
    // The same on Windows, where a process started with `start /affinity`
    // or limited by a job object has a mask narrower than the machine. The
    // mask covers the process's processor group, at most 64 CPUs; a process
    // spread over groups (no mask to give) counts the machine's.
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        int count = 0;
        for (DWORD_PTR bits = process; bits != 0; bits &= bits - 1)
            ++count;
        return count;
    }
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

int threadsFor(int requested)
{
    return requested > 0 ? requested : availableCores();
}

QThreadPool &searchThreadPool()
{
    static QThreadPool pool;
    return pool;
}

void runOnThreads(int threads, std::int64_t count, const std::function<void(std::int64_t)> &task)
{
    threads = int(std::clamp<std::int64_t>(count, 1, std::max(threads, 1)));
    if (threads == 1) {
        // No other thread to wait for: what a small job needs no more of.
        for (std::int64_t k = 0; k < count; ++k)
            task(k);
        return;
    }
    struct Shared
    {
        std::atomic<std::int64_t> next{0};
        std::atomic<bool> failed{false};
        std::mutex mutex;
        std::condition_variable ended;
        int running = 0;
        std::exception_ptr failure;
    };
    const auto shared = std::make_shared<Shared>();
    const auto work = [shared, count, &task] {
        std::exception_ptr failure;
        try {
            for (;;) {
                if (shared->failed.load(std::memory_order_relaxed))
                    break;
                const std::int64_t k = shared->next.fetch_add(1);
                if (k >= count)
                    break;
                task(k);
            }
        } catch (...) {
            failure = std::current_exception();
            shared->failed = true;
        }
        const std::lock_guard lock(shared->mutex);
        if (failure && !shared->failure)
            shared->failure = failure;
        if (--shared->running == 0)
            shared->ended.notify_all();
    };
    shared->running = threads;
    QThreadPool &pool = searchThreadPool();
    if (pool.maxThreadCount() < threads - 1)
        pool.setMaxThreadCount(threads - 1);
    for (int t = 1; t < threads; ++t)
        pool.start(work);
    work();
    std::unique_lock lock(shared->mutex);
    shared->ended.wait(lock, [&shared] { return shared->running == 0; });
    if (shared->failure)
        std::rethrow_exception(shared->failure);
}
