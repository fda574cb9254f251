// Moving a whole configuration to and from the simulated unit.
#include "SimQvdfFixture.h"

#include "Buffer.h"
#include "CaseName.h"
#include "RecordDispatch.h"
#include "ShortWaits.h"

#include <algorithm>
#include <set>

namespace {

using Request = SimUnit::Request;

// Tries per record in the fault tests: kRetries - 1 faults leave one good try, and kRetries faults
// use up every try.
constexpr int kRetries = 3;
// Unit, two panels, 2 x (84 + 16) breakers and subfeeds, 118 CTs.
constexpr int kFullRecords = 1 + 2 + 200 + 118;

// A read sends 32 for the unit record, then for each panel 34 followed by one 36 per breaker and
// one 143 per subfeed, then 40 for each CT. A full configuration gives 1 + 2 × (1 + 84 + 16) + 118
// = 321 requests.
std::vector<int> ExpectedReadOrder(const QvdfConfig& config)
{
    std::vector<int> order{32};
    for (const PanelBlock& block : config.Panels) {
        order.push_back(34);
        order.insert(order.end(), block.Panel.BreakerCnt, 36);
        order.insert(order.end(), block.Panel.SubfeedCnt, 143);
    }
    order.insert(order.end(), kCtCount, 40);
    return order;
}

// The byte form of a panel record, used to plant a changed panel record in the simulator.
std::vector<uint8_t> PanelBytes(const PanelConfig& panel)
{
    Buffer out(4000);
    PutPanelConfig(out, panel);
    return std::vector<uint8_t>(out.ReadAt(0), out.ReadAt(0) + out.Readable());
}

class QvdTransferTest : public SimQvdfTest {
protected:
    void SetUp() override
    {
        SimQvdfTest::SetUp();
        // Each test starts with the unit holding the full configuration as its stored records.
        sim.LoadConfig(full);
    }

    QvdfConfig full = FullConfig();
};

TEST_F(QvdTransferTest, ReadsAFullTwoPanelConfiguration)
{
    QvdUser user(link, 0);
    QvdfConfig read;
    RecordingProgress progress;
    ASSERT_TRUE(read.ReadFromUnit(user, 0, 10, &progress));
    // Comparing byte forms checks every record and field at once.
    EXPECT_EQ(ConfigBytes(read), ConfigBytes(full));
    EXPECT_EQ(sim.LoggedCommands(), ExpectedReadOrder(full));

    // The range starts at 321 and each panel record trades its allowance of
    // 100 for its counts; the last step reaches the end.
    ASSERT_EQ(progress.steps.size(), size_t(kFullRecords + 1));
    // One step before any record and one after each: 322 steps in total.
    EXPECT_EQ(progress.steps.front(), std::make_pair(0, 321));
    EXPECT_EQ(progress.steps.back(), std::make_pair(kFullRecords, kFullRecords));
}

// Panel A drops to 10 + 2 records and panel B to none. After A's record the total becomes 321 -
// 100 + 12 = 233; after B's it becomes 233 - 100 + 0 = 133, which is 1 + 2 + 12 + 118.
TEST_F(QvdTransferTest, ProgressRangeFollowsThePanelCounts)
{
    full.Panels[0].Panel.BreakerCnt = 10;
    full.Panels[0].Panel.SubfeedCnt = 2;
    full.Panels[1].Panel.BreakerCnt = 0;
    full.Panels[1].Panel.SubfeedCnt = 0;
    sim.LoadConfig(full);
    QvdUser user(link, 0);
    QvdfConfig read;
    RecordingProgress progress;
    ASSERT_TRUE(read.ReadFromUnit(user, 0, 10, &progress));
    std::vector<int> totals;
    for (auto& step : progress.steps) {
        if (totals.empty() || totals.back() != step.second)
            totals.push_back(step.second);
    }
    EXPECT_EQ(totals, (std::vector<int>{321, 233, 133}));
    EXPECT_EQ(progress.steps.back().first, 133);
}

TEST_F(QvdTransferTest, WritesAFullConfigurationToTheStagedCopy)
{
    QvdfConfig changed = full;
    changed.Unit.UnitName = "NEW NAME";
    changed.Panels[1].Breakers[83].Name = "LAST";
    changed.Cts[117].Primary = 400;
    QvdUser user(link, 0);
    RecordingProgress progress;
    ASSERT_TRUE(changed.WriteToUnit(user, 10, &progress));
    EXPECT_EQ(progress.steps.back(), std::make_pair(kFullRecords, kFullRecords));

    QvdfConfig staged, committed;
    ASSERT_TRUE(sim.StagedConfig(staged));
    // The writes reach only the staged copy; the committed copy stays as loaded until a commit.
    ASSERT_TRUE(sim.CommittedConfig(committed));
    EXPECT_EQ(ConfigBytes(staged), ConfigBytes(changed));
    EXPECT_EQ(ConfigBytes(committed), ConfigBytes(full));

    const std::vector<int> log = sim.LoggedCommands();
    // 168 = 2 × 84 breaker writes (37), 32 = 2 × 16 subfeed writes (144), 118 CT writes (41), with
    // the unit record (33) sent first.
    EXPECT_EQ(std::count(log.begin(), log.end(), 37), 168);
    EXPECT_EQ(std::count(log.begin(), log.end(), 144), 32);
    EXPECT_EQ(std::count(log.begin(), log.end(), 41), 118);
    EXPECT_EQ(log.front(), 33);
}

TEST_F(QvdTransferTest, ArgumentsOutsideTheirRangesSendNothing)
{
    QvdUser user(link, 0);
    QvdfConfig config;
    // Valid ranges are bank 0 or 1 and 1 to 100 tries. Each call here breaks one of them and must
    // fail before any request, so the log stays empty.
    EXPECT_FALSE(config.ReadFromUnit(user, 2, 10, nullptr));
    EXPECT_FALSE(config.ReadFromUnit(user, -1, 10, nullptr));
    EXPECT_FALSE(config.ReadFromUnit(user, 0, 0, nullptr));
    EXPECT_FALSE(config.ReadFromUnit(user, 0, 101, nullptr));
    EXPECT_FALSE(full.WriteToUnit(user, 0, nullptr));
    EXPECT_FALSE(full.WriteToUnit(user, 101, nullptr));
    EXPECT_TRUE(sim.Log().empty());
}

// A panel record from the unit whose counts exceed the record tables.
struct BadCounts {
    const char* name;
    uint16_t breakers;
    uint16_t subfeeds;
};

void PrintTo(const BadCounts& c, std::ostream* os) { *os << c.breakers << "/" << c.subfeeds; }

class QvdBadCountTest : public QvdTransferTest, public ::testing::WithParamInterface<BadCounts> {};

TEST_P(QvdBadCountTest, ReadRefusesCountsBeyondTheTables)
{
    // Panel B's record on the unit is replaced by one with counts beyond the tables.
    PanelConfig panel = full.Panels[1].Panel;
    panel.BreakerCnt = GetParam().breakers;
    panel.SubfeedCnt = GetParam().subfeeds;
    sim.SetRecord(SimQvdf::kPanel, 1, 0, PanelBytes(panel));

    QvdUser user(link, 0);
    QvdfConfig read;
    RecordingProgress progress;
    EXPECT_FALSE(read.ReadFromUnit(user, 0, 10, &progress));
    // Panel A was read whole; panel B's record was not kept and none of its
    // records was asked for.
    EXPECT_EQ(read.Panels[1].Panel.BreakerCnt, 0);
    EXPECT_EQ(read.Panels[1].Panel.PanelName, "");
    const std::vector<Request> log = sim.Log();
    ASSERT_FALSE(log.empty());
    // The read stops at the panel record request that returned the bad counts.
    EXPECT_EQ(log.back().payload, (std::vector<uint8_t>{34, 0, 1}));
    EXPECT_LT(progress.steps.back().first, progress.steps.back().second);
}

TEST_P(QvdBadCountTest, WriteRefusesCountsBeyondTheTablesBeforeSending)
{
    // The same counts in our own configuration are refused before anything is sent.
    full.Panels[1].Panel.BreakerCnt = GetParam().breakers;
    full.Panels[1].Panel.SubfeedCnt = GetParam().subfeeds;
    QvdUser user(link, 0);
    EXPECT_FALSE(full.WriteToUnit(user, 10, nullptr));
    EXPECT_TRUE(sim.Log().empty());
}

// One past each table's size, and the largest 16-bit count for each.
INSTANTIATE_TEST_SUITE_P(Counts, QvdBadCountTest,
                         ::testing::Values(BadCounts{"Breakers85", 85, 16}, BadCounts{"Subfeeds17", 84, 17},
                                           BadCounts{"Breakers65535", 65535, 0}, BadCounts{"Subfeeds65535", 0, 65535}),
                         CaseName());

// One kind of fault on the line, injected into the first breaker record.
struct FaultCase {
    // make builds a fault set that strikes the next n requests of a chosen command.
    const char* name;
    SimUnit::Faults (*make)(int count);
};

// The order of entries matters: lost[] and kLosingFaults pick entries by index.
const FaultCase kFaults[] = {
    {"NoAnswer",
     [](int n) {
         SimUnit::Faults f;
         f.noAnswer = n;
         return f;
     }},
    {"Refused",
     [](int n) {
         SimUnit::Faults f;
         f.refuse = n;
         return f;
     }},
    {"ShortReply",
     [](int n) {
         SimUnit::Faults f;
         f.shortReply = n;
         return f;
     }},
    {"CrcError",
     [](int n) {
         SimUnit::Faults f;
         f.crcError = n;
         return f;
     }},
    {"Garbage",
     [](int n) {
         SimUnit::Faults f;
         f.garbage = n;
         return f;
     }},
    {"StaleSequence",
     [](int n) {
         SimUnit::Faults f;
         f.staleSequence = n;
         return f;
     }},
    {"LateReply",
     [](int n) {
         // LateReply is listed below among the faults that lose a request, so a 400 ms delay is
         // expected to miss the reply wait.
         SimUnit::Faults f;
         f.delay = n;
         f.delayMs = 400;
         return f;
     }},
};

// A transfer that stops tells why: the reason of the record whose every try
// failed, or what stopped it before a request.
TEST_F(QvdTransferTest, AStoppedTransferTellsItsReason)
{
    // The reason expected once every try has failed; a reply with a bad CRC is expected to end as
    // a timeout, not a bad reply.
    const struct {
        const FaultCase& fault;
        LinkFailure reason;
    } lost[] = {
        {kFaults[0], LinkFailure::Timeout},
        {kFaults[1], LinkFailure::Refused},
        {kFaults[2], LinkFailure::BadReply},
        {kFaults[3], LinkFailure::Timeout},
    };
    for (const auto& c : lost) {
        SCOPED_TRACE(c.fault.name);
        QvdUser user(link, 0);
        QvdfConfig read;
        LinkFailure why = LinkFailure::None;
        // 36 is the breaker read and 37 the breaker write; each fault covers every try of the
        // first such record.
        sim.InjectFaults(36, c.fault.make(kRetries));
        EXPECT_FALSE(read.ReadFromUnit(user, 0, kRetries, nullptr, &why));
        EXPECT_EQ(why, c.reason) << LinkFailureText(why);
        sim.InjectFaults(37, c.fault.make(kRetries));
        why = LinkFailure::None;
        EXPECT_FALSE(full.WriteToUnit(user, kRetries, nullptr, &why));
        EXPECT_EQ(why, c.reason) << LinkFailureText(why);
    }

    QvdUser user(link, 0);
    QvdfConfig read;
    LinkFailure why = LinkFailure::None;
    // Argument checks report BadArgument without sending a request: an out-of-range bank, zero
    // tries, or our own subfeed count of 17.
    EXPECT_FALSE(read.ReadFromUnit(user, 2, kRetries, nullptr, &why));
    EXPECT_EQ(why, LinkFailure::BadArgument) << "bank 2";
    why = LinkFailure::None;
    EXPECT_FALSE(full.WriteToUnit(user, 0, nullptr, &why));
    EXPECT_EQ(why, LinkFailure::BadArgument) << "no tries";
    QvdfConfig tooMany = full;
    tooMany.Panels[0].Panel.SubfeedCnt = 17;
    why = LinkFailure::None;
    EXPECT_FALSE(tooMany.WriteToUnit(user, kRetries, nullptr, &why));
    EXPECT_EQ(why, LinkFailure::BadArgument) << "counts of our own beyond the records";

    PanelConfig panel = full.Panels[1].Panel;
    panel.BreakerCnt = 85;
    sim.SetRecord(SimQvdf::kPanel, 1, 0, PanelBytes(panel));
    why = LinkFailure::None;
    // Counts beyond the tables that come from the unit are reported as a bad reply instead.
    EXPECT_FALSE(read.ReadFromUnit(user, 0, kRetries, nullptr, &why));
    EXPECT_EQ(why, LinkFailure::BadReply) << "the unit's counts beyond the records";

    // Reloading drops the planted panel record. why is preset to Timeout to show that a successful
    // transfer resets it to None.
    sim.LoadConfig(full);
    why = LinkFailure::Timeout;
    EXPECT_TRUE(read.ReadFromUnit(user, 0, kRetries, nullptr, &why));
    EXPECT_EQ(why, LinkFailure::None);
    why = LinkFailure::Timeout;
    EXPECT_TRUE(full.WriteToUnit(user, kRetries, nullptr, &why));
    EXPECT_EQ(why, LinkFailure::None);
}

// The faults that cost a request its reply; garbage and a stale copy are
// noise that the channel drops on its way to the right reply.
const FaultCase kLosingFaults[] = {kFaults[0], kFaults[1], kFaults[2], kFaults[3], kFaults[6]};

// Names each fault case by its fault in test output.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// QvdFaultTest runs every fault; QvdLosingFaultTest runs only the faults that cost a request its
// reply.
class QvdFaultTest : public QvdTransferTest, public ::testing::WithParamInterface<FaultCase> {};
class QvdLosingFaultTest : public QvdFaultTest {};

TEST_P(QvdFaultTest, ReadRecoversWithinItsRetries)
{
    // With kRetries - 1 faults the last try succeeds, so the read still completes and matches.
    sim.InjectFaults(36, GetParam().make(kRetries - 1));
    QvdUser user(link, 0);
    QvdfConfig read;
    ASSERT_TRUE(read.ReadFromUnit(user, 0, kRetries, nullptr));
    EXPECT_EQ(ConfigBytes(read), ConfigBytes(full));
}

TEST_P(QvdLosingFaultTest, ReadFailsWhenEveryTryOfARecordFails)
{
    sim.InjectFaults(36, GetParam().make(kRetries));
    QvdUser user(link, 0);
    QvdfConfig read;
    RecordingProgress progress;
    EXPECT_FALSE(read.ReadFromUnit(user, 0, kRetries, &progress));
    // Nothing after the failed record was asked for, and the progress never
    // reached its end. A reply that misses its wait on a loaded machine
    // costs a record before it one more try, so only the failed record's
    // tries are counted exactly.
    const std::vector<int> log = CommandsUpToAMarker(user);
    ASSERT_FALSE(log.empty());
    // Only the unit, panel and breaker commands were sent. All three tries went to the first
    // breaker, and progress stopped after the unit and panel A records.
    EXPECT_EQ(std::set<int>(log.begin(), log.end()), (std::set<int>{32, 34, 36}));
    EXPECT_EQ(std::count(log.begin(), log.end(), 36), kRetries);
    EXPECT_EQ(log.back(), 36);
    EXPECT_EQ(progress.steps.back().first, 2);
    EXPECT_LT(progress.steps.back().first, progress.steps.back().second);
}

TEST_P(QvdFaultTest, WriteRecoversWithinItsRetries)
{
    QvdfConfig changed = full;
    changed.Panels[0].Subfeeds[0].Name = "CHANGED";
    // 144 is the subfeed write.
    sim.InjectFaults(144, GetParam().make(kRetries - 1));
    QvdUser user(link, 0);
    ASSERT_TRUE(changed.WriteToUnit(user, kRetries, nullptr));
    QvdfConfig staged;
    ASSERT_TRUE(sim.StagedConfig(staged));
    EXPECT_EQ(ConfigBytes(staged), ConfigBytes(changed));
}

TEST_P(QvdLosingFaultTest, WriteFailsWhenEveryTryOfARecordFails)
{
    sim.InjectFaults(144, GetParam().make(kRetries));
    QvdUser user(link, 0);
    RecordingProgress progress;
    EXPECT_FALSE(full.WriteToUnit(user, kRetries, &progress));
    const std::vector<int> log = CommandsUpToAMarker(user);
    // CTs are written after the subfeeds, so a failed subfeed write leaves no CT write (41) in the
    // log.
    EXPECT_EQ(std::count(log.begin(), log.end(), 41), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), 144), kRetries);
    EXPECT_LT(progress.steps.back().first, progress.steps.back().second);
}

INSTANTIATE_TEST_SUITE_P(Faults, QvdFaultTest, ::testing::ValuesIn(kFaults), CaseName());
INSTANTIATE_TEST_SUITE_P(Faults, QvdLosingFaultTest, ::testing::ValuesIn(kLosingFaults), CaseName());

TEST_F(QvdTransferTest, CommitMakesTheStagedCopyTheOneARestartKeeps)
{
    QvdfConfig changed = full;
    changed.Unit.UnitName = "INSTALLED";
    changed.Panels[0].Panel.BreakerCnt = 40;
    QvdUser user(link, 0);
    ASSERT_TRUE(changed.WriteToUnit(user, 10, nullptr));

    QvdfConfig bank0, bank1;
    // Bank 0 gives the committed copy and bank 1 the staged one, so only bank 1 shows the write.
    ASSERT_TRUE(bank0.ReadFromUnit(user, 0, 10, nullptr));
    ASSERT_TRUE(bank1.ReadFromUnit(user, 1, 10, nullptr));
    EXPECT_EQ(bank0.Unit.UnitName, "SIM UNIT");
    EXPECT_EQ(bank1.Unit.UnitName, "INSTALLED");
    EXPECT_EQ(bank1.Panels[0].Panel.BreakerCnt, 40);

    // CommitConfig is expected to put the link timeout back to its default afterwards, whatever it
    // was set to before.
    link.SetTimeout(3000);
    ASSERT_TRUE(user.CommitConfig());
    EXPECT_EQ(link.Timeout(), GzpLink::kDefaultTimeoutMs);
    EXPECT_EQ(sim.Commits(), 1);

    // The simulated restart keeps the unit silent for 600 ms, so the first run-state request
    // fails.
    sim.SetRestartMs(600);
    ASSERT_TRUE(user.Restart());
    EXPECT_EQ(sim.Restarts(), 1);
    // The unit is silent while it restarts; the tool polls its run state.
    uint16_t state = 0;
    uint32_t value = 0;
    EXPECT_FALSE(user.GetRunState(state, value));
    int polls = 1;
    // Polls until a reply reports the normal run state, giving up after 100 polls.
    while (polls < 100 && !(user.GetRunState(state, value) && state == QvdUser::kRunStateNormal))
        ++polls;
    EXPECT_LT(polls, 100);
    EXPECT_EQ(state, QvdUser::kRunStateNormal);

    QvdfConfig after;
    ASSERT_TRUE(after.ReadFromUnit(user, 0, 10, nullptr));
    // After the commit and restart, bank 0 holds the written name.
    EXPECT_EQ(after.Unit.UnitName, "INSTALLED");
}

TEST_F(QvdTransferTest, RestartWithoutCommitDropsTheStagedWrites)
{
    QvdfConfig changed = full;
    changed.Unit.UnitName = "NOT COMMITTED";
    QvdUser user(link, 0);
    ASSERT_TRUE(user.WriteUnitConfig(changed.Unit));
    sim.SetRestartMs(0);
    ASSERT_TRUE(user.Restart());
    const std::vector<Request> log = sim.Log();
    // The last request logged is the restart itself, so nothing was committed before it.
    EXPECT_EQ(log.back().payload, (std::vector<uint8_t>{50, 0x34, 0x12, 0xFE, 0x5A}));
    QvdfConfig staged;
    ASSERT_TRUE(sim.StagedConfig(staged));
    // The restart discarded the staged write and the staged copy again shows the original name.
    EXPECT_EQ(staged.Unit.UnitName, "SIM UNIT");
}

TEST_F(QvdTransferTest, ResetRestoresTheFactoryRecordsToTheStagedCopy)
{
    QvdfConfig changed = full;
    changed.Unit.UnitName = "CHANGED";
    QvdUser user(link, 0);
    ASSERT_TRUE(user.WriteUnitConfig(changed.Unit));
    // As with the commit, the reset is expected to restore the default timeout.
    link.SetTimeout(1000);
    ASSERT_TRUE(user.ResetConfig());
    EXPECT_EQ(link.Timeout(), GzpLink::kDefaultTimeoutMs);
    QvdfConfig staged;
    ASSERT_TRUE(sim.StagedConfig(staged));
    EXPECT_EQ(staged.Unit.UnitName, "SIM UNIT");
}

TEST_F(QvdTransferTest, PollSchemaVersionAcceptsOnlySchemaFive)
{
    QvdUser user(link, 0);
    uint16_t reported = 99, expected = 0;
    EXPECT_TRUE(PollSchemaVersion(user, reported, expected, 3));
    EXPECT_EQ(reported, 5);
    EXPECT_EQ(expected, 5);

    sim.SetSchemaVersion(4);
    sim.ClearLog();
    // A wrong version is an answered request: it fails at once with one request and reports 4.
    EXPECT_FALSE(PollSchemaVersion(user, reported, expected, 3));
    EXPECT_EQ(reported, 4);
    EXPECT_EQ(sim.Log().size(), 1u);

    // Two failed requests and the third answered; refusals fail a request
    // as silence does, without the reply wait.
    SimUnit::Faults refused;
    // Two refusals then an answer use all three tries and succeed.
    refused.refuse = 2;
    sim.InjectFaults(148, refused);
    sim.SetSchemaVersion(5);
    sim.ClearLog();
    EXPECT_TRUE(PollSchemaVersion(user, reported, expected, 3));
    EXPECT_EQ(sim.Log().size(), 3u);

    SimUnit::Faults silent;
    silent.noAnswer = 3;
    sim.InjectFaults(148, silent);
    ShortWaits::Now(link);
    sim.ClearLog();
    EXPECT_FALSE(PollSchemaVersion(user, reported, expected, 3));
    // Waits until the simulator has logged all three silent requests before counting them;
    // reported is 0 after the failure.
    sim.AwaitLogged(3);
    EXPECT_EQ(sim.Log().size(), 3u);
    EXPECT_EQ(reported, 0);
    // Zero tries fails.
    EXPECT_FALSE(PollSchemaVersion(user, reported, expected, 0));
}

} // namespace
