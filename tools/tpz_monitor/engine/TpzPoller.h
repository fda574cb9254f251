#pragma once

#include "CycleHandoff.h"
#include "EntryMisses.h"
#include "EventHandoff.h"
#include "LineKeeper.h"
#include "LinkWatch.h"
#include "MonitorCore.h"
#include "ShownConfig.h"
#include "UnitIdentity.h"
#include "WorkerLine.h"

#include <cstdint>
#include <functional>

class GzpLink;
class TpzUser;

namespace monitor_common {
class CPolledIPC;
}

namespace tpz_monitor {

class PollerSink;

// The body of TpzMonitor's polling worker. Run() waits for the start
// command, loads the unit's event log once, then cycles through the clock,
// the readings, the energy counter, the CPLD input word and the new
// event-log entries until the stop command, putting what a cycle read of the
// first four into cycles as one record (what failed left out) and each
// entry into events; the sink is told when one of them was found empty. It
// never sleeps except to back off from a failing request that must be
// repeated, and checks for the stop before every request, so a silent unit
// holds the stop at most one exchange.
//
// A failed event-log info request is repeated, each repeat after a growing
// pause (Options::firstPauseMs doubling up to Options::maxPauseMs) in which the stop is
// still taken; a unit that keeps replying to it with a failure
// (Options::failedReplies times) gets no more asked of it for now, so the
// readings go on. When that happens at the first load, the load is told
// complete with an empty log, and the log is loaded (every entry it holds,
// oldest first) in the first cycle whose info request is answered.
// Entry reads are bounded by the log's count: when the unit's newest index
// jumps further ahead than the log holds (cleared, formatted or replaced
// unit), only the entries the log still holds are read. An entry whose
// reply was lost is asked again, and after a few lost in a row in the next
// cycle, the rest of this one first (EntryMisses); the later entries wait
// for it, so they still come in order. One the unit refuses, or keeps
// garbling, is left out. The first load is told complete once every entry it
// found is read or left out, however many cycles that takes.
//
// Every exchange's outcome on the link, the worker's or a window command's,
// goes to the LinkWatch, and the sink hears of each change of the line's
// status. On a line whose device went away every request would fail at
// once: the worker asks nothing then and waits in its LineKeeper until the
// port is back. A reopened port, a line that went silent and one that lost a
// single reply are attached anew: the schema, the identification and (where
// the start-up could read it) the configuration record's identity texts are
// read again and must be those of the unit the window shows (its identity
// and configuration, both copied after the start command); a request the
// gate held back meanwhile is asked again. Another unit gets nothing else
// asked, and none of its answers reach the sink.
class TpzPoller : public monitor_common::MonitorCore::Body {
public:
    struct Options {
        // The pauses between repeats of the event-log info request.
        int firstPauseMs = 10;
        int maxPauseMs = 500;
        // Failed replies to the event-log info after which the first load or
        // a cycle goes on without it.
        int failedReplies = 5;
        // The reopening, the checks of who answers and the status clocks.
        monitor_common::WorkerLine::Options line{};
    };

    TpzPoller(GzpLink& link, monitor_common::CPolledIPC& ipc, const monitor_common::UnitIdentity& shownUnit,
              const ShownConfig& config, CycleHandoff& cycles, EventHandoff& events, PollerSink& sink, Options options);
    TpzPoller(GzpLink& link, monitor_common::CPolledIPC& ipc, const monitor_common::UnitIdentity& shownUnit,
              const ShownConfig& config, CycleHandoff& cycles, EventHandoff& events, PollerSink& sink)
        : TpzPoller(link, ipc, shownUnit, config, cycles, events, sink, Options{})
    {
    }

    // The thread body; returns once the stop command was taken.
    void Run() override;

    // How often the port was tried after it lost its device.
    int ReopenTries() const { return line_.ReopenTries(); }

private:
    enum class Info { kRead, kGaveUp, kStopped };
    // kTaken: read, or left out for good.
    enum class Entry { kTaken, kNextCycle, kStopped };

    // Who answers on a port whose unit is not known to be the one shown.
    // The check is the same whatever the depth: its record's texts are as
    // cheap as the identification.
    monitor_common::Recheck RecheckUnit();
    // kGaveUp after Options::failedReplies failed replies.
    Info ReadLogInfo(TpzUser& unit, int& count, int& newest);
    Entry ReadEntry(TpzUser& unit, uint16_t index);
    // The entries after the newest taken up to newest, oldest first, until
    // one is to be asked again in the next cycle; all the log holds (count)
    // when none was taken yet or newest jumped further.
    bool ReadEntries(TpzUser& unit, int count, int newest);
    bool LoadEventLog(TpzUser& unit);
    // The sink hears of the first load's end once.
    void TellLoaded();
    bool Cycle(TpzUser& unit);
    bool ReadNewEvents(TpzUser& unit);

    GzpLink& link_;
    monitor_common::CPolledIPC& ipc_;
    const monitor_common::UnitIdentity& identity_;
    const ShownConfig& config_;
    CycleHandoff& cycles_;
    EventHandoff& events_;
    PollerSink& sink_;
    Options options_;
    uint16_t last_ = 0;                      // the newest event index taken
    bool begun_ = false;                     // last_ was set from the log's info
    bool loaded_ = false;                    // the first load was told complete
    monitor_common::EntryMisses misses_;
    monitor_common::UnitIdentity shownUnit_; // copied at the start
    ShownConfig shownConfig_;                // copied at the start
    monitor_common::WorkerLine line_;
};

} // namespace tpz_monitor
