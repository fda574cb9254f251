/*
 * Wires the core's parts together: Connect pings through the core's own link, and Start runs the
 * served body on the worker thread.
 */
#include "MonitorCore.h"

#include <utility>

namespace monitor_common {

MonitorCore::MonitorCore(ConnectPing ping) : ping_(std::move(ping)) {}

MonitorCore::~MonitorCore() { Exit(); }

void MonitorCore::Serve(std::unique_ptr<Body> body, PolledWorker::StopReport stopped)
{
    body_ = std::move(body);
    stopped_ = std::move(stopped);
}

ConnectPing::Result MonitorCore::Connect(int port, FlowUi& ui) { return ping_.Run(link_, port, ui); }

bool MonitorCore::Start()
{
    if (!body_)
        return false;
    return worker_.Start([this] { body_->Run(); }, stopped_);
}

bool MonitorCore::Release() { return worker_.Release(); }

void MonitorCore::Exit()
{
    // The worker is joined first, so its body has no request left on the link when it closes.
    worker_.Stop();
    if (link_.IsOpen())
        link_.Close();
}

} // namespace monitor_common
