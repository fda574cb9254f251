#pragma once

#include <cstdint>

// The guard word that must accompany the commands that restart a unit or
// write its protected memory, so that a stray request cannot trigger them.
// One value for the whole system; both device families check it.
constexpr uint32_t kUnitGuard = 0x5AFE1234;
