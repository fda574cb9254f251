/*
 * Checks the value builders behind the read-only breaker, subfeed and panel views, and the name
 * cleaner. The builders copy stored config into view values, raise each CT number by one, and turn
 * a breaker's position into a slot according to the panel layout. They return false for an index
 * with no record. CleanConfigNames turns dots into blanks and trims trailing blanks.
 */
#include "ConfigNames.h"
#include "ConfigViewValues.h"

#include <gtest/gtest.h>

using namespace qvd_monitor;

namespace {

TEST(ConfigViews, BreakerShowsCtNumbersPlusOneAndItsSlot)
{
    QvdfConfig config;
    PanelBlock& b = config.Panels[1];
    b.Panel.PanelName = "B";
    b.Panel.Layout = 1;
    b.Panel.PanelSize = 42;
    BreakerConfig& br = b.Breakers[5];
    br.Name = "Pump";
    br.Position = 22;
    br.Poles = 1;
    br.Ct = {0, 127, 127};
    br.Rating = 5;     // below what an edit would allow: still shown
    br.Hysteresis = 0; // likewise
    br.OverCurrentAlarm = 90;
    br.OverCurrentWarning = 80;
    br.UnderCurrentAlarm = 1;

    BreakerViewValues v;
    ASSERT_TRUE(BreakerView(config, 1, 5, v));
    EXPECT_EQ(v.PanelName, "B");
    EXPECT_EQ(v.Name, "Pump");
    // With layout 1 and size 42, position 22 becomes slot 2. Under layout 0 the slot is the
    // position itself.
    EXPECT_EQ(v.Slot, 2u); // positions 22..42 run down the even slots
    EXPECT_EQ(v.Poles, 1u);
    // CT numbers are stored zero-based, so 0 and 127 give 1 and 128.
    EXPECT_EQ(v.CtNumbers, (std::array<uint32_t, 3>{1, 128, 128}));
    EXPECT_EQ(v.Rating, 5u);
    EXPECT_EQ(v.Hysteresis, 0u);
    EXPECT_EQ(v.OverCurrentAlarm, 90u);
    EXPECT_EQ(v.OverCurrentWarning, 80u);
    EXPECT_EQ(v.UnderCurrentAlarm, 1u);

    b.Panel.Layout = 0;
    ASSERT_TRUE(BreakerView(config, 1, 5, v));
    EXPECT_EQ(v.Slot, 22u);
}

TEST(ConfigViews, SubfeedAndPanelShowStoredValues)
{
    QvdfConfig config;
    PanelBlock& a = config.Panels[0];
    SubfeedConfig& s = a.Subfeeds[15];
    s.Name = "Sub";
    s.Ct = {0, 1, 2, 3, 117, 127};
    s.Rating = 225;
    s.OverCurrentAlarm = 95;
    s.OverCurrentWarning = 85;
    s.NeutralOverCurrent = 150;
    s.GroundOverCurrent = 30;
    SubfeedViewValues sv;
    ASSERT_TRUE(SubfeedView(config, 0, 15, sv));
    EXPECT_EQ(sv.Name, "Sub");
    // Every entry is raised by one; 117 gives 118 and is not capped.
    EXPECT_EQ(sv.CtNumbers, (std::array<int32_t, 6>{1, 2, 3, 4, 118, 128}));
    EXPECT_EQ(sv.Rating, 225u);
    EXPECT_EQ(sv.OverCurrentAlarm, 95u);
    EXPECT_EQ(sv.OverCurrentWarning, 85u);
    EXPECT_EQ(sv.NeutralOverCurrent, 150u);
    EXPECT_EQ(sv.GroundOverCurrent, 30u);

    a.Panel.PanelName = "A";
    // View values keep out-of-range values rather than clamping them.
    a.Panel.Mains.MainVoltageRating = 1200; // outside an edit range
    a.Panel.Mains.OverVoltageSetpoint = 60;
    a.Panel.Mains.UnderVoltageSetpoint = 10;
    a.Panel.BreakerCnt = 42;
    a.Panel.SubfeedCnt = 3;
    a.Panel.Mains.MainFeed.Ct = {10, 11, 12, 13, 14, 127};
    a.Panel.Mains.MainFeed.Rating = 400;
    PanelViewValues pv;
    ASSERT_TRUE(PanelView(config, 0, pv));
    EXPECT_EQ(pv.PanelName, "A");
    EXPECT_EQ(pv.MainVoltageRating, 1200u);
    EXPECT_EQ(pv.OverVoltageSetpoint, 60u);
    EXPECT_EQ(pv.UnderVoltageSetpoint, 10u);
    EXPECT_EQ(pv.BreakerCnt, 42u);
    EXPECT_EQ(pv.SubfeedCnt, 3u);
    // The main feed's CTs follow the same rule: 10 shows as 11, 127 as 128.
    EXPECT_EQ(pv.MainFeed.CtNumbers, (std::array<int32_t, 6>{11, 12, 13, 14, 15, 128}));
    EXPECT_EQ(pv.MainFeed.Rating, 400u);
}

TEST(ConfigViews, IndexesWithoutARecordAreRefused)
{
    QvdfConfig config;
    BreakerViewValues b;
    SubfeedViewValues s;
    PanelViewValues p;
    // Panels 0 and 1, subfeeds 0 to 15 and breaker 5 all have records. Breaker 84, panel 2,
    // subfeed 16 and any negative index do not.
    EXPECT_FALSE(BreakerView(config, 0, 84, b));
    EXPECT_FALSE(BreakerView(config, 2, 0, b));
    EXPECT_FALSE(BreakerView(config, 0, -1, b));
    EXPECT_FALSE(SubfeedView(config, 1, 16, s));
    EXPECT_FALSE(PanelView(config, -1, p));
}

TEST(ConfigNames, DotsBecomeBlanksAndTrailingBlanksGo)
{
    QvdfConfig config;
    config.Unit.UnitName = "UNIT.1..";
    config.Panels[0].Panel.PanelName = "PANEL A \t";
    config.Panels[1].Panel.PanelName = "...";
    config.Panels[0].Panel.BreakerCnt = 1;
    config.Panels[0].Breakers[0].Name = "Lights.East.";
    config.Panels[0].Breakers[1].Name = "Not.in.use.";
    config.Panels[1].Panel.SubfeedCnt = 1;
    config.Panels[1].Subfeeds[0].Name = " Sub.1 ";
    // Only names within the counts are cleaned: breaker 1 is past BreakerCnt 1 and keeps its dots.
    // Trailing tabs go as well as blanks, leading blanks stay, and "..." becomes empty.
    CleanConfigNames(config);
    EXPECT_EQ(config.Unit.UnitName, "UNIT 1");
    EXPECT_EQ(config.Panels[0].Panel.PanelName, "PANEL A");
    EXPECT_EQ(config.Panels[1].Panel.PanelName, "");
    EXPECT_EQ(config.Panels[0].Breakers[0].Name, "Lights East");
    EXPECT_EQ(config.Panels[0].Breakers[1].Name, "Not.in.use.");
    EXPECT_EQ(config.Panels[1].Subfeeds[0].Name, " Sub 1");
}

} // namespace
