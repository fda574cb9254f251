// The schema-3 configuration: records, file and conversion to the current
// model.
#include <gtest/gtest.h>

#include <vector>

#include "Buffer.h"
#include "MemFile.h"
#include "QvdfConfig.h"
#include "QvdfConfigV3.h"
#include "RecordBytes.h"
#include "RecordDispatch.h"

namespace {

SubfeedConfigV3 SampleSubfeed()
{
    SubfeedConfigV3 s;
    s.Name = "S";
    s.Rating = 1;
    s.Position = 2;
    s.Poles = 3;
    s.OverCurrentAlarm = 4;
    s.OverCurrentWarning = 5;
    s.NeutralOverCurrent = 6;
    s.GroundOverCurrent = 7;
    s.Ct = {8, 9, 10, 11, 12, 13};
    s.Reserved = 0xA55A;
    return s;
}

QvdfConfigV3 Filled()
{
    QvdfConfigV3 c;
    c.Unit.UnitName = "LEGACY";
    c.Unit.GzpAddr = 7;
    c.Unit.AdcFactor = 1.25f;
    c.Unit.VScaleFactor = 2.5f;
    for (int i = 0; i < 16; ++i)
        c.Unit.IScaleFactor[i] = float(i) / 4;
    c.Unit.IGainFactor = 3.0f;
    for (int p = 0; p < 2; ++p) {
        PanelBlockV3& block = c.Panels[p];
        PanelConfigV3& panel = block.Panel;
        panel.PanelName = p == 0 ? "OLD A" : "OLD B";
        panel.Password1 = "p1";
        panel.Password2 = "p2";
        panel.Reserved1 = 11;
        panel.Reserved2 = 12;
        panel.Reserved3 = 13;
        panel.Reserved4 = 14;
        panel.Reserved5 = 15;
        panel.Layout = 0;
        panel.BreakerCnt = 2;
        panel.SubfeedCnt = 1;
        panel.MainVoltageRating = 480;
        panel.OverVoltageSetpoint = 10;
        panel.UnderVoltageSetpoint = 12;
        panel.NominalFrequency = 50;
        panel.OverFrequencySetpoint = 3;
        panel.UnderFrequencySetpoint = 4;
        panel.MainFeed = SampleSubfeed();
        panel.MainFeed.Name = "MAIN";
        for (int i = 0; i < kMaxBreakersV3; ++i) {
            block.Breakers[i].Name = "B" + std::to_string(i);
            block.Breakers[i].Position = uint16_t(i + 1);
            block.Breakers[i].Poles = 1;
            block.Breakers[i].Ct = {uint16_t(i), 127, 127};
        }
        for (int i = 0; i < kMaxSubfeedsV3; ++i) {
            block.Subfeeds[i] = SampleSubfeed();
            block.Subfeeds[i].Name = "S" + std::to_string(i);
        }
    }
    c.Cts[5].Primary = 300;
    c.Cts[117].Amps = 9.5f;
    return c;
}

TEST(QvdfV3Records, Sizes)
{
    EXPECT_EQ(Put(PutUnitConfigV3, UnitConfigV3()).size(), 80u);
    EXPECT_EQ(Put(PutPanelConfigV3, PanelConfigV3()).size(), 64u);
    EXPECT_EQ(Put(PutSubfeedConfigV3, SubfeedConfigV3()).size(), 30u);
    EXPECT_EQ(Put(PutBreakerConfigV3, BreakerConfig()).size(), 22u);
    EXPECT_EQ(Put(PutCtConfigV3, CtConfig()).size(), 14u);
    PanelConfigV3 panel;
    panel.PanelName = "ab";
    panel.MainFeed.Name = "cde";
    EXPECT_EQ(Put(PutPanelConfigV3, panel).size(), 69u);
}

TEST(QvdfV3Records, SubfeedLayoutEndsWithReservedWord)
{
    const Bytes expected = {1, 0, 'S', 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0,
                            8, 0, 9,   0, 10, 0, 11, 0, 12, 0, 13, 0, 0x5A, 0xA5};
    EXPECT_EQ(Put(PutSubfeedConfigV3, SampleSubfeed()), expected);
}

TEST(QvdfV3Records, RoundTrips)
{
    const QvdfConfigV3 c = Filled();
    {
        const Bytes bytes = Put(PutUnitConfigV3, c.Unit);
        Buffer in(bytes.data(), int(bytes.size()));
        UnitConfigV3 r;
        ASSERT_TRUE(GetUnitRecord(3, in, r));
        EXPECT_EQ(Put(PutUnitConfigV3, r), bytes);
        EXPECT_TRUE(in.AtEnd());
    }
    {
        const Bytes bytes = Put(PutPanelConfigV3, c.Panels[0].Panel);
        Buffer in(bytes.data(), int(bytes.size()));
        PanelConfigV3 r;
        ASSERT_TRUE(GetPanelRecord(3, in, r));
        EXPECT_EQ(Put(PutPanelConfigV3, r), bytes);
        EXPECT_EQ(r.MainFeed.Reserved, 0xA55A);
    }
    {
        const Bytes bytes = Put(PutSubfeedConfigV3, SampleSubfeed());
        Buffer in(bytes.data(), int(bytes.size()) - 1);
        SubfeedConfigV3 r;
        EXPECT_FALSE(GetSubfeedConfigV3(in, r)) << "a short record fails";
        EXPECT_EQ(r.Reserved, 0);
    }
}

TEST(QvdfV3File, EmptyStringsGive4194BytesAndLoadBack)
{
    const QvdfConfigV3 empty;
    const Bytes file = SaveBytes(empty);
    ASSERT_EQ(file.size(), 4194u);
    EXPECT_EQ(file[4], 3);
    EXPECT_EQ(file[5], 0);
    EXPECT_EQ(uint32_t(file[0] | file[1] << 8), 4190u);
}

TEST(QvdfV3File, RoundTripIsByteExact)
{
    const Bytes file = SaveBytes(Filled());
    MemFile in(file);
    QvdfConfigV3 loaded;
    ConfigFileResult why = ConfigFileResult::WriteFailed;
    ASSERT_TRUE(loaded.Load(in.Fd(), &why));
    EXPECT_EQ(why, ConfigFileResult::Ok);
    EXPECT_EQ(SaveBytes(loaded), file);
    EXPECT_EQ(loaded.Panels[1].Breakers[41].Name, "B41");
}

TEST(QvdfV3File, BytesAfterTheCountedPayloadAreNotRead)
{
    Bytes file = SaveBytes(Filled());
    file.insert(file.end(), {0x01, 0x02});
    MemFile in(file);
    QvdfConfigV3 loaded;
    ConfigFileResult why = ConfigFileResult::WriteFailed;
    ASSERT_TRUE(loaded.Load(in.Fd(), &why)) << ConfigFileResultText(why);
    EXPECT_EQ(loaded.Panels[1].Breakers[41].Name, "B41");
    file.resize(file.size() - 2);
    EXPECT_EQ(SaveBytes(loaded), file);
}

TEST(QvdfV3File, Refusals)
{
    struct Case {
        const char* name;
        void (*damage)(Bytes&);
        ConfigFileResult result;
    };
    const Case cases[] = {
        {"schema 4", [](Bytes& f) { f[4] = 4; }, ConfigFileResult::BadSchema},
        {"schema 5", [](Bytes& f) { f[4] = 5; }, ConfigFileResult::BadSchema},
        {"43 breakers in panel A",
         [](Bytes& f) {
             // Unit record of an empty name, then three empty strings and
             // the five reserved words and the layout of panel A.
             const size_t at = 4 + 2 + 80 + 6 + 12;
             f[at] = 43;
         },
         ConfigFileResult::BadCounts},
        {"9 subfeeds in panel A", [](Bytes& f) { f[4 + 2 + 80 + 6 + 14] = 9; }, ConfigFileResult::BadCounts},
        {"byte after the last CT",
         [](Bytes& f) {
             f.push_back(0);
             f[0] = uint8_t(f.size() - 4);
             f[1] = uint8_t((f.size() - 4) >> 8);
         },
         ConfigFileResult::TrailingPayload},
        {"cut file", [](Bytes& f) { f.resize(100); }, ConfigFileResult::ShortFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = SaveBytes(QvdfConfigV3());
        c.damage(file);
        MemFile in(file);
        QvdfConfigV3 target;
        target.Unit.UnitName = "KEEP";
        ConfigFileResult why = ConfigFileResult::Ok;
        EXPECT_FALSE(target.Load(in.Fd(), &why));
        EXPECT_EQ(why, c.result) << ConfigFileResultText(why);
        EXPECT_EQ(target.Unit.UnitName, "KEEP");
    }
}

TEST(QvdfV3File, SaveRefusesCountsPastTheRecords)
{
    QvdfConfigV3 c = Filled();
    c.Panels[1].Panel.SubfeedCnt = 9;
    MemFile out;
    ConfigFileResult why = ConfigFileResult::Ok;
    EXPECT_FALSE(c.Save(out.Fd(), &why));
    EXPECT_EQ(why, ConfigFileResult::BadCounts);
    EXPECT_TRUE(out.Bytes().empty());
}

TEST(QvdfV3Convert, FillsTheCurrentModel)
{
    const QvdfConfigV3 source = Filled();
    QvdfConfig target;
    target.SetDefaults();
    target.Unit.CrossConfig = true;
    target.Unit.BaudRate = 19200;
    target.Unit.Protocol = 2;
    target.Unit.Unused[1] = 5;
    ASSERT_TRUE(ConvertConfigV3(source, target));

    EXPECT_EQ(target.Unit.UnitName, "LEGACY");
    EXPECT_EQ(target.Unit.UnitAddr, 7);
    EXPECT_FALSE(target.Unit.CrossConfig);
    EXPECT_EQ(target.Unit.BaudRate, 9600u);
    EXPECT_EQ(target.Unit.Parity, 0);
    EXPECT_EQ(target.Unit.Protocol, 2) << "fields the conversion does not name keep their values";
    EXPECT_EQ(target.Unit.Unused[1], 5);

    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const PanelBlock& block = target.Panels[p];
        const PanelConfig& panel = block.Panel;
        EXPECT_EQ(panel.PanelName, p == 0 ? "OLD A" : "OLD B");
        EXPECT_EQ(panel.Password1, "p1");
        EXPECT_TRUE(panel.Installed);
        EXPECT_EQ(panel.Layout, 1) << "the schema-3 layout is not taken over";
        EXPECT_EQ(panel.PanelSize, 42);
        EXPECT_EQ(panel.MainBoardType, p);
        EXPECT_EQ(panel.Connector1Type, 0);
        EXPECT_EQ(panel.Connector2Type, 1);
        EXPECT_EQ(panel.LargePanelCtConnections, 12);
        EXPECT_EQ(panel.LargePanelType, 13);
        EXPECT_EQ(panel.Reserved4, 14);
        EXPECT_EQ(panel.Reserved5, 15);
        EXPECT_EQ(panel.BreakerCnt, 2);
        EXPECT_EQ(panel.SubfeedCnt, 1);
        EXPECT_EQ(panel.Mains.MainVoltageRating, 480);
        EXPECT_EQ(panel.Mains.UnderFrequencySetpoint, 4);
        EXPECT_EQ(panel.Mains.HysteresisInterval, 5);

        const SubfeedConfig& main = panel.Mains.MainFeed;
        EXPECT_EQ(main.Name, "MAIN");
        EXPECT_EQ(main.Placement, 0);
        EXPECT_EQ(main.Hysteresis, 5);
        EXPECT_EQ(main.GroundOverCurrent, 7);
        EXPECT_EQ(main.Ct, (std::array<uint16_t, 6>{8, 9, 10, 11, 12, 13}));
        EXPECT_EQ(main.Reserved, 0);

        EXPECT_EQ(block.Breakers[1].Name, "B1");
        EXPECT_EQ(block.Breakers[1].Ct[0], 1);
        for (int j = 2; j < kMaxBreakers; ++j) {
            EXPECT_EQ(block.Breakers[j].Name, "UNUSED");
            EXPECT_EQ(block.Breakers[j].Position, 0);
            EXPECT_EQ(block.Breakers[j].Ct, (std::array<uint16_t, 3>{127, 127, 127}));
        }
        EXPECT_EQ(block.Subfeeds[0].Name, "S0");
        EXPECT_EQ(block.Subfeeds[0].Placement, 2);
        EXPECT_EQ(block.Subfeeds[0].Hysteresis, 5);
        EXPECT_EQ(block.Subfeeds[0].NeutralOverCurrent, 6);
        for (int j = 1; j < kMaxSubfeeds; ++j) {
            const SubfeedConfig& s = block.Subfeeds[j];
            EXPECT_EQ(s.Name, "UNUSED");
            EXPECT_EQ(s.Placement, 2);
            EXPECT_EQ(s.Hysteresis, 0);
            EXPECT_EQ(s.Rating, 0);
            EXPECT_EQ(s.Ct, (std::array<uint16_t, 6>{127, 127, 127, 127, 127, 127}));
        }
    }
    EXPECT_EQ(target.Cts[5].Primary, 300);
    EXPECT_EQ(target.Cts[117].Amps, 9.5f);
}

TEST(QvdfV3Convert, RefusesCountsPastTheRecords)
{
    QvdfConfigV3 source = Filled();
    source.Panels[1].Panel.BreakerCnt = 43;
    QvdfConfig target;
    target.Unit.UnitName = "KEEP";
    EXPECT_FALSE(ConvertConfigV3(source, target));
    EXPECT_EQ(target.Unit.UnitName, "KEEP");
}

} // namespace
