#pragma once

#include "EventLogList.h"
#include "Handoff.h"

#include <iterator>
#include <utility>
#include <vector>

namespace tpz_monitor {

// Event-log entries the worker read that the window has not taken yet, in
// the order read; a newer batch is appended, so none is lost while the
// window is busy.
struct EventBatch {
    std::vector<EventEntry> entries;

    void Update(EventBatch&& newer)
    {
        entries.insert(entries.end(), std::make_move_iterator(newer.entries.begin()),
                       std::make_move_iterator(newer.entries.end()));
    }
};

using EventHandoff = monitor_common::Handoff<EventBatch>;

} // namespace tpz_monitor
