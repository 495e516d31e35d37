// Waits for a condition that another thread makes true, sleeping between looks, up to a bound.
#pragma once

#include <chrono>
#include <thread>

namespace kovra::test {

template <typename Condition>
bool waitFor(Condition condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace kovra::test
