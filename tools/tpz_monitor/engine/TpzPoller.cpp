#include "TpzPoller.h"

#include "EventText.h"
#include "GzpLink.h"
#include "PolledWorker.h"
#include "PollerSink.h"
#include "TpzReadings.h"
#include "TpzUser.h"

#include <algorithm>
#include <memory>

namespace {

constexpr uint8_t kAddress = 0;
constexpr uint8_t kLog = 0;
constexpr uint8_t kCpldInputRegister = 0;

} // namespace

TpzPoller::TpzPoller(GzpLink& link, CPolledIPC& ipc, PollerSink& sink, Backoff backoff)
    : link_(link), ipc_(ipc), sink_(sink), backoff_(backoff), keeper_(link, ipc, watch_, backoff.reopenMs)
{
    keeper_.OnChange([this] { sink_.OnLinkStatus(watch_.Status()); });
}

bool TpzPoller::MayAsk() { return !PolledWorker::IsStopRequested(ipc_) && keeper_.Hold(); }

void TpzPoller::RoundEnded()
{
    if (watch_.CycleEnded(answered_))
        sink_.OnLinkStatus(watch_.Status());
    answered_ = false;
}

void TpzPoller::Run()
{
    if (!PolledWorker::WaitForStart(ipc_))
        return;
    TpzUser unit(link_, kAddress);
    if (!LoadEventLog(unit))
        return;
    while (Cycle(unit)) {}
}

bool TpzPoller::ReadLogInfo(TpzUser& unit, int& count, int& newest)
{
    int backoffMs = backoff_.firstMs;
    for (;;) {
        if (!MayAsk())
            return false;
        if (unit.GetEventLogInfo(kLog, count, newest)) {
            answered_ = true;
            return true;
        }
        // The line went during this try: asked again once the port is back.
        if (link_.Port().LineLost())
            continue;
        // The cycle cannot end without this answer: what was asked up to
        // here is a round, and each repeat a round of its own.
        RoundEnded();
        if (PolledWorker::Pause(ipc_, backoffMs))
            return false;
        backoffMs = std::min(backoffMs * 2, backoff_.maxMs);
    }
}

bool TpzPoller::ReadEntry(TpzUser& unit, uint16_t index)
{
    for (;;) {
        if (!MayAsk())
            return false;
        auto event = std::make_unique<TpzUser::Event>();
        if (unit.GetEventLogEntry(kLog, index, *event)) {
            answered_ = true;
            sink_.OnEvent(std::move(event));
            return true;
        }
        // A failed read loses that entry: its index counts as taken. Only
        // one the line took with it is asked again, once the line is back.
        if (!link_.Port().LineLost())
            return true;
    }
}

bool TpzPoller::LoadEventLog(TpzUser& unit)
{
    int count = 0, newest = 0;
    if (!ReadLogInfo(unit, count, newest))
        return false;
    last_ = static_cast<uint16_t>(newest);
    for (int k = count - 1; k >= 0; --k) {
        if (!ReadEntry(unit, static_cast<uint16_t>(newest - k)))
            return false;
    }
    sink_.OnEventsLoaded();
    return true;
}

bool TpzPoller::Cycle(TpzUser& unit)
{
    if (!MayAsk())
        return false;
    int64_t time = 0;
    if (unit.GetClock(time)) {
        answered_ = true;
        sink_.OnClock(std::make_unique<std::string>(FormatClock(time)));
    }

    if (!MayAsk())
        return false;
    auto readings = std::make_unique<TpzReadings>();
    if (unit.GetReadings(*readings)) {
        answered_ = true;
        sink_.OnReadings(std::move(readings));
    }

    if (!MayAsk())
        return false;
    auto kwh = std::make_unique<float>(0.0f);
    if (unit.GetEnergy(*kwh)) {
        answered_ = true;
        sink_.OnEnergy(std::move(kwh));
    }

    if (!MayAsk())
        return false;
    uint16_t inputs = 0;
    if (unit.ReadCpldRegister(kCpldInputRegister, inputs)) {
        answered_ = true;
        sink_.OnCpldInputs(inputs);
    }

    if (!ReadNewEvents(unit))
        return false;
    RoundEnded();
    return true;
}

bool TpzPoller::ReadNewEvents(TpzUser& unit)
{
    int count = 0, newest = 0;
    if (!ReadLogInfo(unit, count, newest))
        return false;
    const uint16_t target = static_cast<uint16_t>(newest);
    // Entries older than the log's oldest are gone: skip to what it holds.
    if (static_cast<uint16_t>(target - last_) > std::max(count, 0))
        last_ = static_cast<uint16_t>(target - count);
    while (last_ != target) {
        last_ = static_cast<uint16_t>(last_ + 1);
        if (!ReadEntry(unit, last_))
            return false;
    }
    return true;
}
