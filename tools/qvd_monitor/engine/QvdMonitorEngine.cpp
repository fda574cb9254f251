#include "QvdMonitorEngine.h"

#include "GzpLink.h"

namespace qvd_monitor {

QvdMonitorEngine::QvdMonitorEngine(GzpLink& link, MonitorSink& sink, QvdPoller::Options options)
    : link_(link), poller_(link, ipc_, config_, target_, readings_, logs_, sink, options), worker_(ipc_)
{
    worker_.Start([this] { poller_.Run(); }, [&sink](const std::string& text) { sink.OnPollingStopped(text); });
}

QvdMonitorEngine::~QvdMonitorEngine() { Exit(); }

bool QvdMonitorEngine::Release() { return worker_.Release(); }

void QvdMonitorEngine::Exit()
{
    worker_.Stop();
    link_.Close();
}

LinkFailure QvdMonitorEngine::TakePass(GatePass& pass) const { return link_.Gate().TakePass(pass); }

} // namespace qvd_monitor
