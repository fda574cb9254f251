#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Waits up to ms for condition, looking every 2 ms: a cap against hanging,
// not a timing check. The one wait of the tests that watch other threads.
inline bool Eventually(const std::function<bool()>& condition, int ms = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return condition();
}
