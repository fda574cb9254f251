#include "QvdPoller.h"

#include "CPolledIPC.h"
#include "EventFormat.h"
#include "GzpLink.h"
#include "PolledWorker.h"
#include "QvdUser.h"
#include "QvdfConfig.h"

#include <algorithm>

namespace {

constexpr uint16_t kLogFormattedId = 1000;

// One cycle asks every CT, breaker and subfeed: well over a hundred
// requests, half a minute of silence at the 250 ms reply wait. A cycle
// without a single answer is a unit that does not answer, not a reading
// that failed now and then; waiting for more would leave the window
// showing old readings as live for minutes.
constexpr int kCyclesBeforeSilent = 1;

} // namespace

QvdPoller::QvdPoller(GzpLink& link, CPolledIPC& ipc, const QvdfConfig& config, ReadingsStore& readings,
                     EventLogSet& logs, MonitorSink& sink, Options options)
    : link_(link), ipc_(ipc), config_(config), readings_(readings), logs_(logs), sink_(sink), options_(options),
      watch_(kCyclesBeforeSilent), keeper_(link, ipc, watch_, options.reopenMs)
{
    keeper_.OnChange([this] { sink_.OnLinkStatus(watch_.Status()); });
}

void QvdPoller::Run()
{
    if (!PolledWorker::WaitForStart(ipc_))
        return;
    QvdUser user(link_, 0);
    for (int log = 0; log < EventLogSet::kLogs; ++log)
        if (!LoadLog(user, log))
            return;
    while (!IsStopRequested())
        if (!Cycle(user))
            return;
}

bool QvdPoller::IsStopRequested() { return PolledWorker::IsStopRequested(ipc_); }

bool QvdPoller::MayAsk() { return !IsStopRequested() && keeper_.Hold(); }

template <typename Attempt>
QvdPoller::Outcome QvdPoller::Repeat(Kind kind, Attempt attempt)
{
    bool& failing = failing_[size_t(kind)];
    const int tries = failing ? 1 : options_.tries;
    int pause = options_.firstPauseMs;
    for (int tried = 1;; ++tried) {
        if (!MayAsk())
            return Outcome::Stopped;
        if (attempt()) {
            failing = false;
            Answered();
            return Outcome::Done;
        }
        // The line went during this try: it is asked again once the port
        // is back, as if it had not been asked.
        if (link_.Port().LineLost()) {
            --tried;
            continue;
        }
        if (tried >= tries) {
            failing = true;
            return Outcome::GaveUp;
        }
        if (PolledWorker::Pause(ipc_, pause))
            return Outcome::Stopped;
        pause = std::min(pause * 2, options_.maxPauseMs);
    }
}

bool QvdPoller::Cycle(QvdUser& user)
{
    for (int ct = 0; ct < kCtCount; ++ct) {
        const Outcome o = Repeat(kCt, [&] {
            CtReadings r;
            if (!user.GetCtReadings(uint8_t(ct), r))
                return false;
            readings_.StoreCt(ct, r);
            return true;
        });
        if (o == Outcome::Stopped)
            return false;
    }

    if (!MayAsk())
        return false;
    int64_t time = 0;
    if (user.GetClock(time)) {
        Answered();
        sink_.OnClock(FormatUnitClock(time));
    }

    for (int panel = 0; panel < ReadingsStore::kPanels; ++panel)
        if (!PollPanel(user, panel))
            return false;

    for (int log = 0; log < EventLogSet::kLogs; ++log)
        if (!UpdateLog(user, log))
            return false;
    if (watch_.CycleEnded(answered_))
        sink_.OnLinkStatus(watch_.Status());
    answered_ = false;
    return true;
}

bool QvdPoller::PollPanel(QvdUser& user, int panel)
{
    const PanelBlock& block = config_.Panels[size_t(panel)];
    const uint8_t p = uint8_t(panel);
    if (!PollBranches(panel, block.BreakersInUse(), kBreaker,
                      [&](int i, BranchReadings& r) { return user.GetBreakerReadings(p, uint8_t(i), r); }))
        return false;
    if (!PollBranches(panel, block.SubfeedsInUse(), kSubfeed,
                      [&](int j, BranchReadings& r) { return user.GetSubfeedReadings(p, uint8_t(j), r); }))
        return false;
    const Outcome main = Repeat(kPanel, [&] {
        PanelReadings r;
        if (!user.GetPanelReadings(p, r))
            return false;
        readings_.StorePanel(panel, r);
        return true;
    });
    if (main == Outcome::Stopped)
        return false;
    const Outcome energy = Repeat(kEnergy, [&] {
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
        sink_.OnPanel(panel);
    return true;
}

template <typename Read>
bool QvdPoller::PollBranches(int panel, int count, Kind kind, Read read)
{
    for (int i = 0; i < count; ++i) {
        const Outcome o = Repeat(kind, [&] {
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
            sink_.OnBreaker(panel, i);
        else
            sink_.OnSubfeed(panel, i);
    }
    return true;
}

bool QvdPoller::LoadLog(QvdUser& user, int log)
{
    uint16_t count = 0, newest = 0;
    const Outcome o = Repeat(kLogInfo, [&] { return user.GetEventLogInfo(uint8_t(log), count, newest); });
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
    const Outcome o = Repeat(kLogInfo, [&] { return user.GetEventLogInfo(uint8_t(log), count, newest); });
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
        if (!MayAsk()) {
            finished = false;
            break;
        }
        last = uint16_t(last + 1);
        QvdUser::Event e;
        if (!user.GetEventLogEntry(uint8_t(log), last, e)) {
            // An entry the line took with it is asked again once it is back.
            if (link_.Port().LineLost())
                last = uint16_t(last - 1);
            continue;
        }
        Answered();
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
        if (!MayAsk())
            return false;
        QvdUser::Event e;
        if (user.GetEventLogEntry(uint8_t(log), uint16_t(newest - k + 1), e)) {
            Answered();
            store.AddNewest(e);
        } else if (link_.Port().LineLost()) {
            ++k; // asked again once the line is back
        }
    }
    return true;
}

void QvdPoller::Notify(int log)
{
    if (logs_.IsWindowOpen())
        sink_.OnEventLog(log);
}
