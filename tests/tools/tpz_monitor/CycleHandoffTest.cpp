// The handoff of the worker's cycle records to the GUI thread: what waits is
// the newest of each part, and the taker is told of every record it has not
// taken.
#include "CycleHandoff.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

using namespace tpz_monitor;

namespace {

CycleRecord Record(std::optional<std::string> clock, std::optional<float> kwh, std::optional<uint16_t> cpld)
{
    CycleRecord record;
    record.clock = std::move(clock);
    record.kwh = kwh;
    record.cpldInputs = cpld;
    return record;
}

TEST(CycleHandoff, RecordsNotTakenYetWaitAsOneWithTheNewestOfEachPart)
{
    CycleHandoff handoff;
    EXPECT_FALSE(handoff.Take().has_value());

    EXPECT_TRUE(handoff.Put(Record("10:00:00", 1.0f, 0x0001))) << "the first one is told";
    TpzReadings readings;
    readings.Frequency = 60.1;
    CycleRecord second = Record(std::nullopt, 2.0f, std::nullopt); // its clock and input reads failed
    second.readings = readings;
    EXPECT_FALSE(handoff.Put(std::move(second))) << "joins the one waiting";
    EXPECT_FALSE(handoff.Put(Record(std::nullopt, std::nullopt, 0x0003)));

    const std::optional<CycleRecord> taken = handoff.Take();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->clock, "10:00:00");
    ASSERT_TRUE(taken->readings.has_value());
    EXPECT_EQ(taken->readings->Frequency, 60.1);
    EXPECT_EQ(taken->kwh, 2.0f);
    EXPECT_EQ(taken->cpldInputs, 0x0003);

    EXPECT_FALSE(handoff.Take().has_value()) << "taken once";
    EXPECT_TRUE(handoff.Put(Record("10:00:01", std::nullopt, std::nullopt))) << "told again once empty";
    const std::optional<CycleRecord> next = handoff.Take();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->clock, "10:00:01");
    EXPECT_FALSE(next->kwh.has_value()) << "nothing of a record taken before";
    EXPECT_FALSE(next->readings.has_value());
}

// The worker puts as fast as it can while the taker takes only when told:
// each tell finds a record, the words come in order, each clock taken is
// the newest put since the take before, and nothing is left untold.
TEST(CycleHandoff, ATakerThatTakesOnlyWhenToldMissesNothing)
{
    constexpr int kRecords = 20000;
    CycleHandoff handoff;
    std::mutex lock;
    std::condition_variable told;
    int tells = 0;
    bool done = false;

    std::thread worker([&] {
        for (int i = 0; i < kRecords; ++i) {
            // A clock in every other cycle only.
            std::optional<std::string> clock;
            if (i % 2 == 0)
                clock = std::to_string(i);
            if (handoff.Put(Record(clock, std::nullopt, uint16_t(i)))) {
                std::lock_guard<std::mutex> hold(lock);
                ++tells;
                told.notify_one();
            }
        }
        std::lock_guard<std::mutex> hold(lock);
        done = true;
        told.notify_one();
    });

    int handled = 0;
    int last = -1;
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(lock);
            told.wait(hold, [&] { return tells > handled || done; });
            if (tells == handled)
                break;
        }
        ++handled;
        // No assertion returns here: the worker is joined below.
        const std::optional<CycleRecord> taken = handoff.Take();
        if (!taken || !taken->cpldInputs) {
            ADD_FAILURE() << "tell " << handled << " found no record";
            continue;
        }
        const int word = *taken->cpldInputs;
        EXPECT_GT(word, last);
        // The newest even number in (last, word], if there is one.
        const int newestEven = word % 2 == 0 ? word : word - 1;
        if (newestEven > last)
            EXPECT_EQ(taken->clock, std::to_string(newestEven)) << word;
        else
            EXPECT_FALSE(taken->clock.has_value()) << word;
        last = word;
    }
    worker.join();
    EXPECT_EQ(last, kRecords - 1);
    EXPECT_FALSE(handoff.Take().has_value()) << "a record waits untold";
}

} // namespace
