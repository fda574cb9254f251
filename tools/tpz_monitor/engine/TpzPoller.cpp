#include "TpzPoller.h"

#include "EventText.h"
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
    : link_(link), ipc_(ipc), sink_(sink), backoff_(backoff)
{
}

void TpzPoller::Run()
{
    if (!PolledWorker::WaitForStart(ipc_))
        return;
    TpzUser unit(link_, kAddress);
    if (!LoadEventLog(unit))
        return;
    while (Cycle(unit)) {
    }
}

bool TpzPoller::ReadLogInfo(TpzUser& unit, int& count, int& newest)
{
    int backoffMs = backoff_.firstMs;
    for (;;) {
        if (PolledWorker::IsStopRequested(ipc_))
            return false;
        if (unit.GetEventLogInfo(kLog, count, newest))
            return true;
        if (PolledWorker::Pause(ipc_, backoffMs))
            return false;
        backoffMs = std::min(backoffMs * 2, backoff_.maxMs);
    }
}

bool TpzPoller::ReadEntry(TpzUser& unit, uint16_t index)
{
    if (PolledWorker::IsStopRequested(ipc_))
        return false;
    auto event = std::make_unique<TpzUser::Event>();
    // A failed read loses that entry: its index counts as taken.
    if (unit.GetEventLogEntry(kLog, index, *event))
        sink_.OnEvent(std::move(event));
    return true;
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
    if (PolledWorker::IsStopRequested(ipc_))
        return false;
    int64_t time = 0;
    if (unit.GetClock(time))
        sink_.OnClock(std::make_unique<std::string>(FormatClock(time)));

    if (PolledWorker::IsStopRequested(ipc_))
        return false;
    auto readings = std::make_unique<TpzReadings>();
    if (unit.GetReadings(*readings))
        sink_.OnReadings(std::move(readings));

    if (PolledWorker::IsStopRequested(ipc_))
        return false;
    auto kwh = std::make_unique<float>(0.0f);
    if (unit.GetEnergy(*kwh))
        sink_.OnEnergy(std::move(kwh));

    if (PolledWorker::IsStopRequested(ipc_))
        return false;
    uint16_t inputs = 0;
    if (unit.ReadCpldRegister(kCpldInputRegister, inputs))
        sink_.OnCpldInputs(inputs);

    return ReadNewEvents(unit);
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
