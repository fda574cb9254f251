#include "CPolledIPC.h"
#include "GzpLink.h"
#include "PolledWorker.h"
#include "PollerLinkRig.h"
#include "QvdPoller.h"
#include "ShortWaits.h"
#include "SimKtpz.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"
#include "TargetInfo.h"
#include "UnitLog.h"
#include "UnpluggableUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace qvd_monitor;
using namespace monitor_common;

// What the window is told of its unit's line, and what the worker asks, for
// each thing the unit behind the USB adapter may do once the window shows
// its readings, or the cable from an adapter left in the PC. The status runs
// on clocks the test sets: every reply before the unit does anything comes
// at 10:00:00; then both clocks jump a minute on and run a second further at
// each look, so any status the rule should not give has had its time. The
// wall clock may be stepped on its own, as setting the PC's time does.
namespace {

using State = LinkStatus::State;
constexpr int kAdapterPort = 31;
constexpr std::time_t k10h = PollerLinkRig::k10h;
constexpr int kHourS = 3600;
constexpr int kUntilEndedMs = PollerLinkRig::kUntilEndedMs;

// Counts the worker's messages by kind, taking the marked readings at each
// telling as the window does, and keeps the statuses.
class CountingSink : public PollerSink {
public:
    // The window shows panel B, whose main readings end a cycle's readings.
    void Watch(ShownPanel& shown, ClockHandoff& clock)
    {
        shown.Show(1);
        shown_ = &shown;
        clock_ = &clock;
    }
    void OnShownReadings() override
    {
        const ShownPanel::Marks marks = shown_->Take();
        breakers += int(marks.breakers.count());
        readings += int(marks.subfeeds.count());
        cycles += marks.main;
    }
    void OnClock() override
    {
        clock_->Take();
        ++readings;
    }
    void OnEventLog(int) override { ++readings; }
    void OnLinkStatus(const LinkStatus& status) override { rig->Told(status); }
    int All() const { return cycles + readings + breakers; }

    std::atomic<int> cycles{0}; // panel B's main readings: the end of a cycle's readings
    std::atomic<int> breakers{0};
    std::atomic<int> readings{0}; // everything else
    PollerLinkRig* rig = nullptr;

private:
    ShownPanel* shown_ = nullptr;
    ClockHandoff* clock_ = nullptr;
};

struct PollerLinkTest;

// What the port leads to: the unit behind a USB adapter that can be
// unplugged, or a cable switch behind the adapter, which stays.
enum class Rig { kAdapter, kCable };

struct LinkCase {
    const char* name;
    // What the unit does once the first cycle is done; returns once the
    // worker has seen it.
    std::function<void(PollerLinkTest&)> unitDoes;
    std::vector<State> told; // every status the window was told, in order
    const char* family;      // of the last one
    // Waits for the requests that show the state holds, and checks them.
    std::function<void(PollerLinkTest&)> asked;
    Rig rig = Rig::kAdapter;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

struct PollerLinkTest : ::testing::TestWithParam<LinkCase> {
    // The unit that takes the requests off the port.
    SimUnit& Front() { return GetParam().rig == Rig::kCable ? static_cast<SimUnit&>(rig.cable) : sim; }

    void SetUp() override
    {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        config = SmallConfig();
        sim.LoadConfig(config);
        ASSERT_TRUE(rig.adapter.PlugIn(Front()));
        ASSERT_TRUE(link.Open(kAdapterPort, 115200));
        target.schema = 5;
        target.firmwareVersion = "QVDF V05.001 SIM";
        sink.rig = &rig;
        rig.counted = &Front();
        options.line.reopenMs = 2;
        options.line.recheckMs = 20;
        options.line.clocks = rig.Clocks();
        sink.Watch(shown, clock);
        shownUnit = monitor_common::ShownIdentity(target);
        poller = std::make_unique<QvdPoller>(link, ipc, shownUnit, config, readings, shown, logs, clock, sink, options);
        ASSERT_TRUE(worker.Start([this] { poller->Run(); }));
    }
    void TearDown() override { worker.Stop(); }

    void StartTheClock() { rig.StartTheClock(); }
    std::vector<State> States() const { return rig.States(); }
    bool Cycles(int n)
    {
        const int from = sink.cycles;
        return Eventually([&] { return sink.cycles >= from + n; });
    }
    // The adapter is out and the worker has said so; the marks are taken
    // then, when nothing more can reach the window.
    void Unplug() { rig.Unplug([this] { Mark(); }); }
    // The cable leaves the unit the window shows for next, which answers
    // once the worker has said the line went silent; the marks are taken
    // then.
    void MoveCable(SimUnit& next) { rig.MoveCable(link, next, [this] { Mark(); }); }
    // The cable moved faster than a silence is told: the clock stands
    // still, one request is lost with the cable, and next answers the rest.
    // Returns once the worker has told what it found.
    void MoveCableQuickly(SimUnit& next, State found) { rig.MoveCableQuickly(next, found, [this] { Mark(); }); }
    void Mark()
    {
        logAtLoss = Front().Log().size();
        reachedAtLoss = rig.cable.CommandsTo(sim).size();
        messagesAtLoss = sink.All();
        ctAtLoss = readings.Ct(0).IRms;
        for (int log = 0; log < EventLogSet::kLogs; ++log)
            entriesAtLoss[size_t(log)] = Entries(log);
    }
    // Nothing of the unit on the port reached the window or the stores.
    void NothingReachedTheWindow()
    {
        EXPECT_EQ(sink.All(), messagesAtLoss);
        EXPECT_EQ(readings.Ct(0).IRms, ctAtLoss);
        for (int log = 0; log < EventLogSet::kLogs; ++log)
            EXPECT_EQ(Entries(log), entriesAtLoss[size_t(log)]) << "log " << log;
    }
    // The index and id of each entry of a log's store, newest first.
    std::vector<std::pair<uint16_t, uint16_t>> Entries(int log)
    {
        std::vector<std::pair<uint16_t, uint16_t>> out;
        for (const EventLogStore::Event& e : logs.Log(log).Entries())
            out.emplace_back(e.index, e.id);
        return out;
    }
    // What reached unit behind the cable: its commands once each, and how
    // often it was asked who it is.
    std::set<int> CommandsThroughTheCable(const SimUnit& unit) const { return rig.CommandsThroughTheCable(unit); }
    long ChecksThroughTheCable(const SimUnit& unit) const
    {
        const std::vector<int> reached = rig.cable.CommandsTo(unit);
        return long(std::count(reached.begin(), reached.end(), 148));
    }
    // Another QVDF of the same firmware, with another unit name and entries
    // of its own in every event log.
    void LoadOtherQvdf()
    {
        QvdfConfig other = SmallConfig();
        other.Unit.UnitName = "OTHER UNIT";
        otherQvdf.LoadConfig(other);
        for (int log = 0; log < EventLogSet::kLogs; ++log)
            otherQvdf.AddEvent(log, 2000, 0, 0);
    }
    // More requests in a row go unanswered than a silence needs, the wall
    // clock stepped by stepS after the last reply; then the unit answers
    // again. On the steady clock, which stands until StartTheClock, no time
    // passes meanwhile.
    void DropSomeReplies(int stepS)
    {
        sim.SetSilentFor(kUntilEndedMs);
        ShortWaits::Now(link);
        // The request in flight has ended.
        ASSERT_TRUE(AskedMore(sim, 2));
        rig.wallStepS += stepS;
        ASSERT_TRUE(AskedMore(sim, LinkWatch::kSilentRequests + 1));
        link.SetTimeouts(LinkTimeouts{});
        sim.SetSilentFor(0);
        // The first request after has had its reply.
        ASSERT_TRUE(AskedMore(sim, 2));
    }

    SimQvdf sim;
    SimQvdf otherQvdf;
    SimKtpz ktpz;
    PollerLinkRig rig{sim, kAdapterPort};
    GzpLink link;
    QvdfConfig config;
    program_common::TargetInfo target;
    monitor_common::UnitIdentity shownUnit;
    ReadingsStore readings;
    ShownPanel shown;
    EventLogSet logs;
    ClockHandoff clock;
    CountingSink sink;
    CPolledIPC ipc;
    QvdPoller::Options options;
    std::unique_ptr<QvdPoller> poller;
    PolledWorker worker{ipc};
    // Marks taken once the worker said the line was lost or silent.
    size_t logAtLoss = 0;
    size_t reachedAtLoss = 0; // cable rig: requests the window's unit answered
    size_t clockAt = 0;       // requests when the clock was moved on
    int messagesAtLoss = 0;
    float ctAtLoss = 0;
    std::array<std::vector<std::pair<uint16_t, uint16_t>>, EventLogSet::kLogs> entriesAtLoss{};
};

TEST_P(PollerLinkTest, TheWindowIsToldWhatTheUnitDoes)
{
    const LinkCase& c = GetParam();
    ASSERT_TRUE(worker.Release());
    ASSERT_TRUE(Cycles(1));
    ASSERT_TRUE(States().empty());
    ASSERT_NO_FATAL_FAILURE(c.unitDoes(*this));
    StartTheClock();
    ASSERT_TRUE(Eventually([&] { return States() == c.told; })) << States().size();
    ASSERT_NO_FATAL_FAILURE(c.asked(*this));
    EXPECT_EQ(States(), c.told) << "nothing else was told meanwhile";
    if (!c.told.empty()) {
        const LinkStatus last = rig.Statuses().back();
        EXPECT_EQ(last.family, c.family);
        // Dated from the last reply of the unit the window shows.
        EXPECT_EQ(last.since, last.Stale() ? k10h : 0);
    }
}

SimUnit::Faults RefuseAll()
{
    SimUnit::Faults f;
    f.refuse = 1000000;
    return f;
}

// The configuration of the start-up, read again record by record: unit,
// per panel its record, 3 breakers and 2 subfeeds, then the 118 CTs.
std::vector<int> ConfigReads()
{
    std::vector<int> reads = {32};
    for (int panel = 0; panel < 2; ++panel) {
        reads.push_back(34);
        reads.insert(reads.end(), 3, 36);
        reads.insert(reads.end(), 2, 143);
    }
    reads.insert(reads.end(), kCtCount, 40);
    return reads;
}

// A new attach: schema, identification, the whole configuration, and only
// then what the worker was asking when the line went (sent: the commands
// that reached the unit since).
void ExpectANewAttach(const std::vector<int>& sent)
{
    std::vector<int> expected = {148, 80};
    const std::vector<int> config = ConfigReads();
    expected.insert(expected.end(), config.begin(), config.end());
    ASSERT_GT(sent.size(), expected.size());
    EXPECT_EQ(std::vector<int>(sent.begin(), sent.begin() + long(expected.size())), expected);
    EXPECT_EQ(std::set<int>({136, 140, 134, 145, 133, 142, 17, 19}).count(sent[expected.size()]), 1u)
        << sent[expected.size()];
}

using T = PollerLinkTest;

INSTANTIATE_TEST_SUITE_P(
    UnitDoes, PollerLinkTest,
    ::testing::Values(LinkCase{"Answers",
                               [](T& t) { t.logAtLoss = PollerLinkRig::WaitPatiently(t.link, t.sim); },
                               {},
                               "",
                               [](T& t) {
                                   ASSERT_TRUE(t.Cycles(2));
                                   for (int command : {136, 140, 134, 145, 133, 142, 17})
                                       EXPECT_GE(Asked(t.sim, command), 2) << command;
                                   EXPECT_EQ(Asked(t.sim, 148, t.logAtLoss), 0)
                                       << "a live line is not identified again";
                               }},
                      LinkCase{"RefusesOneCommand",
                               [](T& t) { t.sim.InjectFaults(134, RefuseAll()); },
                               {},
                               "",
                               [](T& t) {
                                   ASSERT_TRUE(t.Cycles(1));
                                   const int breakers = t.sink.breakers;
                                   const size_t from = t.sim.Log().size();
                                   ASSERT_TRUE(t.Cycles(2));
                                   EXPECT_EQ(t.sink.breakers, breakers);
                                   EXPECT_GE(Asked(t.sim, 134, from), 6) << "each breaker is still asked";
                               }},
                      LinkCase{"RefusesEverything",
                               [](T& t) { t.sim.InjectFaults(SimUnit::kAnyCommand, RefuseAll()); },
                               {},
                               "",
                               [](T& t) {
                                   ASSERT_TRUE(AskedMore(t.sim, 300));
                                   EXPECT_GE(Asked(t.sim, 136), kCtCount + 2);
                               }},
                      LinkCase{"GoesSilent",
                               [](T& t) { ASSERT_NO_FATAL_FAILURE(t.rig.SilenceTheUnit(t.sim, t.link, t.clockAt)); },
                               {State::Silent},
                               "",
                               [](T& t) {
                                   // Told within a few requests once the time had gone by.
                                   EXPECT_LE(t.rig.requestsAtStatus, t.clockAt + LinkWatch::kSilentRequests);
                                   ASSERT_TRUE(AskedMore(t.sim, 10));
                               }},
                      LinkCase{"WallClockStepsAnHourForthAndBack",
                               [](T& t) {
                                   // The PC's time set an hour on and back (by hand, or
                                   // NTP) while replies are missed: no time has passed
                                   // for the silence rule.
                                   ASSERT_NO_FATAL_FAILURE(t.DropSomeReplies(kHourS));
                                   ASSERT_NO_FATAL_FAILURE(t.DropSomeReplies(-kHourS));
                               },
                               {},
                               "",
                               [](T& t) { ASSERT_TRUE(t.Cycles(2)); }},
                      LinkCase{"WallClockStepsBackDuringASilence",
                               [](T& t) {
                                   // Set back, the wall clock hides no silence, which is
                                   // still dated from the last reply.
                                   t.sim.SetSilentFor(kUntilEndedMs);
                                   ShortWaits::Now(t.link);
                                   ASSERT_TRUE(AskedMore(t.sim, 2));
                                   t.rig.wallStepS = -kHourS;
                                   t.StartTheClock();
                               },
                               {State::Silent},
                               "",
                               [](T& t) { ASSERT_TRUE(AskedMore(t.sim, 10)); }},
                      LinkCase{"LineClosed",
                               [](T& t) { t.Unplug(); },
                               {State::Lost},
                               "",
                               [](T& t) {
                                   const int tries = t.poller->ReopenTries();
                                   ASSERT_TRUE(Eventually([&] { return t.poller->ReopenTries() >= tries + 5; }));
                                   t.NothingReachedTheWindow();
                               }},
                      LinkCase{"LineBackWithTheSameUnit",
                               [](T& t) {
                                   t.Unplug();
                                   ASSERT_TRUE(t.rig.adapter.PlugIn());
                               },
                               {State::Lost, State::Live},
                               "",
                               [](T& t) {
                                   ASSERT_TRUE(t.Cycles(1));
                                   std::vector<int> sent = t.sim.LoggedCommands();
                                   sent.erase(sent.begin(), sent.begin() + long(t.logAtLoss));
                                   ExpectANewAttach(sent);
                               }},
                      LinkCase{"LineBackWithAUnitThatAnswersOnlyLater",
                               [](T& t) {
                                   t.Unplug();
                                   t.sim.SetSilentFor(600000);
                                   ShortWaits::Now(t.link);
                                   ASSERT_TRUE(t.rig.adapter.PlugIn());
                                   ASSERT_TRUE(Eventually([&] { return t.States().size() == 2; }));
                                   // Asked again now and then, and nothing else.
                                   ASSERT_TRUE(Eventually([&] { return Asked(t.sim, 148, t.logAtLoss) >= 6; }));
                                   EXPECT_EQ(Asked(t.sim, 136, t.logAtLoss), 0);
                                   t.NothingReachedTheWindow();
                                   // Its replies are due again: the units' own wait.
                                   t.link.SetTimeouts(LinkTimeouts{});
                                   t.sim.SetSilentFor(0);
                               },
                               {State::Lost, State::Silent, State::Live},
                               "",
                               [](T& t) { ASSERT_TRUE(t.Cycles(1)); }},
                      LinkCase{"LineBackWithAnotherQvdfOfTheSameFirmware",
                               [](T& t) {
                                   t.LoadOtherQvdf();
                                   t.Unplug();
                                   ASSERT_TRUE(t.rig.adapter.PlugIn(t.otherQvdf));
                               },
                               {State::Lost, State::OtherUnit},
                               "QVDF",
                               [](T& t) {
                                   // Checked again now and then, in case the first unit is back.
                                   ASSERT_TRUE(Eventually([&] { return Asked(t.otherQvdf, 148) >= 3; }));
                                   EXPECT_EQ(Commands(t.otherQvdf), (std::set<int>{148, 80, 32}));
                                   t.NothingReachedTheWindow();
                               }},
                      LinkCase{"LineBackWithAnotherQvdfFirmware",
                               [](T& t) {
                                   t.otherQvdf.LoadConfig(SmallConfig());
                                   t.otherQvdf.SetFirmwareVersion("QVDF V05.002 SIM");
                                   t.Unplug();
                                   ASSERT_TRUE(t.rig.adapter.PlugIn(t.otherQvdf));
                               },
                               {State::Lost, State::OtherUnit},
                               "QVDF",
                               [](T& t) {
                                   ASSERT_TRUE(Eventually([&] { return Asked(t.otherQvdf, 148) >= 3; }));
                                   EXPECT_EQ(Commands(t.otherQvdf), (std::set<int>{148, 80}));
                                   t.NothingReachedTheWindow();
                               }},
                      LinkCase{"LineBackWithAKtpz",
                               [](T& t) {
                                   t.Unplug();
                                   ASSERT_TRUE(t.rig.adapter.PlugIn(t.ktpz));
                               },
                               {State::Lost, State::OtherUnit},
                               "KTPZ",
                               [](T& t) {
                                   ASSERT_TRUE(Eventually([&] { return Asked(t.ktpz, 148) >= 3; }));
                                   EXPECT_EQ(Commands(t.ktpz), (std::set<int>{148, 80}));
                                   t.NothingReachedTheWindow();
                               }},
                      LinkCase{"CableMovedToAnotherQvdf",
                               [](T& t) {
                                   // The adapter stays in the PC and its port open: the
                                   // silence is checked like a reopened port.
                                   t.LoadOtherQvdf();
                                   ASSERT_NO_FATAL_FAILURE(t.MoveCable(t.otherQvdf));
                               },
                               {State::Silent, State::OtherUnit},
                               "QVDF",
                               [](T& t) {
                                   ASSERT_TRUE(Eventually([&] { return t.ChecksThroughTheCable(t.otherQvdf) >= 3; }));
                                   EXPECT_EQ(t.CommandsThroughTheCable(t.otherQvdf), (std::set<int>{148, 80, 32}));
                                   t.NothingReachedTheWindow();
                               },
                               Rig::kCable},
                      // One reply lost as the cable moves: the unit behind it
                      // is checked, quickly (its unit record), before anything
                      // of it is shown, though no silence was ever told.
                      LinkCase{"CableMovedQuicklyToAnotherQvdf",
                               [](T& t) {
                                   t.LoadOtherQvdf();
                                   ASSERT_NO_FATAL_FAILURE(t.MoveCableQuickly(t.otherQvdf, State::OtherUnit));
                               },
                               {State::OtherUnit},
                               "QVDF",
                               [](T& t) {
                                   ASSERT_TRUE(Eventually([&] { return t.ChecksThroughTheCable(t.otherQvdf) >= 3; }));
                                   EXPECT_EQ(t.CommandsThroughTheCable(t.otherQvdf), (std::set<int>{148, 80, 32}));
                                   t.NothingReachedTheWindow();
                               },
                               Rig::kCable},
                      // A noisy line loses a reply of the unit shown: it is
                      // checked by its schema, identification and unit record
                      // alone, found again at once, and the window told nothing.
                      LinkCase{"OneReplyOfTheShownUnitLost",
                               [](T& t) {
                                   t.Mark();
                                   t.rig.cable.MoveLosing(t.sim, 1);
                                   ASSERT_TRUE(Eventually([&] { return t.rig.cable.Moved(); }));
                               },
                               {},
                               "",
                               [](T& t) {
                                   // The check, then what the worker was asking.
                                   std::vector<int> sent;
                                   std::vector<int>::iterator check;
                                   ASSERT_TRUE(Eventually([&] {
                                       sent = t.rig.cable.CommandsTo(t.sim);
                                       sent.erase(sent.begin(), sent.begin() + long(t.reachedAtLoss));
                                       check = std::find(sent.begin(), sent.end(), 148);
                                       return sent.end() - check > 3;
                                   }));
                                   EXPECT_EQ(std::vector<int>(check, check + 3), (std::vector<int>{148, 80, 32}));
                                   EXPECT_EQ(std::set<int>({136, 140, 134, 145, 133, 142, 17, 19}).count(check[3]), 1u)
                                       << check[3];
                               },
                               Rig::kCable},
                      LinkCase{"CableMovedBackToTheSameUnit",
                               [](T& t) { ASSERT_NO_FATAL_FAILURE(t.MoveCable(t.sim)); },
                               {State::Silent, State::Live},
                               "",
                               [](T& t) {
                                   ASSERT_TRUE(t.Cycles(1));
                                   std::vector<int> sent = t.rig.cable.CommandsTo(t.sim);
                                   sent.erase(sent.begin(), sent.begin() + long(t.reachedAtLoss));
                                   ExpectANewAttach(sent);
                               },
                               Rig::kCable}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

} // namespace
