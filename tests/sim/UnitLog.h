#pragma once

#include "Eventually.h"
#include "SimUnit.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <vector>

// What a simulated unit was asked, looked at from the test's thread while
// others talk to it.

// How often the unit was sent command, counting from its from-th request.
inline int Asked(const SimUnit& unit, int command, size_t from = 0)
{
    const std::vector<int> all = unit.LoggedCommands();
    return int(std::count(all.begin() + long(std::min(from, all.size())), all.end(), command));
}

// Waits until the unit has logged n more requests.
inline bool AskedMore(const SimUnit& unit, size_t n)
{
    const size_t from = unit.Log().size();
    return Eventually([&] { return unit.Log().size() >= from + n; });
}

// Every command the unit was sent, once each.
inline std::set<int> Commands(const SimUnit& unit)
{
    const std::vector<int> all = unit.LoggedCommands();
    return std::set<int>(all.begin(), all.end());
}
