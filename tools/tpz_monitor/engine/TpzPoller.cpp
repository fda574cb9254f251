/*
 * Runs the worker's polling. After the start command it copies the shown unit and configuration,
 * loads the event log once, then repeats cycles. Each cycle reads the clock, readings, energy and
 * CPLD inputs into the CycleHandoff and follows with any new log entries into the EventHandoff.
 * Every request is gated by the line's MayAsk and followed by Heard, so a stop ends the loop at
 * the next request. last_ and begun_ keep the log position between cycles, and loaded_ lets the
 * loaded notice go only once.
 */
#include "TpzPoller.h"

#include "CommandTries.h"
#include "ConfigRecheck.h"
#include "CycleRecord.h"
#include "FirmwareText.h"
#include "GzpLink.h"
#include "PolledWorker.h"
#include "PollerSink.h"
#include "RecheckShownUnit.h"
#include "TpzReadings.h"
#include "TpzUser.h"
#include "UnitFamilies.h"
#include "UnitTimeText.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace tpz_monitor {

namespace {

constexpr uint8_t kAddress = 0;
constexpr uint8_t kLog = 0;
constexpr uint8_t kCpldInputRegister = 0;

} // namespace

// The line gets two hooks: one rechecks the unit on a port it no longer knows, the other forwards
// each change of line state to the sink.
TpzPoller::TpzPoller(GzpLink& link, monitor_common::CPolledIPC& ipc, const monitor_common::UnitIdentity& shownUnit,
                     const ShownConfig& config, CycleHandoff& cycles, EventHandoff& events, PollerSink& sink,
                     Options options)
    : link_(link), ipc_(ipc), identity_(shownUnit), config_(config), cycles_(cycles), events_(events), sink_(sink),
      options_(std::move(options)),
      line_(
          link, ipc, options_.line, [this](monitor_common::Recheck::Depth) { return RecheckUnit(); },
          [this](const monitor_common::LinkStatus& status) { sink_.OnLinkStatus(status); })
{
}

monitor_common::Recheck TpzPoller::RecheckUnit()
{
    // The recheck compares against the copies Run took, not the engine's objects.
    TpzUser unit(link_, kAddress);
    return monitor_common::RecheckShownUnit(unit, ipc_, shownUnit_, program_common::kKtpzFamily,
                                            [&] { return RecheckConfig(unit, ipc_, shownConfig_); });
}

void TpzPoller::Run()
{
    // False means a stop came before the start; the unit is never asked.
    if (!monitor_common::PolledWorker::WaitForStart(ipc_))
        return;
    const monitor_common::WorkerLine::Watching watching(line_);
    // Copied only after the start, when the start-up has filled them.
    shownUnit_ = identity_;
    shownConfig_ = config_;
    TpzUser unit(link_, kAddress);
    if (!LoadEventLog(unit))
        return;
    while (Cycle(unit)) {}
}

TpzPoller::Info TpzPoller::ReadLogInfo(TpzUser& unit, int& count, int& newest)
{
    // The pause doubles after each failed try up to maxPauseMs: with 100 and 1000 the waits are
    // 100, 200, 400, 800, 1000, 1000.
    int pauseMs = options_.firstPauseMs;
    int failedReplies = 0;
    for (;;) {
        if (!line_.MayAsk())
            return Info::kStopped;
        const bool read = unit.GetEventLogInfo(kLog, count, newest);
        line_.Heard();
        if (read)
            return Info::kRead;
        // The line went during this try, or the gate held it back: asked
        // again once the unit may be asked.
        if (monitor_common::NotAsked(link_, unit))
            continue;
        // A unit that answers, but never with the info, would hold the
        // readings for good while the window shows them as live.
        if (ReplyCame(unit.LastFailure()) && ++failedReplies >= options_.failedReplies)
            return Info::kGaveUp;
        // True means the stop arrived during the pause.
        if (monitor_common::PolledWorker::Pause(ipc_, pauseMs))
            return Info::kStopped;
        pauseMs = std::min(pauseMs * 2, options_.maxPauseMs);
    }
}

TpzPoller::Entry TpzPoller::ReadEntry(TpzUser& unit, uint16_t index)
{
    for (;;) {
        if (!line_.MayAsk())
            return Entry::kStopped;
        // Each entry goes in a batch of its own; the sink is told only when Put returns true.
        EventBatch read{std::vector<EventEntry>(1)};
        const bool got = unit.GetEventLogEntry(kLog, index, read.entries.front());
        line_.Heard();
        if (got) {
            if (events_.Put(std::move(read)))
                sink_.OnEvents();
            return Entry::kTaken;
        }
        // misses_ decides by index whether to ask again, to wait for the next cycle with last_
        // unchanged, or to leave the entry out.
        switch (misses_.Failed(link_, unit, index)) {
        case monitor_common::EntryMisses::Next::kAskAgain:
            continue;
        case monitor_common::EntryMisses::Next::kNextCycle:
            return Entry::kNextCycle;
        case monitor_common::EntryMisses::Next::kLeftOut:
            // A left-out entry counts as taken so last_ moves past it.
            return Entry::kTaken;
        }
    }
}

bool TpzPoller::ReadEntries(TpzUser& unit, int count, int newest)
{
    // Indices are 16 bits and wrap: with last_ 65534 and newest 2 the loop reads 65535, 0, 1 and
    // 2.
    const uint16_t target = static_cast<uint16_t>(newest);
    // Entries older than the log's oldest are gone: skip to what it holds.
    if (!begun_ || static_cast<uint16_t>(target - last_) > std::max(count, 0))
        last_ = static_cast<uint16_t>(target - std::max(count, 0));
    begun_ = true;
    while (last_ != target) {
        const uint16_t next = static_cast<uint16_t>(last_ + 1);
        switch (ReadEntry(unit, next)) {
        case Entry::kStopped:
            return false;
        case Entry::kNextCycle:
            // The next cycle resumes at the same index; the loaded notice waits until newest is
            // reached.
            return true;
        case Entry::kTaken:
            last_ = next;
            break;
        }
    }
    TellLoaded();
    return true;
}

bool TpzPoller::LoadEventLog(TpzUser& unit)
{
    int count = 0, newest = 0;
    const Info info = ReadLogInfo(unit, count, newest);
    if (info == Info::kStopped)
        return false;
    // A unit that refuses the info shows its readings all the same; its log
    // is read once it answers (ReadNewEvents).
    if (info == Info::kGaveUp) {
        // The window is told the log is loaded so it stops waiting; begun_ stays false, so the
        // first info read later starts from the log's count.
        TellLoaded();
        return true;
    }
    return ReadEntries(unit, count, newest);
}

void TpzPoller::TellLoaded()
{
    if (loaded_)
        return;
    loaded_ = true;
    sink_.OnEventsLoaded();
}

bool TpzPoller::Cycle(TpzUser& unit)
{
    // A stop mid-cycle drops what the cycle read: the window is going.
    CycleRecord record;
    // A false MayAsk before any request drops the whole record.
    if (!line_.MayAsk())
        return false;
    int64_t time = 0;
    const bool clock = unit.GetClock(time);
    line_.Heard();
    // A failed read leaves only its own part of the record empty; the record is handed over if any
    // part was read.
    if (clock)
        record.clock = monitor_common::FormatUnitClock(time);

    if (!line_.MayAsk())
        return false;
    TpzReadings readings;
    const bool read = unit.GetReadings(readings);
    line_.Heard();
    if (read)
        record.readings = readings;

    if (!line_.MayAsk())
        return false;
    float kwh = 0.0f;
    const bool energy = unit.GetEnergy(kwh);
    line_.Heard();
    if (energy)
        record.kwh = kwh;

    if (!line_.MayAsk())
        return false;
    uint16_t inputs = 0;
    const bool cpld = unit.ReadCpldRegister(kCpldInputRegister, inputs);
    line_.Heard();
    if (cpld)
        record.cpldInputs = inputs;

    // OnCycle is told only when Put returns true.
    if (!record.Empty() && cycles_.Put(std::move(record)))
        sink_.OnCycle();
    return ReadNewEvents(unit);
}

bool TpzPoller::ReadNewEvents(TpzUser& unit)
{
    int count = 0, newest = 0;
    const Info info = ReadLogInfo(unit, count, newest);
    // kGaveUp keeps the cycles going; only kStopped ends them.
    if (info != Info::kRead)
        return info == Info::kGaveUp;
    return ReadEntries(unit, count, newest);
}

} // namespace tpz_monitor
