// Moving a schema-3 configuration to and from a simulated unit through a
// unit access object of schema 3.
#include <gtest/gtest.h>

#include <vector>

#include "Buffer.h"
#include "QvdfConfigV3.h"
#include "RecordBytes.h"
#include "SimQvdfFixture.h"

namespace {

// Builds a configuration in which panel A uses breakersA breakers and subfeedsA subfeeds, and
// panel B uses none. Every breaker and subfeed record carries a name made from its index, whether
// it is in use or not, so a test can tell which records a read fetched. Each CT's Primary equals
// its index.
QvdfConfigV3 Legacy(uint16_t breakersA, uint16_t subfeedsA)
{
    QvdfConfigV3 c;
    c.Unit.UnitName = "OLD UNIT";
    c.Unit.GzpAddr = 4;
    c.Unit.IScaleFactor[3] = 1.5f;
    for (int p = 0; p < 2; ++p) {
        PanelBlockV3& block = c.Panels[p];
        block.Panel.PanelName = p == 0 ? "A" : "B";
        block.Panel.BreakerCnt = p == 0 ? breakersA : 0;
        block.Panel.SubfeedCnt = p == 0 ? subfeedsA : 0;
        // A nonzero reserved value shows that reserved fields survive the round trip.
        block.Panel.MainFeed.Reserved = 9;
        for (int i = 0; i < kMaxBreakersV3; ++i)
            block.Breakers[i].Name = "BR" + std::to_string(i);
        for (int i = 0; i < kMaxSubfeedsV3; ++i)
            block.Subfeeds[i].Name = "SF" + std::to_string(i);
    }
    for (int ct = 0; ct < kCtCount; ++ct)
        c.Cts[ct].Primary = uint16_t(ct);
    return c;
}

class QvdfV3Transfer : public SimQvdfTest {
protected:
    // Stores every record of c in the simulated unit, including records past the counts, each
    // serialized with the same Put helper the tests compare with. Records are keyed by kind, panel
    // and index, and unit and CT records use panel 0.
    void Install(const QvdfConfigV3& c)
    {
        sim.SetRecord(SimQvdf::kUnit, 0, 0, Put(PutUnitConfigV3, c.Unit));
        for (int p = 0; p < 2; ++p) {
            const PanelBlockV3& block = c.Panels[p];
            sim.SetRecord(SimQvdf::kPanel, p, 0, Put(PutPanelConfigV3, block.Panel));
            for (int i = 0; i < kMaxBreakersV3; ++i)
                sim.SetRecord(SimQvdf::kBreaker, p, i, Put(PutBreakerConfigV3, block.Breakers[i]));
            for (int i = 0; i < kMaxSubfeedsV3; ++i)
                sim.SetRecord(SimQvdf::kSubfeed, p, i, Put(PutSubfeedConfigV3, block.Subfeeds[i]));
        }
        for (int ct = 0; ct < kCtCount; ++ct)
            sim.SetRecord(SimQvdf::kCt, 0, ct, Put(PutCtConfigV3, c.Cts[ct]));
    }
};

TEST_F(QvdfV3Transfer, ReadsTheRecordsInUseWithProgress)
{
    const QvdfConfigV3 source = Legacy(3, 2);
    Install(source);
    QvdUser user(link, 0, 3);
    QvdfConfigV3 read;
    RecordingProgress progress;
    ASSERT_TRUE(read.ReadFromUnit(user, 0, 10, &progress));

    EXPECT_EQ(Put(PutUnitConfigV3, read.Unit), Put(PutUnitConfigV3, source.Unit));
    EXPECT_EQ(Put(PutPanelConfigV3, read.Panels[0].Panel), Put(PutPanelConfigV3, source.Panels[0].Panel));
    EXPECT_EQ(read.Panels[0].Breakers[2].Name, "BR2");
    EXPECT_EQ(read.Panels[0].Breakers[3].Name, "") << "records past the count are not read";
    EXPECT_EQ(read.Panels[0].Subfeeds[1].Name, "SF1");
    EXPECT_EQ(read.Panels[0].Panel.MainFeed.Reserved, 9);
    EXPECT_EQ(read.Cts[117].Primary, 117);

    ASSERT_FALSE(progress.steps.empty());
    // The first total is given before any panel record is read, and it shrinks as the counts
    // arrive, as the comment below traces.
    EXPECT_EQ(progress.steps.front(), std::make_pair(0, 221));
    // After panel A: 221 + 5 - 50; after panel B: 176 - 50.
    EXPECT_EQ(progress.steps[2], std::make_pair(2, 176));
    // The final total of 126 matches 1 unit record, 2 panel records, the 5 breaker and subfeed
    // records in use and 118 CT records.
    EXPECT_EQ(progress.steps.back(), std::make_pair(126, 126));
}

TEST_F(QvdfV3Transfer, ReadRefusesCountsPastTheRecords)
{
    // Panel A's count of 43 is more than the kMaxBreakersV3 breaker records, so ReadFromUnit
    // returns false.
    Install(Legacy(43, 0));
    QvdUser user(link, 0, 3);
    QvdfConfigV3 read;
    EXPECT_FALSE(read.ReadFromUnit(user, 0, 3, nullptr));
    EXPECT_EQ(read.Panels[0].Panel.BreakerCnt, 0) << "the panel record is not adopted";
}

TEST_F(QvdfV3Transfer, ArgumentsAreCheckedBeforeAnyRequest)
{
    QvdUser user(link, 0, 3);
    QvdfConfigV3 c;
    // These calls are refused: a second argument of 2, and a try count of 0 or 101.
    EXPECT_FALSE(c.ReadFromUnit(user, 2, 10, nullptr));
    EXPECT_FALSE(c.ReadFromUnit(user, 0, 0, nullptr));
    EXPECT_FALSE(c.ReadFromUnit(user, 0, 101, nullptr));
    // A write with zero tries is refused, and so is a subfeed count of 9 on panel B, which exceeds
    // its records.
    EXPECT_FALSE(c.WriteToUnit(user, 0, nullptr));
    c.Panels[1].Panel.SubfeedCnt = 9;
    EXPECT_FALSE(c.WriteToUnit(user, 10, nullptr));
    // The empty log proves that every refusal came before any request reached the simulated unit.
    EXPECT_TRUE(sim.Log().empty());
}

TEST_F(QvdfV3Transfer, WritesTheRecordsInUse)
{
    const QvdfConfigV3 source = Legacy(2, 1);
    QvdUser user(link, 0, 3);
    RecordingProgress progress;
    ASSERT_TRUE(source.WriteToUnit(user, 10, &progress));
    EXPECT_EQ(sim.StagedRecord(SimQvdf::kUnit, 0, 0), Put(PutUnitConfigV3, source.Unit));
    EXPECT_EQ(sim.StagedRecord(SimQvdf::kPanel, 1, 0), Put(PutPanelConfigV3, source.Panels[1].Panel));
    EXPECT_EQ(sim.StagedRecord(SimQvdf::kBreaker, 0, 1), Put(PutBreakerConfigV3, source.Panels[0].Breakers[1]));
    // Breaker 2 lies past panel A's count of 2, so nothing was staged for it.
    EXPECT_TRUE(sim.StagedRecord(SimQvdf::kBreaker, 0, 2).empty());
    EXPECT_EQ(sim.StagedRecord(SimQvdf::kSubfeed, 0, 0), Put(PutSubfeedConfigV3, source.Panels[0].Subfeeds[0]));
    EXPECT_EQ(sim.StagedRecord(SimQvdf::kCt, 0, 117), Put(PutCtConfigV3, source.Cts[117]));
    // The write knows every count from the start, so the first and last steps share the total of
    // 124: 1 unit, 2 panel, 3 breaker and subfeed, and 118 CT records.
    EXPECT_EQ(progress.steps.front(), std::make_pair(0, 124));
    EXPECT_EQ(progress.steps.back(), std::make_pair(124, 124));
}

TEST_F(QvdfV3Transfer, EachRecordIsTriedRetriesTimes)
{
    Install(Legacy(1, 0));
    QvdUser user(link, 0, 3);
    SimUnit::Faults faults;
    faults.refuse = 2;
    // The fault injected at 36 refuses twice, so with three tries the third attempt succeeds.
    sim.InjectFaults(36, faults);
    QvdfConfigV3 read;
    EXPECT_TRUE(read.ReadFromUnit(user, 0, 3, nullptr));

    // The fault is injected again so that the second read meets the same two refusals; with only
    // two tries that record fails, and so does the read.
    sim.InjectFaults(36, faults);
    EXPECT_FALSE(read.ReadFromUnit(user, 0, 2, nullptr));
}

} // namespace
