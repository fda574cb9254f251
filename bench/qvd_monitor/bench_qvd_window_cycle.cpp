// The GUI thread's share of the polling cycles while the monitor window
// shows and redraws live readings: the window against the simulated unit
// (two panels of 84 breakers and 16 subfeeds) pacing its line at 115200
// baud, the GUI thread's CPU time over the wall time of the polling. The
// target: at most 10 %. Needs a display (xvfb-run).
#include "BenchToolkit.h"
#include "DialogDriver.h"
#include "GuiTestEnvironment.h"
#include "MonitorDlg.h"
#include "MonitorIds.h"
#include "PromptScript.h"
#include "QvdMonitorForms.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <wx/choice.h>

using namespace qvd_monitor;

namespace {

constexpr int kComPort = 25;
constexpr int kMeasureMs = 3000;

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void BM_WindowShareOfCycleAtLineSpeed(benchmark::State& state)
{
    if (!StartBenchToolkit()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    SimQvdf sim;
    sim.LoadConfig(FullConfig());
    if (!sim.Start()) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    sim.ExportAs(kComPort);
    PromptScript prompts([](const std::string& what) { std::cerr << what << "\n"; });
    prompts.ExpectDialog("Connect to QVDF", [](TemplateDialog& connect) {
        auto* list = connect.ItemAs<wxChoice>(kConnectIds.portList);
        DialogDriver::Choose(connect, kConnectIds.portList, list->FindString("COM" + std::to_string(kComPort)));
        DialogDriver::Click(connect, kIdOk);
    });
    auto* window = new MonitorDlg(false);
    window->Show();
    window->InitDialog();
    if (!GuiTest::RunUntil([&] { return window->Running(); }, 60000)) {
        state.SkipWithError("the start-up road did not finish");
        window->Engine().Core().Exit();
        window->Destroy();
        return;
    }
    sim.SetLineSpeed(true);
    GuiTest::RunFor(500);
    double share = 0;
    for (auto _ : state) {
        const double cpu = ThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        GuiTest::RunFor(kMeasureMs);
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        share = (ThreadCpuMs() - cpu) / wall;
    }
    state.counters["gui_busy_pct"] = share * 100.0;
    window->Engine().Core().Exit();
    window->Destroy();
}

} // namespace

BENCHMARK(BM_WindowShareOfCycleAtLineSpeed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
