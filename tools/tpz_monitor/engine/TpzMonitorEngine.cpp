#include "TpzMonitorEngine.h"

#include "PollerSink.h"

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

TpzMonitorEngine::TpzMonitorEngine(PollerSink& sink, TpzPoller::Options options)
    : sink_(sink), poller_(link_, ipc_, sink, target_, config_, options)
{
}

TpzMonitorEngine::~TpzMonitorEngine() { Exit(); }

monitor_common::ConnectPing::Result TpzMonitorEngine::Connect(int port, FlowUi& ui)
{
    return TpzPing().Run(link_, port, ui);
}

bool TpzMonitorEngine::Start()
{
    return worker_.Start([this] { poller_.Run(); }, [this](const std::string& text) { sink_.OnPollingStopped(text); });
}

bool TpzMonitorEngine::Release() { return worker_.Release(); }

void TpzMonitorEngine::Exit()
{
    worker_.Stop();
    if (link_.IsOpen())
        link_.Close();
}

} // namespace tpz_monitor
