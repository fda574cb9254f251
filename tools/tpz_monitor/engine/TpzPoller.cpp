#include "TpzPoller.h"

#include "ConfigRecheck.h"
#include "EventText.h"
#include "FirmwareText.h"
#include "GzpLink.h"
#include "PolledWorker.h"
#include "PollerSink.h"
#include "TargetInfo.h"
#include "TpzReadings.h"
#include "TpzUser.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace tpz_monitor {

namespace {

constexpr uint8_t kAddress = 0;
constexpr uint8_t kLog = 0;
constexpr uint8_t kCpldInputRegister = 0;
constexpr char kFamily[] = "KTPZ";

} // namespace

TpzPoller::TpzPoller(GzpLink& link, monitor_common::CPolledIPC& ipc, PollerSink& sink,
                     const tpz_common::TargetInfo& target, const ShownConfig& config, Backoff backoff)
    : link_(link), ipc_(ipc), sink_(sink), target_(target), config_(config), backoff_(std::move(backoff)),
      watch_(backoff_.clocks),
      keeper_(link, ipc, watch_, [this] { return RecheckUnit(); }, backoff_.reopenMs, backoff_.recheckMs)
{
    keeper_.OnChange([this] { sink_.OnLinkStatus(watch_.Status()); });
}

bool TpzPoller::MayAsk() { return !monitor_common::PolledWorker::IsStopRequested(ipc_) && keeper_.Hold(); }

void TpzPoller::Heard(const TpzUser& unit) { keeper_.Asked(unit.LastFailure()); }

monitor_common::Recheck TpzPoller::RecheckUnit()
{
    TpzUser unit(link_, kAddress);
    unit.Carry(GatePass::Identify());
    const monitor_common::Recheck identity = monitor_common::RecheckIdentity(unit, ipc_, shown_, kFamily);
    if (identity.found != monitor_common::Recheck::Found::kShownUnit)
        return identity;
    return RecheckConfig(unit, ipc_, shownConfig_);
}

void TpzPoller::Run()
{
    if (!monitor_common::PolledWorker::WaitForStart(ipc_))
        return;
    const bool older = target_.schemaVersion < kVersionTextSchema;
    shown_ = monitor_common::UnitIdentity{target_.schemaVersion, older ? target_.firmwareName : target_.firmwareVersion,
                                          older ? target_.firmwareBuild : uint16_t(0)};
    shownConfig_ = config_;
    TpzUser unit(link_, kAddress);
    if (!LoadEventLog(unit))
        return;
    while (Cycle(unit)) {}
}

TpzPoller::Info TpzPoller::ReadLogInfo(TpzUser& unit, int& count, int& newest)
{
    int backoffMs = backoff_.firstMs;
    int failedReplies = 0;
    for (;;) {
        if (!MayAsk())
            return Info::kStopped;
        const bool read = unit.GetEventLogInfo(kLog, count, newest);
        Heard(unit);
        if (read)
            return Info::kRead;
        // The line went during this try: asked again once the port is back.
        if (link_.Port().LineLost())
            continue;
        // A unit that answers, but never with the info, would hold the
        // readings for good while the window shows them as live.
        if (ReplyCame(unit.LastFailure()) && ++failedReplies >= backoff_.failedReplies)
            return Info::kGaveUp;
        if (monitor_common::PolledWorker::Pause(ipc_, backoffMs))
            return Info::kStopped;
        backoffMs = std::min(backoffMs * 2, backoff_.maxMs);
    }
}

bool TpzPoller::ReadEntry(TpzUser& unit, uint16_t index)
{
    for (;;) {
        if (!MayAsk())
            return false;
        auto event = std::make_unique<TpzUser::Event>();
        const bool read = unit.GetEventLogEntry(kLog, index, *event);
        Heard(unit);
        if (read) {
            sink_.OnEvent(std::move(event));
            return true;
        }
        // A failed read loses that entry: its index counts as taken. Only
        // one the line took with it is asked again, once the line is back.
        if (!link_.Port().LineLost())
            return true;
    }
}

bool TpzPoller::ReadEntries(TpzUser& unit, int count, int newest)
{
    const uint16_t target = static_cast<uint16_t>(newest);
    // Entries older than the log's oldest are gone: skip to what it holds.
    if (!loaded_ || static_cast<uint16_t>(target - last_) > std::max(count, 0))
        last_ = static_cast<uint16_t>(target - std::max(count, 0));
    loaded_ = true;
    while (last_ != target) {
        last_ = static_cast<uint16_t>(last_ + 1);
        if (!ReadEntry(unit, last_))
            return false;
    }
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
    if (info == Info::kRead && !ReadEntries(unit, count, newest))
        return false;
    sink_.OnEventsLoaded();
    return true;
}

bool TpzPoller::Cycle(TpzUser& unit)
{
    if (!MayAsk())
        return false;
    int64_t time = 0;
    const bool clock = unit.GetClock(time);
    Heard(unit);
    if (clock)
        sink_.OnClock(std::make_unique<std::string>(FormatClock(time)));

    if (!MayAsk())
        return false;
    auto readings = std::make_unique<TpzReadings>();
    const bool read = unit.GetReadings(*readings);
    Heard(unit);
    if (read)
        sink_.OnReadings(std::move(readings));

    if (!MayAsk())
        return false;
    auto kwh = std::make_unique<float>(0.0f);
    const bool energy = unit.GetEnergy(*kwh);
    Heard(unit);
    if (energy)
        sink_.OnEnergy(std::move(kwh));

    if (!MayAsk())
        return false;
    uint16_t inputs = 0;
    const bool cpld = unit.ReadCpldRegister(kCpldInputRegister, inputs);
    Heard(unit);
    if (cpld)
        sink_.OnCpldInputs(inputs);

    return ReadNewEvents(unit);
}

bool TpzPoller::ReadNewEvents(TpzUser& unit)
{
    int count = 0, newest = 0;
    const Info info = ReadLogInfo(unit, count, newest);
    if (info != Info::kRead)
        return info == Info::kGaveUp;
    return ReadEntries(unit, count, newest);
}

} // namespace tpz_monitor
