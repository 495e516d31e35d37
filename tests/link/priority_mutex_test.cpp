#include "link/priority_mutex.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace kovra {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Cpus {
    int contended = -1;  // where the three threads run, so only priorities decide who runs
    int other = -1;      // where the test itself watches them from
};

Cpus twoAllowedCpus() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    Cpus cpus;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE && cpus.other < 0; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed)) continue;
        (cpus.contended < 0 ? cpus.contended : cpus.other) = cpu;
    }
    return cpus;
}

// Raise a thread before moving it: a normal thread moved onto the contended CPU first would wait
// there behind the real-time ones.
bool pinTo(int cpu) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0;
}

bool runAtFifo(int priority) {
    sched_param param{};
    param.sched_priority = priority;
    return pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The classic inversion: a low thread holds the lock, a middle one takes the CPU, a high one
// waits for the lock. With inheritance the holder runs at the waiter's priority and the wait is
// the holder's own work (20 ms); without it the wait lasts as long as the middle thread runs.
TEST(PriorityInheritingMutex, HolderRunsAtTheWaitersPriority) {
    const Cpus cpus = twoAllowedCpus();
    if (cpus.other < 0) GTEST_SKIP() << "needs two CPUs";
    bool allowed = false;
    std::thread probe([&] { allowed = runAtFifo(1); });
    probe.join();
    if (!allowed) GTEST_SKIP() << "no right to real-time scheduling here";
    cpu_set_t testCpus;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof testCpus, &testCpus), 0);
    ASSERT_TRUE(pinTo(cpus.other));

    PriorityInheritingMutex mutex;
    // Each written by one thread and read by the others.
    std::atomic<int> held{0};
    std::atomic<int> middleRunning{0};
    std::thread low([&] {
        runAtFifo(1);
        pinTo(cpus.contended);
        std::lock_guard guard(mutex);
        held.store(1);
        // Sleeps until the middle thread has the CPU; from then on it runs only when raised.
        while (middleRunning.load() == 0) std::this_thread::sleep_for(1ms);
        for (const double start = threadCpuSeconds(); threadCpuSeconds() - start < 0.02;) {
        }
    });
    while (held.load() == 0) std::this_thread::sleep_for(1ms);
    std::thread middle([&] {
        runAtFifo(2);
        pinTo(cpus.contended);
        middleRunning.store(1);
        for (const auto end = Clock::now() + 400ms; Clock::now() < end;) {
        }
    });
    while (middleRunning.load() == 0) std::this_thread::sleep_for(1ms);
    Clock::duration waited{};
    std::thread high([&] {
        runAtFifo(3);
        pinTo(cpus.contended);
        const auto start = Clock::now();
        std::lock_guard guard(mutex);
        waited = Clock::now() - start;
    });
    high.join();
    middle.join();
    low.join();
    pthread_setaffinity_np(pthread_self(), sizeof testCpus, &testCpus);
    EXPECT_LT(waited, 200ms);
}

}  // namespace
}  // namespace kovra
