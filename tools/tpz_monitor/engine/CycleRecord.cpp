/*
 * Merges a newer cycle record into an older one part by part: each part the newer record holds
 * replaces the older one, and each part it lacks keeps the older value.
 */
#include "CycleRecord.h"

#include <utility>

namespace tpz_monitor {

namespace {

template <class T>
void Take(std::optional<T>& part, std::optional<T>&& newer)
{
    if (newer)
        part = std::move(newer);
}

} // namespace

void CycleRecord::Update(CycleRecord&& newer)
{
    Take(clock, std::move(newer.clock));
    Take(readings, std::move(newer.readings));
    Take(kwh, std::move(newer.kwh));
    Take(cpldInputs, std::move(newer.cpldInputs));
}

} // namespace tpz_monitor
