#pragma once

#include "ClockHandoff.h"
#include "EntryMisses.h"
#include "EventLogSet.h"
#include "LineKeeper.h"
#include "LinkWatch.h"
#include "MonitorCore.h"
#include "PollerSink.h"
#include "QvdfConfig.h"
#include "ReadingsStore.h"
#include "ShownPanel.h"
#include "UnitIdentity.h"
#include "WorkerLine.h"

#include <array>
#include <cstdint>
#include <functional>

class GzpLink;
class QvdUser;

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
// one exchange in every state. An entry whose reply was lost is asked
// again, and after a few lost in a row in the next cycle, the rest of this
// one first (EntryMisses); the log's later entries wait for it, so a store
// keeps the order of its log. One the unit refuses, or keeps garbling, is
// left out.
//
// Both panels are read and stored whatever panel the window shows; only the
// rows and main readings of the one it shows are marked in shown, and the
// sink is told when a mark finds none waiting (the window paces its
// showing).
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
// The shown unit's identity and configuration are copied after the start
// command; they must be filled before it.
class QvdPoller : public monitor_common::MonitorCore::Body {
public:
    struct Options {
        int tries = 5;
        int firstPauseMs = 10;
        int maxPauseMs = 200;
        // The reopening, the checks of who answers and the status clocks.
        monitor_common::WorkerLine::Options line{};
    };

    QvdPoller(GzpLink& link, monitor_common::CPolledIPC& ipc, const monitor_common::UnitIdentity& shownUnit,
              const QvdfConfig& config, ReadingsStore& readings, ShownPanel& shown, EventLogSet& logs,
              ClockHandoff& clock, PollerSink& sink, Options options);
    QvdPoller(GzpLink& link, monitor_common::CPolledIPC& ipc, const monitor_common::UnitIdentity& shownUnit,
              const QvdfConfig& config, ReadingsStore& readings, ShownPanel& shown, EventLogSet& logs,
              ClockHandoff& clock, PollerSink& sink)
        : QvdPoller(link, ipc, shownUnit, config, readings, shown, logs, clock, sink, Options{})
    {
    }

    // The thread body; returns once the stop command was taken.
    void Run() override;

    // How often the port was tried after it lost its device.
    int ReopenTries() const { return line_.ReopenTries(); }

private:
    enum class Outcome { Done, GaveUp, Stopped };
    enum Kind { kCt, kBreaker, kSubfeed, kPanel, kEnergy, kLogInfo, kKinds };

    bool IsStopRequested();
    // Who answers on a port whose unit is not known to be the one shown.
    monitor_common::Recheck RecheckUnit(monitor_common::Recheck::Depth depth);
    template <typename Attempt>
    Outcome Repeat(QvdUser& unit, Kind kind, Attempt attempt);
    // Each returns false when the stop command was taken.
    bool Cycle(QvdUser& unit);
    bool PollPanel(QvdUser& unit, int panel);
    // The breakers (kind kBreaker) or subfeeds (kSubfeed) 0..count-1 of a
    // panel, each read by read(index, readings).
    template <typename Read>
    bool PollBranches(QvdUser& unit, int panel, int count, Kind kind, Read read);
    bool LoadLog(QvdUser& unit, int log);
    bool UpdateLog(QvdUser& unit, int log);
    // Reads the count entries the log holds, up to newest, as a first load.
    bool ReadHeld(QvdUser& unit, int log, uint16_t count, uint16_t newest);
    // Reads the entries after the last index taken up to newest, oldest
    // first, into the store, until one is to be asked again in the next
    // cycle; changed is set when one was stored.
    bool ReadUpTo(QvdUser& unit, int log, uint16_t newest, bool& changed);
    void Notify(int log);

    GzpLink& link_;
    monitor_common::CPolledIPC& ipc_;
    const monitor_common::UnitIdentity& identity_;
    const QvdfConfig& config_;
    ReadingsStore& readings_;
    ShownPanel& shown_;
    EventLogSet& logs_;
    ClockHandoff& clock_;
    PollerSink& sink_;
    Options options_;
    // Worker-only, per log: the newest index taken (read or left out),
    // whether the log had its first load (a log whose info never came is
    // loaded later), the entries of that load not taken yet, and the entry
    // reads that failed.
    std::array<uint16_t, EventLogSet::kLogs> lastIndex_{};
    std::array<bool, EventLogSet::kLogs> loaded_{};
    std::array<uint16_t, EventLogSet::kLogs> loading_{};
    std::array<monitor_common::EntryMisses, EventLogSet::kLogs> misses_{};
    // Worker-only: the kinds of request whose last item gave up.
    std::array<bool, kKinds> failing_{};
    // Worker-only: the unit the window shows and its configuration, both
    // copied at the start, and the line's status.
    monitor_common::UnitIdentity shownUnit_;
    QvdfConfig shownConfig_;
    monitor_common::WorkerLine line_;
};

} // namespace qvd_monitor
