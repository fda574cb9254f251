#include "TpzPoller.h"
#include "CPolledIPC.h"
#include "CaseName.h"
#include "Eventually.h"
#include "PassTaken.h"
#include "PolledWorker.h"
#include "PollerSink.h"
#include "ShortWaits.h"
#include "SimFixture.h"
#include "TargetInfo.h"
#include "TpzUser.h"
#include "UnitCommands.h"
#include "UnpluggableUnit.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

using namespace tpz_monitor;
using namespace monitor_common;
using program_common::TargetInfo;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Which parts a cycle record held.
struct Parts {
    bool clock = false;
    bool readings = false;
    bool kwh = false;
    bool cpldInputs = false;
    bool operator==(const Parts& o) const
    {
        return clock == o.clock && readings == o.readings && kwh == o.kwh && cpldInputs == o.cpldInputs;
    }
};
constexpr Parts kAllParts{true, true, true, true};

void PrintTo(const Parts& p, std::ostream* out)
{
    *out << "{clock " << p.clock << ", readings " << p.readings << ", kwh " << p.kwh << ", cpld " << p.cpldInputs
         << "}";
}

// Keeps what the worker hands over; the test thread waits on it.
class RecordingSink : public PollerSink {
public:
    RecordingSink(CycleHandoff& cycles, EventHandoff& entries) : cycles_(cycles), entries_(entries) {}
    // Each batch is taken as it is told.
    void OnEvents() override
    {
        if (const std::optional<EventBatch> batch = entries_.Take())
            Record([&] { events.insert(events.end(), batch->entries.begin(), batch->entries.end()); });
    }
    void OnEventsLoaded() override
    {
        Record([&] { loadedAfter = events.size(); });
    }
    // Each record is taken as it is told, so none joins another.
    void OnCycle() override
    {
        std::optional<CycleRecord> taken = cycles_.Take();
        if (!taken)
            return;
        const CycleRecord& record = *taken;
        Record([&] {
            records.push_back({bool(record.clock), bool(record.readings), bool(record.kwh), bool(record.cpldInputs)});
            if (record.clock)
                clocks.push_back(*record.clock);
            if (record.readings)
                readingsFrequencies.push_back(record.readings->Frequency);
            if (record.kwh)
                energies.push_back(*record.kwh);
            if (record.cpldInputs)
                cpldWords.push_back(*record.cpldInputs);
        });
    }
    void OnLinkStatus(const LinkStatus& status) override
    {
        Record([&] { statuses.push_back(status); });
    }

    // Waits up to 5 s for the condition, checked under the lock.
    bool WaitFor(const std::function<bool()>& done)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 5s, done);
    }
    template <typename T>
    T Get(const std::function<T()>& read)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return read();
    }
    std::vector<uint16_t> EventIndexes()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<uint16_t> out;
        for (const auto& e : events)
            out.push_back(e.index);
        return out;
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<TpzUser::Event> events;
    std::optional<size_t> loadedAfter; // events delivered before the loaded call
    std::vector<Parts> records;        // one per cycle record
    std::vector<std::string> clocks;
    std::vector<double> readingsFrequencies;
    std::vector<float> energies;
    std::vector<uint16_t> cpldWords;
    std::vector<LinkStatus> statuses;

private:
    void Record(const std::function<void()>& change)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            change();
        }
        changed.notify_all();
    }

    CycleHandoff& cycles_;
    EventHandoff& entries_;
};

class TpzPollerTest : public SimKtpzFixture {
protected:
    void StartWorker()
    {
        ASSERT_TRUE(worker_.Start([this] { poller_.Run(); }));
    }

    void StartPolling()
    {
        StartWorker();
        ASSERT_TRUE(worker_.Release());
    }

    bool Loaded()
    {
        return sink_.WaitFor([this] { return sink_.loadedAfter.has_value(); });
    }

    // Waits for n further cycle records.
    bool Cycles(size_t n)
    {
        const size_t from = sink_.Get<size_t>([this] { return sink_.records.size(); });
        return sink_.WaitFor([&] { return sink_.records.size() >= from + n; });
    }

    // Stops the worker; the requests the unit got after the stop was asked
    // for.
    size_t RequestsDuringTheStop()
    {
        const size_t before = unit_.Log().size();
        worker_.Stop();
        return unit_.Log().size() - before;
    }

    // Waits up to 5 s (a cap against hanging, not a timing check) for what
    // the unit or the link show.
    bool AskedAtLeast(int command, int n)
    {
        return Eventually([&] { return Sent(command) >= n; });
    }

    // Short pauses between repeats of the log info, so a test sees many.
    static inline const TpzPoller::Options kShortPauses{2, 8};

    // What the start-up found of the simulated unit.
    static TargetInfo SimTarget()
    {
        TargetInfo target;
        target.schema = 5;
        target.firmwareVersion = "KTPZ V05.001 B35";
        return target;
    }

    CPolledIPC ipc_;
    CycleHandoff cycles_;
    EventHandoff events_;
    RecordingSink sink_{cycles_, events_};
    const TargetInfo target_ = SimTarget();
    const monitor_common::UnitIdentity shownUnit_ = monitor_common::ShownIdentity(target_);
    const ShownConfig config_;
    TpzPoller poller_{link_, ipc_, shownUnit_, config_, cycles_, events_, sink_, kShortPauses};
    PolledWorker worker_{ipc_}; // stopped before the link closes
};

TEST_F(TpzPollerTest, StopWhileWaitingForTheStartSendsNothing)
{
    StartWorker();
    worker_.Stop();
    EXPECT_FALSE(worker_.IsStarted());
    EXPECT_TRUE(unit_.Log().empty());
    // A second stop, as at exit after an earlier one, returns at once.
    worker_.Stop();
}

TEST_F(TpzPollerTest, CommandsOtherThanStartAreNotAccepted)
{
    StartWorker();
    EXPECT_EQ(ipc_.Send(7), CPolledIPC::kNotAccepted);
    EXPECT_TRUE(unit_.Log().empty());
    ASSERT_TRUE(worker_.Release());
    ASSERT_TRUE(Loaded());
    EXPECT_FALSE(worker_.Release());
    EXPECT_EQ(ipc_.Send(7), CPolledIPC::kNotAccepted);
    EXPECT_TRUE(Cycles(1));
}

TEST_F(TpzPollerTest, CycleAsksClockReadingsEnergyInputsAndEvents)
{
    unit_.SetCpldInputs(0x1001);
    unit_.SetEnergy(12.5f);
    StartPolling();
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(Cycles(3));
    worker_.Stop();

    const std::vector<int> sent = unit_.LoggedCommands();
    ASSERT_GE(sent.size(), 6u);
    EXPECT_EQ(sent[0], TpzUser::kGetEventLogInfo); // the first load of an empty log
    const std::vector<int> cycle = {TpzUser::kGetClock, TpzUser::kGetReadings, TpzUser::kGetEnergy,
                                    TpzUser::kReadCpldRegister, TpzUser::kGetEventLogInfo};
    for (size_t i = 1; i + cycle.size() <= sent.size(); i += cycle.size())
        EXPECT_EQ(std::vector<int>(sent.begin() + long(i), sent.begin() + long(i + cycle.size())), cycle)
            << "cycle from request " << i;

    // One record per cycle, each with all four values; the CPLD read is the
    // last before it.
    EXPECT_EQ(int(sink_.records.size()), Sent(TpzUser::kReadCpldRegister));
    for (size_t i = 0; i < sink_.records.size(); ++i)
        EXPECT_EQ(sink_.records[i], kAllParts) << "record " << i;
    EXPECT_EQ(sink_.loadedAfter, 0u);
    EXPECT_TRUE(sink_.events.empty());
    EXPECT_GE(sink_.clocks.size(), 3u);
    EXPECT_EQ(sink_.clocks.front().size(), std::string("05-Mar-24 14:07:09").size());
    EXPECT_GE(sink_.readingsFrequencies.size(), 3u);
    EXPECT_EQ(sink_.readingsFrequencies[0], SimKtpz::ReadingsFor(0).Frequency);
    EXPECT_GE(sink_.energies.size(), 3u);
    EXPECT_NEAR(sink_.energies.front(), 12.5f, 0.1f);
    EXPECT_EQ(sink_.cpldWords.front(), 0x1001);
}

// A failed clock, readings, energy or input read is not repeated: that
// cycle's record still holds what the others read, and only a cycle that
// read nothing hands nothing over.
struct FailedReadCase {
    const char* name;
    std::vector<int> refused;   // each refused once, in the first cycle
    std::optional<Parts> first; // the first cycle's record; none: no record
};

void PrintTo(const FailedReadCase& c, std::ostream* out) { *out << c.name; }

class TpzPollerFailedReadTest : public TpzPollerTest, public ::testing::WithParamInterface<FailedReadCase> {};

TEST_P(TpzPollerFailedReadTest, TheCycleHandsOverWhatItRead)
{
    const FailedReadCase& c = GetParam();
    unit_.SetCpldInputs(0x1001);
    unit_.SetEnergy(12.5f);
    for (int command : c.refused)
        unit_.InjectFaults(command, Refuse(1));
    StartPolling();
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(Cycles(2));
    worker_.Stop();

    // Each was asked once per cycle (the stop may have cut the last one).
    const int cycles = Sent(TpzUser::kReadCpldRegister);
    for (int command : std::initializer_list<int>{TpzUser::kGetClock, TpzUser::kGetReadings, TpzUser::kGetEnergy}) {
        EXPECT_GE(Sent(command), cycles) << command;
        EXPECT_LE(Sent(command), cycles + 1) << command;
    }
    const std::vector<Parts> records = sink_.records;
    ASSERT_EQ(int(records.size()), cycles - (c.first ? 0 : 1));
    if (c.first) {
        EXPECT_EQ(records[0], *c.first);
    }
    for (size_t i = c.first ? 1 : 0; i < records.size(); ++i)
        EXPECT_EQ(records[i], kAllParts) << "record " << i;
    // What was read is the unit's.
    ASSERT_FALSE(sink_.energies.empty());
    EXPECT_NEAR(sink_.energies.front(), 12.5f, 0.1f);
    ASSERT_FALSE(sink_.cpldWords.empty());
    EXPECT_EQ(sink_.cpldWords.front(), 0x1001);
    ASSERT_FALSE(sink_.clocks.empty());
    EXPECT_EQ(sink_.clocks.front().size(), std::string("05-Mar-24 14:07:09").size());
}

INSTANTIATE_TEST_SUITE_P(
    Refused, TpzPollerFailedReadTest,
    ::testing::Values(
        FailedReadCase{"Clock", {TpzUser::kGetClock}, Parts{false, true, true, true}},
        FailedReadCase{"Readings", {TpzUser::kGetReadings}, Parts{true, false, true, true}},
        FailedReadCase{"Energy", {TpzUser::kGetEnergy}, Parts{true, true, false, true}},
        FailedReadCase{"CpldInputs", {TpzUser::kReadCpldRegister}, Parts{true, true, true, false}},
        FailedReadCase{
            "ClockAndReadings", {TpzUser::kGetClock, TpzUser::kGetReadings}, Parts{false, false, true, true}},
        FailedReadCase{"All",
                       {TpzUser::kGetClock, TpzUser::kGetReadings, TpzUser::kGetEnergy, TpzUser::kReadCpldRegister},
                       std::nullopt}),
    CaseName());

// First load of a log whose newest index has wrapped: oldest first, then the
// loaded call; later entries follow one by one across the wrap.
TEST_F(TpzPollerTest, EventLogAcrossTheWrap)
{
    unit_.SetNewestIndex(65532);
    for (uint16_t id : {2000, 2001, 2002, 2004, 2005})
        unit_.AddEvent(id, 0, 0); // 65533, 65534, 65535, 0, 1
    StartPolling();
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(sink_.EventIndexes(), (std::vector<uint16_t>{65533, 65534, 65535, 0, 1}));
    EXPECT_EQ(sink_.loadedAfter, 5u);
    EXPECT_EQ(sink_.events[0].id, 2000);
    EXPECT_EQ(sink_.events[4].id, 2005);

    unit_.AddEvent(3009, 3, 0);
    unit_.AddEvent(3000, 0, 1234);
    ASSERT_TRUE(sink_.WaitFor([this] { return sink_.events.size() == 7; }));
    ASSERT_TRUE(Cycles(2));
    worker_.Stop();
    EXPECT_EQ(sink_.EventIndexes(), (std::vector<uint16_t>{65533, 65534, 65535, 0, 1, 2, 3}));
    EXPECT_EQ(sink_.events[6].id, 3000);
    EXPECT_EQ(Sent(TpzUser::kGetEventLogEntry), 7);
}

TEST_F(TpzPollerTest, NewestPassingTheWrapBetweenCycles)
{
    unit_.SetNewestIndex(65534);
    unit_.AddEvent(2000, 0, 0); // 65535
    StartPolling();
    ASSERT_TRUE(Loaded());
    unit_.AddEvent(2001, 0, 0);
    unit_.AddEvent(2002, 0, 0);
    ASSERT_TRUE(sink_.WaitFor([this] { return sink_.events.size() == 3; }));
    worker_.Stop();
    EXPECT_EQ(sink_.EventIndexes(), (std::vector<uint16_t>{65535, 0, 1}));
}

// Clearing the log (from the GUI thread while the worker polls) leaves the
// newest index; what the unit logs afterwards arrives, nothing is asked twice.
TEST_F(TpzPollerTest, EventsAfterAClear)
{
    for (int i = 0; i < 3; ++i)
        unit_.AddEvent(2000, 0, 0); // 1, 2, 3
    StartPolling();
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(ClearUnitEventLog(link_, PassTaken(link_)));
    ASSERT_TRUE(Cycles(2));
    unit_.AddEvent(6001, 0, 0);
    ASSERT_TRUE(sink_.WaitFor([this] { return sink_.events.size() == 4; }));
    ASSERT_TRUE(Cycles(2));
    worker_.Stop();
    EXPECT_EQ(sink_.EventIndexes(), (std::vector<uint16_t>{1, 2, 3, 4}));
    EXPECT_EQ(sink_.events[3].id, 6001);
    EXPECT_EQ(Sent(TpzUser::kGetEventLogEntry), 4);
}

// A newest index that jumps (a formatted log, another unit) is followed to
// the entries the log holds, not asked entry by entry across the gap.
TEST_F(TpzPollerTest, NewestIndexThatJumpsIsResynchronised)
{
    unit_.AddEvent(2000, 0, 0); // 1
    StartPolling();
    ASSERT_TRUE(Loaded());
    unit_.SetNewestIndex(40000); // empties the log
    unit_.AddEvent(1000, 0, 0);  // 40001
    unit_.AddEvent(2000, 0, 0);  // 40002
    ASSERT_TRUE(sink_.WaitFor([this] { return sink_.events.size() == 3; }));
    ASSERT_TRUE(Cycles(2));

    // Backwards too: a unit whose index restarts near 0.
    unit_.SetNewestIndex(10);
    unit_.AddEvent(2001, 0, 0); // 11
    ASSERT_TRUE(sink_.WaitFor([this] { return sink_.events.size() == 4; }));
    ASSERT_TRUE(Cycles(2));
    worker_.Stop();
    EXPECT_EQ(sink_.EventIndexes(), (std::vector<uint16_t>{1, 40001, 40002, 11}));
    EXPECT_EQ(Sent(TpzUser::kGetEventLogEntry), 4);
}

TEST_F(TpzPollerTest, FailedEntryReadIsSkipped)
{
    for (int i = 0; i < 3; ++i)
        unit_.AddEvent(uint16_t(2000 + i), 0, 0);
    unit_.InjectFaults(TpzUser::kGetEventLogEntry, Refuse(1));
    StartPolling();
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(Cycles(2));
    worker_.Stop();
    EXPECT_EQ(sink_.EventIndexes(), (std::vector<uint16_t>{2, 3}));
    EXPECT_EQ(Sent(TpzUser::kGetEventLogEntry), 3);
}

// A unit that refuses the log info is asked it again after growing pauses,
// Options::failedReplies times in a row, and then the readings go on: from
// the first load on, in every cycle. The stop still ends it at once.
TEST_F(TpzPollerTest, RefusedLogInfoIsRepeatedWithBackOffThenTheReadingsGoOn)
{
    struct Asked {
        int command;
        Clock::time_point at;
    };
    std::vector<Asked> asked;
    std::mutex askedLock;
    unit_.OnRequest([&](const SimUnit::Request& r) {
        std::lock_guard<std::mutex> guard(askedLock);
        asked.push_back({r.payload.empty() ? -1 : r.payload[0], Clock::now()});
    });
    unit_.InjectFaults(TpzUser::kGetEventLogInfo, Refuse(1000000));
    StartPolling();
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(Cycles(3));
    EXPECT_LE(RequestsDuringTheStop(), 2u);
    unit_.OnRequest(nullptr);
    EXPECT_EQ(sink_.loadedAfter, 0u);
    EXPECT_GE(sink_.readingsFrequencies.size(), 3u);
    std::lock_guard<std::mutex> guard(askedLock);
    // Each run of info requests: its tries, each at least its pause after
    // the one before, the pause doubling from the first one up to the
    // longest. The stop may cut the last run short.
    const int failedReplies = TpzPoller::Options{}.failedReplies;
    int runs = 0;
    for (size_t i = 0; i < asked.size();) {
        if (asked[i].command != TpzUser::kGetEventLogInfo) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        int pauseMs = kShortPauses.firstPauseMs;
        for (; end < asked.size() && asked[end].command == TpzUser::kGetEventLogInfo; ++end) {
            EXPECT_GE(asked[end].at - asked[end - 1].at, std::chrono::milliseconds(pauseMs)) << "request " << end;
            pauseMs = std::min(pauseMs * 2, kShortPauses.maxPauseMs);
        }
        if (end < asked.size()) {
            EXPECT_EQ(int(end - i), failedReplies) << "run from request " << i;
            ++runs;
        }
        i = end;
    }
    EXPECT_GE(runs, 3) << "the first load and each cycle";
}

// A unit that refuses the log info from the start shows its readings all
// the same, the list told complete and empty. Once the unit answers the
// info, its log is read as a first load reads it, every entry oldest first
// (across the wrap too), and the entries it logs later follow one by one.
TEST_F(TpzPollerTest, EventLogRefusedFromTheStartIsLoadedOnceItIsAnswered)
{
    unit_.SetNewestIndex(65534);
    for (uint16_t id : {2000, 2001, 2002})
        unit_.AddEvent(id, 0, 0); // 65535, 0, 1
    unit_.InjectFaults(TpzUser::kGetEventLogInfo, Refuse(1000000));
    StartPolling();
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(Cycles(2));
    EXPECT_EQ(sink_.loadedAfter, 0u);
    EXPECT_GE(sink_.Get<size_t>([this] { return sink_.readingsFrequencies.size(); }), 2u);
    EXPECT_EQ(Sent(TpzUser::kGetEventLogEntry), 0);

    unit_.ClearFaults();
    ASSERT_TRUE(sink_.WaitFor([this] { return sink_.events.size() == 3; }));
    EXPECT_EQ(sink_.EventIndexes(), (std::vector<uint16_t>{65535, 0, 1}));
    unit_.AddEvent(3000, 0, 0);
    ASSERT_TRUE(sink_.WaitFor([this] { return sink_.events.size() == 4; }));
    ASSERT_TRUE(Cycles(2));
    worker_.Stop();
    EXPECT_EQ(sink_.EventIndexes(), (std::vector<uint16_t>{65535, 0, 1, 2}));
    EXPECT_EQ(sink_.events[3].id, 3000);
    EXPECT_EQ(sink_.loadedAfter, 0u) << "the load is told once";
    EXPECT_EQ(Sent(TpzUser::kGetEventLogEntry), 4);
}

// The monitor's own pauses: 10 ms after the first refusal, doubling.
TEST_F(TpzPollerTest, LogInfoBackOffStartsAtTenMilliseconds)
{
    std::vector<Clock::time_point> asked;
    std::mutex askedLock;
    unit_.OnRequest([&](const SimUnit::Request&) {
        std::lock_guard<std::mutex> guard(askedLock);
        asked.push_back(Clock::now());
    });
    unit_.InjectFaults(TpzUser::kGetEventLogInfo, Refuse(1000000));
    CPolledIPC ipc;
    TpzPoller poller(link_, ipc, shownUnit_, config_, cycles_, events_, sink_);
    PolledWorker worker(ipc);
    ASSERT_TRUE(worker.Start([&] { poller.Run(); }));
    ASSERT_TRUE(worker.Release());
    ASSERT_TRUE(AskedAtLeast(TpzUser::kGetEventLogInfo, 5));
    worker.Stop();
    unit_.OnRequest(nullptr);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_GE(asked[i] - asked[i - 1], std::chrono::milliseconds(10 << (i - 1))) << "try " << i;
}

TEST_F(TpzPollerTest, BackOffEndsWithTheFirstSuccess)
{
    unit_.InjectFaults(TpzUser::kGetEventLogInfo, Refuse(3));
    StartPolling();
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(Cycles(3));
    worker_.Stop();
}

// The stop is taken inside the entry loop of a first load: 512 entries that
// each time out would otherwise hold the exit for two minutes.
TEST_F(TpzPollerTest, StopDuringTheFirstLoadsEntries)
{
    for (int i = 0; i < SimKtpz::kEventLogCapacity; ++i)
        unit_.AddEvent(2000, 0, 0);
    SimUnit::Faults silent;
    silent.noAnswer = 1000000;
    unit_.InjectFaults(TpzUser::kGetEventLogEntry, silent);
    ShortWaits::FromCommand(unit_, link_, TpzUser::kGetEventLogEntry);
    StartPolling();
    ASSERT_TRUE(AskedAtLeast(TpzUser::kGetEventLogEntry, 2));
    EXPECT_LE(RequestsDuringTheStop(), 2u);
    EXPECT_FALSE(sink_.loadedAfter.has_value());
}

TEST_F(TpzPollerTest, StopDuringPollingCycles)
{
    StartPolling();
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(Cycles(2));
    EXPECT_LE(RequestsDuringTheStop(), 2u);
    // Two requests of the test's own: the unit logs each before it answers,
    // and a worker still polling would take its turn on the channel between
    // them.
    TpzUser probe(link_, 0);
    uint16_t state = 0;
    uint32_t value = 0;
    ASSERT_TRUE(probe.GetRunState(state, value));
    const size_t requests = unit_.LoggedCommands().size();
    ASSERT_TRUE(probe.GetRunState(state, value));
    const std::vector<int> sent = unit_.LoggedCommands();
    EXPECT_EQ(sent.size(), requests + 1) << "nothing is sent after the stop";
    EXPECT_EQ(sent.back(), TpzUser::kGetRunState);
}

// A unit that goes silent mid-run, or vanishes from the port: the stop
// still ends the worker within a second.
TEST_F(TpzPollerTest, SilentUnitStopsWithinOneSecond)
{
    for (bool vanish : {false, true}) {
        SCOPED_TRACE(vanish ? "vanished" : "silent");
        StartPolling();
        ASSERT_TRUE(Loaded());
        ASSERT_TRUE(Cycles(1));
        const size_t asked = unit_.Log().size();
        if (vanish)
            unit_.Stop();
        else
            unit_.SetSilentFor(60000);
        // The worker is in its unanswered requests (or has seen the line go).
        ASSERT_TRUE(Eventually([&] { return vanish ? link_.Port().LineLost() : unit_.Log().size() >= asked + 2; }));
        // The time is the point here: at most one reply wait of 250 ms, and
        // the one second leaves room for a slow machine.
        const auto start = Clock::now();
        worker_.Stop();
        EXPECT_LT(Clock::now() - start, 1000ms);
        unit_.SetSilentFor(0);
    }
}

// A unit that stops answering is said after three rounds without an
// answer, not for a request that fails now and then; its answers bring it
// back.
TEST_F(TpzPollerTest, ASilentUnitIsSaidAndItsAnswersEndIt)
{
    unit_.InjectFaults(TpzUser::kGetReadings, NoAnswer(2));
    StartPolling();
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(Cycles(4));
    EXPECT_TRUE(sink_.Get<bool>([this] { return sink_.statuses.empty(); }));

    unit_.SetSilentFor(600000);
    ShortWaits::Now(link_);
    ASSERT_TRUE(sink_.WaitFor([this] { return !sink_.statuses.empty(); }));
    const LinkStatus silent = sink_.Get<LinkStatus>([this] { return sink_.statuses.back(); });
    EXPECT_EQ(silent.state, LinkStatus::State::Silent);
    EXPECT_NE(silent.since, 0);

    unit_.SetSilentFor(0);
    ASSERT_TRUE(sink_.WaitFor([this] { return sink_.statuses.size() >= 2; }));
    const std::vector<LinkStatus> statuses = sink_.Get<std::vector<LinkStatus>>([this] { return sink_.statuses; });
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses[1].state, LinkStatus::State::Live);
}

// The adapter unplugged while the worker polls, and plugged back.
class TpzLostLineTest : public TpzPollerTest {
protected:
    static constexpr int kAdapterPort = 13;

    void SetUp() override
    {
        ASSERT_TRUE(adapter_.PlugIn());
        ASSERT_TRUE(link_.Open(kAdapterPort, 115200)) << link_.LastOpenError();
    }
    // The worker runs the poller declared here: it ends before it goes.
    void TearDown() override { worker_.Stop(); }
    std::vector<LinkStatus::State> States()
    {
        std::vector<LinkStatus::State> out;
        for (const LinkStatus& s : sink_.Get<std::vector<LinkStatus>>([this] { return sink_.statuses; }))
            out.push_back(s.state);
        return out;
    }

    UnpluggableUnit adapter_{unit_, kAdapterPort};
    static inline const TpzPoller::Options kQuickReopen{.firstPauseMs = 2, .maxPauseMs = 8, .line = {.reopenMs = 2}};
    TpzPoller quickPoller_{link_, ipc_, shownUnit_, config_, cycles_, events_, sink_, kQuickReopen};
};

TEST_F(TpzLostLineTest, NothingIsAskedWhileTheLineIsGoneAndPollingGoesOnWhenItIsBack)
{
    using S = LinkStatus::State;
    ASSERT_TRUE(worker_.Start([this] { quickPoller_.Run(); }));
    ASSERT_TRUE(worker_.Release());
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(Cycles(1));
    adapter_.Unplug();
    const std::vector<SimUnit::Request> before = unit_.Log();
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(Eventually([&] { return States() == std::vector<S>{S::Lost}; }));
    // Five tries to reopen, each after its pause, with nothing under the name.
    ASSERT_TRUE(Eventually([&] { return quickPoller_.ReopenTries() >= 5; }));

    ASSERT_TRUE(adapter_.PlugIn());
    ASSERT_TRUE(Cycles(2));
    ASSERT_TRUE(Eventually([&] { return States().size() == 2; }));
    const std::vector<SimUnit::Request> after = unit_.Log();
    ASSERT_GT(after.size(), before.size() + 1);
    // The channel counts its exchanges: between the last request the unit
    // saw before the loss and the first one on the new adapter, the worker
    // made only the one or two that the loss cut off.
    const int exchanges = uint8_t(after[before.size()].sequence - before.back().sequence - 1);
    EXPECT_LE(exchanges, 2);
    // The new adapter is a new attach: the unit says who it is first.
    EXPECT_EQ(after[before.size()].payload[0], TpzUser::kGetSchemaVersion);
    EXPECT_EQ(after[before.size() + 1].payload[0], TpzUser::kGetFirmware);
    EXPECT_EQ(States(), (std::vector<S>{S::Lost, S::Live}));
}

} // namespace
