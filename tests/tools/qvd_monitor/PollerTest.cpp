#include "CPolledIPC.h"
#include "CaseName.h"
#include "ConnectPing.h"
#include "Eventually.h"
#include "GzpLink.h"
#include "PassTaken.h"
#include "PolledWorker.h"
#include "QvdMonitorEngine.h"
#include "QvdPoller.h"
#include "ScriptFlowUi.h"
#include "ShortWaits.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"
#include "TargetInfo.h"
#include "UnitCommands.h"
#include "UnpluggableUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace qvd_monitor;
using namespace monitor_common;
using program_common::TargetInfo;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kComPort = 27;

// Counts what the worker tells the window, taking the marked readings at
// each telling as the window does.
class RecordingSink : public PollerSink {
public:
    // The window shows panel B, the cycle's last: its main readings, marked
    // after its rows, end a cycle's readings.
    void Watch(ShownPanel& shown, ClockHandoff& clock)
    {
        shown_ = &shown;
        clock_ = &clock;
        Show(1);
    }
    // The window switches to panel; recorded as "show <panel>".
    void Show(int panel)
    {
        std::lock_guard<std::mutex> guard(lock_);
        shown_->Show(panel);
        events_.push_back("show " + std::to_string(panel));
    }
    void OnShownReadings() override
    {
        std::lock_guard<std::mutex> guard(lock_);
        const ShownPanel::Marks marks = shown_->Take();
        ++tellings_;
        size_t items = 0;
        const auto add = [&](const std::string& e) {
            events_.push_back(e);
            ++items;
        };
        for (size_t i = 0; i < marks.breakers.size(); ++i)
            if (marks.breakers[i])
                add("breaker " + Pair(marks.panel, int(i)));
        for (size_t j = 0; j < marks.subfeeds.size(); ++j)
            if (marks.subfeeds[j])
                add("subfeed " + Pair(marks.panel, int(j)));
        if (marks.main)
            add("panel " + std::to_string(marks.panel));
        mostItems_ = std::max(mostItems_, items);
    }
    // How often the window was told of marked readings, and the most items
    // one telling brought.
    int Tellings() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return tellings_;
    }
    size_t MostItems() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return mostItems_;
    }
    void OnClock() override
    {
        if (const std::optional<ClockText> clock = clock_->Take())
            Add("clock " + clock->text);
    }
    void OnEventLog(int log) override { Add("log " + std::to_string(log)); }
    void OnPollingStopped(const std::string& text) override { Add("stopped " + text); }
    // Kept apart from the readings messages, which the other tests count.
    void OnLinkStatus(const LinkStatus& status) override
    {
        std::lock_guard<std::mutex> guard(lock_);
        statuses_.push_back(status);
    }
    std::vector<LinkStatus> Statuses() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return statuses_;
    }

    int Count(const std::string& prefix) const
    {
        std::lock_guard<std::mutex> guard(lock_);
        int n = 0;
        for (const auto& e : events_)
            n += e.rfind(prefix, 0) == 0;
        return n;
    }
    int Total() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return int(events_.size());
    }
    std::vector<std::string> Events() const
    {
        std::lock_guard<std::mutex> guard(lock_);
        return events_;
    }

private:
    static std::string Pair(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }
    void Add(std::string e)
    {
        std::lock_guard<std::mutex> guard(lock_);
        events_.push_back(std::move(e));
    }
    ShownPanel* shown_ = nullptr;
    ClockHandoff* clock_ = nullptr;
    mutable std::mutex lock_;
    std::vector<std::string> events_;
    std::vector<LinkStatus> statuses_;
    int tellings_ = 0;
    size_t mostItems_ = 0;
};

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What the start-up road found of the simulated unit.
TargetInfo SimTarget()
{
    TargetInfo target;
    target.schema = 5;
    target.requiredSchema = 5;
    target.connected = true;
    target.firmwareVersion = "QVDF V05.001 SIM";
    return target;
}

// The worker on its own mailbox against the simulated unit.
class PollerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.Start());
        sim.ExportAs(kComPort);
        config = SmallConfig();
        sim.LoadConfig(config);
        ASSERT_TRUE(link.Open(kComPort, 115200));
    }
    void TearDown() override { Stop(); }

    void StartWorker()
    {
        sink.Watch(shown, clock);
        shownUnit = monitor_common::ShownIdentity(target);
        poller = std::make_unique<QvdPoller>(link, ipc, shownUnit, config, readings, shown, logs, clock, sink, options);
        worker.Start([this] { poller->Run(); });
    }
    void Release()
    {
        StartWorker();
        ASSERT_TRUE(worker.Release());
    }
    void Stop() { worker.Stop(); }
    // Stops the worker; the requests the unit got after the stop was asked
    // for.
    size_t RequestsDuringTheStop()
    {
        const size_t before = sim.Log().size();
        worker.Stop();
        return sim.Log().size() - before;
    }
    bool CycleDone(int panelMessages) const { return sink.Count("panel 1") >= panelMessages; }
    std::vector<uint16_t> AskedEntries(int log) const
    {
        std::vector<uint16_t> out;
        for (const auto& r : sim.Log())
            if (r.payload.size() >= 4 && r.payload[0] == 19 && r.payload[1] == log)
                out.push_back(uint16_t(r.payload[2] | (r.payload[3] << 8)));
        return out;
    }
    std::vector<uint16_t> StoredIndexes(int log)
    {
        std::vector<uint16_t> out;
        for (const auto& e : logs.Log(log).Entries())
            out.push_back(e.index);
        return out;
    }

    SimQvdf sim;
    GzpLink link;
    QvdfConfig config;
    TargetInfo target = SimTarget();
    monitor_common::UnitIdentity shownUnit;
    ReadingsStore readings;
    ShownPanel shown;
    EventLogSet logs;
    ClockHandoff clock;
    RecordingSink sink;
    CPolledIPC ipc;
    QvdPoller::Options options;
    std::unique_ptr<QvdPoller> poller;
    PolledWorker worker{ipc};
};

TEST_F(PollerTest, WaitsForTheStartAndSendsNothingBefore)
{
    StartWorker();
    // Answered only from the worker's wait for its start: it is there, and
    // asked nothing on its way.
    EXPECT_EQ(ipc.Send(7, 0), CPolledIPC::kNotAccepted);
    EXPECT_TRUE(sim.Log().empty());
    Stop();
    EXPECT_FALSE(worker.IsStarted());
    EXPECT_TRUE(sim.Log().empty());
}

TEST_F(PollerTest, CycleAsksInOrder)
{
    // The service log: the unit writes its own alarm entries into 0 and 1.
    logs.SetWindowOpen(true);
    sim.AddEvent(2, 2000, 0, 0);
    sim.AddEvent(2, 2006, 0, 0);
    Release();
    ASSERT_TRUE(Eventually([&] { return CycleDone(1); }));
    Stop();

    // First load: the empty logs 0 and 1, then log 2 and its entries.
    std::vector<int> expected = {17, 17, 17, 19, 19};
    for (int ct = 0; ct < kCtCount; ++ct)
        expected.push_back(136);
    expected.push_back(140);
    for (int panel = 0; panel < 2; ++panel) {
        expected.insert(expected.end(), 3, 134);
        expected.insert(expected.end(), 2, 145);
        expected.push_back(133);
        expected.push_back(142);
    }
    std::vector<int> commands = sim.LoggedCommands();
    ASSERT_GE(commands.size(), expected.size());
    commands.resize(expected.size());
    EXPECT_EQ(commands, expected);

    // Both panels are read whatever panel the window shows; only the one it
    // shows is told of, each item in use.
    for (const char* prefix : {"breaker 1 0", "breaker 1 2", "subfeed 1 0", "subfeed 1 1", "panel 1"})
        EXPECT_GE(sink.Count(prefix), 1) << prefix;
    EXPECT_EQ(sink.Count("breaker 1 3"), 0);
    EXPECT_EQ(sink.Count("breaker 0 ") + sink.Count("subfeed 0 ") + sink.Count("panel 0"), 0);
    EXPECT_NE(readings.Breaker(0, 2).LoadPercent, 0.0f);
    EXPECT_NE(readings.Subfeed(0, 1).LoadPercent, 0.0f);
    EXPECT_NE(readings.Panel(0).Panel.Vln[0], 0.0f);
    EXPECT_GE(sink.Count("clock "), 1);
    EXPECT_EQ(sink.Count("log 2"), 1);
    EXPECT_EQ(StoredIndexes(2), (std::vector<uint16_t>{2, 1}));
    EXPECT_EQ(AskedEntries(2), (std::vector<uint16_t>{1, 2})); // oldest first
    EXPECT_NE(readings.Ct(0).IRms, 0.0f);
    EXPECT_NE(readings.Panel(1).Panel.Vln[0], 0.0f);
}

TEST_F(PollerTest, AStartWhilePollingIsNotAccepted)
{
    Release();
    ASSERT_TRUE(Eventually([&] { return CycleDone(1); }));
    EXPECT_EQ(ipc.Send(CPolledIPC::kReleaseWorker, 0), CPolledIPC::kNotAccepted);
    EXPECT_TRUE(Eventually([&] { return CycleDone(2); }));
}

TEST_F(PollerTest, EmptyPanelStillGetsItsMainReadings)
{
    config.Panels[1].Panel.BreakerCnt = 0;
    config.Panels[1].Panel.SubfeedCnt = 0;
    Release();
    ASSERT_TRUE(Eventually([&] { return CycleDone(2); }));
    EXPECT_EQ(sink.Count("breaker 1 "), 0);
    EXPECT_EQ(sink.Count("subfeed 1 "), 0);
}

TEST_F(PollerTest, CountsBeyondTheTablesAreBounded)
{
    config.Panels[1].Panel.BreakerCnt = 500;
    config.Panels[1].Panel.SubfeedCnt = 300;
    Release();
    ASSERT_TRUE(Eventually([&] { return CycleDone(1); }, 20000));
    EXPECT_EQ(sink.Count("breaker 1 84"), 0);
    EXPECT_EQ(sink.Count("breaker 1 83"), 1);
    EXPECT_EQ(sink.Count("subfeed 1 16"), 0);
    EXPECT_EQ(sink.Count("subfeed 1 15"), 1);
}

// A window that takes the marks as it is told is told of each row of the
// panel shown as it comes, once per pass, none left for a later telling.
TEST_F(PollerTest, EachRowIsToldWhenNoMarkWaits)
{
    Release();
    ASSERT_TRUE(Eventually([&] { return CycleDone(2); }));
    Stop();
    const int ends = sink.Count("panel 1");
    EXPECT_EQ(sink.MostItems(), 1u);
    EXPECT_GE(sink.Tellings(), 6 * ends) << "3 breakers, 2 subfeeds and the main readings per pass";
    for (const char* row : {"breaker 1 0", "breaker 1 1", "breaker 1 2", "subfeed 1 0", "subfeed 1 1"})
        EXPECT_EQ(sink.Count(row), ends) << row;
}

// The panel of a reading told; -1 for what is not a reading.
int PanelOf(const std::string& event)
{
    for (const char* kind : {"breaker ", "subfeed ", "panel "})
        if (event.rfind(kind, 0) == 0)
            return event[std::string(kind).size()] - '0';
    return -1;
}

// Once the window switched, nothing of the panel before is told, and the
// new panel's next whole pass brings each of its rows.
TEST_F(PollerTest, APanelSwitchIsFollowedFromTheNextRowOn)
{
    Release();
    ASSERT_TRUE(Eventually([&] { return CycleDone(1); }));
    sink.Show(0);
    ASSERT_TRUE(Eventually([&] { return sink.Count("panel 0") >= 2; }));
    Stop();
    const std::vector<std::string> events = sink.Events();
    const auto show = std::find(events.begin(), events.end(), "show 0");
    ASSERT_NE(show, events.end());
    for (auto e = events.begin(); e != show; ++e)
        EXPECT_NE(PanelOf(*e), 0) << *e;
    for (auto e = show; e != events.end(); ++e)
        EXPECT_NE(PanelOf(*e), 1) << *e;
    for (const char* row : {"breaker 0 0", "breaker 0 2", "subfeed 0 1"})
        EXPECT_NE(std::find(show, events.end(), row), events.end()) << row;
}

TEST_F(PollerTest, UpdatesAcrossTheIndexWrap)
{
    sim.SetNewestIndex(2, 65533);
    sim.AddEvent(2, 2000, 0, 0); // 65534
    Release();
    ASSERT_TRUE(Eventually([&] { return CycleDone(1); }));
    EXPECT_EQ(AskedEntries(2), (std::vector<uint16_t>{65534}));
    for (int i = 0; i < 4; ++i)
        sim.AddEvent(2, 4000, uint16_t(i), 100);
    ASSERT_TRUE(Eventually([&] { return StoredIndexes(2).size() == 5; }));
    EXPECT_EQ(AskedEntries(2), (std::vector<uint16_t>{65534, 65535, 0, 1, 2}));
    EXPECT_EQ(StoredIndexes(2), (std::vector<uint16_t>{2, 1, 0, 65535, 65534}));
}

TEST_F(PollerTest, ClearedLogKeepsTheFormattedEntryAndWhatFollowed)
{
    sim.AddEvent(2, 2000, 0, 0);
    sim.AddEvent(2, 2002, 0, 0);
    Release();
    ASSERT_TRUE(Eventually([&] { return StoredIndexes(2).size() == 2; }));
    ASSERT_TRUE(ClearUnitEventLog(link, PassTaken(link), 2));
    sim.AddEvent(2, 6001, 0, 0);
    ASSERT_TRUE(Eventually([&] {
        const auto e = logs.Log(2).Entries();
        return e.size() == 2 && e[0].id == 6001;
    }));
    const auto entries = logs.Log(2).Entries();
    EXPECT_EQ(entries[1].id, 1000);
}

// A newest index that goes back or jumps far ahead: the store is reloaded
// from what the unit holds, without walking the indexes in between.
TEST_F(PollerTest, NewestIndexJumpResynchronises)
{
    const struct {
        uint16_t newNewest;
    } cases[] = {{3}, {40000}};
    sim.SetNewestIndex(2, 20);
    for (int i = 0; i < 3; ++i)
        sim.AddEvent(2, 2000, 0, 0); // 21..23
    Release();
    ASSERT_TRUE(Eventually([&] { return StoredIndexes(2).size() == 3; }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newNewest);
        sim.ClearLog();
        sim.SetNewestIndex(2, c.newNewest);
        sim.AddEvent(2, 2001, 0, 0);
        sim.AddEvent(2, 2002, 0, 0);
        const std::vector<uint16_t> expected = {uint16_t(c.newNewest + 2), uint16_t(c.newNewest + 1)};
        ASSERT_TRUE(Eventually([&] { return StoredIndexes(2) == expected; }));
        EXPECT_EQ(AskedEntries(2), (std::vector<uint16_t>{uint16_t(c.newNewest + 1), uint16_t(c.newNewest + 2)}));
    }
}

TEST_F(PollerTest, SilentUnitStopsUpdatesAndStillStopsQuickly)
{
    Release();
    ASSERT_TRUE(Eventually([&] { return CycleDone(1); }));
    sim.SetSilentFor(60000);
    ShortWaits::Now(link);
    // Once the unit saw a second request after going silent, the one that
    // was in flight has ended; from then on nothing reaches the sink, however
    // often the worker asks.
    const size_t silentFrom = sim.Log().size();
    ASSERT_TRUE(Eventually([&] { return sim.Log().size() >= silentFrom + 2; }));
    const int before = sink.Total();
    const size_t asked = sim.Log().size();
    ASSERT_TRUE(Eventually([&] { return sim.Log().size() >= asked + 20; }));
    EXPECT_EQ(sink.Total(), before);
    EXPECT_LE(RequestsDuringTheStop(), 2u);
}

TEST_F(PollerTest, ReadingRefusedForGoodDoesNotHoldUpTheOthers)
{
    SimUnit::Faults refuse;
    refuse.refuse = 1000000;
    sim.InjectFaults(134, refuse);
    Release();
    ASSERT_TRUE(Eventually([&] { return CycleDone(2); }));
    EXPECT_EQ(sink.Count("breaker "), 0);
    EXPECT_GE(sink.Count("subfeed 1 1"), 2);
    EXPECT_GE(sink.Count("clock "), 2);
    // The kind gave up once: later breakers get one try each.
    int breakerRequests = 0;
    for (int c : sim.LoggedCommands())
        breakerRequests += c == 134;
    EXPECT_LE(breakerRequests, 2 * (options.tries + 5));
}

// A unit that stops answering is said once a whole cycle went unanswered,
// not for a reading that fails now and then; its answers bring it back.
TEST_F(PollerTest, ASilentUnitIsSaidAndItsAnswersEndIt)
{
    SimUnit::Faults now;
    now.noAnswer = 3;
    sim.InjectFaults(136, now);
    Release();
    ASSERT_TRUE(Eventually([&] { return CycleDone(2); }));
    EXPECT_TRUE(sink.Statuses().empty());

    sim.SetSilentFor(600000);
    ShortWaits::Now(link);
    ASSERT_TRUE(Eventually([&] { return !sink.Statuses().empty(); }, 20000));
    EXPECT_EQ(sink.Statuses().back().state, LinkStatus::State::Silent);
    EXPECT_NE(sink.Statuses().back().since, 0);

    sim.SetSilentFor(0);
    ASSERT_TRUE(Eventually([&] { return sink.Statuses().size() >= 2; }, 20000));
    const std::vector<LinkStatus> statuses = sink.Statuses();
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[1].state, LinkStatus::State::Live);
}

// The adapter unplugged while the worker polls, and plugged back.
class LostLineTest : public PollerTest {
protected:
    static constexpr int kAdapterPort = 28;

    void SetUp() override
    {
        ASSERT_TRUE(adapter.PlugIn());
        config = SmallConfig();
        sim.LoadConfig(config);
        ASSERT_TRUE(link.Open(kAdapterPort, 115200));
        options.line.reopenMs = 2;
    }
    std::vector<LinkStatus::State> States() const
    {
        std::vector<LinkStatus::State> out;
        for (const LinkStatus& s : sink.Statuses())
            out.push_back(s.state);
        return out;
    }

    UnpluggableUnit adapter{sim, kAdapterPort};
};

TEST_F(LostLineTest, NothingIsAskedWhileTheLineIsGoneAndPollingGoesOnWhenItIsBack)
{
    using S = LinkStatus::State;
    Release();
    ASSERT_TRUE(Eventually([&] { return CycleDone(1); }));
    adapter.Unplug();
    const std::vector<SimUnit::Request> before = sim.Log();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(Eventually([&] { return States() == std::vector<S>{S::Lost}; }));
    // Five tries to reopen, each after its pause, with nothing under the name.
    ASSERT_TRUE(Eventually([&] { return poller->ReopenTries() >= 5; }));
    const int panelsBefore = sink.Count("panel ");

    ASSERT_TRUE(adapter.PlugIn());
    // A whole cycle on the new adapter: both panels, and the unit live again.
    ASSERT_TRUE(Eventually([&] { return sink.Count("panel ") >= panelsBefore + 2 && States().size() == 2; }));
    const std::vector<SimUnit::Request> after = sim.Log();
    ASSERT_GT(after.size(), before.size() + 1);
    // The channel counts its exchanges: between the last request the unit
    // saw before the loss and the first one on the new adapter, the worker
    // made only the one or two that the loss cut off.
    const int exchanges = uint8_t(after[before.size()].sequence - before.back().sequence - 1);
    EXPECT_LE(exchanges, 2);
    // The new adapter is a new attach: the unit says who it is first.
    EXPECT_EQ(after[before.size()].payload[0], 148);
    EXPECT_EQ(after[before.size() + 1].payload[0], 80);
    EXPECT_EQ(States(), (std::vector<S>{S::Lost, S::Live}));
}

// Stop reaches the worker within one exchange in each state it can be in.
struct StopCase {
    const char* name;
    std::function<void(SimQvdf&)> before;                // before the release
    std::function<bool(SimQvdf&, RecordingSink&)> ready; // the state is reached
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopStateTest : public PollerTest, public ::testing::WithParamInterface<StopCase> {};

SimUnit::Faults Delayed(int ms)
{
    SimUnit::Faults f;
    f.delay = 1000000;
    f.delayMs = ms;
    return f;
}

int Logged(SimQvdf& sim, int command)
{
    int n = 0;
    for (int c : sim.LoggedCommands())
        n += c == command;
    return n;
}

TEST_P(StopStateTest, StopIsAnsweredWithinOneExchange)
{
    const StopCase& c = GetParam();
    c.before(sim);
    Release();
    ASSERT_TRUE(Eventually([&] { return c.ready(sim, sink); }, 10000));
    // The exchange in flight, and one begun while the test thread was held
    // up between counting and asking.
    EXPECT_LE(RequestsDuringTheStop(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    States, StopStateTest,
    ::testing::Values(StopCase{"FirstEventLogLoad",
                               [](SimQvdf& s) {
                                   for (int i = 0; i < 60; ++i)
                                       s.AddEvent(0, 2000, 0, 0);
                                   s.InjectFaults(19, Delayed(50));
                               },
                               [](SimQvdf& s, RecordingSink&) { return Logged(s, 19) >= 3; }},
                      StopCase{"UpdateEntryLoop", [](SimQvdf& s) { s.InjectFaults(19, Delayed(50)); },
                               [](SimQvdf& s, RecordingSink& k) {
                                   if (k.Count("panel 1") >= 1 && Logged(s, 19) == 0)
                                       for (int i = 0; i < 60; ++i)
                                           s.AddEvent(0, 2000, 0, 0);
                                   return Logged(s, 19) >= 3;
                               }},
                      StopCase{"CtLoopAgainstASilentCt",
                               [](SimQvdf& s) {
                                   SimUnit::Faults f;
                                   f.noAnswer = 1000000;
                                   s.InjectFaults(136, f);
                               },
                               [](SimQvdf& s, RecordingSink&) { return Logged(s, 136) >= 2; }},
                      StopCase{"PauseBetweenRefusedTries",
                               [](SimQvdf& s) {
                                   SimUnit::Faults f;
                                   f.refuse = 1000000;
                                   s.InjectFaults(133, f);
                               },
                               [](SimQvdf& s, RecordingSink&) { return Logged(s, 133) >= 3; }},
                      StopCase{"Polling", [](SimQvdf&) {},
                               [](SimQvdf&, RecordingSink& k) { return k.Count("breaker 1 1") >= 1; }}),
    CaseName());

// The engine as the window holds it: exit is one call in every state.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.Start());
        sim.ExportAs(kComPort);
        sim.LoadConfig(SmallConfig());
    }
    // The channel open on the unit and the worker started.
    void Open(QvdMonitorEngine& engine)
    {
        ASSERT_TRUE(engine.Core().Link().Open(kComPort, 115200));
        ASSERT_TRUE(engine.Core().Start());
    }
    SimQvdf sim;
    RecordingSink sink;
};

// The thread runs from Start, once, and waits for Release; Exit ends it and
// closes the channel, whether or not it was ever started or released.
TEST_F(EngineTest, TheWorkerRunsFromStartUntilExit)
{
    {
        QvdMonitorEngine engine(sink);
        EXPECT_FALSE(engine.Core().WorkerRunning());
        EXPECT_FALSE(engine.Core().Release()) << "no worker to take a start";
        ASSERT_TRUE(engine.Core().Link().Open(kComPort, 115200));
        engine.Core().Exit();
        EXPECT_FALSE(engine.Core().Link().IsOpen());
        engine.Core().Exit();
    }
    QvdMonitorEngine engine(sink);
    ASSERT_NO_FATAL_FAILURE(Open(engine));
    EXPECT_TRUE(engine.Core().WorkerRunning());
    EXPECT_FALSE(engine.Core().Start()) << "it runs already";
    EXPECT_FALSE(engine.Core().IsReleased());
    engine.Core().Exit();
    EXPECT_FALSE(engine.Core().WorkerRunning());
    EXPECT_FALSE(engine.Core().Link().IsOpen());
    EXPECT_TRUE(sim.Log().empty());
}

// Connect opens the chosen port on the engine's channel at 115200 baud and
// pings the unit, three times at most; a port that does not open, or a unit
// that never answers, is told (the reason of a port that does not open on
// its own line) and leaves the channel closed.
TEST_F(EngineTest, ConnectOpensThePortAndPingsTheUnit)
{
    using Result = ConnectPing::Result;
    constexpr int kMissingPort = 28;
    constexpr int kRunState = 71;
    const std::string noAnswer = "Could not communicate to QVDF on selected COM port.\n\n"
                                 "Verify that QVDF is powered and cable is properly connected.";
    const std::string notOpened = "Could not open the specified COM port\n\n";
    ::setenv(("PDU_COM" + std::to_string(kMissingPort)).c_str(), "/nonexistent/pdu-no-such-port", 1);
    const struct {
        const char* name;
        int port;
        bool silent;
        Result result;
        int pings;
        std::string told; // the one message; empty: none
        bool reasonFollows;
    } cases[] = {
        {"unit answers", kComPort, false, Result::kAnswered, 1, "", false},
        {"unit silent", kComPort, true, Result::kNoAnswer, 3, noAnswer, false},
        {"port does not open", kMissingPort, false, Result::kNotOpened, 0, notOpened, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearLog();
        sim.ClearFaults();
        QvdMonitorEngine engine(sink);
        if (c.silent) {
            SimUnit::Faults silent;
            silent.noAnswer = 100;
            sim.InjectFaults(kRunState, silent);
            ShortWaits::FromCommand(sim, engine.Core().Link(), kRunState);
        }
        ScriptFlowUi ui;
        EXPECT_EQ(engine.Core().Connect(c.port, ui), c.result);
        EXPECT_EQ(engine.Core().Link().IsOpen(), c.result == Result::kAnswered);
        if (c.pings > 0)
            sim.AwaitLogged(size_t(c.pings));
        EXPECT_EQ(sim.LoggedCommands(), std::vector<int>(size_t(c.pings), kRunState));
        if (c.told.empty()) {
            EXPECT_TRUE(ui.messages.empty());
        } else {
            ASSERT_EQ(ui.messages.size(), 1u);
            const std::string& text = ui.messages[0].first;
            if (c.reasonFollows) {
                EXPECT_EQ(text.rfind(c.told, 0), 0u) << text;
                EXPECT_GT(text.size(), c.told.size()) << "the reason under the text";
            } else {
                EXPECT_EQ(text, c.told);
            }
            EXPECT_EQ(ui.messages[0].second, FlowUi::Icon::Error);
        }
        EXPECT_EQ(ui.waits, 0);
        EXPECT_FALSE(engine.Core().WorkerRunning()) << "connecting starts no worker";
    }
    ::unsetenv(("PDU_COM" + std::to_string(kMissingPort)).c_str());
}

TEST_F(EngineTest, ExitWhenNeverReleasedClosesTheChannel)
{
    QvdMonitorEngine engine(sink);
    ASSERT_NO_FATAL_FAILURE(Open(engine));
    engine.Core().Exit();
    EXPECT_FALSE(engine.Core().Link().IsOpen());
    EXPECT_FALSE(engine.Core().Release());
    EXPECT_TRUE(sim.Log().empty());
}

TEST_F(EngineTest, ExitAgainstASilentUnitWithinOneSecond)
{
    QvdMonitorEngine engine(sink);
    sink.Watch(engine.Shown(), engine.Clock());
    ASSERT_NO_FATAL_FAILURE(Open(engine));
    engine.Config() = SmallConfig();
    ASSERT_TRUE(engine.Core().Release());
    EXPECT_FALSE(engine.Core().Release());
    ASSERT_TRUE(Eventually([&] { return sink.Count("panel 1") >= 1; }));
    sim.SetSilentFor(60000);
    // The worker is in a request the unit will not answer.
    const size_t asked = sim.Log().size();
    ASSERT_TRUE(Eventually([&] { return sim.Log().size() >= asked + 2; }));
    const auto start = Clock::now();
    engine.Core().Exit();
    EXPECT_LT(MsSince(start), 1000.0);
    EXPECT_FALSE(engine.Core().Link().IsOpen());
    engine.Core().Exit();
}

// A window side that fails while taking the clock, as any step of the
// cycle might.
class FailingClockSink : public RecordingSink {
public:
    void OnClock() override { throw std::runtime_error("the clock text could not be shown"); }
};

TEST_F(EngineTest, AWorkerThatThrowsTellsTheWindowAndStandardErrorWhy)
{
    FailingClockSink failing;
    const std::string text = "The polling of the unit stopped: the clock text could not be shown";
    testing::internal::CaptureStderr();
    {
        QvdMonitorEngine engine(failing);
        failing.Watch(engine.Shown(), engine.Clock());
        ASSERT_NO_FATAL_FAILURE(Open(engine));
        engine.Config() = SmallConfig();
        ASSERT_TRUE(engine.Core().Release());
        EXPECT_TRUE(Eventually([&] { return failing.Count("stopped ") == 1; }));
        engine.Core().Exit();
        EXPECT_FALSE(engine.Core().Link().IsOpen());
    }
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failing.Count("stopped " + text), 1);
    EXPECT_NE(errors.find(text + "\n"), std::string::npos) << errors;
}

TEST_F(EngineTest, EventLogChangesAreToldOnlyWhileTheWindowIsOpen)
{
    QvdMonitorEngine engine(sink);
    sink.Watch(engine.Shown(), engine.Clock());
    ASSERT_NO_FATAL_FAILURE(Open(engine));
    engine.Config() = SmallConfig();
    ASSERT_TRUE(engine.Core().Release());
    ASSERT_TRUE(Eventually([&] { return sink.Count("panel 1") >= 1; }));
    sim.AddEvent(2, 2000, 0, 0);
    ASSERT_TRUE(Eventually([&] { return engine.EventLogs().Log(2).Entries().size() == 1; }));
    EXPECT_EQ(sink.Count("log 2"), 0);
    engine.EventLogs().SetWindowOpen(true);
    sim.AddEvent(2, 2002, 0, 0);
    EXPECT_TRUE(Eventually([&] { return sink.Count("log 2") == 1; }));
}

} // namespace
