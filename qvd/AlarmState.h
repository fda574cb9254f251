#pragma once

#include <cstdint>

// One alarm condition as the unit reports it: each state is 0 or 1, and a
// non-zero state means the condition is active.
struct AlarmState {
    uint8_t Raw = 0;
    uint8_t Filtered = 0;
    uint8_t Latched = 0;
};
