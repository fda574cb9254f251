// Adding and deleting breakers and subfeeds, with the CT numbering.
#include "PanelEdits.h"

#include "Buffer.h"
#include "QvdfConfig.h"

#include <gtest/gtest.h>

using namespace qvdf_config;

namespace {

// Returns a configuration after SetDefaults, so every test starts from the same baseline and no
// test sees another's changes.
QvdfConfig Defaults()
{
    QvdfConfig c;
    c.SetDefaults();
    return c;
}

// One expected pole CT: the panel index, panel size, layout, both connector codes, the large-panel
// connection flag, the zero-based position index d, the zero-based pole within the breaker, and
// the expected CT number.
struct CtCase {
    const char* what;
    int panel;
    uint16_t size, layout, c1, c2, largeConnections;
    int d, pole;
    unsigned ct;
};

// Panel A 42 positions Layout 1 unless a case says otherwise.
const CtCase kCtCases[] = {
    {"first right-column position, both normal", 0, 42, 1, 0, 0, 0, 21, 0, 26},
    {"its second pole", 0, 42, 1, 0, 0, 0, 21, 1, 27},
    {"connector 1 reversed, first position", 0, 42, 1, 10, 0, 0, 0, 0, 25},
    {"connector 1 reversed, last left position", 0, 42, 1, 10, 0, 0, 20, 0, 5},
    {"connector 2 reversed", 0, 42, 1, 0, 1, 0, 21, 0, 46},
    {"panel B first position", 1, 42, 1, 0, 0, 0, 0, 0, 64},
    {"panel B connector 2", 1, 42, 1, 0, 0, 0, 41, 0, 105},
    {"Layout 0 continues down the panel", 0, 42, 0, 0, 0, 0, 30, 0, 35},
    {"small Layout 1 panel: right column starts at 21", 0, 30, 1, 0, 0, 0, 15, 0, 26},
    {"large panel, straight connections", 0, 84, 0, 0, 0, 0, 50, 0, 72},
    {"large panel, swapped connections", 0, 84, 0, 0, 0, 1, 50, 0, 34},
    {"large panel positions 22..42 on connector 2", 0, 84, 0, 0, 0, 0, 21, 0, 26},
    {"large panel positions 22..42 on B's connector 1", 0, 84, 0, 0, 0, 1, 21, 0, 64},
    {"large panel last positions on B's connector 2", 0, 84, 0, 0, 0, 0, 83, 0, 105},
    {"large Layout 1 right column starts at 42", 0, 84, 1, 0, 0, 0, 42, 0, 64},
};

// Each case starts from defaults and changes only the fields it lists, and SCOPED_TRACE names the
// failing case. For example, on a 42-position Layout 1 panel A, index 21 gives CT 26 and its
// second pole gives 27. The same index on an 84-position Layout 0 panel gives 26. Index 42 on an
// 84-position Layout 1 panel gives 64.
TEST(BreakerPoleCt, Numbering)
{
    for (const CtCase& c : kCtCases) {
        SCOPED_TRACE(c.what);
        QvdfConfig config = Defaults();
        PanelConfig& p = config.Panels[c.panel].Panel;
        p.PanelSize = c.size;
        p.Layout = c.layout;
        p.Connector1Type = c.c1;
        p.Connector2Type = c.c2;
        // The connection flag is always written to panel A, including when the case is about panel
        // B. That is because the swapped-connections cases expect it to be read from Panels[0].
        config.Panels[0].Panel.LargePanelCtConnections = c.largeConnections;
        EXPECT_EQ(BreakerPoleCt(config, c.panel, c.d, c.pole), c.ct);
    }
}

TEST(AddBreaker, StoresANamedRecordInSlotOrder)
{
    QvdfConfig config = Defaults();
    // Slot 2 (position index 21) first, then slot 1 goes before it.
    AddResult r = AddBreaker(config, 0, 2, 2, 21);
    // Slot 2 goes into an empty panel, so it lands at index 0. Slot 1 then also reports index 0,
    // because records are kept in slot order and it is inserted ahead of slot 2.
    ASSERT_TRUE(r.Added()) << r.message;
    EXPECT_EQ(r.index, 0);
    r = AddBreaker(config, 0, 1, 1, 0);
    ASSERT_TRUE(r.Added()) << r.message;
    EXPECT_EQ(r.index, 0);
    const PanelBlock& b = config.Panels[0];
    ASSERT_EQ(b.Panel.BreakerCnt, 2);
    const BreakerConfig& two = b.Breakers[1];
    // The name follows the slot number, and Position is the index plus one: 21 + 1 = 22.
    EXPECT_EQ(two.Name, "BREAKER #02");
    EXPECT_EQ(two.Position, 22);
    EXPECT_EQ(two.Poles, 2);
    EXPECT_EQ(two.Rating, 20);
    EXPECT_EQ(two.OverCurrentAlarm, 80);
    EXPECT_EQ(two.OverCurrentWarning, 75);
    EXPECT_EQ(two.UnderCurrentAlarm, 0);
    EXPECT_EQ(two.Hysteresis, 5);
    // The two poles take CTs 26 and 27, as in the numbering table, and the unused third entry
    // holds 127.
    EXPECT_EQ(two.Ct, (std::array<uint16_t, 3>{26, 27, 127}));
    EXPECT_EQ(b.Breakers[0].Name, "BREAKER #01");
    // Slot 1, at index 0 of panel A, takes CT 5.
    EXPECT_EQ(b.Breakers[0].Ct[0], 5);
}

// Every refusal must return its exact message and leave the whole configuration unchanged. This
// includes slot 42 at index 41 with two poles, whose second pole would need index 42 on a
// 42-position panel.
TEST(AddBreaker, RefusalsChangeNothing)
{
    struct Case {
        const char* what;
        void (*prepare)(QvdfConfig&);
        unsigned slot;
        int poles, d;
        const char* message;
    };
    const Case cases[] = {
        {"second pole's CT in use",
         [](QvdfConfig& c) {
             // A panel B breaker already holds CT 27, which is the second-pole CT of slot 2 on
             // panel A. So the conflict is found across panels.
             c.Panels[1].Panel.BreakerCnt = 1;
             c.Panels[1].Breakers[0].Position = 1;
             c.Panels[1].Breakers[0].Poles = 1;
             c.Panels[1].Breakers[0].Ct[0] = 27;
         },
         2, 2, 21, "Cannot add breaker: CT 'Module 23' is already in use"},
        {"CT in use, cross-configuration name",
         [](QvdfConfig& c) {
             // With cross-configuration on, the CT label in the message gains a panel prefix. Here
             // the auxiliary subfeed holds CT 26, the new breaker's only CT.
             c.Unit.CrossConfig = true;
             c.Panels[0].Subfeeds[0].Ct = {26, 127, 127, 127, 127, 127};
             c.Panels[0].Subfeeds[0].Placement = SubfeedConfig::kAuxiliary;
             c.Panels[0].Subfeeds[0].Position = 1;
             c.Panels[0].Panel.SubfeedCnt = 1;
         },
         2, 1, 21, "Cannot add breaker: CT 'A-Module 22' is already in use"},
        {"large panel of unknown type",
         [](QvdfConfig& c) {
             // An 84-position panel needs a known large-panel type before any breaker can be
             // placed.
             c.Panels[0].Panel.PanelSize = 84;
             c.Panels[0].Panel.LargePanelType = 0;
         },
         1, 1, 0, "OnAddBreakerOne(): Unit Type Unknown, please select a unit type before adding a breaker."},
        {"full breaker table",
         [](QvdfConfig& c) {
             // With the type known, a table that already holds 84 breakers refuses another.
             c.Panels[0].Panel.PanelSize = 84;
             c.Panels[0].Panel.LargePanelType = 1;
             c.Panels[0].Panel.BreakerCnt = 84;
         },
         1, 1, 0, "Cannot add breaker: the panel already holds 84 breakers"},
        {"poles past the panel's end", [](QvdfConfig&) {}, 42, 2, 41, "Cannot add breaker: its positions are not free"},
        {"over a placed breaker",
         [](QvdfConfig& c) {
             // The existing breaker at Position 2 (index 1) overlaps the second pole of a two-pole
             // breaker that starts at index 0.
             c.Panels[0].Panel.BreakerCnt = 1;
             c.Panels[0].Breakers[0].Position = 2;
             c.Panels[0].Breakers[0].Poles = 1;
             c.Panels[0].Breakers[0].Ct[0] = 6;
         },
         1, 2, 0, "Cannot add breaker: its positions are not free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvdfConfig config = Defaults();
        c.prepare(config);
        // The copy is taken after prepare, so only AddBreaker's own effects are compared.
        QvdfConfig before = config;
        const AddResult r = AddBreaker(config, 0, c.slot, c.poles, c.d);
        EXPECT_FALSE(r.Added());
        EXPECT_EQ(r.message, c.message);
        // Serialising both configurations and comparing the bytes checks every saved field at
        // once, not a chosen few.
        Buffer a(kConfigFileCapacity), b(kConfigFileCapacity);
        ASSERT_TRUE(config.SaveToBuffer(a));
        ASSERT_TRUE(before.SaveToBuffer(b));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.ReadAt(0)), a.Readable()),
                  std::string(reinterpret_cast<const char*>(b.ReadAt(0)), b.Readable()));
    }
}

// AddBreaker runs a correction over the whole configuration after inserting, and its effects are
// kept. CT 60's SignalPath is disturbed first so the test can see that correction reach a CT the
// new breaker does not use.
TEST(AddBreaker, TheCorrectionAfterTheAddIsKept)
{
    QvdfConfig config = Defaults();
    config.Cts[60].SignalPath = 5;
    const AddResult r = AddBreaker(config, 0, 2, 1, 21);
    ASSERT_TRUE(r.Added()) << r.message;
    // The new pole's CT takes the panel's voltage in the same correction
    // that mends the rest of the configuration.
    EXPECT_EQ(config.Cts[60].SignalPath, 0);
    EXPECT_EQ(config.Cts[26].VoltageIndex, 0);
    std::string minor;
    // Validate must count no problems after the add; if it finds any, the minor text is printed.
    EXPECT_EQ(config.Validate(false, &minor, nullptr), 0) << minor;
}

// Deleting resets the released CTs' VoltageIndex to 7 but keeps their Primary. It refuses any
// index that names no record.
TEST(DeleteRecords, FreeTheirCtsAndCloseTheGap)
{
    QvdfConfig config = Defaults();
    ASSERT_TRUE(AddBreaker(config, 0, 1, 1, 0).Added());
    ASSERT_TRUE(AddBreaker(config, 0, 2, 2, 21).Added());
    const uint16_t primary = config.Cts[26].Primary;
    // Index 1 is the two-pole slot 2 breaker, so CTs 26 and 27 are released. CT 5, which the
    // remaining breaker uses, keeps its voltage index.
    ASSERT_TRUE(DeleteBreaker(config, 0, 1));
    EXPECT_EQ(config.Panels[0].Panel.BreakerCnt, 1);
    EXPECT_EQ(config.Cts[26].VoltageIndex, 7);
    EXPECT_EQ(config.Cts[27].VoltageIndex, 7);
    EXPECT_EQ(config.Cts[26].Primary, primary);
    EXPECT_NE(config.Cts[5].VoltageIndex, 7);
    // The same index now lies past the count, and -1 and panel 2 are out of range, so each of
    // these calls returns false.
    EXPECT_FALSE(DeleteBreaker(config, 0, 1));
    EXPECT_FALSE(DeleteBreaker(config, 0, -1));
    EXPECT_FALSE(DeleteBreaker(config, 2, 0));

    // A CT number past the table names no record to release.
    PanelBlock& b = config.Panels[1];
    b.Panel.SubfeedCnt = 2;
    b.Subfeeds[0].Name = "S0";
    b.Subfeeds[0].Ct = {64, 65, 120, 126, 127, 117};
    b.Subfeeds[1].Name = "S1";
    // This snapshot lets the loop check that only CTs 64, 65 and 117 change, and only in
    // VoltageIndex. Amps stays the same for every CT.
    const std::array<CtConfig, kCtCount> cts = config.Cts;
    ASSERT_TRUE(DeleteSubfeed(config, 1, 0));
    EXPECT_EQ(b.Panel.SubfeedCnt, 1);
    // Later records shift down one place to close the gap.
    EXPECT_EQ(b.Subfeeds[0].Name, "S1");
    for (int ct = 0; ct < kCtCount; ++ct) {
        const bool freed = ct == 64 || ct == 65 || ct == 117;
        EXPECT_EQ(config.Cts[ct].VoltageIndex, freed ? 7 : cts[ct].VoltageIndex) << ct;
        EXPECT_EQ(config.Cts[ct].Amps, cts[ct].Amps) << ct;
    }
}

// OfferSubfeeds picks a kind and a group list from the cross-configuration flag and the two main
// board types. With nothing in use, the mask has one set bit per offered group, and CanAddSubfeed
// is true only when some group is offered.
TEST(SubfeedOffer, GroupsByMainBoard)
{
    struct Case {
        bool cross;
        uint16_t boardA, boardB;
        int panel, kind;
        std::vector<int> groups;
    };
    // Cross-configuration with boards 0 and 1 offers groups 0..2 to either panel. Without it, each
    // panel gets one group of its own. Board 7 on panel A gives kind 9 and no groups.
    const Case cases[] = {
        {true, 0, 1, 0, 2, {0, 1, 2}},
        {true, 0, 1, 1, 2, {0, 1, 2}},
        {false, 0, 1, 0, 0, {0}},
        {false, 0, 1, 1, 1, {1}},
        {false, 4, 4, 0, 6, {3, 4, 5, 6, 7, 8, 9, 10}},
        {false, 4, 4, 1, 7, {11, 12, 13, 14, 15, 16, 17, 18}},
        {true, 2, 2, 1, 5, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {true, 3, 3, 0, 8, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {false, 2, 2, 0, 3, {3, 4, 5, 6, 7, 8, 9, 10}},
        {false, 7, 0, 0, 9, {}},
    };
    for (const Case& c : cases) {
        QvdfConfig config = Defaults();
        config.Unit.CrossConfig = c.cross;
        config.Panels[0].Panel.MainBoardType = c.boardA;
        config.Panels[1].Panel.MainBoardType = c.boardB;
        const SubfeedOffer offer = OfferSubfeeds(config, c.panel);
        EXPECT_EQ(offer.kind, c.kind);
        EXPECT_EQ(offer.groups, c.groups);
        // For eight groups the mask is (1 << 8) - 1 = 0xFF, and for an empty list it is 0.
        EXPECT_EQ(offer.mask, (1u << c.groups.size()) - 1);
        EXPECT_EQ(CanAddSubfeed(config, c.panel), !c.groups.empty());
    }
}

TEST(SubfeedOffer, GroupsInUseAreNotOffered)
{
    QvdfConfig config = Defaults();
    config.Panels[0].Panel.MainBoardType = 4;
    config.Panels[0].Panel.BreakerCnt = 1;
    config.Panels[0].Breakers[0].Poles = 1;
    config.Panels[0].Breakers[0].Position = 1;
    config.Panels[0].Breakers[0].Ct[0] = 41; // group 5's ground
    const SubfeedOffer offer = OfferSubfeeds(config, 0);
    // Board 4 on panel A offers groups 3..10. Group 5 is third in that list, so bit 2 is cleared
    // from 0xFF.
    EXPECT_EQ(offer.mask, 0xFFu & ~(1u << 2));
    // Picking the cleared entry, choice 2, returns index -1.
    EXPECT_EQ(AddSubfeed(config, 0, SubfeedConfig::kAuxiliary, 0, 2, 0).index, -1);
}

// Panel B with board 4 offers groups 11..18, so choice 1 is group 12. d 3 is stored as Position 4,
// and size 1 gives rating 225.
TEST(AddSubfeed, SetsUpTheGroupsCtsAndTheRecord)
{
    QvdfConfig config = Defaults();
    config.Panels[1].Panel.MainBoardType = 4; // panel B kind 7: groups 11..18
    const uint16_t path = config.Cts[68].SignalPath;
    const AddResult r = AddSubfeed(config, 1, SubfeedConfig::kAuxiliary, 3, 1, 1);
    ASSERT_TRUE(r.Added()) << r.message;
    const SubfeedConfig& s = config.Panels[1].Subfeeds[r.index];
    EXPECT_EQ(s.Name, "SUBFEED #02");
    EXPECT_EQ(s.Rating, 225);
    EXPECT_EQ(s.Placement, SubfeedConfig::kAuxiliary);
    EXPECT_EQ(s.Position, 4);
    EXPECT_EQ(s.Poles, 3);
    EXPECT_EQ(s.OverCurrentAlarm, 80);
    EXPECT_EQ(s.OverCurrentWarning, 70);
    EXPECT_EQ(s.NeutralOverCurrent, 95);
    EXPECT_EQ(s.GroundOverCurrent, 5);
    EXPECT_EQ(s.Hysteresis, 5);
    // The record holds phase CTs 68..70, neutral 71 and ground 99; its sixth entry is 127.
    EXPECT_EQ(s.Ct, (std::array<uint16_t, 6>{68, 69, 70, 71, 99, 127}));
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(config.Cts[68 + j].Primary, 500);
        EXPECT_EQ(config.Cts[68 + j].Secondary, 1);
        // Phase CTs take the size's primary, secondary 1, and voltage indexes 3, 4 and 5 in pole
        // order.
        EXPECT_EQ(config.Cts[68 + j].VoltageIndex, 3 + j);
        EXPECT_FLOAT_EQ(config.Cts[68 + j].Amps, 2.25f);
    }
    // SignalPath on the phase CT is left as it was.
    EXPECT_EQ(config.Cts[68].SignalPath, path);
    EXPECT_EQ(config.Cts[71].Primary, 500);
    EXPECT_EQ(config.Cts[71].VoltageIndex, 7);
    EXPECT_FLOAT_EQ(config.Cts[71].Amps, 3.9375f);
    EXPECT_EQ(config.Cts[99].Primary, 100);
    EXPECT_FLOAT_EQ(config.Cts[99].Amps, 0.25f);
}

// Size index 0..3 sets both the rating and the phase CT primary. CT 47 is the first CT that choice
// 0 yields under the defaults.
TEST(AddSubfeed, PrimaryBySize)
{
    const struct {
        int size;
        uint16_t rating, primary;
    } cases[] = {{0, 100, 200}, {1, 225, 500}, {2, 250, 1000}, {3, 400, 1000}};
    for (const auto& c : cases) {
        QvdfConfig config = Defaults();
        ASSERT_TRUE(AddSubfeed(config, 0, SubfeedConfig::kAuxiliary, 0, 0, c.size).Added());
        EXPECT_EQ(config.Panels[0].Subfeeds[0].Rating, c.rating);
        EXPECT_EQ(config.Cts[47].Primary, c.primary);
    }
}

// Each call uses a different choice, because a group taken by one subfeed is no longer offered.
// Every call reports index 0, because each new record sorts ahead of those already stored.
TEST(AddSubfeed, KeepsPlacementAndPositionOrder)
{
    QvdfConfig config = Defaults();
    config.Panels[0].Panel.MainBoardType = 4;
    EXPECT_EQ(AddSubfeed(config, 0, SubfeedConfig::kAuxiliary, 5, 0, 0).index, 0);
    EXPECT_EQ(AddSubfeed(config, 0, SubfeedConfig::kAuxiliary, 2, 1, 0).index, 0);
    // In the panel: placement 1 sorts before the auxiliary ones, by slot
    // number (position index 21 is slot 2, index 3 is slot 7).
    EXPECT_EQ(AddSubfeed(config, 0, SubfeedConfig::kInPanel, 3, 2, 0).index, 0);
    // The final order is in-panel subfeeds by slot, then auxiliary ones by position: 22, 4, 3, 6.
    EXPECT_EQ(AddSubfeed(config, 0, SubfeedConfig::kInPanel, 21, 3, 0).index, 0);
    const PanelBlock& b = config.Panels[0];
    EXPECT_EQ(b.Subfeeds[0].Position, 22);
    EXPECT_EQ(b.Subfeeds[1].Position, 4);
    EXPECT_EQ(b.Subfeeds[2].Position, 3);
    EXPECT_EQ(b.Subfeeds[3].Position, 6);
}

// Each refusal must come before any CT primary is written.
TEST(AddSubfeed, RefusedBeforeAnyCtChanges)
{
    struct Case {
        const char* what;
        int placement, d, choice, size;
        void (*prepare)(QvdfConfig&);
        const char* message;
    };
    // Auxiliary d 16 would be Position 17. A choice past the single group the defaults offer, or
    // size 4 past the four sizes, is refused with an empty message.
    const Case cases[] = {
        {"full subfeed table", SubfeedConfig::kAuxiliary, 0, 0, 0,
         [](QvdfConfig& c) {
             c.Panels[0].Panel.SubfeedCnt = 16;
             for (int i = 0; i < 16; ++i) {
                 c.Panels[0].Subfeeds[i].Placement = SubfeedConfig::kAuxiliary;
                 c.Panels[0].Subfeeds[i].Position = uint16_t(i + 1);
             }
         },
         "Cannot add subfeed: the panel already holds 16 subfeeds"},
        {"auxiliary position taken", SubfeedConfig::kAuxiliary, 0, 0, 0,
         [](QvdfConfig& c) {
             c.Panels[0].Panel.SubfeedCnt = 1;
             c.Panels[0].Subfeeds[0].Placement = SubfeedConfig::kAuxiliary;
             c.Panels[0].Subfeeds[0].Position = 1;
         },
         "Cannot add subfeed: its positions are not free"},
        {"auxiliary position past 16", SubfeedConfig::kAuxiliary, 16, 0, 0, [](QvdfConfig&) {},
         "Cannot add subfeed: its positions are not free"},
        {"in-panel run past the end", SubfeedConfig::kInPanel, 40, 0, 0, [](QvdfConfig&) {},
         "Cannot add subfeed: its positions are not free"},
        {"choice outside the list", SubfeedConfig::kAuxiliary, 0, 1, 0, [](QvdfConfig&) {}, ""},
        {"size outside the list", SubfeedConfig::kAuxiliary, 0, 0, 4, [](QvdfConfig&) {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QvdfConfig config = Defaults();
        c.prepare(config);
        const std::array<CtConfig, kCtCount> cts = config.Cts;
        const AddResult r = AddSubfeed(config, 0, c.placement, c.d, c.choice, c.size);
        EXPECT_FALSE(r.Added());
        EXPECT_EQ(r.message, c.message);
        for (int ct = 0; ct < kCtCount; ++ct)
            EXPECT_EQ(config.Cts[ct].Primary, cts[ct].Primary) << ct;
    }
}

} // namespace
