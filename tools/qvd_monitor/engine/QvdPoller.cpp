/*
 * Runs the polling worker's thread body. After the start command it copies the shown identity and
 * configuration, loads each event log, then cycles through the CTs, the clock, the panels and the
 * log updates until stopped. Each readings request goes through Repeat, which checks line_ before
 * every try, reports every exchange to it and tracks failing kinds in failing_. Event logs are
 * followed by index in lastIndex_, while loading_ counts the entries of a first load. After a
 * failed entry read, misses_ decides what happens next. A false from any step unwinds to Run and
 * ends the thread.
 */
#include "QvdPoller.h"

#include "CPolledIPC.h"
#include "CommandTries.h"
#include "ConfigRecheck.h"
#include "EntryMisses.h"
#include "EventFormat.h"
#include "FirmwareText.h"
#include "GzpLink.h"
#include "PolledWorker.h"
#include "QvdUser.h"
#include "QvdfConfig.h"
#include "RecheckShownUnit.h"
#include "UnitFamilies.h"
#include "UnitTimeText.h"

#include <algorithm>
#include <utility>

namespace qvd_monitor {

namespace {

constexpr uint8_t kAddress = 0;
constexpr uint16_t kLogFormattedId = 1000;

} // namespace

QvdPoller::QvdPoller(GzpLink& link, monitor_common::CPolledIPC& ipc, const monitor_common::UnitIdentity& shownUnit,
                     const QvdfConfig& config, ReadingsStore& readings, ShownPanel& shown, EventLogSet& logs,
                     ClockHandoff& clock, PollerSink& sink, Options options)
    : link_(link), ipc_(ipc), identity_(shownUnit), config_(config), readings_(readings), shown_(shown), logs_(logs),
      clock_(clock), sink_(sink), options_(std::move(options)),
      line_(
          link, ipc, options_.line, [this](monitor_common::Recheck::Depth depth) { return RecheckUnit(depth); },
          [this](const monitor_common::LinkStatus& status) { sink_.OnLinkStatus(status); })
{
}

void QvdPoller::Run()
{
    if (!monitor_common::PolledWorker::WaitForStart(ipc_))
        return;
    const monitor_common::WorkerLine::Watching watching(line_);
    // Copied here, not in the constructor, because the start-up flow fills them only just before
    // it releases the worker.
    shownUnit_ = identity_;
    shownConfig_ = config_;
    QvdUser unit(link_, kAddress);
    // A log whose info request gave up stays unloaded, and UpdateLog loads it in a later cycle;
    // only a false from LoadLog ends the thread here.
    for (int log = 0; log < EventLogSet::kLogs; ++log)
        if (!LoadLog(unit, log))
            return;
    while (!IsStopRequested())
        if (!Cycle(unit))
            return;
}

bool QvdPoller::IsStopRequested() { return monitor_common::PolledWorker::IsStopRequested(ipc_); }

monitor_common::Recheck QvdPoller::RecheckUnit(monitor_common::Recheck::Depth depth)
{
    QvdUser unit(link_, kAddress);
    return monitor_common::RecheckShownUnit(unit, ipc_, shownUnit_, program_common::kQvdfFamily, [&] {
        // The quick depth compares only the unit record with the copied configuration; any other
        // depth compares the whole configuration.
        if (depth == monitor_common::Recheck::Depth::kQuick)
            return RecheckUnitRecord(unit, ipc_, shownConfig_);
        return RecheckConfig(unit, ipc_, shownConfig_);
    });
}

template <typename Attempt>
QvdPoller::Outcome QvdPoller::Repeat(QvdUser& unit, Kind kind, Attempt attempt)
{
    bool& failing = failing_[size_t(kind)];
    // A kind that gave up on its last item gets one try per item; otherwise, with the default 5
    // tries, pauses of 10, 20, 40 and 80 ms separate the tries.
    const int tries = failing ? 1 : options_.tries;
    int pause = options_.firstPauseMs;
    for (int tried = 1;; ++tried) {
        if (!line_.MayAsk())
            return Outcome::Stopped;
        const bool done = attempt();
        line_.Heard();
        if (done) {
            failing = false;
            return Outcome::Done;
        }
        // The line went during this try, or the gate held it back: it is
        // asked again once the port is back or the unit checked, as if it
        // had not been asked.
        if (monitor_common::NotAsked(link_, unit)) {
            // Undoing the count means a try lost to the line costs none of the item's tries and no
            // pause.
            --tried;
            continue;
        }
        if (tried >= tries) {
            failing = true;
            return Outcome::GaveUp;
        }
        // A stop during the pause ends the whole cycle, not just this item.
        if (monitor_common::PolledWorker::Pause(ipc_, pause))
            return Outcome::Stopped;
        // Doubling from 10 ms reaches the 200 ms cap at the sixth pause: 10, 20, 40, 80, 160, 200.
        pause = std::min(pause * 2, options_.maxPauseMs);
    }
}

bool QvdPoller::Cycle(QvdUser& unit)
{
    for (int ct = 0; ct < kCtCount; ++ct) {
        const Outcome o = Repeat(unit, kCt, [&] {
            CtReadings r;
            if (!unit.GetCtReadings(uint8_t(ct), r))
                return false;
            readings_.StoreCt(ct, r);
            return true;
        });
        if (o == Outcome::Stopped)
            return false;
    }

    if (!line_.MayAsk())
        return false;
    int64_t time = 0;
    // The clock gets one try per cycle, outside Repeat, so a failed read only skips this cycle's
    // update.
    const bool clock = unit.GetClock(time);
    line_.Heard();
    // OnClock fires only when Put found the handoff empty, so a window that has not yet taken the
    // last time is not told again.
    if (clock && clock_.Put({monitor_common::FormatUnitClock(time)}))
        sink_.OnClock();

    for (int panel = 0; panel < ReadingsStore::kPanels; ++panel)
        if (!PollPanel(unit, panel))
            return false;

    for (int log = 0; log < EventLogSet::kLogs; ++log)
        if (!UpdateLog(unit, log))
            return false;
    return true;
}

bool QvdPoller::PollPanel(QvdUser& unit, int panel)
{
    // The in-use counts come from the configuration copied at start, not from the live one.
    const PanelBlock& block = shownConfig_.Panels[size_t(panel)];
    const uint8_t p = uint8_t(panel);
    if (!PollBranches(unit, panel, block.BreakersInUse(), kBreaker,
                      [&](int i, BranchReadings& r) { return unit.GetBreakerReadings(p, uint8_t(i), r); }))
        return false;
    if (!PollBranches(unit, panel, block.SubfeedsInUse(), kSubfeed,
                      [&](int j, BranchReadings& r) { return unit.GetSubfeedReadings(p, uint8_t(j), r); }))
        return false;
    const Outcome main = Repeat(unit, kPanel, [&] {
        PanelReadings r;
        if (!unit.GetPanelReadings(p, r))
            return false;
        readings_.StorePanel(panel, r);
        return true;
    });
    if (main == Outcome::Stopped)
        return false;
    const Outcome energy = Repeat(unit, kEnergy, [&] {
        // Counters the reply leaves out keep their stored values.
        PanelReadingsBlock block = readings_.Panel(panel);
        if (!unit.GetPanelEnergy(p, block))
            return false;
        readings_.StoreEnergy(panel, block);
        return true;
    });
    if (energy == Outcome::Stopped)
        return false;
    // The main row is marked when either the readings or the energy were stored this cycle.
    if ((main == Outcome::Done || energy == Outcome::Done) && shown_.MarkMain(panel))
        sink_.OnShownReadings();
    return true;
}

template <typename Read>
bool QvdPoller::PollBranches(QvdUser& unit, int panel, int count, Kind kind, Read read)
{
    for (int i = 0; i < count; ++i) {
        const Outcome o = Repeat(unit, kind, [&] {
            BranchReadings r;
            if (!read(i, r))
                return false;
            if (kind == kBreaker)
                readings_.StoreBreaker(panel, i, r);
            else
                readings_.StoreSubfeed(panel, i, r);
            return true;
        });
        if (o == Outcome::Stopped)
            return false;
        // A branch that gave up keeps its old readings and is not marked.
        if (o != Outcome::Done)
            continue;
        if (kind == kBreaker ? shown_.MarkBreaker(panel, i) : shown_.MarkSubfeed(panel, i))
            sink_.OnShownReadings();
    }
    return true;
}

bool QvdPoller::LoadLog(QvdUser& unit, int log)
{
    uint16_t count = 0, newest = 0;
    const Outcome o = Repeat(unit, kLogInfo, [&] { return unit.GetEventLogInfo(uint8_t(log), count, newest); });
    if (o == Outcome::Stopped)
        return false;
    // loaded_ stays false, so the next cycle's UpdateLog tries the whole load again.
    if (o == Outcome::GaveUp)
        return true;
    loaded_[size_t(log)] = true;
    const bool finished = ReadHeld(unit, log, count, newest);
    // The window is told after a first load even when the log held nothing.
    Notify(log);
    return finished;
}

bool QvdPoller::UpdateLog(QvdUser& unit, int log)
{
    if (!loaded_[size_t(log)])
        return LoadLog(unit, log);
    uint16_t count = 0, newest = 0;
    const Outcome o = Repeat(unit, kLogInfo, [&] { return unit.GetEventLogInfo(uint8_t(log), count, newest); });
    if (o == Outcome::Stopped)
        return false;
    if (o == Outcome::GaveUp)
        return true;
    // The 16-bit difference copes with the index wrapping: last 65534 and newest 2 give behind 4.
    const uint16_t behind = uint16_t(newest - lastIndex_[size_t(log)]);
    if (behind == 0)
        return true;
    // For example, last 500, newest 10 and count 10 give behind 65046, which exceeds count, so the
    // store is rebuilt.
    if (behind > count) {
        // More new entries than the log holds: the index went back (the log
        // was reset) or far ahead. Start again from what the unit holds
        // instead of walking through indexes it no longer has.
        logs_.Log(log).Clear();
        const bool finished = ReadHeld(unit, log, count, newest);
        Notify(log);
        return finished;
    }
    bool changed = false;
    const bool finished = ReadUpTo(unit, log, newest, changed);
    if (changed)
        Notify(log);
    return finished;
}

bool QvdPoller::ReadHeld(QvdUser& unit, int log, uint16_t count, uint16_t newest)
{
    // Starts just before the oldest held entry: newest 120 with count 20 sets last to 100, and
    // entries 101 to 120 are read; count 0 reads nothing.
    lastIndex_[size_t(log)] = uint16_t(newest - count);
    loading_[size_t(log)] = count;
    bool changed = false;
    return ReadUpTo(unit, log, newest, changed);
}

bool QvdPoller::ReadUpTo(QvdUser& unit, int log, uint16_t newest, bool& changed)
{
    EventLogStore& store = logs_.Log(log);
    uint16_t& last = lastIndex_[size_t(log)];
    // loading counts down for each entry taken, read or left out, so it reaches 0 only once the
    // first load is through.
    uint16_t& loading = loading_[size_t(log)];
    while (last != newest) {
        if (!line_.MayAsk())
            return false;
        const uint16_t index = uint16_t(last + 1);
        QvdUser::Event e;
        const bool read = unit.GetEventLogEntry(uint8_t(log), index, e);
        line_.Heard();
        if (read) {
            // Only an update empties the list on a formatted log.
            store.AddNewest(e, loading == 0 && e.id == kLogFormattedId);
            changed = true;
        } else {
            const monitor_common::EntryMisses::Next next = misses_[size_t(log)].Failed(link_, unit, index);
            if (next == monitor_common::EntryMisses::Next::kAskAgain)
                continue;
            if (next == monitor_common::EntryMisses::Next::kNextCycle)
                return true;
        }
        // Any other answer leaves the entry out: last moves past it as if it had been read.
        last = index;
        if (loading > 0)
            --loading;
    }
    return true;
}

void QvdPoller::Notify(int log)
{
    // Log changes made while the window is closed are stored without a message.
    if (logs_.IsWindowOpen())
        sink_.OnEventLog(log);
}

} // namespace qvd_monitor
