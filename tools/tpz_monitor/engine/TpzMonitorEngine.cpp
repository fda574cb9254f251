#include "TpzMonitorEngine.h"

#include "PollerSink.h"
#include "TargetInfo.h"

#include <memory>

namespace tpz_monitor {

namespace {

// The unit at 115200 baud, three run-state pings; an answer marks the
// program connected, whatever the attach steps find later.
monitor_common::ConnectPing TpzPing()
{
    monitor_common::ConnectPing ping;
    ping.baudRate = 115200;
    ping.pings = 3;
    ping.unitName = "TPZ";
    ping.onAnswer = [] { program_common::TargetInfo::Current().connected = true; };
    return ping;
}

} // namespace

TpzMonitorEngine::TpzMonitorEngine(PollerSink& sink, TpzPoller::Options options) : core_(TpzPing())
{
    core_.Serve(std::make_unique<TpzPoller>(core_.Link(), core_.Mailbox(), core_.ShownUnit(), config_, cycles_, events_,
                                            sink, std::move(options)),
                [&sink](const std::string& text) { sink.OnPollingStopped(text); });
}

} // namespace tpz_monitor
