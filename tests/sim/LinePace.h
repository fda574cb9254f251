#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

// The 115200-baud 8N1 line the simulated units pace themselves to: how long
// bytes take on it, and how late a reply went out against the line alone,
// which is the unit's own time (waking, building the reply, a held reply).
namespace LinePace {

using Clock = std::chrono::steady_clock;

constexpr double kBytesPerSecond = 115200.0 / 10.0;

inline std::chrono::nanoseconds WireTime(size_t bytes)
{
    return std::chrono::nanoseconds(int64_t(double(bytes) * 1e9 / kBytesPerSecond));
}

// Without lag a reply's last byte leaves one wire time of the reply after
// the request's last byte is in, or after the previous reply is out.
inline Clock::time_point ReplyDue(Clock::time_point requestIn, Clock::time_point previousDue, size_t replyBytes)
{
    return std::max(requestIn, previousDue) + WireTime(replyBytes);
}

// How much later than due the reply was out: its wire time is not in it.
inline std::chrono::nanoseconds Lag(Clock::time_point replyOut, Clock::time_point due)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(replyOut - due);
}

} // namespace LinePace
