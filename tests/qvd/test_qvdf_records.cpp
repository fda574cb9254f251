// Byte forms, special members and helpers of the QVDF configuration records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Buffer.h"
#include "CtPositionNames.h"
#include "PanelBlock.h"
#include "QvdfConfig.h"
#include "RecordBytes.h"
#include "RecordDispatch.h"

namespace {

// Breaker with a different value in nearly every field. The third CT word is 127, the value Reset
// puts in every CT word. The layout, round-trip and copy tests rely on these exact values.
BreakerConfig SampleBreaker()
{
    BreakerConfig b;
    b.Name = "B1";
    b.Rating = 20;
    b.Position = 7;
    b.Poles = 2;
    // Three CT words, matching the three CT words in the breaker bytes.
    b.Ct = {5, 6, 127};
    b.OverCurrentAlarm = 80;
    b.OverCurrentWarning = 70;
    b.UnderCurrentAlarm = 3;
    b.Hysteresis = 9;
    return b;
}

// Subfeed whose fields differ, so the expected bytes show the writer's order. 0xBEEF has two
// unequal bytes, so its low-byte-first order shows as EF BE at the end of the record.
SubfeedConfig SampleSubfeed()
{
    SubfeedConfig s;
    s.Name = "SF";
    s.Rating = 100;
    s.Placement = 2;
    s.Position = 5;
    s.Poles = 3;
    s.OverCurrentAlarm = 81;
    s.OverCurrentWarning = 71;
    s.NeutralOverCurrent = 95;
    s.GroundOverCurrent = 4;
    s.Hysteresis = 6;
    s.Ct = {1, 2, 3, 4, 5, 127};
    s.Reserved = 0xBEEF;
    return s;
}

PanelConfig SamplePanel()
{
    PanelConfig p;
    p.PanelName = "PANEL";
    p.Password1 = "pw1";
    p.Password2 = "secret";
    p.Installed = true;
    // A counter gives each word the next number in list order. Layout becomes 1, SubfeedCnt 13,
    // MainVoltageRating 14 and HysteresisInterval 20. PanelResetKeepsTheMains checks the last two
    // after a reset.
    uint16_t v = 1;
    for (uint16_t* w : {&p.Layout,
                        &p.PanelSize,
                        &p.RatedBy,
                        &p.KvaRating,
                        &p.MainBoardType,
                        &p.Connector1Type,
                        &p.Connector2Type,
                        &p.LargePanelCtConnections,
                        &p.LargePanelType,
                        &p.Reserved4,
                        &p.Reserved5,
                        &p.BreakerCnt,
                        &p.SubfeedCnt,
                        &p.Mains.MainVoltageRating,
                        &p.Mains.OverVoltageSetpoint,
                        &p.Mains.UnderVoltageSetpoint,
                        &p.Mains.NominalFrequency,
                        &p.Mains.OverFrequencySetpoint,
                        &p.Mains.UnderFrequencySetpoint,
                        &p.Mains.HysteresisInterval})
        *w = v++;
    // MainFeed is the one nested record in the panel bytes. Its 34 bytes with an empty name are
    // part of the panel's 81.
    p.Mains.MainFeed = SampleSubfeed();
    return p;
}

// Each string goes out as a two-byte length and then its characters, so each added character adds
// one byte. Sizes with empty names: unit 2+2+1+4+2+35·2 = 81; breaker 2 + seven words + three CT
// words = 22; subfeed 2 + nine words + six CT words + the reserved word = 34. The CT record has
// five words plus a four-byte float, which is 14.
TEST(QvdfRecordBytes, SizesFollowTheStringLengths)
{
    UnitConfig unit;
    EXPECT_EQ(Put(PutUnitConfig, unit).size(), 81u);
    unit.UnitName = "abcde";
    EXPECT_EQ(Put(PutUnitConfig, unit).size(), 86u);

    BreakerConfig breaker;
    EXPECT_EQ(Put(PutBreakerConfig, breaker).size(), 22u);
    breaker.Name = "ab";
    EXPECT_EQ(Put(PutBreakerConfig, breaker).size(), 24u);

    SubfeedConfig subfeed;
    EXPECT_EQ(Put(PutSubfeedConfig, subfeed).size(), 34u);
    subfeed.Name = "abc";
    EXPECT_EQ(Put(PutSubfeedConfig, subfeed).size(), 37u);

    EXPECT_EQ(Put(PutCtConfig, CtConfig()).size(), 14u);

    PanelConfig panel;
    // An empty panel has three length words (6 bytes), the Installed byte (1), thirteen panel
    // words (26), seven mains words (14) and the empty main feed (34), which makes 81. The four
    // names set next have 1+2+3+4 characters, which makes 91.
    EXPECT_EQ(Put(PutPanelConfig, panel).size(), 81u);
    panel.PanelName = "A";
    panel.Password1 = "bb";
    panel.Password2 = "ccc";
    panel.Mains.MainFeed.Name = "dddd";
    EXPECT_EQ(Put(PutPanelConfig, panel).size(), 91u);
}

// Words go low byte first. After the rating the writer sends Position, Poles and then Placement,
// so 5,0 then 3,0 then 2,0, even though the record's fields are set with Placement first. The
// reserved word closes the record.
TEST(QvdfRecordBytes, SubfeedTravelsPositionPolesPlacementAndEndsWithReservedWord)
{
    const Bytes bytes = Put(PutSubfeedConfig, SampleSubfeed());
    const Bytes expected = {2, 0, 'S', 'F', 100, 0, 5, 0, 3, 0, 2, 0, 81, 0, 71,  0, 95,   0,
                            4, 0, 6,   0,   1,   0, 2, 0, 3, 0, 4, 0, 5,  0, 127, 0, 0xEF, 0xBE};
    EXPECT_EQ(bytes, expected);
}

TEST(QvdfRecordBytes, BreakerAndUnitLayouts)
{
    // Breaker order is name, Rating, Position, Poles, the three CT words, then the alarm, warning,
    // under-current and hysteresis words.
    const Bytes breaker = Put(PutBreakerConfig, SampleBreaker());
    const Bytes expectedBreaker = {2, 0, 'B', '1', 20, 0, 7, 0, 2, 0, 5, 0, 6, 0, 127, 0, 80, 0, 70, 0, 3, 0, 9, 0};
    EXPECT_EQ(breaker, expectedBreaker);

    UnitConfig unit;
    unit.UnitName = "U";
    unit.UnitAddr = 0x0102;
    unit.CrossConfig = true;
    unit.BaudRate = 115200;
    unit.Parity = 2;
    unit.Unused[0] = 0x1122;
    unit.Unused[34] = 0x3344;
    const Bytes bytes = Put(PutUnitConfig, unit);
    ASSERT_EQ(bytes.size(), 82u);
    // Unit head: length 1 and 'U', then UnitAddr 0x0102 as 02 01, then CrossConfig as one byte.
    // BaudRate 115200 = 0x0001C200 takes four bytes, 00 C2 01 00. Parity and then Unused[0]
    // follow. Protocol has no bytes in this record.
    const Bytes head = {1, 0, 'U', 2, 1, 1, 0x00, 0xC2, 0x01, 0x00, 2, 0, 0x22, 0x11};
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + head.size()), head);
    // The head before Unused[0] is 12 bytes, so Unused[34] lands at 12 + 34·2 = 80 and 81. That
    // gives 35 unused words with nothing after them.
    EXPECT_EQ(bytes[80], 0x44);
    EXPECT_EQ(bytes[81], 0x33);

    CtConfig ct;
    ct.Primary = 200;
    ct.Secondary = 1;
    ct.VoltageIndex = 3;
    ct.SignalPath = 10;
    ct.Flag = 1;
    ct.Amps = 1.0f;
    // The float goes out as its IEEE-754 single-precision bits, low byte first. 1.0f is
    // 0x3F800000, which gives 00 00 80 3F.
    const Bytes expectedCt = {200, 0, 1, 0, 3, 0, 10, 0, 1, 0, 0x00, 0x00, 0x80, 0x3F};
    EXPECT_EQ(Put(PutCtConfig, ct), expectedCt);
}

// The panel record of schemas 4 and 5 against bytes laid out by hand from its
// field list: every word has its own value, so a swap shows in either
// direction.
TEST(QvdfRecordBytes, PanelLayoutByHand)
{
    PanelConfig p;
    p.PanelName = "PN";
    p.Password1 = "Q";
    p.Password2 = "RST";
    p.Installed = true;
    p.Layout = 0x0A01;
    p.PanelSize = 0x0A02;
    p.RatedBy = 0x0A03;
    p.KvaRating = 0x0A04;
    p.MainBoardType = 0x0A05;
    p.Connector1Type = 0x0A06;
    p.Connector2Type = 0x0A07;
    p.LargePanelCtConnections = 0x0A08;
    p.LargePanelType = 0x0A09;
    p.Reserved4 = 0x0A0A;
    p.Reserved5 = 0x0A0B;
    p.BreakerCnt = 0x0A0C;
    p.SubfeedCnt = 0x0A0D;
    MainsConfig& m = p.Mains;
    m.MainVoltageRating = 0x0B01;
    m.OverVoltageSetpoint = 0x0B02;
    m.UnderVoltageSetpoint = 0x0B03;
    m.NominalFrequency = 0x0B04;
    m.OverFrequencySetpoint = 0x0B05;
    m.UnderFrequencySetpoint = 0x0B06;
    m.HysteresisInterval = 0x0B07;
    SubfeedConfig& f = m.MainFeed;
    f.Name = "M";
    f.Rating = 0x0C01;
    f.Placement = 0x0C02;
    f.Position = 0x0C03;
    f.Poles = 0x0C04;
    f.OverCurrentAlarm = 0x0C05;
    f.OverCurrentWarning = 0x0C06;
    f.NeutralOverCurrent = 0x0C07;
    f.GroundOverCurrent = 0x0C08;
    f.Hysteresis = 0x0C09;
    f.Ct = {0x0D01, 0x0D02, 0x0D03, 0x0D04, 0x0D05, 0x0D06};
    f.Reserved = 0x0E01;

    const Bytes expected = {
        2,    0,    'P',  'N',  1,    0,    'Q',  3,    0,    'R',  'S',  'T', // names and passwords
        1,                                                                     // Installed
        0x01, 0x0A, 0x02, 0x0A, 0x03, 0x0A, 0x04, 0x0A,                        // Layout, PanelSize, RatedBy, KvaRating
        0x05, 0x0A, 0x06, 0x0A, 0x07, 0x0A,             // MainBoardType, Connector1Type, Connector2Type
        0x08, 0x0A, 0x09, 0x0A, 0x0A, 0x0A, 0x0B, 0x0A, // LargePanelCtConnections .. Reserved5
        0x0C, 0x0A, 0x0D, 0x0A,                         // BreakerCnt, SubfeedCnt
        0x01, 0x0B, 0x02, 0x0B, 0x03, 0x0B, 0x04, 0x0B, // voltage rating and setpoints, frequency
        0x05, 0x0B, 0x06, 0x0B, 0x07, 0x0B,             // frequency setpoints, hysteresis interval
        1,    0,    'M',                                // main feed name
        0x01, 0x0C, 0x03, 0x0C, 0x04, 0x0C, 0x02, 0x0C, // Rating, Position, Poles, Placement
        0x05, 0x0C, 0x06, 0x0C, 0x07, 0x0C, 0x08, 0x0C, // over-current alarm, warning, neutral, ground
        0x09, 0x0C,                                     // Hysteresis
        0x01, 0x0D, 0x02, 0x0D, 0x03, 0x0D, 0x04, 0x0D, 0x05, 0x0D, 0x06, 0x0D, // Ct
        0x01, 0x0E,                                                             // closing word
    };
    // 7 name characters plus the 81 bytes of an empty panel.
    ASSERT_EQ(expected.size(), 88u);
    EXPECT_EQ(Put(PutPanelConfig, p), expected);

    // Reading the same bytes back must use them all, which AtEnd checks, and must put each word in
    // its own field. The indexed message names any word that landed wrong.
    Buffer in(expected.data(), int(expected.size()));
    PanelConfig r;
    ASSERT_TRUE(GetPanelConfig(in, r));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(r.PanelName, "PN");
    EXPECT_EQ(r.Password1, "Q");
    EXPECT_EQ(r.Password2, "RST");
    EXPECT_TRUE(r.Installed);
    const std::vector<std::pair<uint16_t, uint16_t>> words = {
        {r.Layout, 0x0A01},
        {r.PanelSize, 0x0A02},
        {r.RatedBy, 0x0A03},
        {r.KvaRating, 0x0A04},
        {r.MainBoardType, 0x0A05},
        {r.Connector1Type, 0x0A06},
        {r.Connector2Type, 0x0A07},
        {r.LargePanelCtConnections, 0x0A08},
        {r.LargePanelType, 0x0A09},
        {r.Reserved4, 0x0A0A},
        {r.Reserved5, 0x0A0B},
        {r.BreakerCnt, 0x0A0C},
        {r.SubfeedCnt, 0x0A0D},
        {r.Mains.MainVoltageRating, 0x0B01},
        {r.Mains.OverVoltageSetpoint, 0x0B02},
        {r.Mains.UnderVoltageSetpoint, 0x0B03},
        {r.Mains.NominalFrequency, 0x0B04},
        {r.Mains.OverFrequencySetpoint, 0x0B05},
        {r.Mains.UnderFrequencySetpoint, 0x0B06},
        {r.Mains.HysteresisInterval, 0x0B07},
        {r.Mains.MainFeed.Rating, 0x0C01},
        {r.Mains.MainFeed.Placement, 0x0C02},
        {r.Mains.MainFeed.Position, 0x0C03},
        {r.Mains.MainFeed.Poles, 0x0C04},
        {r.Mains.MainFeed.OverCurrentAlarm, 0x0C05},
        {r.Mains.MainFeed.OverCurrentWarning, 0x0C06},
        {r.Mains.MainFeed.NeutralOverCurrent, 0x0C07},
        {r.Mains.MainFeed.GroundOverCurrent, 0x0C08},
        {r.Mains.MainFeed.Hysteresis, 0x0C09},
        {r.Mains.MainFeed.Reserved, 0x0E01},
    };
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(words[i].first, words[i].second) << "word " << i;
    EXPECT_EQ(r.Mains.MainFeed.Name, "M");
    EXPECT_EQ(r.Mains.MainFeed.Ct, f.Ct);
}

// Every record written and read back gives the same bytes again.
TEST(QvdfRecordBytes, RoundTripsKeepEveryField)
{
    UnitConfig unit;
    unit.UnitName = "UNIT";
    unit.UnitAddr = 9;
    unit.CrossConfig = true;
    unit.BaudRate = 19200;
    unit.Parity = 1;
    // Unused gets 100, 101 and so on, so a shifted or dropped word changes the bytes.
    for (size_t i = 0; i < unit.Unused.size(); ++i)
        unit.Unused[i] = uint16_t(100 + i);
    CtConfig ct;
    ct.Init(4, 6, 0.25f, 1);
    // Primary and Secondary are set after Init, so any values Init gave them are replaced.
    ct.Primary = 500;
    ct.Secondary = 5;

    // Each case pairs a writer with a read-then-write step. Comparing bytes instead of structs
    // checks every field the byte form carries. AtEnd shows the reader used every byte the writer
    // produced.
    struct Case {
        const char* name;
        std::function<Bytes()> put;
        std::function<Bytes(Buffer&)> readAndPut;
    };
    const Case cases[] = {
        {"unit", [&] { return Put(PutUnitConfig, unit); },
         [](Buffer& b) {
             UnitConfig r;
             EXPECT_TRUE(GetUnitConfig(b, r));
             return Put(PutUnitConfig, r);
         }},
        {"panel", [] { return Put(PutPanelConfig, SamplePanel()); },
         [](Buffer& b) {
             PanelConfig r;
             EXPECT_TRUE(GetPanelConfig(b, r));
             return Put(PutPanelConfig, r);
         }},
        {"breaker", [] { return Put(PutBreakerConfig, SampleBreaker()); },
         [](Buffer& b) {
             BreakerConfig r;
             EXPECT_TRUE(GetBreakerConfig(b, r));
             return Put(PutBreakerConfig, r);
         }},
        {"subfeed", [] { return Put(PutSubfeedConfig, SampleSubfeed()); },
         [](Buffer& b) {
             SubfeedConfig r;
             EXPECT_TRUE(GetSubfeedConfig(b, r));
             return Put(PutSubfeedConfig, r);
         }},
        {"ct", [&] { return Put(PutCtConfig, ct); },
         [](Buffer& b) {
             CtConfig r;
             EXPECT_TRUE(GetCtConfig(b, r));
             return Put(PutCtConfig, r);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.put();
        Buffer b(bytes.data(), int(bytes.size()));
        EXPECT_EQ(c.readAndPut(b), bytes);
        EXPECT_TRUE(b.AtEnd());
    }
}

TEST(QvdfRecordBytes, ReaderTrimsTrailingBlanks)
{
    BreakerConfig b = SampleBreaker();
    // Put writes all eight characters, blanks and tab included. The reader strips the trailing
    // spaces and tab, so the name comes back as "MAIN".
    b.Name = "MAIN  \t ";
    const Bytes bytes = Put(PutBreakerConfig, b);
    Buffer in(bytes.data(), int(bytes.size()));
    BreakerConfig r;
    ASSERT_TRUE(GetBreakerConfig(in, r));
    EXPECT_EQ(r.Name, "MAIN");
}

TEST(QvdfRecordBytes, ShortRecordFailsAndZeroesTheRest)
{
    // Offsets in the subfeed bytes: length 0-1, 'SF' 2-3, nine words 4-21, Ct[0] 22-23. A 24-byte
    // cut therefore ends right after Ct[0]. The reader keeps what it got, returns false, and
    // leaves Ct[1] onward and Reserved at 0, even though the source held 2 and 0xBEEF.
    const Bytes bytes = Put(PutSubfeedConfig, SampleSubfeed());
    // Cut inside the CT words: fields from there on read as 0.
    Buffer in(bytes.data(), 24);
    SubfeedConfig r;
    EXPECT_FALSE(GetSubfeedConfig(in, r));
    EXPECT_EQ(r.Name, "SF");
    EXPECT_EQ(r.Hysteresis, 6);
    EXPECT_EQ(r.Ct[0], 1);
    EXPECT_EQ(r.Ct[1], 0);
    EXPECT_EQ(r.Reserved, 0);
}

// Schema 3 uses the V3 forms of the unit, panel and subfeed records. Schemas 4 and 5 use the
// current forms. Breaker and CT records share one form from schema 3 to 5. For any other schema
// each Put and Get returns false.
TEST(QvdfRecordDispatch, SchemaChoosesTheForm)
{
    struct Case {
        int schema;
        bool current; // the schema-4/5 forms apply
        bool legacy;  // the schema-3 forms apply
    };
    const Case cases[] = {{0, false, false}, {1, false, false}, {2, false, false}, {3, false, true},
                          {4, true, false},  {5, true, false},  {6, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schema);
        // A buffer built from a size starts with nothing readable, so schemas 0-2 and 6 leave
        // Readable at 0.
        Buffer b(4000);
        EXPECT_EQ(PutUnitRecord(c.schema, b, UnitConfig()), c.current);
        EXPECT_EQ(PutUnitRecord(c.schema, b, UnitConfigV3()), c.legacy);
        EXPECT_EQ(PutPanelRecord(c.schema, b, PanelConfig()), c.current);
        EXPECT_EQ(PutPanelRecord(c.schema, b, PanelConfigV3()), c.legacy);
        EXPECT_EQ(PutSubfeedRecord(c.schema, b, SubfeedConfig()), c.current);
        EXPECT_EQ(PutSubfeedRecord(c.schema, b, SubfeedConfigV3()), c.legacy);
        EXPECT_EQ(PutBreakerRecord(c.schema, b, BreakerConfig()), c.current || c.legacy);
        EXPECT_EQ(PutCtRecord(c.schema, b, CtConfig()), c.current || c.legacy);
        // Every write goes into one buffer, so Readable is the sum of the record sizes. That is
        // 81+81+34+22+14 = 232 for the current forms and 80+64+30+22+14 = 210 for the legacy ones.
        const int expected = c.current ? 81 + 81 + 34 + 22 + 14 : c.legacy ? 80 + 64 + 30 + 22 + 14 : 0;
        EXPECT_EQ(b.Readable(), expected);

        // Readers of the wrong schema take nothing.
        Buffer in(4000);
        // Zero bytes read as empty names and zero words. Each reader therefore takes as many bytes
        // as the matching empty record writes. After the eight reads, 300 − 232 = 68 bytes remain
        // for schemas 4 and 5, 90 for schema 3, and all 300 for the others.
        in.PutBytes(std::vector<uint8_t>(300, 0).data(), 300);
        UnitConfig u;
        UnitConfigV3 u3;
        PanelConfig p;
        PanelConfigV3 p3;
        SubfeedConfig s;
        SubfeedConfigV3 s3;
        BreakerConfig br;
        CtConfig ct;
        EXPECT_EQ(GetUnitRecord(c.schema, in, u), c.current);
        EXPECT_EQ(GetUnitRecord(c.schema, in, u3), c.legacy);
        EXPECT_EQ(GetPanelRecord(c.schema, in, p), c.current);
        EXPECT_EQ(GetPanelRecord(c.schema, in, p3), c.legacy);
        EXPECT_EQ(GetSubfeedRecord(c.schema, in, s), c.current);
        EXPECT_EQ(GetSubfeedRecord(c.schema, in, s3), c.legacy);
        EXPECT_EQ(GetBreakerRecord(c.schema, in, br), c.current || c.legacy);
        EXPECT_EQ(GetCtRecord(c.schema, in, ct), c.current || c.legacy);
        EXPECT_EQ(in.Readable(), 300 - expected);
    }
}

TEST(QvdfRecords, ResetValues)
{
    UnitConfig unit;
    unit.UnitName = "x";
    unit.BaudRate = 1;
    unit.Protocol = 6;
    unit.Unused[3] = 4;
    // Reset empties the name, sets BaudRate to 9600 and zeroes Unused. It leaves Protocol alone,
    // and the unit bytes do not carry Protocol either.
    unit.Reset();
    EXPECT_EQ(unit.UnitName, "");
    EXPECT_EQ(unit.BaudRate, 9600u);
    EXPECT_EQ(unit.Unused[3], 0);
    EXPECT_EQ(unit.Protocol, 6) << "Protocol belongs to its owner";

    BreakerConfig breaker = SampleBreaker();
    breaker.Reset();
    // Breaker Reset is checked through bytes: afterwards it writes the same bytes as a
    // default-constructed breaker. Its CT words are 127, which CtDisplayName shows as "Not
    // Connected".
    EXPECT_EQ(Put(PutBreakerConfig, breaker), Put(PutBreakerConfig, BreakerConfig()));
    EXPECT_EQ(breaker.Ct, (std::array<uint16_t, 3>{127, 127, 127}));

    SubfeedConfig subfeed = SampleSubfeed();
    subfeed.Reset();
    // Subfeed Reset fills all six CT words with 127, like the breaker.
    EXPECT_EQ(subfeed.Ct, (std::array<uint16_t, 6>{127, 127, 127, 127, 127, 127}));
    EXPECT_EQ(subfeed.Reserved, 0) << "new records start with the reserved word 0";
}

TEST(QvdfRecords, PanelResetKeepsTheMains)
{
    PanelBlock block;
    block.Panel = SamplePanel();
    block.Breakers[83] = SampleBreaker();
    block.Subfeeds[15] = SampleSubfeed();
    // The block Reset clears the panel record and the breaker and subfeed entries, including
    // indices 83 and 15, but keeps Mains whole. 14 and 20 are the values SamplePanel's counter
    // gave MainVoltageRating and HysteresisInterval, and the main feed keeps its name.
    block.Reset();
    EXPECT_EQ(block.Panel.PanelName, "");
    EXPECT_FALSE(block.Panel.Installed);
    EXPECT_EQ(block.Panel.Layout, 0);
    EXPECT_EQ(block.Panel.SubfeedCnt, 0);
    EXPECT_EQ(block.Breakers[83].Name, "");
    EXPECT_EQ(block.Subfeeds[15].Name, "");
    EXPECT_EQ(block.Panel.Mains.MainVoltageRating, 14);
    EXPECT_EQ(block.Panel.Mains.HysteresisInterval, 20);
    EXPECT_EQ(block.Panel.Mains.MainFeed.Name, "SF");
}

TEST(QvdfPanelBlock, PositionsAndSlots)
{
    struct Case {
        uint16_t layout;
        uint16_t size;
        unsigned position;
        unsigned slot;
    };
    // With layout 1 the panel splits at h, half its size. Positions 1..h go to odd slots 2p−1, and
    // positions h+1..size go to even slots 2(p−h). At size 42, h = 21, so position 21 goes to slot
    // 41 and 22 to slot 2. At size 84, h = 42, so 42 goes to 83 and 43 to 2. Layout 0 keeps
    // position and slot equal, and layout 2 splits the same way in the case shown.
    const Case cases[] = {
        {1, 42, 1, 1},  {1, 42, 21, 41}, {1, 42, 22, 2},  {1, 42, 42, 42}, {1, 84, 42, 83},
        {1, 84, 43, 2}, {1, 84, 84, 84}, {0, 42, 17, 17}, {2, 42, 22, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.layout << "/" << c.size << " position " << c.position);
        PanelBlock block;
        block.Panel.Layout = c.layout;
        block.Panel.PanelSize = c.size;
        EXPECT_EQ(block.PositionToSlot(c.position), c.slot);
        EXPECT_EQ(block.SlotToPosition(c.slot), c.position);
    }
    // An odd size rounds up for the split but not for the reverse formula.
    PanelBlock odd;
    // For size 41, h rounds up to 21, so position 21 maps to slot 41 and position 22 to slot 2, as
    // at size 42.
    odd.Panel.Layout = 1;
    odd.Panel.PanelSize = 41;
    EXPECT_EQ(odd.PositionToSlot(21), 41u);
    EXPECT_EQ(odd.PositionToSlot(22), 2u);
}

// Fixture with layout 1 and size 42, the split mapping, so breakers are placed by slot and read
// back as slots.
class SortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        block.Panel.Layout = 1;
        block.Panel.PanelSize = 42;
    }
    // Fills the first entries in list order and sets BreakerCnt to the list length. Each slot is
    // stored as its position, and each breaker is named "S" plus its slot so it can be followed
    // through a sort.
    void Breakers(std::initializer_list<unsigned> slots)
    {
        block.Panel.BreakerCnt = uint16_t(slots.size());
        int i = 0;
        for (unsigned slot : slots) {
            block.Breakers[i].Position = uint16_t(block.SlotToPosition(slot));
            block.Breakers[i].Name = "S" + std::to_string(slot);
            ++i;
        }
    }
    // Reads only the first BreakerCnt entries and turns their positions back into slots.
    std::vector<unsigned> BreakerSlots() const
    {
        std::vector<unsigned> slots;
        for (int i = 0; i < block.Panel.BreakerCnt; ++i)
            slots.push_back(block.PositionToSlot(block.Breakers[i].Position));
        return slots;
    }
    PanelBlock block;
};

TEST_F(SortTest, BreakersSortBySlotAndSelectionFollows)
{
    // Under the split at 21, slots 5, 1 and 3 sit at positions 3, 1 and 2.
    Breakers({5, 1, 3});
    int selected = 0;
    // SortBreakers returns true while the breakers are out of order. With checkOnly true it leaves
    // the entries where they are.
    EXPECT_TRUE(block.SortBreakers(true, &selected));
    EXPECT_EQ(BreakerSlots(), (std::vector<unsigned>{5, 1, 3})) << "checkOnly changes nothing";
    EXPECT_TRUE(block.SortBreakers(false, &selected));
    EXPECT_EQ(BreakerSlots(), (std::vector<unsigned>{1, 3, 5}));
    // The selected index follows its breaker: entry 0 held slot 5 and ends at index 2, which now
    // holds "S5".
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(block.Breakers[2].Name, "S5");
    // Once sorted, both modes return false, a null selected pointer is accepted, and selected
    // stays 2.
    EXPECT_FALSE(block.SortBreakers(true, nullptr));
    EXPECT_FALSE(block.SortBreakers(false, &selected));
    EXPECT_EQ(selected, 2);
}

TEST_F(SortTest, SubfeedsSortByPlacementThenPosition)
{
    // The sort key is Placement and then Position. (2,3), (1,10), (2,1) becomes (1,10), (2,1),
    // (2,3), so position 10 comes first because its placement is lower.
    const std::pair<uint16_t, uint16_t> feeds[] = {{2, 3}, {1, 10}, {2, 1}};
    block.Panel.SubfeedCnt = 3;
    for (int i = 0; i < 3; ++i) {
        block.Subfeeds[i].Placement = feeds[i].first;
        block.Subfeeds[i].Position = feeds[i].second;
    }
    EXPECT_TRUE(block.SortSubfeeds(false, nullptr));
    const std::pair<uint16_t, uint16_t> expected[] = {{1, 10}, {2, 1}, {2, 3}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(block.Subfeeds[i].Placement, expected[i].first);
        EXPECT_EQ(block.Subfeeds[i].Position, expected[i].second);
    }
}

TEST_F(SortTest, CountsPastTheArraysStayInsideThem)
{
    Breakers({3, 1});
    // Counts far past the arrays: the sorts and CountCovering are expected to stay inside them.
    // The result is only checked for being a count.
    block.Panel.BreakerCnt = 500;
    block.Panel.SubfeedCnt = 300;
    block.SortBreakers(false, nullptr);
    block.SortSubfeeds(false, nullptr);
    block.Breakers[0].Poles = 9;
    EXPECT_GE(block.CountCovering(1), 0);
}

TEST(QvdfPanelBlock, CountCovering)
{
    // Each member in use covers Position through Position + Poles − 1. At 1 only breaker 0 (1..3)
    // counts. At 3, breaker 0, breaker 1 and subfeed 0 (2..4) count. At 4 only subfeed 0 counts,
    // and at 5 none do. Breaker 2 lies past BreakerCnt, and subfeed 1 is left out by its
    // Placement.
    PanelBlock block;
    block.Panel.BreakerCnt = 2;
    block.Breakers[0].Position = 1;
    block.Breakers[0].Poles = 3;
    block.Breakers[1].Position = 3;
    block.Breakers[1].Poles = 1;
    block.Breakers[2].Position = 3; // not in use
    block.Breakers[2].Poles = 1;
    block.Panel.SubfeedCnt = 2;
    block.Subfeeds[0].Placement = 1;
    block.Subfeeds[0].Position = 2;
    block.Subfeeds[0].Poles = 3;
    block.Subfeeds[1].Placement = 2; // auxiliary: not on the panel
    block.Subfeeds[1].Position = 3;
    block.Subfeeds[1].Poles = 3;
    EXPECT_EQ(block.CountCovering(1), 1);
    EXPECT_EQ(block.CountCovering(3), 3);
    EXPECT_EQ(block.CountCovering(4), 1);
    EXPECT_EQ(block.CountCovering(5), 0);
}

TEST(QvdfCtHelpers, PositionNames)
{
    // The name table holds five panel names at 0..4, Module 1..42 at 5..46, Large 1..9 at 47..55,
    // Spare 1..3 at 56..58 and "Not Configured" at 59.
    const auto& names = CtPositionNames();
    EXPECT_EQ(names[0], "Panel X");
    EXPECT_EQ(names[4], "Panel G");
    EXPECT_EQ(names[5], "Module 1");
    EXPECT_EQ(names[46], "Module 42");
    EXPECT_EQ(names[47], "Large 1");
    EXPECT_EQ(names[55], "Large 9");
    EXPECT_EQ(names[56], "Spare 1");
    EXPECT_EQ(names[58], "Spare 3");
    EXPECT_EQ(names[59], "Not Configured");
}

TEST(QvdfCtHelpers, DisplayNames)
{
    struct Case {
        bool cross;
        unsigned ct;
        const char* name;
    };
    // 127 gives "Not Connected" in either mode. The tested values 64 to 117 are shifted down by 59
    // into the name table: 64 becomes 5, "Module 1", and 117 becomes 58, "Spare 3". 118, 126 and
    // 65535 all give "Not Configured". With CrossConfig, values below 59 get "A-" and shifted ones
    // get "B-"; without it there is no prefix.
    const Case cases[] = {
        {false, 127, "Not Connected"},   {true, 127, "Not Connected"},    {true, 5, "A-Module 1"},
        {true, 64, "B-Module 1"},        {false, 64, "Module 1"},         {false, 117, "Spare 3"},
        {true, 118, "B-Not Configured"}, {true, 126, "B-Not Configured"}, {true, 65535, "B-Not Configured"},
        {false, 0, "Panel X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ct);
        QvdfConfig config;
        config.Unit.CrossConfig = c.cross;
        EXPECT_EQ(config.CtDisplayName(c.ct), c.name);
    }
}

TEST(QvdfCtHelpers, CountUses)
{
    QvdfConfig config;
    PanelBlock& a = config.Panels[0];
    a.Panel.BreakerCnt = 1;
    a.Breakers[0].Poles = 2;
    a.Breakers[0].Ct = {10, 11, 12}; // the third word lies past the poles
    a.Panel.SubfeedCnt = 1;
    a.Subfeeds[0].Ct = {20, 21, 22, 10, 127, 127};
    a.Subfeeds[1].Ct = {10, 10, 10, 10, 10, 10}; // not in use
    config.Panels[1].Panel.Mains.MainFeed.Ct = {60, 61, 62, 63, 64, 10};

    // 10 is found in breaker 0 word 0, subfeed 0 word 3 and panel 1's main feed word 5, which
    // gives 3. Subfeed 0 counts at word 3 although its Poles was never set. The main feed counts
    // although panel 1 has no subfeeds in use. Subfeed 1 lies past SubfeedCnt, and 12 sits in
    // breaker 0's third word, past its two poles. 127 counts 0 although subfeed 0 holds it twice.
    EXPECT_EQ(config.CountCtUses(10), 3);
    EXPECT_EQ(config.CountCtUses(12), 0);
    EXPECT_EQ(config.CountCtUses(62), 1);
    EXPECT_EQ(config.CountCtUses(118), 0);
    EXPECT_EQ(config.CountCtUses(127), 0);

    a.Panel.BreakerCnt = 1000;
    a.Breakers[0].Poles = 40;
    // Poles past three stop at the third CT word, so 12 now counts once. The far larger BreakerCnt
    // adds no further matches.
    EXPECT_EQ(config.CountCtUses(12), 1) << "poles beyond three use no more CT words";
}

TEST(QvdfRecords, CopiesCarryEveryMember)
{
    QvdfConfig config;
    config.Unit.Protocol = 2;
    config.Panels[1].Breakers[83] = SampleBreaker();
    config.Panels[0].Subfeeds[15] = SampleSubfeed();
    config.Cts[117].Amps = 3.5f;
    // The copy is checked on members deep in each array: the unit's Protocol, Breakers[83] of
    // panel 1, Subfeeds[15] of panel 0 with SampleSubfeed's 0xBEEF, and Cts[117].
    const QvdfConfig copy(config);
    EXPECT_EQ(copy.Unit.Protocol, 2);
    EXPECT_EQ(copy.Panels[1].Breakers[83].Name, "B1");
    EXPECT_EQ(copy.Panels[0].Subfeeds[15].Reserved, 0xBEEF);
    EXPECT_EQ(copy.Cts[117].Amps, 3.5f);
}

} // namespace
