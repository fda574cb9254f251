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

// Gives each numeric field its own value, 1 through 13, and the closing word 0xA55A, so a field
// read or written out of order shows up as a wrong value, and the byte order of the closing word
// is visible.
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

// Both panels count 2 breakers and 1 subfeed, yet every breaker and subfeed record is filled, so
// tests can tell records inside the counts from records past them.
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
        // Records past BreakerCnt still carry names, positions and CTs. The file holds them all,
        // so a round trip keeps them, while conversion replaces them with unused records.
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
    // One CT near each end of the table is moved off its default, so the conversion test can see
    // that the CT table is carried over.
    c.Cts[5].Primary = 300;
    c.Cts[117].Amps = 9.5f;
    return c;
}

// The schema-3 unit and panel records against bytes laid out by hand from
// their field lists, every field with its own value.
TEST(QvdfV3Records, UnitAndPanelLayoutsByHand)
{
    UnitConfigV3 u;
    u.UnitName = "U3";
    u.GzpAddr = 0x0201;
    u.AdcFactor = 1.0f;
    u.VScaleFactor = 2.0f;
    for (int i = 0; i < 16; ++i)
        u.IScaleFactor[i] = float(3 + i);
    u.IGainFactor = 0.25f;
    // A string is a 16-bit little-endian length followed by its characters, words are
    // little-endian, and floats are little-endian IEEE singles; GzpAddr 0x0201 appears as 01 02.
    const Bytes unitBytes = {
        2,    0,    'U',  '3',  0x01, 0x02,             // UnitName, GzpAddr
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, // AdcFactor 1, VScaleFactor 2
        0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0x40, // IScaleFactor 3, 4
        0x00, 0x00, 0xA0, 0x40, 0x00, 0x00, 0xC0, 0x40, // 5, 6
        0x00, 0x00, 0xE0, 0x40, 0x00, 0x00, 0x00, 0x41, // 7, 8
        0x00, 0x00, 0x10, 0x41, 0x00, 0x00, 0x20, 0x41, // 9, 10
        0x00, 0x00, 0x30, 0x41, 0x00, 0x00, 0x40, 0x41, // 11, 12
        0x00, 0x00, 0x50, 0x41, 0x00, 0x00, 0x60, 0x41, // 13, 14
        0x00, 0x00, 0x70, 0x41, 0x00, 0x00, 0x80, 0x41, // 15, 16
        0x00, 0x00, 0x88, 0x41, 0x00, 0x00, 0x90, 0x41, // 17, 18
        0x00, 0x00, 0x80, 0x3E,                         // IGainFactor 0.25
    };
    // 82 = 4 for the two-character name, 2 for GzpAddr and 19 floats of 4 bytes each.
    ASSERT_EQ(unitBytes.size(), 82u);
    EXPECT_EQ(Put(PutUnitConfigV3, u), unitBytes);
    {
        Buffer in(unitBytes.data(), int(unitBytes.size()));
        UnitConfigV3 r;
        ASSERT_TRUE(GetUnitConfigV3(in, r));
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(r.UnitName, "U3");
        EXPECT_EQ(r.GzpAddr, 0x0201);
        EXPECT_EQ(r.AdcFactor, 1.0f);
        EXPECT_EQ(r.VScaleFactor, 2.0f);
        EXPECT_EQ(r.IScaleFactor, u.IScaleFactor);
        EXPECT_EQ(r.IGainFactor, 0.25f);
    }

    // The high byte of each word names its group and the low byte its place in it, so a shifted or
    // swapped field changes the bytes at once.
    PanelConfigV3 p;
    p.PanelName = "A3";
    p.Password1 = "x";
    p.Reserved1 = 0x0101;
    p.Reserved2 = 0x0102;
    p.Reserved3 = 0x0103;
    p.Reserved4 = 0x0104;
    p.Reserved5 = 0x0105;
    p.Layout = 0x0106;
    p.BreakerCnt = 0x0107;
    p.SubfeedCnt = 0x0108;
    p.MainVoltageRating = 0x0201;
    p.OverVoltageSetpoint = 0x0202;
    p.UnderVoltageSetpoint = 0x0203;
    p.NominalFrequency = 0x0204;
    p.OverFrequencySetpoint = 0x0205;
    p.UnderFrequencySetpoint = 0x0206;
    SubfeedConfigV3& f = p.MainFeed;
    f.Name = "MF";
    f.Rating = 0x0301;
    f.Position = 0x0302;
    f.Poles = 0x0303;
    f.OverCurrentAlarm = 0x0304;
    f.OverCurrentWarning = 0x0305;
    f.NeutralOverCurrent = 0x0306;
    f.GroundOverCurrent = 0x0307;
    f.Ct = {0x0401, 0x0402, 0x0403, 0x0404, 0x0405, 0x0406};
    f.Reserved = 0x0501;
    const Bytes panelBytes = {
        2,    0,    'A',  '3',  1,    0,    'x',  0,    0,                      // PanelName, Password1, Password2
        0x01, 0x01, 0x02, 0x01, 0x03, 0x01, 0x04, 0x01, 0x05, 0x01,             // Reserved1 .. Reserved5
        0x06, 0x01, 0x07, 0x01, 0x08, 0x01,                                     // Layout, BreakerCnt, SubfeedCnt
        0x01, 0x02, 0x02, 0x02, 0x03, 0x02,                                     // voltage rating and setpoints
        0x04, 0x02, 0x05, 0x02, 0x06, 0x02,                                     // frequency and its setpoints
        2,    0,    'M',  'F',                                                  // main feed name
        0x01, 0x03, 0x02, 0x03, 0x03, 0x03,                                     // Rating, Position, Poles
        0x04, 0x03, 0x05, 0x03, 0x06, 0x03, 0x07, 0x03,                         // alarm, warning, neutral, ground
        0x01, 0x04, 0x02, 0x04, 0x03, 0x04, 0x04, 0x04, 0x05, 0x04, 0x06, 0x04, // Ct
        0x01, 0x05,                                                             // closing word
    };
    // 69 = 9 for the three strings, 28 for the eight record words and six mains words, and 32 for
    // the main feed with its two-character name.
    ASSERT_EQ(panelBytes.size(), 69u);
    EXPECT_EQ(Put(PutPanelConfigV3, p), panelBytes);
    Buffer in(panelBytes.data(), int(panelBytes.size()));
    PanelConfigV3 r;
    ASSERT_TRUE(GetPanelConfigV3(in, r));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(r.PanelName, "A3");
    EXPECT_EQ(r.Password1, "x");
    EXPECT_EQ(r.Password2, "");
    // Pairs each word read back with the value it was given; the index in the message names the
    // word that differs.
    const std::vector<std::pair<uint16_t, uint16_t>> words = {
        {r.Reserved1, 0x0101},
        {r.Reserved2, 0x0102},
        {r.Reserved3, 0x0103},
        {r.Reserved4, 0x0104},
        {r.Reserved5, 0x0105},
        {r.Layout, 0x0106},
        {r.BreakerCnt, 0x0107},
        {r.SubfeedCnt, 0x0108},
        {r.MainVoltageRating, 0x0201},
        {r.OverVoltageSetpoint, 0x0202},
        {r.UnderVoltageSetpoint, 0x0203},
        {r.NominalFrequency, 0x0204},
        {r.OverFrequencySetpoint, 0x0205},
        {r.UnderFrequencySetpoint, 0x0206},
        {r.MainFeed.Rating, 0x0301},
        {r.MainFeed.Position, 0x0302},
        {r.MainFeed.Poles, 0x0303},
        {r.MainFeed.OverCurrentAlarm, 0x0304},
        {r.MainFeed.OverCurrentWarning, 0x0305},
        {r.MainFeed.NeutralOverCurrent, 0x0306},
        {r.MainFeed.GroundOverCurrent, 0x0307},
        {r.MainFeed.Reserved, 0x0501},
    };
    for (size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(words[i].first, words[i].second) << "word " << i;
    EXPECT_EQ(r.MainFeed.Name, "MF");
    EXPECT_EQ(r.MainFeed.Ct, f.Ct);
}

TEST(QvdfV3Records, Sizes)
{
    // With empty strings, each string costs only its 2-byte length: the unit record is the 82
    // above less its two name characters, and a subfeed is 2 + 7 words + 6 CTs + the closing word
    // = 30 bytes.
    EXPECT_EQ(Put(PutUnitConfigV3, UnitConfigV3()).size(), 80u);
    // 64 = 6 for three empty strings, 28 for 14 words and 30 for the empty-named main feed.
    EXPECT_EQ(Put(PutPanelConfigV3, PanelConfigV3()).size(), 64u);
    EXPECT_EQ(Put(PutSubfeedConfigV3, SubfeedConfigV3()).size(), 30u);
    // A breaker record is 2 + 10 words = 22 bytes, and a CT record is five words and one float =
    // 14.
    EXPECT_EQ(Put(PutBreakerConfigV3, BreakerConfig()).size(), 22u);
    EXPECT_EQ(Put(PutCtConfigV3, CtConfig()).size(), 14u);
    PanelConfigV3 panel;
    panel.PanelName = "ab";
    panel.MainFeed.Name = "cde";
    // The panel and main-feed names add their lengths: 64 + 2 + 3 = 69.
    EXPECT_EQ(Put(PutPanelConfigV3, panel).size(), 69u);
}

TEST(QvdfV3Records, SubfeedLayoutEndsWithReservedWord)
{
    // The closing word 0xA55A follows the six CTs little-endian, as 0x5A then 0xA5.
    const Bytes expected = {1, 0, 'S', 1, 0, 2,  0, 3,  0, 4,  0, 5,  0, 6,    0,   7,
                            0, 8, 0,   9, 0, 10, 0, 11, 0, 12, 0, 13, 0, 0x5A, 0xA5};
    EXPECT_EQ(Put(PutSubfeedConfigV3, SampleSubfeed()), expected);
}

TEST(QvdfV3Records, RoundTrips)
{
    const QvdfConfigV3 c = Filled();
    {
        const Bytes bytes = Put(PutUnitConfigV3, c.Unit);
        Buffer in(bytes.data(), int(bytes.size()));
        UnitConfigV3 r;
        // GetUnitRecord and GetPanelRecord choose their reader by schema number; with 3, they must
        // consume exactly the bytes the schema-3 writer produced.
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
        // One byte short: the read must fail rather than return a partial record.
        Buffer in(bytes.data(), int(bytes.size()) - 1);
        SubfeedConfigV3 r;
        EXPECT_FALSE(GetSubfeedConfigV3(in, r)) << "a short record fails";
        // The closing word is the last field, so a short buffer leaves it at 0.
        EXPECT_EQ(r.Reserved, 0);
    }
}

TEST(QvdfV3File, EmptyStringsGive4194BytesAndLoadBack)
{
    const QvdfConfigV3 empty;
    const Bytes file = SaveBytes(empty);
    // 4194 = 4 header bytes plus a 4190-byte payload: 2 for the schema, 80 for the unit, 2 × (64 +
    // 42 × 22 + 8 × 30) = 2456 for the panels, and 118 × 14 = 1652 for the CTs.
    ASSERT_EQ(file.size(), 4194u);
    EXPECT_EQ(file[4], 3);
    EXPECT_EQ(file[5], 0);
    // The low two header bytes hold the payload count, which leaves out the four header bytes
    // themselves.
    EXPECT_EQ(uint32_t(file[0] | file[1] << 8), 4190u);
}

TEST(QvdfV3File, RoundTripIsByteExact)
{
    const Bytes file = SaveBytes(Filled());
    MemFile in(file);
    QvdfConfigV3 loaded;
    // why starts at WriteFailed, so only a load that writes Ok passes the next check.
    ConfigFileResult why = ConfigFileResult::WriteFailed;
    ASSERT_TRUE(loaded.Load(in.Fd(), &why));
    EXPECT_EQ(why, ConfigFileResult::Ok);
    EXPECT_EQ(SaveBytes(loaded), file);
    // This is the last breaker record before the CT table, so its name shows the panels were read
    // through.
    EXPECT_EQ(loaded.Panels[1].Breakers[41].Name, "B41");
}

TEST(QvdfV3File, BytesAfterTheCountedPayloadAreNotRead)
{
    Bytes file = SaveBytes(Filled());
    // The loader reads only as many bytes as the header counts, so the two extra bytes are
    // ignored, and a save gives back the file without them.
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
    // Each case damages a saved empty schema-3 file in one place and names the refusal Load must
    // report.
    const Case cases[] = {
        {"schema 4", [](Bytes& f) { f[4] = 4; }, ConfigFileResult::BadSchema},
        {"schema 5", [](Bytes& f) { f[4] = 5; }, ConfigFileResult::BadSchema},
        {"43 breakers in panel A",
         [](Bytes& f) {
             // Unit record of an empty name, then three empty strings and
             // the five reserved words and the layout of panel A.
             const size_t at = 4 + 2 + 80 + 6 + 12;
             // This is the low byte of panel A's BreakerCnt; 43 exceeds the 42 records a panel
             // holds. The next word, SubfeedCnt, gets 9 against 8 records.
             f[at] = 43;
         },
         ConfigFileResult::BadCounts},
        {"9 subfeeds in panel A", [](Bytes& f) { f[4 + 2 + 80 + 6 + 14] = 9; }, ConfigFileResult::BadCounts},
        {"byte after the last CT",
         [](Bytes& f) {
             // The added byte is counted into the payload by rewriting the low two length bytes.
             // The loader then reads it as payload and refuses it, unlike the uncounted bytes of
             // the test above.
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
        // A refused load must leave the target as it was, which this marker name checks after each
        // case. why starts at Ok, so each refusal must overwrite it.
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
    // 9 exceeds the 8 subfeed records a panel holds. Save must refuse before writing anything,
    // which the empty output checks.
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
    // The target starts from defaults with some unit fields changed, so the checks below can
    // separate fields the conversion sets from those it leaves alone.
    target.SetDefaults();
    target.Unit.CrossConfig = true;
    target.Unit.BaudRate = 19200;
    target.Unit.Protocol = 2;
    target.Unit.Unused[1] = 5;
    ASSERT_TRUE(ConvertConfigV3(source, target));

    EXPECT_EQ(target.Unit.UnitName, "LEGACY");
    EXPECT_EQ(target.Unit.UnitAddr, 7);
    // CrossConfig, BaudRate and Parity get false, 9600 and 0, whatever the target held.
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
        // The source Layout is 0, yet the target gets 1; PanelSize becomes 42 and MainBoardType
        // the panel index.
        EXPECT_EQ(panel.Layout, 1) << "the schema-3 layout is not taken over";
        EXPECT_EQ(panel.PanelSize, 42);
        EXPECT_EQ(panel.MainBoardType, p);
        EXPECT_EQ(panel.Connector1Type, 0);
        EXPECT_EQ(panel.Connector2Type, 1);
        // Source Reserved2 to Reserved5 (12 to 15) land in LargePanelCtConnections,
        // LargePanelType, Reserved4 and Reserved5. Source Reserved1 (11) shows in none of the
        // checked fields.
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
        // The main feed gains Placement 0 and Hysteresis 5, and its closing word 0xA55A becomes 0.
        EXPECT_EQ(main.Hysteresis, 5);
        EXPECT_EQ(main.GroundOverCurrent, 7);
        EXPECT_EQ(main.Ct, (std::array<uint16_t, 6>{8, 9, 10, 11, 12, 13}));
        EXPECT_EQ(main.Reserved, 0);

        EXPECT_EQ(block.Breakers[1].Name, "B1");
        EXPECT_EQ(block.Breakers[1].Ct[0], 1);
        // Only the two counted breakers are taken over. From record 2 on, each becomes UNUSED at
        // position 0 with no CTs, though the source held B2 to B41 there.
        for (int j = 2; j < kMaxBreakers; ++j) {
            EXPECT_EQ(block.Breakers[j].Name, "UNUSED");
            EXPECT_EQ(block.Breakers[j].Position, 0);
            EXPECT_EQ(block.Breakers[j].Ct, (std::array<uint16_t, 3>{127, 127, 127}));
        }
        EXPECT_EQ(block.Subfeeds[0].Name, "S0");
        EXPECT_EQ(block.Subfeeds[0].Placement, 2);
        EXPECT_EQ(block.Subfeeds[0].Hysteresis, 5);
        EXPECT_EQ(block.Subfeeds[0].NeutralOverCurrent, 6);
        // Uncounted subfeeds likewise become UNUSED with rating 0 and no CTs, but with Placement 2
        // and Hysteresis 0, while the counted subfeed gets Hysteresis 5.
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
    // A count past the records makes the conversion refuse. The target had no SetDefaults, and its
    // marked name shows nothing was written to it.
    source.Panels[1].Panel.BreakerCnt = 43;
    QvdfConfig target;
    target.Unit.UnitName = "KEEP";
    EXPECT_FALSE(ConvertConfigV3(source, target));
    EXPECT_EQ(target.Unit.UnitName, "KEEP");
}

} // namespace
