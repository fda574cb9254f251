/*
 * Measures what a monitor window costs the host. The constructor records the GUI thread and
 * snapshots the threads that already exist, then hooks the unit's request callback. Run finds the
 * worker, drives the event loop until polling starts and lets it settle; Measure then takes a
 * Sample on each side of a timed event loop, and Report turns the pair into counters. An event
 * filter, alive as long as the object, counts the GUI thread's queued calls, paints and idle
 * passes. The unit's thread records its own identity once and publishes it to the GUI thread
 * through an atomic flag.
 */
#include "PollingCost.h"

#include "BenchToolkit.h"
#include "DesktopStyle.h"
#include "GuiTestEnvironment.h"
#include "SimUnit.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

namespace {

// The event-log load and the first cycles go before the measure.
constexpr int kSettleMs = 1500;
// A cap on the start-up, which reads the whole configuration at line speed.
constexpr int kStartUpMs = 120000;

} // namespace

// A profile under callgrind takes the measured time only (run it with
// --instr-atstart=no); elsewhere the markers do nothing.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

// Counts, on the GUI thread, the calls queued to it from other threads (each
// message the worker posts is one), the repaints, and the idle passes: after
// each batch of events the toolkit sends an idle event to the application
// and to every window, and an update-UI event to every window.
class PollingCost::EventCount : public wxEventFilter {
public:
    // The filter is global, so it sees every event any handler processes; the destructor must
    // remove it before the object is freed.
    EventCount() { wxEvtHandler::AddFilter(this); }
    ~EventCount() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        // Idle events also go to every window, so only the one aimed at the application is
        // counted, which gives one per idle pass.
        if (type == wxEVT_ASYNC_METHOD_CALL)
            ++calls;
        else if (type == wxEVT_PAINT)
            ++paints;
        else if (type == wxEVT_IDLE && event.GetEventObject() == wxTheApp)
            ++idlePasses;
        // Event_Skip lets every event reach its handlers as usual; the filter only counts.
        return Event_Skip;
    }

    uint64_t calls = 0;
    uint64_t paints = 0;
    uint64_t idlePasses = 0;
};

int PollingCost::MeasureMs()
{
    const char* text = std::getenv("PDU_BENCH_POLL_MS");
    // atoi gives 0 for text that is not a number, and zero or negative values fall back to 5000
    // too: PDU_BENCH_POLL_MS=-3 measures 5000 ms.
    const int ms = text ? std::atoi(text) : 0;
    return ms > 0 ? ms : 5000;
}

bool PollingCost::StartToolkit()
{
    // The static initialiser runs once, so the toolkit is started and styled at most once per
    // process; later calls return the first result, a failure included.
    static const bool started = [] {
        if (!StartBenchToolkit())
            return false;
        DesktopStyle::Apply();
        return true;
    }();
    return started;
}

void PollingCost::RunLoopFor(int ms)
{
    // A nested loop ended by a one-shot timer sleeps until events arrive, as a main loop does,
    // instead of spinning.
    wxGUIEventLoop loop;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    timer.StartOnce(ms);
    loop.Run();
}

PollingCost::PollingCost(SimUnit& unit)
    : unit_(unit), guiTid_(ThreadCpu::CallingTid()), before_(ThreadCpu::Threads()), events_(new EventCount)
{
    guiName_ = before_[guiTid_].name;
    unit_.OnRequest([this](const SimUnit::Request&) {
        // Only the first request records the thread. The release store pairs with the acquire load
        // in FindThreads, so unitThread_ and unitTid_ are visible once the flag is seen.
        if (!unitKnown_.load(std::memory_order_acquire)) {
            unitThread_ = pthread_self();
            unitTid_ = ThreadCpu::CallingTid();
            unitKnown_.store(true, std::memory_order_release);
        }
        requests_.fetch_add(1, std::memory_order_relaxed);
    });
}

PollingCost::~PollingCost()
{
    // The callback captures this, so it is cleared before the object goes; deleting events_
    // removes the filter.
    unit_.OnRequest(nullptr);
    delete events_;
}

pid_t PollingCost::NewThread(pid_t other) const
{
    pid_t found = 0;
    // A match needs the GUI thread's name and no presence in the first snapshot, and it must not
    // be the GUI thread, other or the unit. When several match, the highest id wins, because the
    // map runs in ascending order.
    for (const auto& [tid, thread] : ThreadCpu::Threads())
        if (thread.name == guiName_ && tid != guiTid_ && tid != other && tid != unitTid_ && !before_.count(tid))
            found = tid;
    return found;
}

bool PollingCost::FindWorker()
{
    workerTid_ = NewThread(0);
    if (workerTid_)
        ThreadCpu::Name(workerTid_, "poll-worker");
    return workerTid_ != 0;
}

bool PollingCost::FindThreads()
{
    if (!unitKnown_.load(std::memory_order_acquire))
        return false;
    ThreadCpu::Name(unitTid_, "sim-unit");
    // Excluding the worker leaves the port's receiver; if none is found, readerTid_ stays 0 and
    // the run goes on.
    readerTid_ = NewThread(workerTid_);
    if (readerTid_)
        ThreadCpu::Name(readerTid_, "port-reader");
    return true;
}

void PollingCost::Run(benchmark::State& state, const std::function<bool()>& polling, const std::function<bool()>& over,
                      const std::string& what)
{
    if (!FindWorker()) {
        state.SkipWithError("the window started no worker");
        return;
    }
    // RunUntil ends on either condition or at kStartUpMs, so polling() is asked again: over() or
    // the cap can end the wait without polling.
    if (!GuiTest::RunUntil([&] { return polling() || over(); }, kStartUpMs) || !polling()) {
        state.SkipWithError("the start-up did not end in polling");
        return;
    }
    RunLoopFor(kSettleMs);
    // Done after the settle, once the unit has had time to answer requests that reveal its thread.
    if (!FindThreads()) {
        state.SkipWithError("the unit was asked nothing");
        return;
    }
    Measure(state, what);
}

PollingCost::Sample PollingCost::Take() const
{
    Sample s;
    s.threads = ThreadCpu::Threads();
    // The unit's CPU is read from its own thread clock, through the handle recorded at its first
    // request.
    s.unitMs = ThreadCpu::ThreadMs(unitThread_);
    s.guiMs = ThreadCpu::CallingThreadMs();
    s.processMs = ThreadCpu::ProcessMs();
    s.requests = requests_.load(std::memory_order_relaxed);
    s.calls = events_->calls;
    s.paints = events_->paints;
    s.idlePasses = events_->idlePasses;
    // The steady clock's epoch is arbitrary, but only differences between two samples are used.
    s.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return s;
}

void PollingCost::Measure(benchmark::State& state, const std::string& what)
{
    Sample from, to;
    // If there are several iterations, only the last pair of samples reaches Report.
    for (auto _ : state) {
        from = Take();
        CALLGRIND_START_INSTRUMENTATION;
        RunLoopFor(MeasureMs());
        CALLGRIND_STOP_INSTRUMENTATION;
        to = Take();
    }
    Report(state, what, from, to);
}

void PollingCost::Report(benchmark::State& state, const std::string& what, const Sample& from, const Sample& to) const
{
    const double wallMs = to.wallMs - from.wallMs;
    const double seconds = wallMs / 1000.0;
    // Percent of one core over the wall time: 150 ms of CPU over 5000 ms is 3 %.
    const auto share = [wallMs](double cpuMs) { return 100.0 * cpuMs / wallMs; };
    // What a thread spent between the samples; nothing for one not in both.
    const auto spent = [&](pid_t tid) {
        const auto a = from.threads.find(tid), b = to.threads.find(tid);
        // A thread that started or ended between the samples counts as zero.
        if (a == from.threads.end() || b == to.threads.end())
            return ThreadCpu::Thread{};
        return ThreadCpu::Thread{b->second.name, b->second.cpuMs - a->second.cpuMs,
                                 b->second.switches - a->second.switches};
    };
    const double unitMs = to.unitMs - from.unitMs;
    // The process clock includes the unit's thread, so that time is taken out: 400 ms minus 150 ms
    // leaves 250 ms, which is 5 % of 5000 ms and still within.
    const double monitorMs = (to.processMs - from.processMs) - unitMs;
    const double guiMs = to.guiMs - from.guiMs;
    const double workerMs = spent(workerTid_).cpuMs;
    const double readerMs = spent(readerTid_).cpuMs;
    const double requests = double(to.requests - from.requests);

    state.counters["monitor_cpu_pct"] = share(monitorMs);
    state.counters["gui_cpu_pct"] = share(guiMs);
    state.counters["worker_cpu_pct"] = share(workerMs);
    state.counters["port_reader_cpu_pct"] = share(readerMs);
    state.counters["other_cpu_pct"] = share(monitorMs - guiMs - workerMs - readerMs);
    state.counters["within_5pct"] = share(monitorMs) <= 5.0 ? 1 : 0;
    state.counters["requests_per_s"] = requests / seconds;
    // 1000 × monitorMs / requests gives microseconds: 1000 × 250 / 5000 = 50 µs per request. With
    // no requests the counter is 0.
    state.counters["cpu_us_per_request"] = requests > 0 ? 1000.0 * monitorMs / requests : 0;
    state.counters["gui_calls_per_s"] = double(to.calls - from.calls) / seconds;
    state.counters["paints_per_s"] = double(to.paints - from.paints) / seconds;
    state.counters["idle_passes_per_s"] = double(to.idlePasses - from.idlePasses) / seconds;
    state.counters["gui_switches_per_s"] = double(spent(guiTid_).switches) / seconds;
    state.counters["worker_switches_per_s"] = double(spent(workerTid_).switches) / seconds;
    state.counters["port_reader_switches_per_s"] = double(spent(readerTid_).switches) / seconds;
    state.counters["unit_cpu_pct"] = share(unitMs);

    // Each thread's part, for reading a profile of the same run.
    std::fprintf(stderr, "%s: %.0f ms measured\n", what.c_str(), wallMs);
    // The list runs over the threads at the end, so a thread that ended during the measure is
    // missing.
    for (const auto& entry : to.threads) {
        const ThreadCpu::Thread thread = spent(entry.first);
        std::fprintf(stderr, "  tid %-7d %-16s %8.1f ms cpu %6.2f %% %7.0f switches/s\n", int(entry.first),
                     thread.name.c_str(), thread.cpuMs, share(thread.cpuMs), double(thread.switches) / seconds);
    }
}
