#pragma once

#include "CPolledIPC.h"
#include "EntryMisses.h"
#include "GzpLink.h"
#include "LinkStatus.h"
#include "LinkWatch.h"
#include "PolledWorker.h"
#include "PollerLinkRig.h"
#include "ShortWaits.h"
#include "UnitLog.h"
#include "UnitRequest.h"
#include "WorkerLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The line tests both monitors run: what the window is told of its unit's
// line, and what the worker asks, for each thing the unit behind the USB
// adapter may do once the window shows its readings, or the cable from an
// adapter left in the PC. The status runs on the rig's clocks.
//
// Each monitor's test gives a Line, which holds what differs between the
// monitors: the units (the one shown; a sibling of the same firmware and
// schema with another unit record; one of another firmware; one of the
// other family; the last three with new events of their own), what the
// worker asks of them, how its poller is built on the rig and run, and how
// to read what reached the window:
//
//   kMonitor, kPort, kFamily, kOtherFamily, kReadings (the readings
//   request, asked kReadingsPerCycle times a cycle), kUnitRecord;
//   Attach(): what a new attach asks before it polls; EveryCycle(): what
//   each cycle asks; Cycle(): what a cycle may ask;
//   unit, sibling, otherFirmware, otherFamily;
//   Build(link, ipc, rig, options): loads the units and makes the poller;
//   Run(), ReopenTries(), Cycles() (the cycles shown so far);
//   Mark() and NothingReachedTheWindow(): nothing shown since the mark;
//   kLogs, LogEvent() (the unit logs one event in log 0), Held(log) and
//   Listed(log): the indexes of the entries a log of the unit holds, and of
//   those the window lists, newest first.

// Which monitors a case runs on: a case written for one runs on that one.
enum class Monitors { kQvd = 1, kTpz = 2, kBoth = 3 };

// What the port leads to: the unit behind a USB adapter that can be
// unplugged, or a cable switch behind the adapter, which stays.
enum class Rig { kAdapter, kCable };

// Whose family the last status names.
enum class Family { kNone, kOwn, kOther };

template <class Line>
class PollerLinkFixture;

template <class Line>
struct LinkCase {
    using Test = PollerLinkFixture<Line>;
    const char* name; // letters and digits: the test's name
    // What the unit does once the first cycle is done; returns once the
    // worker has seen it.
    std::function<void(Test&)> unitDoes;
    std::vector<monitor_common::LinkStatus::State> told; // every status the window was told, in order
    Family family;                                       // of the last one
    // Waits for the requests that show the state holds, and checks them.
    std::function<void(Test&)> asked;
    Rig rig = Rig::kAdapter;
    Monitors runsOn = Monitors::kBoth;
    // What the start-up left before the worker starts; empty: nothing.
    std::function<void(Line&)> before{};
    // What the unit and its line do from before the worker's release on;
    // empty: nothing.
    std::function<void(Test&)> fromTheStart{};
};

template <class Line>
void PrintTo(const LinkCase<Line>& c, std::ostream* out)
{
    *out << c.name;
}

template <class Line>
std::string LinkCaseName(const ::testing::TestParamInfo<LinkCase<Line>>& info)
{
    return info.param.name;
}

// The worker of one monitor against the unit behind the rig, started and
// waiting for its release.
template <class Line>
class PollerLinkFixture : public ::testing::TestWithParam<LinkCase<Line>> {
public:
    using State = monitor_common::LinkStatus::State;
    static constexpr int kSchema = UnitRequest::kGetSchemaVersion;
    static constexpr int kFirmware = UnitRequest::kGetFirmware;

    // The unit that takes the requests off the port.
    SimUnit& Front() { return Case().rig == Rig::kCable ? static_cast<SimUnit&>(rig.cable) : monitor.unit; }
    const LinkCase<Line>& Case() const { return this->GetParam(); }

    void SetUp() override
    {
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        if (Case().before)
            Case().before(monitor);
        monitor_common::WorkerLine::Options options;
        options.reopenMs = 2;
        options.recheckMs = 20;
        options.clocks = rig.Clocks();
        monitor.Build(link, ipc, rig, options);
        ASSERT_TRUE(rig.adapter.PlugIn(Front()));
        ASSERT_TRUE(link.Open(Line::kPort, 115200)) << link.LastOpenError();
        rig.counted = &Front();
        if (Case().fromTheStart) {
            ASSERT_NO_FATAL_FAILURE(Case().fromTheStart(*this));
        }
        ASSERT_TRUE(worker.Start([this] { monitor.Run(); }));
    }
    void TearDown() override
    {
        worker.Stop();
        Front().OnRequest(nullptr);
    }

    // The case: released, the first cycle shown and nothing told, the unit
    // does what the case says; then the window is told what it says, the
    // requests show it holds, and the last status is dated from the last
    // reply of the unit the window shows.
    void RunTheCase()
    {
        const LinkCase<Line>& c = Case();
        ASSERT_TRUE(worker.Release());
        ASSERT_TRUE(Cycles(1));
        ASSERT_TRUE(States().empty());
        ASSERT_NO_FATAL_FAILURE(c.unitDoes(*this));
        StartTheClock();
        ASSERT_TRUE(Eventually([&] { return States() == c.told; })) << States().size();
        ASSERT_NO_FATAL_FAILURE(c.asked(*this));
        EXPECT_EQ(States(), c.told) << "nothing else was told meanwhile";
        if (!c.told.empty()) {
            const monitor_common::LinkStatus last = rig.Statuses().back();
            EXPECT_EQ(last.family, FamilyName(c.family));
            EXPECT_EQ(last.since, last.Stale() ? PollerLinkRig::k10h : 0);
        }
    }

    static std::string FamilyName(Family family)
    {
        switch (family) {
        case Family::kOwn:
            return Line::kFamily;
        case Family::kOther:
            return Line::kOtherFamily;
        case Family::kNone:
            break;
        }
        return "";
    }

    void StartTheClock() { rig.StartTheClock(); }
    std::vector<State> States() const { return rig.States(); }
    bool Cycles(int n)
    {
        const int from = monitor.Cycles();
        return Eventually([&] { return monitor.Cycles() >= from + n; });
    }
    // The adapter is out and the worker has said so; the marks are taken
    // then, when nothing more can reach the window.
    void Unplug()
    {
        rig.Unplug([this] { Mark(); });
    }
    // The adapter is plugged back into unit's cable.
    void PlugInto(SimUnit& unit)
    {
        Unplug();
        ASSERT_TRUE(rig.adapter.PlugIn(unit));
    }
    // The cable leaves the unit the window shows for next, which answers
    // once the worker has said the line went silent; the marks are taken
    // then.
    void MoveCable(SimUnit& next)
    {
        rig.MoveCable(link, next, [this] { Mark(); });
    }
    // The cable moved faster than a silence is told: the clock stands
    // still, one request is lost with the cable, and next answers the rest.
    // Returns once the worker has told what it found.
    void MoveCableQuickly(SimUnit& next, State found)
    {
        rig.MoveCableQuickly(next, found, [this] { Mark(); });
    }
    void Mark()
    {
        logAtLoss = Front().Log().size();
        reachedAtLoss = rig.cable.CommandsTo(monitor.unit).size();
        monitor.Mark();
    }
    // Nothing of the unit on the port reached the window.
    void NothingReachedTheWindow() { monitor.NothingReachedTheWindow(); }

    // What the unit shown was sent through the cable since the mark.
    std::vector<int> ReachedSinceTheMark() const
    {
        std::vector<int> sent = rig.cable.CommandsTo(monitor.unit);
        sent.erase(sent.begin(), sent.begin() + long(std::min(reachedAtLoss, sent.size())));
        return sent;
    }
    // What the unit on the port logged since the mark.
    std::vector<int> LoggedSinceTheMark()
    {
        std::vector<int> sent = Front().LoggedCommands();
        sent.erase(sent.begin(), sent.begin() + long(std::min(logAtLoss, sent.size())));
        return sent;
    }

    // What was sent is what asked holds, each at least three times (the
    // check is made again now and then, in case the unit shown is back),
    // and nothing of the unit reached the window.
    void ExpectOnlyChecked(const std::function<std::vector<int>()>& sent, const std::set<int>& asked)
    {
        ASSERT_TRUE(Eventually([&] {
            const std::vector<int> all = sent();
            return std::all_of(asked.begin(), asked.end(),
                               [&](int command) { return std::count(all.begin(), all.end(), command) >= 3; });
        }));
        const std::vector<int> all = sent();
        EXPECT_EQ(std::set<int>(all.begin(), all.end()), asked);
        NothingReachedTheWindow();
    }
    void ExpectOnlyChecked(const SimUnit& unit, const std::set<int>& asked)
    {
        ExpectOnlyChecked([&] { return unit.LoggedCommands(); }, asked);
    }
    void ExpectOnlyCheckedThroughTheCable(const SimUnit& unit)
    {
        ExpectOnlyChecked([&] { return rig.cable.CommandsTo(unit); }, Identifying());
    }

    // What the check of who is on the port asks: schema and identification,
    // and the unit record of a unit of the family and firmware shown.
    static std::set<int> Identifying() { return {kSchema, kFirmware, Line::kUnitRecord}; }
    static std::set<int> NotIdentified() { return {kSchema, kFirmware}; }

    // A new attach, and only then what the worker was asking when the line
    // went (sent: the commands that reached the unit since).
    static void ExpectANewAttach(const std::vector<int>& sent)
    {
        const std::vector<int> expected = Line::Attach();
        ASSERT_GT(sent.size(), expected.size());
        EXPECT_EQ(std::vector<int>(sent.begin(), sent.begin() + long(expected.size())), expected);
        EXPECT_EQ(Line::Cycle().count(sent[expected.size()]), 1u) << sent[expected.size()];
    }
    // The check of the unit shown, then what the worker was asking.
    static void ExpectAQuickCheck(const std::vector<int>& sent)
    {
        const auto check = std::find(sent.begin(), sent.end(), kSchema);
        ASSERT_GT(sent.end() - check, 3);
        EXPECT_EQ(std::vector<int>(check, check + 3), (std::vector<int>{kSchema, kFirmware, Line::kUnitRecord}));
        EXPECT_EQ(Line::Cycle().count(check[3]), 1u) << check[3];
    }

    // More requests in a row go unanswered than a silence needs, the wall
    // clock stepped by stepS after the last reply; then the unit answers
    // again. On the steady clock, which stands until StartTheClock, no time
    // passes meanwhile.
    void DropSomeReplies(int stepS)
    {
        SimUnit& unit = monitor.unit;
        unit.SetSilentFor(PollerLinkRig::kUntilEndedMs);
        ShortWaits::Now(link);
        // The request in flight has ended.
        ASSERT_TRUE(AskedMore(unit, 2));
        rig.wallStepS += stepS;
        ASSERT_TRUE(AskedMore(unit, monitor_common::LinkWatch::kSilentRequests + 1));
        link.SetTimeouts(LinkTimeouts{});
        unit.SetSilentFor(0);
        // The first request after has had its reply.
        ASSERT_TRUE(AskedMore(unit, 2));
    }
    // As many requests in a row as a silence needs go unanswered, then the
    // unit answers again.
    void DropAsManyRepliesAsASilenceNeeds()
    {
        SimUnit::Faults dropped;
        dropped.noAnswer = monitor_common::LinkWatch::kSilentRequests;
        monitor.unit.InjectFaults(SimUnit::kAnyCommand, dropped);
        ASSERT_TRUE(Cycles(2));
    }

    // A noisy line: from now on the cable loses one reply in loseOneIn and
    // flips a bit in one in flipOneIn of the others (0: none), from a fixed
    // seed. A lost reply costs the whole reply wait: a short one, though
    // long enough for the unit's replies, keeps a QVDF's cycle of some 140
    // requests short enough.
    void SpoilReplies(int loseOneIn, int flipOneIn)
    {
        LinkTimeouts timeouts;
        timeouts.replyMs = kNoisyReplyMs;
        link.SetTimeouts(timeouts);
        rig.cable.SpoilReplies(loseOneIn, flipOneIn, kNoiseSeed);
    }
    void CleanLine()
    {
        rig.cable.SpoilReplies(0, 0);
        link.SetTimeouts(LinkTimeouts{});
    }

    // The window lists every entry of each log the unit holds, in the
    // unit's order, but leftOut (log, index).
    bool ListsTheUnitsLogs(const std::set<std::pair<int, uint16_t>>& leftOut) { return Unlisted(leftOut).empty(); }
    // The logs whose list is not what the unit holds, but leftOut.
    std::vector<int> Unlisted(const std::set<std::pair<int, uint16_t>>& leftOut)
    {
        std::vector<int> logs;
        for (int log = 0; log < Line::kLogs; ++log)
            if (monitor.Listed(log) != Held(log, leftOut))
                logs.push_back(log);
        return logs;
    }
    std::vector<uint16_t> Held(int log, const std::set<std::pair<int, uint16_t>>& leftOut)
    {
        std::vector<uint16_t> held = monitor.Held(log);
        held.erase(std::remove_if(held.begin(), held.end(),
                                  [&](uint16_t index) { return leftOut.count({log, index}) != 0; }),
                   held.end());
        return held;
    }
    // Waits (up to ms) until the window lists each log the unit holds, but
    // leftOut; tells each log it does not.
    void ExpectTheUnitsLogsListed(const std::set<std::pair<int, uint16_t>>& leftOut = {}, int ms = 10000)
    {
        if (Eventually([&] { return ListsTheUnitsLogs(leftOut); }, ms))
            return;
        for (int log : Unlisted(leftOut))
            ADD_FAILURE() << "log " << log << ": listed " << ::testing::PrintToString(monitor.Listed(log))
                          << ", held " << ::testing::PrintToString(Held(log, leftOut));
    }

    // The unit's entry reads (log, index), in order, from now on. The
    // first entry asked meets firstReads, one for each time it is asked;
    // the first read of another entry after it meets nextRead.
    void WatchEntryReads(const std::vector<SimUnit::Faults>& firstReads, const SimUnit::Faults& nextRead)
    {
        SimUnit& front = Front();
        front.OnRequest([this, &front, firstReads, nextRead](const SimUnit::Request& r) {
            if (r.payload.size() < 4 || r.payload[0] != UnitRequest::kGetEventLogEntry)
                return;
            const std::pair<int, uint16_t> read(int(r.payload[1]), uint16_t(r.payload[2] | r.payload[3] << 8));
            std::lock_guard<std::mutex> guard(readsLock_);
            const bool first = entryReads_.empty() || read == entryReads_.front();
            const size_t before = size_t(std::count(entryReads_.begin(), entryReads_.end(), read));
            // Faults injected here are taken by this very request.
            if (first && before < firstReads.size())
                front.InjectFaults(UnitRequest::kGetEventLogEntry, firstReads[before]);
            else if (!first && !nextFaulted_) {
                front.InjectFaults(UnitRequest::kGetEventLogEntry, nextRead);
                nextFaulted_ = true;
            }
            entryReads_.push_back(read);
        });
    }
    std::vector<std::pair<int, uint16_t>> EntryReads() const
    {
        std::lock_guard<std::mutex> guard(readsLock_);
        return entryReads_;
    }

    static constexpr int kNoisyReplyMs = 30;
    static constexpr uint32_t kNoiseSeed = 5;
    // A cap for what a noisy line makes slow: a QVDF's cycles.
    static constexpr int kNoisyMs = 30000;

    mutable std::mutex readsLock_;
    std::vector<std::pair<int, uint16_t>> entryReads_;
    bool nextFaulted_ = false;
    GzpLink link;
    monitor_common::CPolledIPC ipc;
    Line monitor;
    PollerLinkRig rig{monitor.unit, Line::kPort};
    monitor_common::PolledWorker worker{ipc};
    // Marks taken once the worker said the line was lost or silent.
    size_t logAtLoss = 0;     // requests the unit on the port had logged
    size_t reachedAtLoss = 0; // cable rig: requests the window's unit answered
    size_t clockAt = 0;       // requests when the clock was moved on
};

inline SimUnit::Faults RefuseAll()
{
    SimUnit::Faults f;
    f.refuse = 1000000;
    return f;
}

// Event-log entries read on a noisy line or from a unit that garbles one:
// what reaches the window's list is what the unit holds, in its order, but
// the entries the unit refused or garbled every time it was asked.
constexpr int kNoisyEntries = 20;

// The unit logs kNoisyEntries events, one at a time while it is polled, on
// a line that loses one reply in five; then the line is clean again.
template <class Line>
void LogsWhileRepliesAreLost(PollerLinkFixture<Line>& t)
{
    t.SpoilReplies(5, 0);
    for (int i = 0; i < kNoisyEntries; ++i) {
        t.monitor.LogEvent();
        ASSERT_TRUE(AskedMore(t.Front(), 3));
    }
    t.ExpectTheUnitsLogsListed({}, PollerLinkFixture<Line>::kNoisyMs);
    t.CleanLine();
}

// The first entry asked from now on meets firstReads (one for each time it
// is asked), the next entry asked meets nextRead; the first is asked asked
// times in all, and listed or left out. The unit logs three events for them,
// and the others are all listed.
template <class Line>
LinkCase<Line> FirstEntryMeets(const char* name, std::vector<SimUnit::Faults> firstReads, SimUnit::Faults nextRead,
                               int asked, bool listed)
{
    using T = PollerLinkFixture<Line>;
    return {name,
            [=](T& t) {
                t.WatchEntryReads(firstReads, nextRead);
                for (int i = 0; i < 3; ++i)
                    t.monitor.LogEvent();
                ASSERT_TRUE(Eventually([&] { return !t.EntryReads().empty(); }));
                const std::pair<int, uint16_t> first = t.EntryReads().front();
                std::set<std::pair<int, uint16_t>> leftOut;
                if (!listed)
                    leftOut.insert(first);
                t.ExpectTheUnitsLogsListed(leftOut);
                // Long enough for it to have been asked again.
                ASSERT_TRUE(t.Cycles(2));
                const std::vector<std::pair<int, uint16_t>> reads = t.EntryReads();
                EXPECT_EQ(std::count(reads.begin(), reads.end(), first), asked)
                    << "log " << first.first << ", entry " << first.second;
            },
            {},
            Family::kNone,
            [](T&) {}};
}

template <class Line>
std::vector<LinkCase<Line>> EntryCases()
{
    using T = PollerLinkFixture<Line>;
    SimUnit::Faults refused;
    refused.refuse = 1;
    SimUnit::Faults garbled;
    garbled.crcError = 1;
    SimUnit::Faults cut;
    cut.shortReply = 1;
    SimUnit::Faults unanswered;
    unanswered.noAnswer = 1;
    constexpr int kLostReplies = monitor_common::EntryMisses::kLostReplies;
    constexpr int kBadReplies = monitor_common::EntryMisses::kBadReplies;
    return {
        {"LogsWhileOneReplyInFiveIsLost", LogsWhileRepliesAreLost<Line>, {}, Family::kNone, [](T&) {}, Rig::kCable},
        // The first load meets the noisy line: the entries the unit held at
        // the attach come in over the cycles, still oldest first.
        {"FirstLoadWhileOneReplyInFiveIsLost",
         [](T& t) {
             t.ExpectTheUnitsLogsListed({}, T::kNoisyMs);
             t.CleanLine();
         },
         {},
         Family::kNone,
         [](T&) {},
         Rig::kCable,
         Monitors::kBoth,
         {},
         [](T& t) {
             for (int i = 0; i < kNoisyEntries; ++i)
                 t.monitor.LogEvent();
             t.SpoilReplies(5, 0);
         }},
        // An entry the unit no longer holds is left out, asked once; the
        // next one, whose reply came garbled, is asked again and listed.
        FirstEntryMeets<Line>("RefusesAnEntryThenGarblesTheNext", {refused}, garbled, 1, false),
        // A unit that answers nothing for one entry: the cycles go on, the
        // entry is asked again in each, and the log's later entries wait for
        // it; once it answers they are all listed.
        {"AnswersNothingForOneEntry",
         [=](T& t) {
             t.WatchEntryReads(std::vector<SimUnit::Faults>(1000, unanswered), {});
             for (int i = 0; i < 3; ++i)
                 t.monitor.LogEvent();
             ASSERT_TRUE(Eventually([&] { return !t.EntryReads().empty(); }));
             ASSERT_TRUE(t.Cycles(3));
             const std::vector<std::pair<int, uint16_t>> reads = t.EntryReads();
             const std::pair<int, uint16_t> first = reads.front();
             EXPECT_GE(std::count(reads.begin(), reads.end(), first), 2 * kLostReplies);
             for (const std::pair<int, uint16_t>& read : reads) {
                 if (read.first == first.first) {
                     EXPECT_EQ(read.second, first.second) << "a later entry of log " << read.first;
                 }
             }
             t.Front().OnRequest(nullptr);
             t.Front().ClearFaults();
             t.ExpectTheUnitsLogsListed();
         },
         {},
         Family::kNone,
         [](T&) {}},
        // A reply too short is asked again, a few times: a unit that always
        // garbles one entry would hold up its log for good.
        FirstEntryMeets<Line>("CutsAnEntryShortTwice", std::vector<SimUnit::Faults>(kBadReplies - 1, cut), {},
                              kBadReplies, true),
        FirstEntryMeets<Line>("CutsAnEntryShortEachTimeItIsAsked", std::vector<SimUnit::Faults>(kBadReplies, cut), {},
                              kBadReplies, false),
    };
}

// The cases both monitors' lines go through, for Line's monitor, then own:
// the cases only its units have.
template <class Line>
std::vector<LinkCase<Line>> LinkCases(const std::vector<LinkCase<Line>>& own)
{
    using T = PollerLinkFixture<Line>;
    using State = monitor_common::LinkStatus::State;
    constexpr int kHourS = 3600;
    constexpr int kUntilEndedMs = PollerLinkRig::kUntilEndedMs;
    const std::vector<LinkCase<Line>> all = {
        {"Answers",
         [](T& t) { t.logAtLoss = PollerLinkRig::WaitPatiently(t.link, t.monitor.unit); },
         {},
         Family::kNone,
         [](T& t) {
             ASSERT_TRUE(t.Cycles(3));
             for (int command : Line::EveryCycle())
                 EXPECT_GE(Asked(t.monitor.unit, command), 2) << command;
             EXPECT_EQ(Asked(t.monitor.unit, T::kSchema, t.logAtLoss), 0) << "a live line is not identified again";
         }},
        // The readings go on; the info is asked a few times in each cycle.
        {"RefusesTheEventLogInfo",
         [](T& t) { t.monitor.unit.InjectFaults(UnitRequest::kGetEventLogInfo, RefuseAll()); },
         {},
         Family::kNone,
         [](T& t) {
             ASSERT_TRUE(t.Cycles(1));
             const size_t from = t.monitor.unit.Log().size();
             ASSERT_TRUE(t.Cycles(3));
             EXPECT_LE(Asked(t.monitor.unit, UnitRequest::kGetEventLogInfo, from), 4 * 5);
         },
         Rig::kAdapter,
         Monitors::kTpz},
        // A unit whose event log cannot be read refuses the info from the
        // start: it answers, so the line is live, and its readings are shown
        // all the same.
        {"RefusesTheEventLogInfoFromTheStart",
         [](T& t) { ASSERT_TRUE(AskedMore(t.monitor.unit, 3)); },
         {},
         Family::kNone,
         [](T& t) {
             ASSERT_TRUE(t.Cycles(3));
             EXPECT_EQ(Commands(t.monitor.unit), Line::EveryCycle());
         },
         Rig::kAdapter,
         Monitors::kTpz,
         [](Line& m) { m.unit.InjectFaults(UnitRequest::kGetEventLogInfo, RefuseAll()); }},
        // Each readings request of a cycle is still asked, cycle after cycle.
        {"RefusesEverything",
         [](T& t) { t.monitor.unit.InjectFaults(SimUnit::kAnyCommand, RefuseAll()); },
         {},
         Family::kNone,
         [](T& t) {
             const size_t from = t.monitor.unit.Log().size();
             ASSERT_TRUE(Eventually(
                 [&] { return Asked(t.monitor.unit, Line::kReadings, from) >= Line::kReadingsPerCycle + 2; }));
         }},
        {"GoesSilent",
         [](T& t) { ASSERT_NO_FATAL_FAILURE(t.rig.SilenceTheUnit(t.monitor.unit, t.link, t.clockAt)); },
         {State::Silent},
         Family::kNone,
         [](T& t) {
             // Told within a few requests once the time had gone by.
             EXPECT_LE(t.rig.requestsAtStatus, t.clockAt + monitor_common::LinkWatch::kSilentRequests);
             ASSERT_TRUE(AskedMore(t.monitor.unit, 10));
         }},
        {"WallClockStepsAnHourForthAndBackWhileRepliesAreMissed",
         [](T& t) {
             // The PC's time set an hour on and back (by hand, or NTP) while
             // replies are missed: no time has passed for the silence rule.
             ASSERT_NO_FATAL_FAILURE(t.DropSomeReplies(kHourS));
             ASSERT_NO_FATAL_FAILURE(t.DropSomeReplies(-kHourS));
         },
         {},
         Family::kNone,
         [](T& t) { ASSERT_TRUE(t.Cycles(2)); },
         Rig::kAdapter,
         Monitors::kQvd},
        // Set by hand or by NTP, the wall clock says nothing of how long the
        // unit was quiet: as many dropped replies as a silence needs after a
        // step of an hour forward, and again after one back, are no silence;
        // a unit that stops answering then is still told, since its last
        // reply.
        {"WallClockStepsAnHourForwardAndBackThenTheUnitFallsSilent",
         [](T& t) {
             t.rig.wallStepS = kHourS;
             ASSERT_NO_FATAL_FAILURE(t.DropAsManyRepliesAsASilenceNeeds());
             t.rig.wallStepS = 0;
             ASSERT_NO_FATAL_FAILURE(t.DropAsManyRepliesAsASilenceNeeds());
             ASSERT_TRUE(t.States().empty());
             t.monitor.unit.SetSilentFor(kUntilEndedMs);
             ShortWaits::Now(t.link);
             ASSERT_TRUE(AskedMore(t.monitor.unit, 2));
             t.StartTheClock();
         },
         {State::Silent},
         Family::kNone,
         [](T& t) { ASSERT_TRUE(AskedMore(t.monitor.unit, 10)); },
         Rig::kAdapter,
         Monitors::kTpz},
        {"WallClockStepsBackDuringASilence",
         [](T& t) {
             // Set back, the wall clock hides no silence, which is still
             // dated from the last reply.
             t.monitor.unit.SetSilentFor(kUntilEndedMs);
             ShortWaits::Now(t.link);
             ASSERT_TRUE(AskedMore(t.monitor.unit, 2));
             t.rig.wallStepS = -kHourS;
             t.StartTheClock();
         },
         {State::Silent},
         Family::kNone,
         [](T& t) { ASSERT_TRUE(AskedMore(t.monitor.unit, 10)); },
         Rig::kAdapter,
         Monitors::kQvd},
        {"LineClosed",
         [](T& t) { t.Unplug(); },
         {State::Lost},
         Family::kNone,
         [](T& t) {
             const int tries = t.monitor.ReopenTries();
             ASSERT_TRUE(Eventually([&] { return t.monitor.ReopenTries() >= tries + 5; }));
             t.NothingReachedTheWindow();
         }},
        {"LineBackWithTheSameUnit",
         [](T& t) { ASSERT_NO_FATAL_FAILURE(t.PlugInto(t.monitor.unit)); },
         {State::Lost, State::Live},
         Family::kNone,
         [](T& t) {
             ASSERT_TRUE(t.Cycles(1));
             T::ExpectANewAttach(t.LoggedSinceTheMark());
         }},
        // Its port is there, but nothing answers: silent, never live.
        {"LineBackWithAUnitThatNeverAnswers",
         [](T& t) {
             t.Unplug();
             t.monitor.unit.SetSilentFor(kUntilEndedMs);
             ShortWaits::Now(t.link);
             ASSERT_TRUE(t.rig.adapter.PlugIn());
         },
         {State::Lost, State::Silent},
         Family::kNone,
         [](T& t) {
             ASSERT_TRUE(Eventually([&] { return Asked(t.monitor.unit, T::kSchema) >= 9; }));
             EXPECT_EQ(Asked(t.monitor.unit, T::kSchema, t.logAtLoss), int(t.monitor.unit.Log().size() - t.logAtLoss));
             t.NothingReachedTheWindow();
         },
         Rig::kAdapter,
         Monitors::kTpz},
        {"LineBackWithAUnitThatAnswersOnlyLater",
         [](T& t) {
             t.Unplug();
             t.monitor.unit.SetSilentFor(kUntilEndedMs);
             ShortWaits::Now(t.link);
             ASSERT_TRUE(t.rig.adapter.PlugIn());
             ASSERT_TRUE(Eventually([&] { return t.States().size() == 2; }));
             // Asked again now and then, and nothing else.
             ASSERT_TRUE(Eventually([&] { return Asked(t.monitor.unit, T::kSchema, t.logAtLoss) >= 6; }));
             EXPECT_EQ(Asked(t.monitor.unit, Line::kReadings, t.logAtLoss), 0);
             t.NothingReachedTheWindow();
             // Its replies are due again: the units' own wait.
             t.link.SetTimeouts(LinkTimeouts{});
             t.monitor.unit.SetSilentFor(0);
         },
         {State::Lost, State::Silent, State::Live},
         Family::kNone,
         [](T& t) { ASSERT_TRUE(t.Cycles(1)); }},
        // The unit shown answered its record at the start-up.
        {"LineBackWithTheUnitRefusingItsRecord",
         [](T& t) {
             t.Unplug();
             t.monitor.unit.InjectFaults(Line::kUnitRecord, RefuseAll());
             ASSERT_TRUE(t.rig.adapter.PlugIn());
         },
         {State::Lost, State::OtherUnit},
         Family::kOwn,
         [](T& t) {
             ASSERT_TRUE(Eventually([&] { return Asked(t.monitor.unit, Line::kUnitRecord, t.logAtLoss) >= 6; }));
             const std::vector<int> sent = t.LoggedSinceTheMark();
             EXPECT_EQ(std::set<int>(sent.begin(), sent.end()), T::Identifying());
             t.NothingReachedTheWindow();
         },
         Rig::kAdapter,
         Monitors::kTpz},
        // Same firmware, same schema: only the record tells it apart.
        {"LineBackWithASibling",
         [](T& t) { ASSERT_NO_FATAL_FAILURE(t.PlugInto(t.monitor.sibling)); },
         {State::Lost, State::OtherUnit},
         Family::kOwn,
         [](T& t) { t.ExpectOnlyChecked(t.monitor.sibling, T::Identifying()); }},
        {"LineBackWithAnotherFirmware",
         [](T& t) { ASSERT_NO_FATAL_FAILURE(t.PlugInto(t.monitor.otherFirmware)); },
         {State::Lost, State::OtherUnit},
         Family::kOwn,
         [](T& t) { t.ExpectOnlyChecked(t.monitor.otherFirmware, T::NotIdentified()); }},
        {"LineBackWithTheOtherFamily",
         [](T& t) { ASSERT_NO_FATAL_FAILURE(t.PlugInto(t.monitor.otherFamily)); },
         {State::Lost, State::OtherUnit},
         Family::kOther,
         [](T& t) { t.ExpectOnlyChecked(t.monitor.otherFamily, T::NotIdentified()); }},
        // The adapter stays in the PC and its port open: the port never
        // went, the silence is what tells of a new attach, checked like a
        // reopened port.
        {"CableMovedToASibling",
         [](T& t) { ASSERT_NO_FATAL_FAILURE(t.MoveCable(t.monitor.sibling)); },
         {State::Silent, State::OtherUnit},
         Family::kOwn,
         [](T& t) { t.ExpectOnlyCheckedThroughTheCable(t.monitor.sibling); },
         Rig::kCable},
        // One reply lost as the cable moves: the unit behind it is checked,
        // quickly (its unit record), before anything of it is shown, though
        // no silence was ever told.
        {"CableMovedQuicklyToASibling",
         [](T& t) { ASSERT_NO_FATAL_FAILURE(t.MoveCableQuickly(t.monitor.sibling, State::OtherUnit)); },
         {State::OtherUnit},
         Family::kOwn,
         [](T& t) { t.ExpectOnlyCheckedThroughTheCable(t.monitor.sibling); },
         Rig::kCable},
        // A noisy line loses a reply of the unit shown: it is checked by its
        // schema, identification and unit record alone, found again at once,
        // and the window told nothing.
        {"OneReplyOfTheShownUnitLost",
         [](T& t) {
             t.Mark();
             t.rig.cable.MoveLosing(t.monitor.unit, 1);
             ASSERT_TRUE(Eventually([&] { return t.rig.cable.Moved(); }));
         },
         {},
         Family::kNone,
         [](T& t) {
             std::vector<int> sent;
             ASSERT_TRUE(Eventually([&] {
                 sent = t.ReachedSinceTheMark();
                 return sent.end() - std::find(sent.begin(), sent.end(), T::kSchema) > 3;
             }));
             T::ExpectAQuickCheck(sent);
         },
         Rig::kCable},
        {"CableMovedBackToTheSameUnit",
         [](T& t) { ASSERT_NO_FATAL_FAILURE(t.MoveCable(t.monitor.unit)); },
         {State::Silent, State::Live},
         Family::kNone,
         [](T& t) {
             ASSERT_TRUE(t.Cycles(2));
             T::ExpectANewAttach(t.ReachedSinceTheMark());
         },
         Rig::kCable},
    };
    std::vector<LinkCase<Line>> mine;
    std::vector<LinkCase<Line>> cases = all;
    const std::vector<LinkCase<Line>> entries = EntryCases<Line>();
    cases.insert(cases.end(), entries.begin(), entries.end());
    for (const LinkCase<Line>& c : cases)
        if ((int(c.runsOn) & int(Line::kMonitor)) != 0)
            mine.push_back(c);
    mine.insert(mine.end(), own.begin(), own.end());
    return mine;
}
