// Which field goes to which word of the record, and back, without a window.
#include "ConfigFields.h"

#include "Buffer.h"
#include "TpzUnitConfig.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tpz_config;

namespace {

using T = TpzUnitConfig::Threshold;

// A record as a site would have it: 300 kVA at 480 V, whose nominal current
// and auto-zero currents are those of the rule, with the words the window
// never shows set.
TpzUnitConfig SiteRecord()
{
    TpzUnitConfig c;
    // LocalValue is not among the fields, so after RecordComesBackAsItWentOut stores the fields
    // back it must still read 9.
    c.LocalValue = 9;
    c.UnitName = "SITE 4 PDU";
    c.ModelNo = "M-1";
    c.SerialNo = "S-2";
    c.SiteId = "ROOM 3";
    c.TagNo = "T-4";
    c.KvaRating = 300;
    c.NominalVolts = 480;
    // 360 is the rule's truncated current for 300 kVA at 480 V, so the record agrees with what
    // loading and storing compute and the round trip changes no word.
    c.NominalCurrent = 360;
    // Each of the four CTs gets a different third word, 7 + i, so a store that mixed up CTs would
    // show in the wire bytes. The first three take 3.6 A and the fourth 6.3 A, which are 360 times
    // 0.01 and 0.0175.
    for (int i = 0; i < 4; ++i)
        c.Cts[i] = {1000, 1, uint16_t(7 + i), 8, 9, true, i < 3 ? 3.6f : 6.3f};
    // The fifth CT's 0.25 A auto-zero is expected unchanged in both auto-zero checks, whatever the
    // nominal current.
    c.Cts[4] = {100, 5, 1, 2, 3, true, 0.25f};
    for (int i = 0; i < TpzUnitConfig::kValueCount; ++i)
        c.Values[i] = 1.5f + i;
    // The lone 3 comes back as 0.3 Hz of frequency deviation, and the 30 as the hysteresis.
    const uint16_t thresholds[] = {10, 11, 110, 120, 15, 3, 8, 30};
    for (int i = 0; i < TpzUnitConfig::kThresholdCount; ++i)
        c.Thresholds[i] = thresholds[i];
    // Alarm names run "DOOR 1" up to the last, so alarmNames[4] reads "DOOR 5".
    for (int i = 0; i < TpzUnitConfig::kAlarmNameCount; ++i)
        c.AlarmNames[i] = "DOOR " + std::to_string(i + 1);
    return c;
}

// Comparing the serialized bytes covers every word of the record, including those with no field.
// If 1024 bytes did not hold the record, PutTpzUnitConfig would fail and the EXPECT would report
// it.
std::vector<uint8_t> Wire(const TpzUnitConfig& config)
{
    Buffer buffer(1024);
    EXPECT_TRUE(PutTpzUnitConfig(buffer, config));
    return std::vector<uint8_t>(buffer.Data(), buffer.Data() + buffer.WriteOffset());
}

// Checks that the refusal reason and the return value agree: kNone exactly when the store
// succeeded.
bool Store(ConfigFields& fields, TpzUnitConfig& config)
{
    FieldRefusal why = FieldRefusal::kNone;
    const bool stored = StoreConfigFields(fields, config, why);
    EXPECT_EQ(why == FieldRefusal::kNone, stored);
    return stored;
}

TEST(ConfigFields, RecordComesBackAsItWentOut)
{
    const TpzUnitConfig record = SiteRecord();
    // Loading reads 3 tenths as 0.3 Hz and keeps the fifth CT's secondary of 5.
    ConfigFields fields = LoadConfigFields(record);
    EXPECT_EQ(fields.unitName, "SITE 4 PDU");
    EXPECT_EQ(fields.tagNo, "T-4");
    EXPECT_EQ(fields.ctSecondary[4], 5u);
    EXPECT_FLOAT_EQ(fields.frequencyDeviation, 0.3f);
    EXPECT_EQ(fields.hysteresis, 30u);
    EXPECT_EQ(fields.alarmNames[4], "DOOR 5");

    // Every word, also those the window never shows, is as it was.
    TpzUnitConfig stored = record;
    ASSERT_TRUE(Store(fields, stored));
    EXPECT_EQ(Wire(stored), Wire(record));
    EXPECT_EQ(stored.LocalValue, 9);
}

TEST(ConfigFields, AutoZeroCurrentsFollowKvaAndVoltsNotTheRecord)
{
    TpzUnitConfig record = SiteRecord();
    record.KvaRating = 225;
    record.NominalVolts = 208;
    record.NominalCurrent = 625; // as the demo record has it: not the rule's
    for (TpzCtConfig& ct : record.Cts)
        ct.AutoZero = 77.0f;
    ConfigFields fields = LoadConfigFields(record);
    // 225 kVA at 208 V gives 624.5 A, used as 624. The phase CTs take 624 × 0.01 = 6.24 and the
    // fourth 624 × 0.0175 = 10.92. With the record's 625 A they would be 6.25 and 10.94.
    const float expected[] = {6.24f, 6.24f, 6.24f, 10.92f, 0.25f};
    for (int i = 0; i < CtRules::kCtCount; ++i)
        EXPECT_FLOAT_EQ(fields.autoZero[i], expected[i]) << "CT " << i;

    // Stored, the record and the fields take the rule's values.
    for (float& a : fields.autoZero)
        a = 500.0f;
    ASSERT_TRUE(Store(fields, record));
    EXPECT_EQ(record.NominalCurrent, 624); // 624.52 truncated
    for (int i = 0; i < CtRules::kCtCount; ++i) {
        EXPECT_FLOAT_EQ(record.Cts[i].AutoZero, expected[i]) << "CT " << i;
        // The fields are written back as well, so the window shows what was stored.
        EXPECT_FLOAT_EQ(fields.autoZero[i], expected[i]) << "CT " << i;
    }
}

// Each threshold field goes to its own word: a distinct value in each, and
// no word takes another's.
TEST(ConfigFields, EachThresholdFieldGoesToItsWord)
{
    // Pairs each threshold field, as a pointer to member, with the index of the record word it
    // must land in.
    struct Row {
        unsigned ConfigFields::*field;
        int word;
    };
    const Row rows[] = {
        {&ConfigFields::overVoltage, T::kOverVoltage},
        {&ConfigFields::underVoltage, T::kUnderVoltage},
        {&ConfigFields::phaseOverCurrent, T::kPhaseOverCurrent},
        {&ConfigFields::neutralOverCurrent, T::kNeutralOverCurrent},
        {&ConfigFields::groundOverCurrent, T::kGroundOverCurrent},
        {&ConfigFields::voltageThd, T::kVoltageThd},
        {&ConfigFields::hysteresis, T::kHysteresis},
    };
    TpzUnitConfig record = SiteRecord();
    ConfigFields fields = LoadConfigFields(record);
    for (const Row& row : rows)
        fields.*row.field = 40u + unsigned(row.word);
    // 4.5 Hz is stored as 45 tenths, distinct from every 40 + word value above.
    fields.frequencyDeviation = 4.5f;
    ASSERT_TRUE(Store(fields, record));
    for (const Row& row : rows)
        EXPECT_EQ(record.Thresholds[row.word], 40 + row.word) << "word " << row.word;
    EXPECT_EQ(record.Thresholds[T::kFrequencyDeviation], 45);
}

TEST(ConfigFields, FrequencyDeviationIsKeptInTenthsRoundedHalfUp)
{
    struct Case {
        float hertz;
        uint16_t tenths;
    };
    // Half-up rounding shows in the pairs: 0.25 becomes 3, 0.24 becomes 2, and 1.04 (10.4 tenths)
    // becomes 10.
    const Case cases[] = {{0.25f, 3}, {0.24f, 2}, {0.0f, 0}, {0.5f, 5}, {5.0f, 50}, {1.04f, 10}};
    for (const Case& c : cases) {
        TpzUnitConfig record = SiteRecord();
        ConfigFields fields = LoadConfigFields(record);
        fields.frequencyDeviation = c.hertz;
        ASSERT_TRUE(Store(fields, record));
        EXPECT_EQ(record.Thresholds[T::kFrequencyDeviation], c.tenths) << c.hertz << " Hz";
    }
    TpzUnitConfig record = SiteRecord();
    // Reading goes the other way: 5 tenths loads as 0.5 Hz.
    record.Thresholds[T::kFrequencyDeviation] = 5;
    EXPECT_FLOAT_EQ(LoadConfigFields(record).frequencyDeviation, 0.5f);
}

TEST(ConfigFields, NumbersAreStoredAsTheirLow16Bits)
{
    TpzUnitConfig record = SiteRecord();
    ConfigFields fields = LoadConfigFields(record);
    // 65536 + 50 has 50 in its low 16 bits, so that is what the word keeps; the same holds for 7
    // in the over-voltage word.
    fields.ctPrimary[2] = 65536 + 50;
    fields.overVoltage = 65536 + 7;
    ASSERT_TRUE(Store(fields, record));
    EXPECT_EQ(record.Cts[2].Primary, 50);
    EXPECT_EQ(record.Thresholds[T::kOverVoltage], 7);

    // A word of all ones must load as 65535, not as -1 widened.
    record.KvaRating = 65535;
    record.Cts[0].Primary = 65535;
    fields = LoadConfigFields(record);
    EXPECT_EQ(fields.kva, 65535u) << "zero-extended, not sign-extended";
    EXPECT_EQ(fields.ctPrimary[0], 65535u);
}

// A refusal writes nothing: neither the record nor the fields' auto-zero
// currents change.
TEST(ConfigFields, RefusedFieldsLeaveTheRecordAlone)
{
    // Each case gives the expected reason and the exact message built from the fields.
    struct Case {
        const char* name;
        const char* unitName;
        unsigned kva, volts;
        FieldRefusal why;
        const char* text;
    } cases[] = {
        {"blank unit name", "", 300, 480, FieldRefusal::kBlankUnitName, "Unit Name cannot be left blank"},
        {"blank name and too much current", "", 24000, 208, FieldRefusal::kBlankUnitName,
         "Unit Name cannot be left blank"},
        {"nominal current beyond the unit", "NEW", 24000, 208, FieldRefusal::kNominalCurrent,
         "Nominal Power 24000 kVA at Nominal Volts 208 V gives a nominal current of 66615 A.\n"
         "The unit takes at most 57142 A (auto-zero currents up to 1000 A)."},
        {"one ampere beyond", "NEW", 47510, 480, FieldRefusal::kNominalCurrent,
         "Nominal Power 47510 kVA at Nominal Volts 480 V gives a nominal current of 57143 A.\n"
         "The unit takes at most 57142 A (auto-zero currents up to 1000 A)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TpzUnitConfig record = SiteRecord();
        TpzUnitConfig stored = record;
        ConfigFields fields = LoadConfigFields(record);
        fields.unitName = c.unitName;
        fields.kva = c.kva;
        fields.volts = c.volts;
        // A value no store would keep; it must still be 12.5 after the refusal, proving the
        // auto-zero write-back did not happen.
        fields.autoZero[3] = 12.5f;
        FieldRefusal why = FieldRefusal::kNone;
        EXPECT_FALSE(StoreConfigFields(fields, stored, why));
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(FieldRefusalText(why, fields), c.text);
        // The record's bytes are unchanged after each refusal.
        EXPECT_EQ(Wire(stored), Wire(record));
        EXPECT_FLOAT_EQ(fields.autoZero[3], 12.5f);
    }
    // With no refusal the text is empty, whatever the fields hold.
    EXPECT_EQ(FieldRefusalText(FieldRefusal::kNone, ConfigFields()), "");
}

TEST(ConfigFields, CtRatiosAloneGoToTheRecord)
{
    const TpzUnitConfig record = SiteRecord();
    TpzUnitConfig stored = record;
    ConfigFields fields = LoadConfigFields(record);
    // A new name and kVA that StoreCtRatios must not carry into the record.
    fields.unitName = "NOT STORED";
    fields.kva = 10;
    for (int i = 0; i < CtRules::kCtCount; ++i) {
        fields.ctPrimary[i] = 200u + unsigned(i);
        fields.ctSecondary[i] = 2u;
    }
    StoreCtRatios(fields, stored);
    for (int i = 0; i < CtRules::kCtCount; ++i) {
        EXPECT_EQ(stored.Cts[i].Primary, 200 + i);
        EXPECT_EQ(stored.Cts[i].Secondary, 2);
        // Putting the old ratios back leaves the wire comparison to prove that no other word
        // moved.
        stored.Cts[i].Primary = record.Cts[i].Primary;
        stored.Cts[i].Secondary = record.Cts[i].Secondary;
    }
    EXPECT_EQ(Wire(stored), Wire(record)) << "nothing else changed";
}

} // namespace
