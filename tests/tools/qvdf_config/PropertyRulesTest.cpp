// Field rules of the breaker group, the current-setpoint rules and the
// unit-type radios.
#include "PropertyRules.h"

#include "QvdfConfig.h"

#include <gtest/gtest.h>

using namespace qvdf_config;

namespace {

// CheckCurrentSetpoints returns these exact texts and the table compares them verbatim.
const char kAlarmRange[] = "Over Current Alarm Setpoint must be between 0 - 100%.";
const char kWarningRange[] = "Over Current Warning Setpoint must be between 0 - 95%.";
const char kUnderRange[] = "Under Current Alarm Setpoint must be between 0 - 90%.";
const char kAlarmOverWarning[] =
    "Over Current Alarm Setpoint must be at least 5% greater than the Over Current Warning Setpoint.";
const char kAlarmOverUnder[] =
    "Over Current Alarm Setpoint must be at least 10% greater than the Under Current Alarm Setpoint.";
const char kWarningOverUnder[] =
    "Over Current Warning Setpoint must be at least 5% greater than the Under Current Alarm Setpoint.";

// One check: the selection type, the over-current alarm a, the warning w, the under-current alarm
// u, and the expected message.
struct SetpointCase {
    int type;
    unsigned a, w, u;
    const char* message; // nullptr: passes
};

// Ranges are alarm 0..100, warning 0..95 and under 0..90. Alarm must be at least 5 over warning
// and 10 over under, and warning at least 5 over under. A zero setpoint escapes the pair rules: 0,
// 54, 50 fails only on warning over under. A range error is reported before a pair error, as with
// 100, 96. With 59, 55, 50, alarm over warning is reported first. Subfeeds and main feeds ignore
// u, so 84, 80, 99 fails only because 84 < 80 + 5.
const SetpointCase kSetpoints[] = {
    {kSelectBreaker, 80, 76, 0, kAlarmOverWarning},
    {kSelectBreaker, 80, 75, 0, nullptr},
    {kSelectBreaker, 0, 0, 95, kUnderRange},
    {kSelectBreaker, 0, 0, 50, nullptr},
    {kSelectBreaker, 60, 50, 46, kWarningOverUnder},
    {kSelectBreaker, 60, 55, 50, nullptr},
    {kSelectBreaker, 59, 0, 50, kAlarmOverUnder},
    {kSelectBreaker, 60, 0, 50, nullptr},
    {kSelectBreaker, 0, 54, 50, kWarningOverUnder},
    {kSelectBreaker, 0, 55, 50, nullptr},
    {kSelectBreaker, 101, 0, 0, kAlarmRange},
    {kSelectBreaker, 100, 96, 0, kWarningRange},
    {kSelectBreaker, 59, 55, 50, kAlarmOverWarning},
    {kSelectBreaker, 0, 0, 0, nullptr},
    {kSelectSubfeed, 100, 0, 0, nullptr},
    {kSelectSubfeed, 5, 0, 0, nullptr},
    {kSelectSubfeed, 101, 0, 0, kAlarmRange},
    {kSelectSubfeed, 80, 96, 0, kWarningRange},
    {kSelectSubfeed, 80, 76, 0, kAlarmOverWarning},
    {kSelectSubfeed, 80, 75, 0, nullptr},
    {kSelectMainFeed, 0, 95, 0, nullptr},
    {kSelectMainFeed, 84, 80, 99, kAlarmOverWarning}, // the under-current value is no rule of a feed
};

TEST(CheckCurrentSetpoints, Table)
{
    for (const SetpointCase& c : kSetpoints) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " A " << c.a << " W " << c.w << " U " << c.u);
        const SetpointCheck r = CheckCurrentSetpoints(c.type, c.a, c.w, c.u);
        // passed must be true exactly when the message is empty.
        EXPECT_EQ(r.passed, c.message == nullptr);
        EXPECT_EQ(r.message, c.message ? c.message : "");
    }
}

// With nothing selected, the check fails but carries no message.
TEST(CheckCurrentSetpoints, NothingSelectedNeverPasses)
{
    const SetpointCheck r = CheckCurrentSetpoints(kSelectNone, 0, 0, 0);
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.message, "");
}

// Each field's limit comes from FieldMaximum. The under-current alarm takes 200 but not 250, the
// neutral alarm refuses 201, the ground alarm takes 5000 and the rating takes 65535. Surrounding
// spaces are accepted. Signs, trailing letters, empty or blank text and values over the limit are
// refused, and value stays 0.
TEST(ParseUnsignedField, Table)
{
    struct Case {
        const char* text;
        BreakerField field;
        bool ok;
        unsigned value;
    };
    const Case cases[] = {
        {"80", BreakerField::OcAlarm, true, 80},
        {" 12 ", BreakerField::Rating, true, 12},
        {"200", BreakerField::UcAlarm, true, 200},
        {"250", BreakerField::UcAlarm, false, 0},
        {"201", BreakerField::NeutralAlarm, false, 0},
        {"5000", BreakerField::GroundAlarm, true, 5000}, // in amps, not a percent
        {"65535", BreakerField::Rating, true, 65535},
        {"70000", BreakerField::Rating, false, 0}, // never kept as its low 16 bits
        {"99999999999999999999", BreakerField::Hysteresis, false, 0},
        {"-1", BreakerField::Rating, false, 0},
        {"+1", BreakerField::Rating, false, 0},
        {"1a", BreakerField::Rating, false, 0},
        {"", BreakerField::Rating, false, 0},
        {"  ", BreakerField::Rating, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        unsigned value = 0;
        EXPECT_EQ(ParseUnsignedField(c.text, FieldMaximum(c.field), value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

// For each selection type 0..3, this checks whether a row is shown and whether it is editable.
// Position and Poles are never editable. The under-current row belongs to one type, and the
// neutral and ground rows belong to two others.
TEST(BreakerFields, RowsEnabledAndUnlockedBySelection)
{
    using F = BreakerField;
    struct Case {
        F field;
        bool enabled[4]; // types 0..3
        bool unlocked[4];
    };
    const Case cases[] = {
        {F::Name, {1, 1, 1, 1}, {1, 0, 1, 1}},         {F::Position, {1, 0, 1, 1}, {0, 0, 0, 0}},
        {F::Poles, {1, 1, 1, 1}, {0, 0, 0, 0}},        {F::Rating, {1, 1, 1, 1}, {1, 1, 1, 1}},
        {F::OcWarning, {1, 1, 1, 1}, {1, 1, 1, 1}},    {F::UcAlarm, {0, 0, 1, 0}, {0, 0, 1, 0}},
        {F::NeutralAlarm, {0, 1, 0, 1}, {1, 1, 0, 1}}, {F::GroundAlarm, {0, 1, 0, 1}, {1, 1, 0, 1}},
        {F::Hysteresis, {1, 1, 1, 1}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases)
        for (int type = 0; type < 4; ++type) {
            EXPECT_EQ(FieldEnabled(c.field, type), c.enabled[type]) << int(c.field) << " type " << type;
            EXPECT_EQ(FieldUnlocked(c.field, type), c.unlocked[type]) << int(c.field) << " type " << type;
        }
}

// Panel A holds one two-pole breaker and two subfeeds, one in the panel and one auxiliary. Loading
// and storing are checked against these known records.
class BreakerFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        config.SetDefaults();
        PanelBlock& b = config.Panels[0];
        b.Panel.BreakerCnt = 1;
        b.Breakers[0].Name = "B1";
        b.Breakers[0].Position = 22; // slot 2 of a 42-position Layout 1 panel
        b.Breakers[0].Poles = 2;
        b.Breakers[0].Rating = 30;
        b.Breakers[0].UnderCurrentAlarm = 10;
        b.Panel.SubfeedCnt = 2;
        b.Subfeeds[0].Name = "IN";
        b.Subfeeds[0].Placement = SubfeedConfig::kInPanel;
        b.Subfeeds[0].Position = 2; // slot 3
        b.Subfeeds[1].Name = "AUX";
        b.Subfeeds[1].Placement = SubfeedConfig::kAuxiliary;
        b.Subfeeds[1].Position = 4;
        b.Subfeeds[1].NeutralOverCurrent = 90;
    }
    QvdfConfig config;
};

// Breakers and in-panel subfeeds show their position as a slot, while auxiliary subfeeds show the
// stored position. A selection that names no record shows the placeholder name and zero values.
TEST_F(BreakerFieldsTest, LoadShowsSlotNumbersAndEmptyForNothing)
{
    const PanelBlock& b = config.Panels[0];
    BreakerFields f = LoadBreakerFields(b, kSelectBreaker, 0);
    EXPECT_EQ(f.name, "B1");
    EXPECT_EQ(f.position, 2u);
    EXPECT_EQ(f.poles, 2u);
    EXPECT_EQ(f.ucAlarm, 10u);
    // In-panel Position 2 shows as slot 3.
    EXPECT_EQ(LoadBreakerFields(b, kSelectSubfeed, 0).position, 3u);
    f = LoadBreakerFields(b, kSelectSubfeed, 1);
    EXPECT_EQ(f.position, 4u);
    EXPECT_EQ(f.neutralAlarm, 90u);
    // Each pair names a type and index with no matching record, including negative indexes.
    for (auto sel : {std::make_pair(0, -1), std::make_pair(2, 1), std::make_pair(3, 2), std::make_pair(2, -5)}) {
        f = LoadBreakerFields(b, sel.first, sel.second);
        EXPECT_EQ(f.name, "No Breaker Selected");
        EXPECT_EQ(f.rating, 0u);
    }
}

// Store writes the editable values back but never a breaker's position or poles. An in-panel
// subfeed's slot is turned back into a position, while an auxiliary position is not written.
TEST_F(BreakerFieldsTest, StoreWritesBackOnlyTheStoredFields)
{
    PanelBlock& b = config.Panels[0];
    BreakerFields f = LoadBreakerFields(b, kSelectBreaker, 0);
    f.rating = 40;
    f.position = 9;
    f.poles = 3;
    f.neutralAlarm = 50;
    ASSERT_TRUE(StoreBreakerFields(b, kSelectBreaker, 0, f));
    EXPECT_EQ(b.Breakers[0].Rating, 40);
    // Position and poles stay 22 and 2, even though f asked for slot 9 and three poles.
    EXPECT_EQ(b.Breakers[0].Position, 22);
    EXPECT_EQ(b.Breakers[0].Poles, 2);

    f = LoadBreakerFields(b, kSelectSubfeed, 0);
    f.position = 5; // slot 5 is position 3
    ASSERT_TRUE(StoreBreakerFields(b, kSelectSubfeed, 0, f));
    EXPECT_EQ(b.Subfeeds[0].Position, 3);
    f = LoadBreakerFields(b, kSelectSubfeed, 1);
    f.position = 9;
    ASSERT_TRUE(StoreBreakerFields(b, kSelectSubfeed, 1, f));
    // The auxiliary Position stays 4 even though f asked for 9.
    EXPECT_EQ(b.Subfeeds[1].Position, 4);

    f = LoadBreakerFields(b, kSelectMainFeed, 0);
    f.groundAlarm = 7;
    ASSERT_TRUE(StoreBreakerFields(b, kSelectMainFeed, 0, f));
    // Main feed values are written into the panel's Mains.MainFeed record.
    EXPECT_EQ(b.Panel.Mains.MainFeed.GroundOverCurrent, 7);
}

// Store returns false and writes nothing for no selection, for an index past the breaker or
// subfeed count, or for a value a 16-bit record field cannot hold.
TEST_F(BreakerFieldsTest, StoreRefusesWhatTheRecordsCannotHold)
{
    PanelBlock& b = config.Panels[0];
    const PanelBlock before = b;
    BreakerFields f = LoadBreakerFields(b, kSelectBreaker, 0);
    EXPECT_FALSE(StoreBreakerFields(b, kSelectNone, -1, f));
    EXPECT_FALSE(StoreBreakerFields(b, kSelectBreaker, 1, f));
    EXPECT_FALSE(StoreBreakerFields(b, kSelectSubfeed, 16, f));
    // 70000 does not fit in Rating, so the whole store is refused and Rating keeps its old value.
    f.rating = 70000;
    EXPECT_FALSE(StoreBreakerFields(b, kSelectBreaker, 0, f));
    EXPECT_EQ(b.Breakers[0].Rating, before.Breakers[0].Rating);
    // This shows that the refused out-of-range breaker index wrote nothing into the unused record.
    EXPECT_EQ(b.Breakers[1].Name, before.Breakers[1].Name);
}

// With zy true, ApplyUnitType sets LargePanelType 1 and connections 1; otherwise it sets 2 and 0.
// It also rewrites panel A's connector 2 code and panel B's connector 1 code.
TEST(UnitType, RadiosFlipTheConnectorMounting)
{
    struct Case {
        bool zy;
        uint16_t aC2, bC1;
        uint16_t aC2After, bC1After, type, connections;
    };
    // For ZY, the pairs 10,9 and 0,1 become 9,10, while 1,0 becomes 0,1. For non-ZY, 0,1 becomes
    // 1,0, and both 9,10 and 7,7 become 10,9.
    const Case cases[] = {
        {true, 10, 9, 9, 10, 1, 1}, {true, 9, 10, 9, 10, 1, 1}, {true, 0, 1, 9, 10, 1, 1}, // a 50 A ZY unit's codes
        {true, 1, 0, 0, 1, 1, 1},   {false, 0, 1, 1, 0, 2, 0},  {false, 9, 10, 10, 9, 2, 0}, {false, 7, 7, 10, 9, 2, 0},
    };
    for (const Case& c : cases) {
        QvdfConfig config;
        config.SetDefaults();
        config.Panels[0].Panel.Connector2Type = c.aC2;
        config.Panels[1].Panel.Connector1Type = c.bC1;
        ApplyUnitType(config, c.zy);
        EXPECT_EQ(config.Panels[0].Panel.Connector2Type, c.aC2After) << c.aC2;
        EXPECT_EQ(config.Panels[1].Panel.Connector1Type, c.bC1After) << c.bC1;
        EXPECT_EQ(config.Panels[0].Panel.LargePanelType, c.type);
        EXPECT_EQ(config.Panels[0].Panel.LargePanelCtConnections, c.connections);
    }
}

// DetectUnitType reads panel B's layout and the four connector codes, and returns a type and an
// icon. It writes the type into panel A's LargePanelType and always gives a message.
TEST(UnitType, Detection)
{
    struct Case {
        uint16_t layoutB, aC1, aC2, bC1, bC2;
        int type;
        UnitTypeDetection::Icon icon;
    };
    // Codes 0, 9, 1, 10 with B on Layout 1 give type 1 and no icon. Codes 9, 1, 0, 10 give type 2
    // with an information icon. All-zero codes, or B on Layout 0, give type 0 with an error icon.
    const Case cases[] = {
        {1, 0, 9, 1, 10, 1, UnitTypeDetection::kNone},
        {1, 9, 1, 0, 10, 2, UnitTypeDetection::kInformation},
        {1, 0, 0, 0, 0, 0, UnitTypeDetection::kError},
        {0, 0, 9, 1, 10, 0, UnitTypeDetection::kError},
    };
    for (const Case& c : cases) {
        QvdfConfig config;
        config.SetDefaults();
        // 7 is not among the expected types, so the later LargePanelType check shows that
        // detection overwrote it.
        config.Panels[0].Panel.LargePanelType = 7;
        config.Panels[1].Panel.Layout = c.layoutB;
        config.Panels[0].Panel.Connector1Type = c.aC1;
        config.Panels[0].Panel.Connector2Type = c.aC2;
        config.Panels[1].Panel.Connector1Type = c.bC1;
        config.Panels[1].Panel.Connector2Type = c.bC2;
        const UnitTypeDetection d = DetectUnitType(config);
        EXPECT_EQ(d.type, c.type);
        EXPECT_EQ(d.icon, c.icon);
        EXPECT_EQ(config.Panels[0].Panel.LargePanelType, c.type);
        EXPECT_FALSE(d.message.empty());
    }
}

} // namespace
