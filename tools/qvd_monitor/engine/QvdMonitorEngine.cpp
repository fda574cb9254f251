#include "QvdMonitorEngine.h"

#include "PollerSink.h"

#include <memory>

namespace qvd_monitor {

namespace {

// The unit at 115200 baud, three run-state pings; nothing to note when it
// answers.
monitor_common::ConnectPing QvdfPing()
{
    monitor_common::ConnectPing ping;
    ping.baudRate = 115200;
    ping.pings = 3;
    ping.unitName = "QVDF";
    return ping;
}

} // namespace

QvdMonitorEngine::QvdMonitorEngine(PollerSink& sink, QvdPoller::Options options) : core_(QvdfPing())
{
    core_.Serve(std::make_unique<QvdPoller>(core_.Link(), core_.Mailbox(), core_.ShownUnit(), config_, readings_,
                                            shown_, logs_, clock_, sink, std::move(options)),
                [&sink](const std::string& text) { sink.OnPollingStopped(text); });
}

} // namespace qvd_monitor
