#include "TpzMonitorEngine.h"

#include "PollerSink.h"

TpzMonitorEngine::TpzMonitorEngine(PollerSink& sink, const TargetInfo& target, TpzPoller::Backoff backoff)
    : sink_(sink), poller_(link_, ipc_, sink, target, backoff)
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
