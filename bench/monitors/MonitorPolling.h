#pragma once

#include "DialogDriver.h"
#include "DialogTemplate.h"
#include "NoComPorts.h"
#include "PollingCost.h"
#include "PromptScript.h"
#include "TemplateDialog.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <string>
#include <wx/choice.h>

// A monitor's cost to the host while it polls a unit at line speed: the
// real window against the simulated unit pacing its line at 115200 baud
// from the start-up on, shown on the display or built unshown (the
// benchmark's argument). The target: the whole monitor (GUI thread, worker
// and the toolkit's threads, not the simulated unit's) at most 5 % of one
// core. Needs a display (xvfb-run).
//
// Monitor holds what differs between the monitors: kName, the unit (Unit,
// Load) and its kComPort, the connect dialog's kConnectTitle and kPortList,
// ResetTarget() (no unit attached before), NewWindow() and Polling(window)
// (the worker released and its first readings shown).
template <class Monitor>
void MonitorPolling(benchmark::State& state)
{
    if (!PollingCost::StartToolkit()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const bool shown = state.range(0) != 0;
    NoComPorts noPorts;
    Monitor::ResetTarget();
    typename Monitor::Unit sim;
    Monitor::Load(sim);
    sim.SetLineSpeed(true);
    if (!sim.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    sim.ExportAs(Monitor::kComPort);
    PollingCost cost(sim);
    bool failed = false;
    PromptScript prompts([&failed](const std::string& what) {
        std::cerr << what << "\n";
        failed = true;
    });
    prompts.ExpectDialog(Monitor::kConnectTitle, [](TemplateDialog& connect) {
        auto* list = connect.ItemAs<wxChoice>(Monitor::kPortList);
        DialogDriver::Choose(connect, Monitor::kPortList, list->FindString("COM" + std::to_string(Monitor::kComPort)));
        DialogDriver::Click(connect, kIdOk);
    });
    auto window = Monitor::NewWindow();
    if (shown)
        window->Show();
    window->InitDialog();
    cost.Run(
        state, [&] { return Monitor::Polling(*window); }, [&] { return window->Ended() || failed; },
        std::string(Monitor::kName) + ", window " + (shown ? "shown" : "unshown"));
    window->ShutDown();
    window.reset();
    // What the worker posted last is dropped with the window gone.
    PollingCost::RunLoopFor(50);
}

// MonitorPolling registered under name: the window shown, then unshown.
template <class Monitor>
benchmark::internal::Benchmark* RegisterMonitorPolling(const char* name)
{
    return benchmark::RegisterBenchmark(name, &MonitorPolling<Monitor>)
        ->ArgName("shown")
        ->Arg(1)
        ->Arg(0)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);
}
