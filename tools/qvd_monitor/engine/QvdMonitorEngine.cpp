#include "QvdMonitorEngine.h"

#include "PollerSink.h"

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

QvdMonitorEngine::QvdMonitorEngine(PollerSink& sink, QvdPoller::Options options)
    : sink_(sink), poller_(link_, ipc_, config_, target_, readings_, shown_, logs_, sink, options)
{
}

QvdMonitorEngine::~QvdMonitorEngine() { Exit(); }

monitor_common::ConnectPing::Result QvdMonitorEngine::Connect(int port, FlowUi& ui)
{
    return QvdfPing().Run(link_, port, ui);
}

bool QvdMonitorEngine::Start()
{
    return worker_.Start([this] { poller_.Run(); }, [this](const std::string& text) { sink_.OnPollingStopped(text); });
}

bool QvdMonitorEngine::Release() { return worker_.Release(); }

void QvdMonitorEngine::Exit()
{
    worker_.Stop();
    if (link_.IsOpen())
        link_.Close();
}

} // namespace qvd_monitor
