#include "CPolledIPC.h"
#include "GzpLink.h"
#include "PolledWorker.h"
#include "PollerLinkRig.h"
#include "PollerSink.h"
#include "ShortWaits.h"
#include "SimKtpz.h"
#include "SimQvdf.h"
#include "TargetInfo.h"
#include "TpzPoller.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"
#include "UnitLog.h"
#include "UnpluggableUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace tpz_monitor;
using namespace monitor_common;
using program_common::TargetInfo;

// What the window is told of its unit's line, and what the worker asks, for
// each thing the unit behind the USB adapter may do once the window shows
// its readings, and for each unit the adapter's cable may be moved to while
// the adapter stays in the PC. The status runs on clocks the test sets:
// every reply before the unit does anything comes at 10:00:00; then both
// clocks jump a minute on and run a second further at each look, so any
// status the rule should not give has had its time. The wall clock alone
// may also be set by hand, as a user or NTP does.
namespace {

using State = LinkStatus::State;
constexpr int kAdapterPort = 14;
constexpr std::time_t k10h = PollerLinkRig::k10h;

// Counts what the worker hands over and keeps the statuses.
class CountingSink : public PollerSink {
public:
    explicit CountingSink(CycleHandoff* cycles) : handoff(cycles) {}
    void OnEvents() override
    {
        events.Take();
        ++messages;
    }
    void OnEventsLoaded() override { ++messages; }
    // Each record is taken as it is told, so each cycle is told.
    void OnCycle() override
    {
        handoff->Take();
        ++messages;
        ++cycles;
    }
    void OnLinkStatus(const LinkStatus& status) override { rig->Told(status); }

    std::atomic<int> messages{0};
    std::atomic<int> cycles{0}; // cycles that read anything
    PollerLinkRig* rig = nullptr;
    CycleHandoff* handoff;
    EventHandoff events;
};

// The worker against the simulated KTPZ behind the adapter (or behind a
// cable switch in the adapter, viaCable), started and waiting for its
// release. The window shows the unit's record; its sibling has the same
// firmware and schema but another unit name and serial number.
class TpzLinkFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        unit.SetConfig(config.record);
        TpzUnitConfig other = config.record;
        other.UnitName = "PDU B2";
        other.SerialNo = "KT-0002";
        sibling.SetConfig(other);
        ASSERT_TRUE(viaCable ? rig.adapter.PlugIn(rig.cable) : rig.adapter.PlugIn());
        ASSERT_TRUE(link.Open(kAdapterPort, 115200)) << link.LastOpenError();
        sink.rig = &rig;
        rig.counted = viaCable ? static_cast<const SimUnit*>(&rig.cable) : &unit;
        ASSERT_TRUE(worker.Start([this] { poller.Run(); }));
    }
    void TearDown() override { worker.Stop(); }

    static ShownConfig UnitRecord()
    {
        ShownConfig shown;
        shown.record.UnitName = "PDU B1";
        shown.record.ModelNo = "KTPZ-150";
        shown.record.SerialNo = "KT-0001";
        shown.record.SiteId = "HALL 3";
        shown.record.TagNo = "T-17";
        shown.read = true;
        return shown;
    }

    static TargetInfo SimTarget()
    {
        TargetInfo target;
        target.schema = 5;
        target.firmwareVersion = "KTPZ V05.001 B35";
        return target;
    }
    TpzPoller::Options Quick()
    {
        TpzPoller::Options options;
        options.firstPauseMs = 2;
        options.maxPauseMs = 8;
        options.line.reopenMs = 2;
        options.line.recheckMs = 20;
        options.line.clocks = rig.Clocks();
        return options;
    }

    void StartTheClock() { rig.StartTheClock(); }
    std::vector<State> States() const { return rig.States(); }
    bool Cycles(int n)
    {
        const int from = sink.cycles;
        return Eventually([&] { return sink.cycles >= from + n; });
    }
    // The adapter is out and the worker has said so; the marks are taken
    // then, when nothing more can reach the window.
    void Unplug()
    {
        rig.Unplug([this] {
            logAtLoss = unit.Log().size();
            messagesAtLoss = sink.messages;
        });
    }
    // Marks taken where nothing more can reach the window.
    void MarkAtTheCable()
    {
        logAtLoss = rig.cable.Log().size();
        messagesAtLoss = sink.messages;
    }

    // The cable leaves the unit for next, with the adapter left in the PC:
    // nothing answers until the worker has told the silence, then next
    // does. The marks are taken once the silence is told.
    void MoveCable(SimUnit& next) { rig.MoveCable(link, next, [this] { MarkAtTheCable(); }); }
    // The cable moved faster than a silence is told: the clock stands
    // still, one request is lost with the cable, and next answers the rest.
    // Returns once the worker has told what it found.
    void MoveCableQuickly(SimUnit& next, State found)
    {
        rig.MoveCableQuickly(next, found, [this] { MarkAtTheCable(); });
    }
    std::set<int> CommandsThroughTheCable(const SimUnit& to) const { return rig.CommandsThroughTheCable(to); }

    // Set before SetUp.
    bool viaCable = false;
    ShownConfig config = UnitRecord();
    SimKtpz unit;
    SimKtpz otherKtpz;
    SimKtpz sibling;
    SimQvdf qvdf;
    PollerLinkRig rig{unit, kAdapterPort};
    GzpLink link;
    const TargetInfo target = SimTarget();
    const monitor_common::UnitIdentity shownUnit = monitor_common::ShownIdentity(target);
    CycleHandoff handoff;
    CountingSink sink{&handoff};
    CPolledIPC ipc;
    TpzPoller poller{link, ipc, shownUnit, config, handoff, sink.events, sink, Quick()};
    PolledWorker worker{ipc};
    size_t logAtLoss = 0;
    int messagesAtLoss = 0;
    size_t clockAt = 0; // requests when the clock was moved on
};

struct LinkCase {
    const char* name;
    // What the unit does once the first cycle is done; returns once the
    // worker has seen it.
    std::function<void(TpzLinkFixture&)> unitDoes;
    std::vector<State> told; // every status the window was told, in order
    const char* family;      // of the last one
    // Waits for the requests that show the state holds, and checks them.
    std::function<void(TpzLinkFixture&)> asked;
    bool viaCable = false; // the adapter holds a cable switch
    // The record the start-up read; null: UnitRecord().
    ShownConfig (*shown)() = nullptr;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class TpzPollerLinkTest : public TpzLinkFixture, public ::testing::WithParamInterface<LinkCase> {
public:
    TpzPollerLinkTest()
    {
        viaCable = GetParam().viaCable;
        if (GetParam().shown)
            config = GetParam().shown();
    }
};

TEST_P(TpzPollerLinkTest, TheWindowIsToldWhatTheUnitDoes)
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

// What a cycle asks (entries only when the log has new ones).
const std::set<int> kCycle = {TpzUser::kGetClock,         TpzUser::kGetReadings,     TpzUser::kGetEnergy,
                              TpzUser::kReadCpldRegister, TpzUser::kGetEventLogInfo, TpzUser::kGetEventLogEntry};
// What the check of who is on the port asks of a KTPZ of the shown firmware.
const std::set<int> kIdentifying = {TpzUser::kGetSchemaVersion, TpzUser::kGetFirmware, TpzUser::kReadUnitConfig};

// Three requests in a row go unanswered, then the unit answers again.
void DropThreeReplies(TpzLinkFixture& t)
{
    SimUnit::Faults dropped;
    dropped.noAnswer = LinkWatch::kSilentRequests;
    t.unit.InjectFaults(SimUnit::kAnyCommand, dropped);
    ASSERT_TRUE(t.Cycles(2));
}

using T = TpzLinkFixture;

INSTANTIATE_TEST_SUITE_P(
    UnitDoes, TpzPollerLinkTest,
    ::testing::Values(
        LinkCase{"Answers",
                 [](T& t) { t.logAtLoss = PollerLinkRig::WaitPatiently(t.link, t.unit); },
                 {},
                 "",
                 [](T& t) {
                     ASSERT_TRUE(t.Cycles(3));
                     EXPECT_EQ(Asked(t.unit, TpzUser::kGetSchemaVersion, t.logAtLoss), 0)
                         << "a live line is not identified again";
                 }},
        // The readings go on; the info is asked a few times in each cycle.
        LinkCase{"RefusesTheEventLogInfo",
                 [](T& t) { t.unit.InjectFaults(TpzUser::kGetEventLogInfo, RefuseAll()); },
                 {},
                 "",
                 [](T& t) {
                     ASSERT_TRUE(t.Cycles(1));
                     const size_t from = t.unit.Log().size();
                     ASSERT_TRUE(t.Cycles(3));
                     EXPECT_LE(Asked(t.unit, TpzUser::kGetEventLogInfo, from), 4 * 5);
                 }},
        LinkCase{"RefusesEverything",
                 [](T& t) { t.unit.InjectFaults(SimUnit::kAnyCommand, RefuseAll()); },
                 {},
                 "",
                 [](T& t) {
                     const size_t from = t.unit.Log().size();
                     ASSERT_TRUE(Eventually([&] { return Asked(t.unit, TpzUser::kGetReadings, from) >= 3; }));
                 }},
        LinkCase{"GoesSilent",
                 [](T& t) { ASSERT_NO_FATAL_FAILURE(t.rig.SilenceTheUnit(t.unit, t.link, t.clockAt)); },
                 {State::Silent},
                 "",
                 [](T& t) {
                     // Told within a few requests once the time had gone by.
                     EXPECT_LE(t.rig.requestsAtStatus, t.clockAt + LinkWatch::kSilentRequests);
                     ASSERT_TRUE(AskedMore(t.unit, 10));
                 }},
        LinkCase{"LineClosed",
                 [](T& t) { t.Unplug(); },
                 {State::Lost},
                 "",
                 [](T& t) {
                     const int tries = t.poller.ReopenTries();
                     ASSERT_TRUE(Eventually([&] { return t.poller.ReopenTries() >= tries + 5; }));
                     EXPECT_EQ(t.sink.messages, t.messagesAtLoss);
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
                     // A new attach: schema, identification and record, then
                     // what the worker was asking when the line went.
                     std::vector<int> sent = t.unit.LoggedCommands();
                     sent.erase(sent.begin(), sent.begin() + long(t.logAtLoss));
                     ASSERT_GE(sent.size(), 4u);
                     EXPECT_EQ(sent[0], TpzUser::kGetSchemaVersion);
                     EXPECT_EQ(sent[1], TpzUser::kGetFirmware);
                     EXPECT_EQ(sent[2], TpzUser::kReadUnitConfig);
                     EXPECT_EQ(kCycle.count(sent[3]), 1u) << sent[3];
                 }},
        // Its port is there, but nothing answers: silent, never live.
        LinkCase{"LineBackWithAUnitThatNeverAnswers",
                 [](T& t) {
                     t.Unplug();
                     t.unit.SetSilentFor(600000);
                     ShortWaits::Now(t.link);
                     ASSERT_TRUE(t.rig.adapter.PlugIn());
                 },
                 {State::Lost, State::Silent},
                 "",
                 [](T& t) {
                     ASSERT_TRUE(Eventually([&] { return Asked(t.unit, TpzUser::kGetSchemaVersion) >= 9; }));
                     EXPECT_EQ(Asked(t.unit, TpzUser::kGetSchemaVersion, t.logAtLoss),
                               int(t.unit.Log().size() - t.logAtLoss));
                     EXPECT_EQ(t.sink.messages, t.messagesAtLoss);
                 }},
        LinkCase{"LineBackWithAUnitThatAnswersOnlyLater",
                 [](T& t) {
                     t.Unplug();
                     t.unit.SetSilentFor(600000);
                     ShortWaits::Now(t.link);
                     ASSERT_TRUE(t.rig.adapter.PlugIn());
                     ASSERT_TRUE(Eventually([&] { return t.States().size() == 2; }));
                     // Its replies are due again: the units' own wait.
                     t.link.SetTimeouts(LinkTimeouts{});
                     t.unit.SetSilentFor(0);
                 },
                 {State::Lost, State::Silent, State::Live},
                 "",
                 [](T& t) { ASSERT_TRUE(t.Cycles(1)); }},
        LinkCase{
            "LineBackWithAnotherKtpz",
            [](T& t) {
                t.otherKtpz.SetFirmwareVersion("KTPZ V05.002 B40");
                t.otherKtpz.AddEvent(2000, 0, 0);
                t.Unplug();
                ASSERT_TRUE(t.rig.adapter.PlugIn(t.otherKtpz));
            },
            {State::Lost, State::OtherUnit},
            "KTPZ",
            [](T& t) {
                // Checked again now and then, in case the first unit is back.
                ASSERT_TRUE(Eventually([&] { return Asked(t.otherKtpz, TpzUser::kGetSchemaVersion) >= 3; }));
                EXPECT_EQ(Commands(t.otherKtpz), (std::set<int>{TpzUser::kGetSchemaVersion, TpzUser::kGetFirmware}));
                EXPECT_EQ(t.sink.messages, t.messagesAtLoss);
            }},
        // Same firmware, same schema: only the record tells it apart.
        LinkCase{"LineBackWithASiblingKtpz",
                 [](T& t) {
                     t.sibling.AddEvent(2000, 0, 0);
                     t.Unplug();
                     ASSERT_TRUE(t.rig.adapter.PlugIn(t.sibling));
                 },
                 {State::Lost, State::OtherUnit},
                 "KTPZ",
                 [](T& t) {
                     ASSERT_TRUE(Eventually([&] { return Asked(t.sibling, TpzUser::kReadUnitConfig) >= 3; }));
                     EXPECT_EQ(Commands(t.sibling), kIdentifying);
                     EXPECT_EQ(t.sink.messages, t.messagesAtLoss) << "none of its readings or events are shown";
                 }},
        // A unit never configured has a blank record, read all the same:
        // the sibling's texts are not blank.
        LinkCase{"LineBackWithASiblingWhenTheRecordReadWasBlank",
                 [](T& t) {
                     t.Unplug();
                     ASSERT_TRUE(t.rig.adapter.PlugIn(t.sibling));
                 },
                 {State::Lost, State::OtherUnit},
                 "KTPZ",
                 [](T& t) {
                     ASSERT_TRUE(Eventually([&] { return Asked(t.sibling, TpzUser::kReadUnitConfig) >= 3; }));
                     EXPECT_EQ(t.sink.messages, t.messagesAtLoss);
                 },
                 false,
                 [] {
                     ShownConfig blank;
                     blank.read = true;
                     return blank;
                 }},
        // A build that refused its record at the start-up leaves only the
        // firmware and the schema to go by: the sibling is taken for it.
        LinkCase{"LineBackWithASiblingWhenTheRecordWasNotRead",
                 [](T& t) {
                     t.Unplug();
                     ASSERT_TRUE(t.rig.adapter.PlugIn(t.sibling));
                 },
                 {State::Lost, State::Live},
                 "",
                 [](T& t) {
                     ASSERT_TRUE(t.Cycles(1));
                     EXPECT_EQ(Asked(t.sibling, TpzUser::kReadUnitConfig), 0);
                 },
                 false,
                 [] { return ShownConfig{}; }},
        // The unit shown answered its record at the start-up.
        LinkCase{"LineBackWithAKtpzThatRefusesItsRecord",
                 [](T& t) {
                     t.Unplug();
                     t.unit.InjectFaults(TpzUser::kReadUnitConfig, RefuseAll());
                     ASSERT_TRUE(t.rig.adapter.PlugIn());
                 },
                 {State::Lost, State::OtherUnit},
                 "KTPZ",
                 [](T& t) {
                     ASSERT_TRUE(Eventually([&] { return Asked(t.unit, TpzUser::kReadUnitConfig, t.logAtLoss) >= 6; }));
                     std::vector<int> sent = t.unit.LoggedCommands();
                     EXPECT_EQ(std::set<int>(sent.begin() + long(t.logAtLoss), sent.end()), kIdentifying);
                     EXPECT_EQ(t.sink.messages, t.messagesAtLoss);
                 }},
        // The cable moved to the sibling, the adapter left in: the port
        // never went, the silence is what tells of a new attach.
        LinkCase{"CableMovedToASiblingKtpz",
                 [](T& t) {
                     t.sibling.AddEvent(2000, 0, 0);
                     t.MoveCable(t.sibling);
                 },
                 {State::Silent, State::OtherUnit},
                 "KTPZ",
                 [](T& t) {
                     ASSERT_TRUE(Eventually([&] {
                         const std::vector<int> to = t.rig.cable.CommandsTo(t.sibling);
                         return std::count(to.begin(), to.end(), TpzUser::kReadUnitConfig) >= 3;
                     }));
                     EXPECT_EQ(t.CommandsThroughTheCable(t.sibling), kIdentifying);
                     EXPECT_EQ(t.sink.messages, t.messagesAtLoss) << "none of its readings or events are shown";
                 },
                 true},
        // One reply lost as the cable moves: the unit behind it is checked
        // before anything of it is shown, though no silence was ever told.
        LinkCase{"CableMovedQuicklyToASiblingKtpz",
                 [](T& t) {
                     t.sibling.AddEvent(2000, 0, 0);
                     t.MoveCableQuickly(t.sibling, State::OtherUnit);
                 },
                 {State::OtherUnit},
                 "KTPZ",
                 [](T& t) {
                     ASSERT_TRUE(Eventually([&] {
                         const std::vector<int> to = t.rig.cable.CommandsTo(t.sibling);
                         return std::count(to.begin(), to.end(), TpzUser::kReadUnitConfig) >= 3;
                     }));
                     EXPECT_EQ(t.CommandsThroughTheCable(t.sibling), kIdentifying);
                     EXPECT_EQ(t.sink.messages, t.messagesAtLoss) << "none of its readings or events are shown";
                 },
                 true},
        // A noisy line loses a reply of the unit shown: it is checked, found
        // again at once, and the window told nothing.
        LinkCase{"OneReplyOfTheShownUnitLost",
                 [](T& t) {
                     t.MarkAtTheCable();
                     t.rig.cable.MoveLosing(t.unit, 1);
                     ASSERT_TRUE(Eventually([&] { return t.rig.cable.Moved(); }));
                 },
                 {},
                 "",
                 [](T& t) {
                     // The check, then what the worker was asking.
                     std::vector<int> sent;
                     std::vector<int>::iterator check;
                     ASSERT_TRUE(Eventually([&] {
                         sent = t.rig.cable.LoggedCommands();
                         sent.erase(sent.begin(), sent.begin() + long(t.logAtLoss));
                         check = std::find(sent.begin(), sent.end(), TpzUser::kGetSchemaVersion);
                         return sent.end() - check > 3;
                     }));
                     EXPECT_EQ(std::vector<int>(check, check + 3),
                               (std::vector<int>{TpzUser::kGetSchemaVersion, TpzUser::kGetFirmware,
                                                 TpzUser::kReadUnitConfig}));
                     EXPECT_EQ(kCycle.count(check[3]), 1u) << check[3];
                 },
                 true},
        LinkCase{"CableMovedBackToTheSameUnit",
                 [](T& t) { t.MoveCable(t.unit); },
                 {State::Silent, State::Live},
                 "",
                 [](T& t) {
                     ASSERT_TRUE(t.Cycles(2));
                     // Checked as a new attach before the polling went on.
                     std::vector<int> sent = t.rig.cable.LoggedCommands();
                     sent.erase(sent.begin(), sent.begin() + long(t.logAtLoss));
                     const auto record = std::find(sent.begin(), sent.end(), TpzUser::kReadUnitConfig);
                     ASSERT_NE(record, sent.end());
                     EXPECT_EQ(std::set<int>(sent.begin(), record),
                               (std::set<int>{TpzUser::kGetSchemaVersion, TpzUser::kGetFirmware}));
                 },
                 true},
        // Set by hand or by NTP, the wall clock says nothing of how long
        // the unit was quiet: three dropped replies after a step of an hour
        // forward, and again after one back, are no silence; a unit that
        // stops answering then is still told, since its last reply.
        LinkCase{"WallClockStepsAnHourForwardAndBack",
                 [](T& t) {
                     t.rig.wallStepS = 3600;
                     ASSERT_NO_FATAL_FAILURE(DropThreeReplies(t));
                     t.rig.wallStepS = 0;
                     ASSERT_NO_FATAL_FAILURE(DropThreeReplies(t));
                     ASSERT_TRUE(t.States().empty());
                     t.unit.SetSilentFor(600000);
                     ShortWaits::Now(t.link);
                     ASSERT_TRUE(AskedMore(t.unit, 2));
                     t.StartTheClock();
                 },
                 {State::Silent},
                 "",
                 [](T& t) { ASSERT_TRUE(AskedMore(t.unit, 10)); }},
        LinkCase{"LineBackWithAQvdf",
                 [](T& t) {
                     t.qvdf.AddEvent(0, 2000, 0, 0);
                     t.Unplug();
                     ASSERT_TRUE(t.rig.adapter.PlugIn(t.qvdf));
                 },
                 {State::Lost, State::OtherUnit},
                 "QVDF",
                 [](T& t) {
                     ASSERT_TRUE(Eventually([&] { return Asked(t.qvdf, TpzUser::kGetSchemaVersion) >= 3; }));
                     EXPECT_EQ(Commands(t.qvdf), (std::set<int>{TpzUser::kGetSchemaVersion, TpzUser::kGetFirmware}));
                     EXPECT_EQ(t.sink.messages, t.messagesAtLoss) << "none of its events reach the list";
                 }}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// A unit whose event log cannot be read refuses the info from the start: it
// answers, so the line is live, and its readings are shown all the same.
TEST_F(TpzLinkFixture, AnEventLogInfoRefusedFromTheStartIsAnAnswer)
{
    unit.InjectFaults(TpzUser::kGetEventLogInfo, RefuseAll());
    ASSERT_TRUE(worker.Release());
    ASSERT_TRUE(AskedMore(unit, 3));
    StartTheClock();
    ASSERT_TRUE(Cycles(3));
    EXPECT_TRUE(rig.Statuses().empty());
    EXPECT_EQ(Commands(unit),
              (std::set<int>{TpzUser::kGetEventLogInfo, TpzUser::kGetClock, TpzUser::kGetReadings, TpzUser::kGetEnergy,
                             TpzUser::kReadCpldRegister}));
}

} // namespace
