#include "QvdPoller.h"

#include "CPolledIPC.h"
#include "CommandTries.h"
#include "ConfigRecheck.h"
#include "EventFormat.h"
#include "FirmwareText.h"
#include "GzpLink.h"
#include "PolledWorker.h"
#include "QvdUser.h"
#include "QvdfConfig.h"
#include "TargetInfo.h"
#include "UnitFamilies.h"
#include "UnitTimeText.h"

#include <algorithm>

namespace qvd_monitor {

namespace {

constexpr uint8_t kUnitAddress = 0;
constexpr uint16_t kLogFormattedId = 1000;

} // namespace

QvdPoller::QvdPoller(GzpLink& link, monitor_common::CPolledIPC& ipc, const QvdfConfig& config,
                     const program_common::TargetInfo& target, ReadingsStore& readings, ShownPanel& shown,
                     EventLogSet& logs, PollerSink& sink, Options options)
    : link_(link), ipc_(ipc), config_(config), target_(target), readings_(readings), shown_(shown), logs_(logs),
      sink_(sink), options_(options),
      line_(
          link, ipc, {options.reopenMs, options.recheckMs, options.clocks, options.heard},
          [this](monitor_common::Recheck::Depth depth) { return RecheckUnit(depth); },
          [this](const monitor_common::LinkStatus& status) { sink_.OnLinkStatus(status); })
{
}

void QvdPoller::Run()
{
    if (!monitor_common::PolledWorker::WaitForStart(ipc_))
        return;
    const monitor_common::WorkerLine::Watching watching(line_);
    shownUnit_ = monitor_common::ShownIdentity(target_);
    QvdUser user(link_, kUnitAddress);
    for (int log = 0; log < EventLogSet::kLogs; ++log)
        if (!LoadLog(user, log))
            return;
    while (!IsStopRequested())
        if (!Cycle(user))
            return;
}

bool QvdPoller::IsStopRequested() { return monitor_common::PolledWorker::IsStopRequested(ipc_); }

monitor_common::Recheck QvdPoller::RecheckUnit(monitor_common::Recheck::Depth depth)
{
    QvdUser unit(link_, kUnitAddress);
    unit.Carry(GatePass::Identify());
    const monitor_common::Recheck identity = monitor_common::RecheckIdentity(unit, ipc_, shownUnit_,
                                                                             program_common::kQvdfFamily);
    if (identity.found != monitor_common::Recheck::Found::kShownUnit)
        return identity;
    if (depth == monitor_common::Recheck::Depth::kQuick)
        return RecheckUnitRecord(unit, ipc_, config_);
    return RecheckConfig(unit, ipc_, config_);
}

bool QvdPoller::NotAsked(const QvdUser& user) const
{
    return link_.Port().LineLost() || user.LastFailure() == LinkFailure::LineLost
        || monitor_common::HeldBack(user.LastFailure());
}

template <typename Attempt>
QvdPoller::Outcome QvdPoller::Repeat(QvdUser& user, Kind kind, Attempt attempt)
{
    bool& failing = failing_[size_t(kind)];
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
        if (NotAsked(user)) {
            --tried;
            continue;
        }
        if (tried >= tries) {
            failing = true;
            return Outcome::GaveUp;
        }
        if (monitor_common::PolledWorker::Pause(ipc_, pause))
            return Outcome::Stopped;
        pause = std::min(pause * 2, options_.maxPauseMs);
    }
}

bool QvdPoller::Cycle(QvdUser& user)
{
    for (int ct = 0; ct < kCtCount; ++ct) {
        const Outcome o = Repeat(user, kCt, [&] {
            CtReadings r;
            if (!user.GetCtReadings(uint8_t(ct), r))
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
    const bool clock = user.GetClock(time);
    line_.Heard();
    if (clock)
        sink_.OnClock(monitor_common::FormatUnitClock(time));

    for (int panel = 0; panel < ReadingsStore::kPanels; ++panel)
        if (!PollPanel(user, panel))
            return false;

    for (int log = 0; log < EventLogSet::kLogs; ++log)
        if (!UpdateLog(user, log))
            return false;
    return true;
}

bool QvdPoller::PollPanel(QvdUser& user, int panel)
{
    const PanelBlock& block = config_.Panels[size_t(panel)];
    const uint8_t p = uint8_t(panel);
    if (!PollBranches(user, panel, block.BreakersInUse(), kBreaker,
                      [&](int i, BranchReadings& r) { return user.GetBreakerReadings(p, uint8_t(i), r); }))
        return false;
    if (!PollBranches(user, panel, block.SubfeedsInUse(), kSubfeed,
                      [&](int j, BranchReadings& r) { return user.GetSubfeedReadings(p, uint8_t(j), r); }))
        return false;
    const Outcome main = Repeat(user, kPanel, [&] {
        PanelReadings r;
        if (!user.GetPanelReadings(p, r))
            return false;
        readings_.StorePanel(panel, r);
        return true;
    });
    if (main == Outcome::Stopped)
        return false;
    const Outcome energy = Repeat(user, kEnergy, [&] {
        // Counters the reply leaves out keep their stored values.
        PanelReadingsBlock block = readings_.Panel(panel);
        if (!user.GetPanelEnergy(p, block))
            return false;
        readings_.StoreEnergy(panel, block);
        return true;
    });
    if (energy == Outcome::Stopped)
        return false;
    if (main == Outcome::Done || energy == Outcome::Done)
        shown_.MarkMain(panel);
    // Its last rows and main readings reach the window now, not with the
    // next cycle's first rows.
    TellShown(true);
    return true;
}

template <typename Read>
bool QvdPoller::PollBranches(QvdUser& user, int panel, int count, Kind kind, Read read)
{
    for (int i = 0; i < count; ++i) {
        const Outcome o = Repeat(user, kind, [&] {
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
        if (o != Outcome::Done)
            continue;
        if (kind == kBreaker)
            shown_.MarkBreaker(panel, i);
        else
            shown_.MarkSubfeed(panel, i);
        TellShown(false);
    }
    return true;
}

bool QvdPoller::LoadLog(QvdUser& user, int log)
{
    uint16_t count = 0, newest = 0;
    const Outcome o = Repeat(user, kLogInfo, [&] { return user.GetEventLogInfo(uint8_t(log), count, newest); });
    if (o == Outcome::Stopped)
        return false;
    if (o == Outcome::GaveUp)
        return true;
    loaded_[size_t(log)] = true;
    lastIndex_[size_t(log)] = newest;
    const bool finished = ReadNewest(user, log, count, newest);
    Notify(log);
    return finished;
}

bool QvdPoller::UpdateLog(QvdUser& user, int log)
{
    if (!loaded_[size_t(log)])
        return LoadLog(user, log);
    uint16_t count = 0, newest = 0;
    const Outcome o = Repeat(user, kLogInfo, [&] { return user.GetEventLogInfo(uint8_t(log), count, newest); });
    if (o == Outcome::Stopped)
        return false;
    if (o == Outcome::GaveUp)
        return true;
    uint16_t& last = lastIndex_[size_t(log)];
    const uint16_t behind = uint16_t(newest - last);
    if (behind == 0)
        return true;
    EventLogStore& store = logs_.Log(log);
    if (behind > count) {
        // More new entries than the log holds: the index went back (the log
        // was reset) or far ahead. Start again from what the unit holds
        // instead of walking through indexes it no longer has.
        store.Clear();
        last = newest;
        const bool finished = ReadNewest(user, log, count, newest);
        Notify(log);
        return finished;
    }
    bool changed = false;
    bool finished = true;
    while (last != newest) {
        if (!line_.MayAsk()) {
            finished = false;
            break;
        }
        last = uint16_t(last + 1);
        QvdUser::Event e;
        const bool read = user.GetEventLogEntry(uint8_t(log), last, e);
        line_.Heard();
        if (!read) {
            // An entry the line took with it, or the gate held back, is
            // asked again once the unit may be asked.
            if (NotAsked(user))
                last = uint16_t(last - 1);
            continue;
        }
        store.AddNewest(e, e.id == kLogFormattedId);
        changed = true;
    }
    if (changed)
        Notify(log);
    return finished;
}

bool QvdPoller::ReadNewest(QvdUser& user, int log, uint16_t count, uint16_t newest)
{
    EventLogStore& store = logs_.Log(log);
    for (int k = count; k >= 1; --k) {
        if (!line_.MayAsk())
            return false;
        QvdUser::Event e;
        const bool read = user.GetEventLogEntry(uint8_t(log), uint16_t(newest - k + 1), e);
        line_.Heard();
        if (read) {
            store.AddNewest(e);
        } else if (NotAsked(user)) {
            ++k; // asked again once the unit may be asked
        }
    }
    return true;
}

void QvdPoller::TellShown(bool flush)
{
    if (flush ? shown_.Flush() : shown_.Due())
        sink_.OnShownReadings();
}

void QvdPoller::Notify(int log)
{
    if (logs_.IsWindowOpen())
        sink_.OnEventLog(log);
}

} // namespace qvd_monitor
