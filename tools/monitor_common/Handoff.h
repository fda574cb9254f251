#pragma once

#include <mutex>
#include <optional>
#include <utility>

namespace monitor_common {

// What a monitor's worker leaves for its window to show, passed to the GUI
// thread, which takes it less often than the worker reads the unit: what is
// put before the window takes it waits as one value, each part the newest
// (Value::Update(Value&& newer) merges a newer value into the one waiting).
// The window needs telling only when a value goes into an empty handoff;
// until it takes that one, later values join it, so the worker never queues
// stale readings for a window that is busy or paced. Safe between one
// putting and one taking thread.
template <typename Value>
class Handoff {
public:
    // True when the handoff was empty: the window is to be told.
    bool Put(Value value)
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (waiting_) {
            waiting_->Update(std::move(value));
            return false;
        }
        waiting_ = std::move(value);
        return true;
    }

    // What was put since the last take; nothing when nothing was.
    std::optional<Value> Take()
    {
        std::lock_guard<std::mutex> hold(lock_);
        std::optional<Value> taken = std::move(waiting_);
        waiting_.reset();
        return taken;
    }

private:
    std::mutex lock_;
    std::optional<Value> waiting_;
};

} // namespace monitor_common
