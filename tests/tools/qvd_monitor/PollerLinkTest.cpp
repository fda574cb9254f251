#include "PollerLinkFixture.h"
#include "QvdPoller.h"
#include "SimKtpz.h"
#include "SimQvdf.h"
#include "SimQvdfSample.h"
#include "TargetInfo.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace qvd_monitor;
using namespace monitor_common;

// QvdMonitor's worker on the line tests' rig (PollerLinkFixture.h): the
// QVDF the window shows (3 breakers and 2 subfeeds per panel), and what its
// poller stores and tells.
namespace {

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

// Another QVDF: the same firmware (sibling, with another unit name) or
// another one, with entries of its own in every event log.
void LoadAnotherQvdf(SimQvdf& unit, const char* unitName, const char* firmware)
{
    QvdfConfig config = SmallConfig();
    if (unitName)
        config.Unit.UnitName = unitName;
    unit.LoadConfig(config);
    if (firmware)
        unit.SetFirmwareVersion(firmware);
    for (int log = 0; log < EventLogSet::kLogs; ++log)
        unit.AddEvent(log, 2000, 0, 0);
}

struct QvdLine {
    static constexpr Monitors kMonitor = Monitors::kQvd;
    static constexpr int kPort = 31;
    static constexpr const char* kFamily = "QVDF";
    static constexpr const char* kOtherFamily = "KTPZ";
    // A CT's readings, once for each CT in a cycle.
    static constexpr int kReadings = 136;
    static constexpr int kReadingsPerCycle = kCtCount;
    static constexpr int kUnitRecord = 32;
    static constexpr int kLogs = EventLogSet::kLogs;

    // Schema, identification, then the configuration read again record by
    // record: unit, per panel its record, 3 breakers and 2 subfeeds, then
    // the 118 CTs.
    static std::vector<int> Attach()
    {
        std::vector<int> reads = {148, 80, kUnitRecord};
        for (int panel = 0; panel < 2; ++panel) {
            reads.push_back(34);
            reads.insert(reads.end(), 3, 36);
            reads.insert(reads.end(), 2, 143);
        }
        reads.insert(reads.end(), kCtCount, 40);
        return reads;
    }
    static std::set<int> EveryCycle() { return {kReadings, 140, 134, 145, 133, 142, 17}; }
    // With the entries of a log that has new ones.
    static std::set<int> Cycle()
    {
        std::set<int> cycle = EveryCycle();
        cycle.insert(19);
        return cycle;
    }

    void Build(GzpLink& link, CPolledIPC& ipc, PollerLinkRig& rig, const WorkerLine::Options& line)
    {
        config = SmallConfig();
        unit.LoadConfig(config);
        LoadAnotherQvdf(sibling, "OTHER UNIT", nullptr);
        LoadAnotherQvdf(otherFirmware, nullptr, "QVDF V05.002 SIM");
        otherFamily.AddEvent(2000, 0, 0);
        shownUnit = {5, "QVDF V05.001 SIM", 0};
        sink.rig = &rig;
        sink.Watch(shown, clock);
        poller = std::make_unique<QvdPoller>(link, ipc, shownUnit, config, readings, shown, logs, clock, sink,
                                             PollerLinkRig::OnTheLine<QvdPoller::Options>(line));
    }
    void Run() { poller->Run(); }
    int ReopenTries() const { return poller->ReopenTries(); }
    int Cycles() const { return sink.cycles; }

    void Mark()
    {
        messagesAtLoss = sink.All();
        ctAtLoss = readings.Ct(0).IRms;
        for (int log = 0; log < EventLogSet::kLogs; ++log)
            entriesAtLoss[size_t(log)] = Entries(log);
    }
    // Nothing reached the window or the stores.
    void NothingReachedTheWindow()
    {
        EXPECT_EQ(sink.All(), messagesAtLoss);
        EXPECT_EQ(readings.Ct(0).IRms, ctAtLoss);
        for (int log = 0; log < EventLogSet::kLogs; ++log)
            EXPECT_EQ(Entries(log), entriesAtLoss[size_t(log)]) << "log " << log;
    }
    void LogEvent() { unit.AddEvent(0, 2100, 0, 0); }
    std::vector<uint16_t> Held(int log) const { return unit.EventIndexes(log); }
    std::vector<uint16_t> Listed(int log)
    {
        std::vector<uint16_t> out;
        for (const EventLogStore::Event& e : logs.Log(log).Entries())
            out.push_back(e.index);
        return out;
    }

    // The index and id of each entry of a log's store, newest first.
    std::vector<std::pair<uint16_t, uint16_t>> Entries(int log)
    {
        std::vector<std::pair<uint16_t, uint16_t>> out;
        for (const EventLogStore::Event& e : logs.Log(log).Entries())
            out.emplace_back(e.index, e.id);
        return out;
    }

    SimQvdf unit;
    SimQvdf sibling;
    SimQvdf otherFirmware;
    SimKtpz otherFamily;
    QvdfConfig config;
    monitor_common::UnitIdentity shownUnit;
    ReadingsStore readings;
    ShownPanel shown;
    EventLogSet logs;
    ClockHandoff clock;
    CountingSink sink;
    std::unique_ptr<QvdPoller> poller;
    int messagesAtLoss = 0;
    float ctAtLoss = 0;
    std::array<std::vector<std::pair<uint16_t, uint16_t>>, EventLogSet::kLogs> entriesAtLoss{};
};

using T = PollerLinkFixture<QvdLine>;

// The cases only a QVDF has.
std::vector<LinkCase<QvdLine>> QvdfCases()
{
    return {
        // The breakers' readings refused: none is shown, each is still asked.
        {"RefusesOneCommand",
         [](T& t) { t.monitor.unit.InjectFaults(134, RefuseAll()); },
         {},
         Family::kNone,
         [](T& t) {
             ASSERT_TRUE(t.Cycles(1));
             const int breakers = t.monitor.sink.breakers;
             const size_t from = t.monitor.unit.Log().size();
             ASSERT_TRUE(t.Cycles(2));
             EXPECT_EQ(t.monitor.sink.breakers, breakers);
             EXPECT_GE(Asked(t.monitor.unit, 134, from), 6) << "each breaker is still asked";
         }},
    };
}

class QvdPollerLinkTest : public T {};

TEST_P(QvdPollerLinkTest, TheWindowIsToldWhatTheUnitDoes) { RunTheCase(); }

INSTANTIATE_TEST_SUITE_P(UnitDoes, QvdPollerLinkTest, ::testing::ValuesIn(LinkCases(QvdfCases())),
                         LinkCaseName<QvdLine>);

} // namespace
