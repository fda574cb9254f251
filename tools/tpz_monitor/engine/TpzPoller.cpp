#include "TpzPoller.h"

#include "CPolledIPC.h"
#include "EventText.h"
#include "PollerSink.h"
#include "TpzReadings.h"
#include "TpzUser.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr uint8_t kAddress = 0;
constexpr uint8_t kLog = 0;
constexpr uint8_t kCpldInputRegister = 0;

} // namespace

TpzPoller::TpzPoller(GzpLink& link, CPolledIPC& ipc, PollerSink& sink) : link_(link), ipc_(ipc), sink_(sink) {}

void TpzPoller::Run()
{
    if (!WaitForStart())
        return;
    TpzUser unit(link_, kAddress);
    if (!LoadEventLog(unit))
        return;
    while (Cycle(unit)) {
    }
}

bool TpzPoller::StopRequested()
{
    int command = 0, parameter = 0;
    if (!ipc_.Poll(command, parameter))
        return false;
    if (command == CPolledIPC::kStop) {
        ipc_.Reply(CPolledIPC::kAccepted);
        return true;
    }
    ipc_.Reply(CPolledIPC::kNotAccepted);
    return false;
}

bool TpzPoller::Pause(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (StopRequested())
            return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= end)
            return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            end - now, std::chrono::milliseconds(kStopCheckMs)));
    }
}

bool TpzPoller::WaitForStart()
{
    for (;;) {
        int command = 0, parameter = 0;
        ipc_.Wait(command, parameter);
        if (command == CPolledIPC::kStop) {
            ipc_.Reply(CPolledIPC::kAccepted);
            return false;
        }
        if (command == CPolledIPC::kStart) {
            ipc_.Reply(CPolledIPC::kAccepted);
            return true;
        }
        ipc_.Reply(CPolledIPC::kNotAccepted);
    }
}

bool TpzPoller::ReadLogInfo(TpzUser& unit, int& count, int& newest)
{
    int backoffMs = kFirstBackoffMs;
    for (;;) {
        if (StopRequested())
            return false;
        if (unit.GetEventLogInfo(kLog, count, newest))
            return true;
        if (Pause(backoffMs))
            return false;
        backoffMs = std::min(backoffMs * 2, kMaxBackoffMs);
    }
}

bool TpzPoller::ReadEntry(TpzUser& unit, uint16_t index)
{
    if (StopRequested())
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
    if (StopRequested())
        return false;
    int64_t time = 0;
    if (unit.GetClock(time))
        sink_.OnClock(std::make_unique<std::string>(FormatClock(time)));

    if (StopRequested())
        return false;
    auto readings = std::make_unique<TpzReadings>();
    if (unit.GetReadings(*readings))
        sink_.OnReadings(std::move(readings));

    if (StopRequested())
        return false;
    auto kwh = std::make_unique<float>(0.0f);
    if (unit.GetEnergy(*kwh))
        sink_.OnEnergy(std::move(kwh));

    if (StopRequested())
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
