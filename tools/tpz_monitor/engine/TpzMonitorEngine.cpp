#include "TpzMonitorEngine.h"

#include "PollerSink.h"

namespace tpz_monitor {

TpzMonitorEngine::TpzMonitorEngine(PollerSink& sink, const tpz_common::TargetInfo& target, TpzPoller::Options options)
    : sink_(sink), poller_(link_, ipc_, sink, target, config_, options)
{
}

TpzMonitorEngine::~TpzMonitorEngine() { Exit(); }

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
