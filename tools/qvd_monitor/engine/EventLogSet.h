#pragma once

#include "EventLogStore.h"

#include <array>
#include <atomic>

namespace qvd_monitor {

// The three event-log stores of a run (0 panel A, 1 panel B, 2 service) and
// whether the event-log window is open, which decides if the worker tells
// the window about a changed log. The flag is set by the GUI thread and
// read by the worker.
class EventLogSet {
public:
    static constexpr int kLogs = 3;

    EventLogStore& Log(int log) { return logs_.at(size_t(log)); }
    void SetWindowOpen(bool open) { windowOpen_.store(open); }
    bool IsWindowOpen() const { return windowOpen_.load(); }

private:
    std::array<EventLogStore, kLogs> logs_;
    std::atomic<bool> windowOpen_{false};
};

} // namespace qvd_monitor
