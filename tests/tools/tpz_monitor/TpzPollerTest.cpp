#include "CPolledIPC.h"
#include "PolledWorker.h"
#include "PollerSink.h"
#include "SimFixture.h"
#include "TpzPoller.h"
#include "TpzUser.h"
#include "UnitCommands.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Keeps what the worker hands over; the test thread waits on it.
class RecordingSink : public PollerSink {
public:
    void OnEvent(std::unique_ptr<TpzUser::Event> event) override
    {
        Record([&] { events.push_back(*event); });
    }
    void OnEventsLoaded() override
    {
        Record([&] { loadedAfter = events.size(); });
    }
    void OnClock(std::unique_ptr<std::string> text) override
    {
        Record([&] { clocks.push_back(*text); });
    }
    void OnReadings(std::unique_ptr<TpzReadings> readings) override
    {
        Record([&] { readingsFrequencies.push_back(readings->Frequency); });
    }
    void OnEnergy(std::unique_ptr<float> kwh) override
    {
        Record([&] { energies.push_back(*kwh); });
    }
    void OnCpldInputs(uint16_t word) override
    {
        Record([&] { cpldWords.push_back(word); });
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
    std::vector<std::string> clocks;
    std::vector<double> readingsFrequencies;
    std::vector<float> energies;
    std::vector<uint16_t> cpldWords;

private:
    void Record(const std::function<void()>& change)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            change();
        }
        changed.notify_all();
    }
};

class TpzPollerTest : public SimKtpzFixture {
protected:
    void StartWorker() { ASSERT_TRUE(worker_.Start([this] { poller_.Run(); })); }

    void StartPolling()
    {
        StartWorker();
        ASSERT_TRUE(worker_.Release());
    }

    bool Loaded()
    {
        return sink_.WaitFor([this] { return sink_.loadedAfter.has_value(); });
    }

    // Waits for n further complete cycles (each ends with a CPLD read).
    bool Cycles(size_t n)
    {
        const size_t from = sink_.Get<size_t>([this] { return sink_.cpldWords.size(); });
        return sink_.WaitFor([&] { return sink_.cpldWords.size() >= from + n; });
    }

    // How long Stop() takes.
    std::chrono::milliseconds TimeStop()
    {
        const auto start = Clock::now();
        worker_.Stop();
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    }

    CPolledIPC ipc_;
    RecordingSink sink_;
    TpzPoller poller_{link_, ipc_, sink_};
    PolledWorker worker_{ipc_}; // stopped before the link closes
};

TEST_F(TpzPollerTest, StopWhileWaitingForTheStartSendsNothing)
{
    StartWorker();
    EXPECT_LT(TimeStop(), 1000ms);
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

// A failed clock, readings, energy or input read is not repeated: its
// result is missing from that cycle only.
TEST_F(TpzPollerTest, FailedReadsAreMissingForOneCycle)
{
    unit_.InjectFaults(TpzUser::kGetReadings, Refuse(1));
    unit_.InjectFaults(TpzUser::kGetClock, Refuse(1));
    StartPolling();
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(Cycles(2));
    worker_.Stop();
    // Each was asked once per cycle, and only the refused one is missing.
    EXPECT_EQ(int(sink_.readingsFrequencies.size()), Sent(TpzUser::kGetReadings) - 1);
    EXPECT_EQ(int(sink_.clocks.size()), Sent(TpzUser::kGetClock) - 1);
    EXPECT_GE(Sent(TpzUser::kGetReadings), 2);
}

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
    ASSERT_TRUE(ClearUnitEventLog(link_));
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

// A unit that refuses the log info keeps the worker asking, with growing
// pauses between the tries, and no readings are posted; the stop still ends
// it promptly.
TEST_F(TpzPollerTest, LogInfoRepeatedWithBackOffUntilTheStop)
{
    unit_.InjectFaults(TpzUser::kGetEventLogInfo, Refuse(1000000));
    StartPolling();
    std::this_thread::sleep_for(1200ms);
    EXPECT_LT(TimeStop(), 1000ms);
    const int tries = Sent(TpzUser::kGetEventLogInfo);
    // Back to back these would be hundreds; the pauses (10, 20, 40 ... ms)
    // allow about eight in this time.
    EXPECT_GE(tries, 4);
    EXPECT_LE(tries, 15);
    EXPECT_EQ(unit_.LoggedCommands().size(), size_t(tries));
    EXPECT_FALSE(sink_.loadedAfter.has_value());
    EXPECT_TRUE(sink_.readingsFrequencies.empty());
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
    StartPolling();
    std::this_thread::sleep_for(600ms);
    EXPECT_GE(Sent(TpzUser::kGetEventLogEntry), 2);
    EXPECT_LT(TimeStop(), 1000ms);
    EXPECT_LE(Sent(TpzUser::kGetEventLogEntry), 6);
    EXPECT_FALSE(sink_.loadedAfter.has_value());
}

TEST_F(TpzPollerTest, StopDuringPollingCycles)
{
    StartPolling();
    ASSERT_TRUE(Loaded());
    ASSERT_TRUE(Cycles(2));
    EXPECT_LT(TimeStop(), 1000ms);
    const size_t requests = unit_.LoggedCommands().size();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(unit_.LoggedCommands().size(), requests) << "nothing is sent after the stop";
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
        if (vanish)
            unit_.Stop();
        else
            unit_.SetSilentFor(60000);
        std::this_thread::sleep_for(700ms);
        EXPECT_LT(TimeStop(), 1000ms);
        unit_.SetSilentFor(0);
    }
}

} // namespace
