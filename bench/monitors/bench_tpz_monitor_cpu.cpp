// TpzMonitor's cost to the host while it polls a unit at line speed: the
// real window against the simulated KTPZ unit pacing its line at 115200
// baud from the start-up on, shown on the display or built unshown. The
// target: the whole monitor (GUI thread, worker and the toolkit's threads,
// not the simulated unit's) at most 5 % of one core. Needs a display
// (xvfb-run).
#include "DialogDriver.h"
#include "MonitorIds.h"
#include "NoComPorts.h"
#include "PollingCost.h"
#include "PromptScript.h"
#include "SimKtpz.h"
#include "TargetInfo.h"
#include "TpzMonitorDlg.h"
#include "TpzMonitorForms.h"
#include "TpzSamples.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <wx/choice.h>

using namespace tpz_monitor;

namespace {

constexpr int kComPort = 27;

void BM_TpzMonitorPolling(benchmark::State& state)
{
    if (!PollingCost::StartToolkit()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const bool shown = state.range(0) != 0;
    NoComPorts noPorts;
    program_common::TargetInfo::Reset();
    SimKtpz sim;
    sim.SetConfig(SampleTpzUnitConfig());
    // A log to load at the start, as a unit in service has one.
    for (uint16_t k = 0; k < 40; ++k)
        sim.AddEvent(uint16_t(2000 + 2 * (k % 4)), 0, 0);
    sim.SetLineSpeed(true);
    if (!sim.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    sim.ExportAs(kComPort);
    PollingCost cost(sim);
    bool failed = false;
    PromptScript prompts([&failed](const std::string& what) {
        std::cerr << what << "\n";
        failed = true;
    });
    prompts.ExpectDialog("Connect to TPZ", [](TemplateDialog& connect) {
        auto* list = connect.ItemAs<wxChoice>(kConnectIds.portList);
        DialogDriver::Choose(connect, kConnectIds.portList, list->FindString("COM" + std::to_string(kComPort)));
        DialogDriver::Click(connect, kIdOk);
    });
    auto window = std::make_unique<TpzMonitorDlg>(nullptr, false);
    if (shown)
        window->Show();
    window->InitDialog();
    cost.Run(
        state, [&] { return window->Attached() && !DialogDriver::Text(*window, MonitorIds::kClockField).empty(); },
        [&] { return window->Ended() || failed; }, std::string("TpzMonitor, window ") + (shown ? "shown" : "unshown"));
    window->ShutDown();
    window.reset();
    // What the worker posted last is dropped with the window gone.
    PollingCost::RunLoopFor(50);
}

} // namespace

BENCHMARK(BM_TpzMonitorPolling)
    ->ArgName("shown")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
