#pragma once

#include "CableSwitch.h"
#include "Eventually.h"
#include "GzpLink.h"
#include "LinkStatus.h"
#include "LinkWatch.h"
#include "ShortWaits.h"
#include "UnitLog.h"
#include "UnpluggableUnit.h"
#include "WorkerLine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

// What both monitors' tests of a poller's line run on: the unit the window
// shows behind a USB adapter that can be unplugged (adapter) or behind a
// cable switch in an adapter that stays (cable), the clocks of the line's
// status, and the statuses the worker told.
//
// The clocks: every reply before the unit does anything comes at 10:00:00;
// StartTheClock jumps both a minute on and makes them run a second further
// at each look at the steady one, so any status the rule should not give
// has had its time. wallStepS sets the wall clock on its own, as setting
// the PC's time does.
class PollerLinkRig {
public:
    using State = monitor_common::LinkStatus::State;
    static constexpr std::time_t k10h = 10 * 3600;
    // Longer than any test: a silence the test itself ends.
    static constexpr int kUntilEndedMs = 600000;

    PollerLinkRig(SimUnit& unit, int comPort) : cable(unit), adapter(unit, comPort) {}

    monitor_common::LinkWatch::Clocks Clocks()
    {
        monitor_common::LinkWatch::Clocks clocks;
        clocks.steady = [this] {
            const int s = running ? clockS.fetch_add(1) : clockS.load();
            return monitor_common::LinkWatch::Steady::time_point() + std::chrono::seconds(s);
        };
        clocks.wall = [this] {
            return monitor_common::LinkWatch::Wall::from_time_t(k10h)
                + std::chrono::seconds(clockS.load() + wallStepS.load());
        };
        return clocks;
    }
    // A minute on, and running.
    void StartTheClock()
    {
        if (running)
            return;
        clockS = 60;
        running = true;
    }

    // The sink's OnLinkStatus, on the worker thread.
    void Told(const monitor_common::LinkStatus& status)
    {
        std::lock_guard<std::mutex> guard(lock_);
        statuses_.push_back(status);
        requestsAtStatus = counted ? counted->Log().size() : 0;
    }
    std::vector<monitor_common::LinkStatus> Statuses() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return statuses_;
    }
    // The statuses told so far are left out of Statuses from now on.
    void ForgetStatuses()
    {
        std::lock_guard<std::mutex> guard(lock_);
        statuses_.clear();
    }
    std::vector<State> States() const
    {
        std::vector<State> out;
        for (const monitor_common::LinkStatus& s : Statuses())
            out.push_back(s.state);
        return out;
    }

    // A poller's options (the rest from options) on line.
    template <class Options>
    static Options OnTheLine(const monitor_common::WorkerLine::Options& line, Options options = {})
    {
        options.line = line;
        return options;
    }

    // A reply wait no descheduled unit on a busy machine outlasts: where a
    // test says no reply was lost, none is lost to the machine's load.
    static LinkTimeouts Patient()
    {
        LinkTimeouts timeouts;
        timeouts.replyMs = 5000;
        return timeouts;
    }
    // From now on the link waits patiently; returns how many requests unit
    // had logged once the request in flight has ended.
    static size_t WaitPatiently(GzpLink& link, const SimUnit& unit)
    {
        link.SetTimeouts(Patient());
        AskedMore(unit, 2);
        return unit.Log().size();
    }

    // The unit stops answering; once its request in flight has ended,
    // logged takes how many requests it logged, and the clock starts.
    void SilenceTheUnit(SimUnit& unit, GzpLink& link, size_t& logged)
    {
        unit.SetSilentFor(kUntilEndedMs);
        ShortWaits::Now(link);
        ASSERT_TRUE(AskedMore(unit, 2));
        logged = unit.Log().size();
        StartTheClock();
    }
    // The adapter is out and the worker has said so; mark then, when
    // nothing more can reach the window.
    void Unplug(const std::function<void()>& mark)
    {
        adapter.Unplug();
        ASSERT_TRUE(Eventually([&] { return States() == std::vector<State>{State::Lost}; }));
        mark();
    }
    // The cable leaves the unit the window shows for next, which answers
    // once the worker has told the silence; mark then.
    void MoveCable(GzpLink& link, SimUnit& next, const std::function<void()>& mark)
    {
        cable.MoveTo(next, kUntilEndedMs);
        ShortWaits::Now(link);
        // The request in flight has ended.
        ASSERT_TRUE(AskedMore(cable, 2));
        StartTheClock();
        ASSERT_TRUE(Eventually([&] { return States() == std::vector<State>{State::Silent}; }));
        mark();
        link.SetTimeouts(LinkTimeouts{});
        cable.SetSilentFor(0);
    }
    // The cable moved faster than a silence is told: the clock stands
    // still, the request the worker makes next is lost with the cable (lost
    // requests in all), and next answers the rest. Returns once the worker
    // has told what it found; mark then, as what the worker read of the unit
    // shown before the lost request may still reach the window until its
    // check begins.
    void MoveCableQuickly(SimUnit& next, State found, const std::function<void()>& mark, int lost = 1)
    {
        cable.MoveLosing(next, lost);
        ASSERT_TRUE(Eventually([&] { return cable.Moved(); }));
        ASSERT_TRUE(Eventually([&] { return !States().empty(); }));
        ASSERT_EQ(States(), std::vector<State>{found});
        mark();
    }
    // Every command that reached unit through the cable, once each.
    std::set<int> CommandsThroughTheCable(const SimUnit& unit) const
    {
        const std::vector<int> reached = cable.CommandsTo(unit);
        return std::set<int>(reached.begin(), reached.end());
    }

    CableSwitch cable;
    UnpluggableUnit adapter;
    std::atomic<int> clockS{0};
    std::atomic<int> wallStepS{0};
    std::atomic<bool> running{false};
    // The unit whose requests are counted when a status is told.
    const SimUnit* counted = nullptr;
    std::atomic<size_t> requestsAtStatus{0};

private:
    mutable std::mutex lock_;
    std::vector<monitor_common::LinkStatus> statuses_;
};
