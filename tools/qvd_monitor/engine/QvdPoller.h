#pragma once

#include "EventLogSet.h"
#include "LineKeeper.h"
#include "LinkWatch.h"
#include "PollerSink.h"
#include "ReadingsStore.h"
#include "ShownPanel.h"
#include "UnitIdentity.h"
#include "WorkerLine.h"

#include <array>
#include <cstdint>
#include <functional>

class GzpLink;
class QvdUser;
struct QvdfConfig;

namespace program_common {
struct TargetInfo;
}

namespace monitor_common {
class CPolledIPC;
}

namespace qvd_monitor {

// The polling worker of the monitor. Run is the thread body: it waits for
// the start command, loads the three event logs, then repeats the cycle
// (118 CTs, the clock, per panel its breakers, subfeeds, main readings and
// energy, then the event-log updates) until it takes the stop command.
//
// Every readings request is repeated until it succeeds, with a stop check
// before each try and a growing pause between tries; after Options::tries
// failed tries the item keeps its stored value for this cycle and the cycle
// moves on, so one reading the unit refuses for good cannot hold up the
// others. Once a kind of request gave up, further items of that kind get
// one try each until one of them succeeds again, so a command the unit
// refuses for good costs one exchange per item, not a round of pauses. The
// stop is also checked between event-log entries, so it is answered within
// one exchange in every state.
//
// Both panels are read and stored whatever panel the window shows; only the
// rows and main readings of the one it shows are marked in shown, and the
// sink is told of them as shown paces it, once more at each panel's end.
//
// Every exchange's outcome on the link, the worker's or a window command's,
// goes to the LinkWatch, and the sink hears of each change of the line's
// status. On a line whose device went away every request would fail at
// once: the worker asks nothing then and waits in its LineKeeper until the
// port is back. A reopened port, or a line that went silent, is attached
// anew: the schema, the identification and the whole configuration are read
// again and must be those of the unit the window shows (target, config).
// After a reply lost on a live line the check is the quick one: schema,
// identification and the unit record. Only then does the worker ask again
// what it was asking; a request the gate held back meanwhile is asked again
// as if it had not been asked. Another unit gets nothing else asked, and
// none of its answers reach the stores or the sink.
//
// The configuration and target are read after the start command and must
// not change while the worker runs.
class QvdPoller {
public:
    struct Options {
        int tries = 5;
        int firstPauseMs = 10;
        int maxPauseMs = 200;
        // Between two tries to reopen a port whose device went away.
        int reopenMs = monitor_common::LineKeeper::kReopenMs;
        // Between two checks of who answers on a port whose unit is not
        // known to be the one shown.
        int recheckMs = monitor_common::LineKeeper::kRecheckMs;
        // The clocks of the line's status; empty: the system's.
        monitor_common::LinkWatch::Clocks clocks{};
        // Called on the worker thread after each of its requests, before
        // anything of it is told (WorkerLine::Options::heard).
        std::function<void()> heard{};
    };

    QvdPoller(GzpLink& link, monitor_common::CPolledIPC& ipc, const QvdfConfig& config,
              const program_common::TargetInfo& target, ReadingsStore& readings, ShownPanel& shown, EventLogSet& logs,
              PollerSink& sink, Options options);
    QvdPoller(GzpLink& link, monitor_common::CPolledIPC& ipc, const QvdfConfig& config,
              const program_common::TargetInfo& target, ReadingsStore& readings, ShownPanel& shown, EventLogSet& logs,
              PollerSink& sink)
        : QvdPoller(link, ipc, config, target, readings, shown, logs, sink, Options{})
    {
    }

    // The thread body; returns once the stop command was taken.
    void Run();

    // How often the port was tried after it lost its device.
    int ReopenTries() const { return line_.ReopenTries(); }

private:
    enum class Outcome { Done, GaveUp, Stopped };
    enum Kind { kCt, kBreaker, kSubfeed, kPanel, kEnergy, kLogInfo, kKinds };

    bool IsStopRequested();
    // Who answers on a port whose unit is not known to be the one shown.
    monitor_common::Recheck RecheckUnit(monitor_common::Recheck::Depth depth);
    // The request user made last never reached the unit: the line went, or
    // the gate held it back.
    bool NotAsked(const QvdUser& user) const;
    template <typename Attempt>
    Outcome Repeat(QvdUser& user, Kind kind, Attempt attempt);
    // Each returns false when the stop command was taken.
    bool Cycle(QvdUser& user);
    bool PollPanel(QvdUser& user, int panel);
    // The breakers (kind kBreaker) or subfeeds (kSubfeed) 0..count-1 of a
    // panel, each read by read(index, readings).
    template <typename Read>
    bool PollBranches(QvdUser& user, int panel, int count, Kind kind, Read read);
    bool LoadLog(QvdUser& user, int log);
    bool UpdateLog(QvdUser& user, int log);
    // Reads the count newest entries, oldest first, into the store.
    bool ReadNewest(QvdUser& user, int log, uint16_t count, uint16_t newest);
    void Notify(int log);
    // Tells the sink of the marked readings when shown says it is time, or
    // whenever marks wait (flush).
    void TellShown(bool flush);

    GzpLink& link_;
    monitor_common::CPolledIPC& ipc_;
    const QvdfConfig& config_;
    const program_common::TargetInfo& target_;
    ReadingsStore& readings_;
    ShownPanel& shown_;
    EventLogSet& logs_;
    PollerSink& sink_;
    Options options_;
    // Worker-only: the newest index asked for per log, and whether the log
    // had its first load (a log whose info never came is loaded later).
    std::array<uint16_t, EventLogSet::kLogs> lastIndex_{};
    std::array<bool, EventLogSet::kLogs> loaded_{};
    // Worker-only: the kinds of request whose last item gave up.
    std::array<bool, kKinds> failing_{};
    // Worker-only: the unit the window shows, taken from target at the
    // start, and the line's status.
    monitor_common::UnitIdentity shownUnit_;
    monitor_common::WorkerLine line_;
};

} // namespace qvd_monitor
