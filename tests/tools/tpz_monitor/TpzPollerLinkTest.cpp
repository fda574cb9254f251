#include "EventLogList.h"
#include "PollerLinkFixture.h"
#include "PollerSink.h"
#include "SimKtpz.h"
#include "SimQvdf.h"
#include "TargetInfo.h"
#include "TpzPoller.h"
#include "TpzUnitConfig.h"
#include "TpzUser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

using namespace tpz_monitor;
using namespace monitor_common;
using program_common::TargetInfo;

// TpzMonitor's worker on the line tests' rig (PollerLinkFixture.h): the
// KTPZ the window shows, by the record the start-up read, and what its
// poller hands over.
namespace {

// Counts what the worker hands over, files the entries as the window does
// and keeps the statuses.
class CountingSink : public PollerSink {
public:
    void OnEvents() override
    {
        if (const std::optional<EventBatch> batch = events.Take()) {
            std::lock_guard<std::mutex> guard(lock_);
            for (const EventEntry& e : batch->entries)
                list_.Add(e);
        }
        ++messages;
    }
    void OnEventsLoaded() override
    {
        {
            std::lock_guard<std::mutex> guard(lock_);
            if (list_.Loaded())
                ADD_FAILURE() << "the first load is told complete once";
            list_.MarkLoaded();
        }
        ++messages;
    }
    // Each record and batch is taken as it is told, so each cycle is told.
    void OnCycle() override
    {
        handoff.Take();
        ++messages;
        ++cycles;
    }
    void OnLinkStatus(const LinkStatus& status) override { rig->Told(status); }

    // The indexes in the window's event list, newest first: none until the
    // first load is complete.
    std::vector<uint16_t> Listed()
    {
        std::lock_guard<std::mutex> guard(lock_);
        std::vector<uint16_t> out;
        if (list_.Loaded())
            for (const EventEntry& e : list_.Entries())
                out.push_back(e.index);
        return out;
    }

    std::atomic<int> messages{0};
    std::atomic<int> cycles{0}; // cycles that read anything
    PollerLinkRig* rig = nullptr;
    CycleHandoff handoff;
    EventHandoff events;

private:
    std::mutex lock_;
    EventLogList list_;
};

struct TpzLine {
    static constexpr Monitors kMonitor = Monitors::kTpz;
    static constexpr int kPort = 14;
    static constexpr const char* kFamily = "KTPZ";
    static constexpr const char* kOtherFamily = "QVDF";
    static constexpr int kReadings = TpzUser::kGetReadings;
    static constexpr int kReadingsPerCycle = 1;
    static constexpr int kUnitRecord = TpzUser::kReadUnitConfig;
    static constexpr int kLogs = 1;

    // Schema, identification and record.
    static std::vector<int> Attach() { return {TpzUser::kGetSchemaVersion, TpzUser::kGetFirmware, kUnitRecord}; }
    static std::set<int> EveryCycle()
    {
        return {TpzUser::kGetClock, TpzUser::kGetReadings, TpzUser::kGetEnergy, TpzUser::kReadCpldRegister,
                TpzUser::kGetEventLogInfo};
    }
    // With the entries when the log has new ones.
    static std::set<int> Cycle()
    {
        std::set<int> cycle = EveryCycle();
        cycle.insert(TpzUser::kGetEventLogEntry);
        return cycle;
    }

    // The record the start-up read of the unit shown.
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

    // The unit holds the record shown; its sibling has another unit name
    // and serial number.
    void Build(GzpLink& link, CPolledIPC& ipc, PollerLinkRig& rig, const WorkerLine::Options& line)
    {
        unit.SetConfig(config.record);
        TpzUnitConfig other = config.record;
        other.UnitName = "PDU B2";
        other.SerialNo = "KT-0002";
        sibling.SetConfig(other);
        sibling.AddEvent(2000, 0, 0);
        otherFirmware.SetFirmwareVersion("KTPZ V05.002 B40");
        otherFirmware.AddEvent(2000, 0, 0);
        otherFamily.AddEvent(0, 2000, 0, 0);
        shownUnit = {5, "KTPZ V05.001 B35", 0};
        sink.rig = &rig;
        TpzPoller::Options options;
        options.firstPauseMs = 2;
        options.maxPauseMs = 8;
        poller = std::make_unique<TpzPoller>(link, ipc, shownUnit, config, sink.handoff, sink.events, sink,
                                             PollerLinkRig::OnTheLine(line, options));
    }
    void Run() { poller->Run(); }
    int ReopenTries() const { return poller->ReopenTries(); }
    int Cycles() const { return sink.cycles; }

    void LogEvent() { unit.AddEvent(2100, 0, 0); }
    std::vector<uint16_t> Held(int) const
    {
        std::vector<uint16_t> held;
        const uint16_t newest = unit.NewestIndex();
        for (int back = 0; back < unit.EventCount(); ++back)
            held.push_back(uint16_t(newest - back));
        return held;
    }
    std::vector<uint16_t> Listed(int) { return sink.Listed(); }

    void Mark() { messagesAtLoss = sink.messages; }
    // None of its readings or events are shown.
    void NothingReachedTheWindow() { EXPECT_EQ(sink.messages, messagesAtLoss); }

    SimKtpz unit;
    SimKtpz sibling;
    SimKtpz otherFirmware;
    SimQvdf otherFamily;
    ShownConfig config = UnitRecord();
    monitor_common::UnitIdentity shownUnit;
    CountingSink sink;
    std::unique_ptr<TpzPoller> poller;
    int messagesAtLoss = 0;
};

using T = PollerLinkFixture<TpzLine>;
using State = LinkStatus::State;

// The cases of a record the start-up could not read whole.
std::vector<LinkCase<TpzLine>> RecordCases()
{
    return {
        // A unit never configured has a blank record, read all the same:
        // the sibling's texts are not blank.
        {"LineBackWithASiblingWhenTheRecordReadWasBlank",
         [](T& t) { ASSERT_NO_FATAL_FAILURE(t.PlugInto(t.monitor.sibling)); },
         {State::Lost, State::OtherUnit},
         Family::kOwn,
         [](T& t) { t.ExpectOnlyChecked(t.monitor.sibling, T::Identifying()); },
         Rig::kAdapter,
         Monitors::kTpz,
         [](TpzLine& m) {
             m.config = ShownConfig{};
             m.config.read = true;
         }},
        // A build that refused its record at the start-up leaves only the
        // firmware and the schema to go by: the sibling is taken for it.
        {"LineBackWithASiblingWhenTheRecordWasNotRead",
         [](T& t) { ASSERT_NO_FATAL_FAILURE(t.PlugInto(t.monitor.sibling)); },
         {State::Lost, State::Live},
         Family::kNone,
         [](T& t) {
             ASSERT_TRUE(t.Cycles(1));
             EXPECT_EQ(Asked(t.monitor.sibling, TpzUser::kReadUnitConfig), 0);
         },
         Rig::kAdapter,
         Monitors::kTpz,
         [](TpzLine& m) { m.config = ShownConfig{}; }},
    };
}

class TpzPollerLinkTest : public T {};

TEST_P(TpzPollerLinkTest, TheWindowIsToldWhatTheUnitDoes) { RunTheCase(); }

INSTANTIATE_TEST_SUITE_P(UnitDoes, TpzPollerLinkTest, ::testing::ValuesIn(LinkCases(RecordCases())),
                         LinkCaseName<TpzLine>);

} // namespace
