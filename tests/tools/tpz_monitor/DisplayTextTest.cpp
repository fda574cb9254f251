/*
 * Checks the text the window shows for a unit's readings, kWh, alarm boxes, event descriptions,
 * clock and event times, the service word, the CPLD captions and bits, and the event list's bounds
 * and order. Each case is written out by hand with its expected text, so a value put in the wrong
 * field or given the wrong format fails. The time cases set the TZ variable and give it back
 * afterwards, so later tests see the zone they started with.
 */
#include "CpldOutputs.h"
#include "EventLogList.h"
#include "EventText.h"
#include "ReadingsText.h"
#include "ServiceSwitch.h"
#include "UnitTimeText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

using namespace tpz_monitor;

namespace {

// A record whose every shown value differs, none on a rounding half, so a
// value written to the wrong field or with the wrong format shows.
TpzReadings SampleReadings()
{
    TpzReadings r;
    // Three decimals turn 59.9994 into 59.999 in both formats; the flag adds the trailing '*'.
    r.Frequency = 59.9994;
    r.FrequencyFlag = true;
    // Normal text rounds to whole volts and detailed text shows two decimals, so 207.6 becomes
    // "208 V" and "207.60 V".
    const double vll[] = {480.2, 481.3, 482.4, 207.6, 208.7, 209.8};
    const double vln[] = {277.1, 278.2, 279.3, 120.4, 121.6, 122.7};
    // Stored as fractions and shown as percent: 0.0347 becomes "3.5 %" normal and "3.47 %"
    // detailed.
    const double vthd[] = {0.0347, 0.0112, 0.0223, 0.0301, 0.0456, 0.0589};
    for (int i = 0; i < 6; ++i) {
        r.Vll[i] = vll[i];
        r.Vln[i] = vln[i];
        r.VThd[i] = vthd[i];
    }
    // The same 0.26 on channels 2 and 4 shows as "0 A" and "0.3 A": channel 4's normal text keeps
    // one decimal.
    const double rms[] = {101.4, 102.6, 0.26, 12.3, 0.26};
    const double crest[] = {1.414, 1.52, 1.61, 1.73, 1.88};
    for (int i = 0; i < 5; ++i) {
        r.Currents[i].Rms = rms[i];
        r.Currents[i].CrestFactor = crest[i];
        // Not shown for In and Ig: values that would stand out if they were.
        r.Currents[i].Thd = 9.0;
        r.Currents[i].KFactor = 9.0;
        r.Currents[i].Watts = 9e6;
        r.Currents[i].VoltAmps = 9e6;
        r.Currents[i].PowerFactor = 9.0;
    }
    const double thd[] = {0.051, 0.062, 0.073};
    const double kf[] = {1.23456, 2.5, 3.14159};
    // Watts are shown in kW: 34567 becomes "35 kW" normal and "34.567kW" detailed, with no space
    // before the unit.
    const double watts[] = {12345, 23456, 34567};
    // Volt-amps are divided by 1000 and shown without a unit: 35900 becomes "36" and "35.900".
    const double va[] = {13000, 24100, 35900};
    const double pf[] = {0.951, 0.873, 0.5};
    for (int i = 0; i < 3; ++i) {
        r.Currents[i].Thd = thd[i];
        r.Currents[i].KFactor = kf[i];
        r.Currents[i].Watts = watts[i];
        r.Currents[i].VoltAmps = va[i];
        r.Currents[i].PowerFactor = pf[i];
    }
    // Totals are load amps, load percent, kW, VA and power factor. Total kW is already in kW,
    // since 12.6 shows as "12.600kW", while 72600 VA shows as "73".
    r.Totals[0] = 310.4f;
    r.Totals[1] = 47.6f;
    r.Totals[2] = 12.6f;
    r.Totals[3] = 72600.0f;
    r.Totals[4] = 0.912f;
    return r;
}

// One shown value: its reading and channel, and its text in each format.
struct Expected {
    Reading reading;
    int channel;
    const char* normal;
    const char* detailed;
};

// Written by hand from the display table, in its order.
const Expected kSampleTexts[] = {
    {Reading::Frequency, 0, "59.999 Hz*", "59.999 Hz*"},
    {Reading::LineVolts, 0, "480 V", "480.20 V"},
    {Reading::LineVolts, 1, "481 V", "481.30 V"},
    {Reading::LineVolts, 2, "482 V", "482.40 V"},
    {Reading::LineVolts, 3, "208 V", "207.60 V"},
    {Reading::LineVolts, 4, "209 V", "208.70 V"},
    {Reading::LineVolts, 5, "210 V", "209.80 V"},
    {Reading::PhaseVolts, 0, "277 V", "277.10 V"},
    {Reading::PhaseVolts, 1, "278 V", "278.20 V"},
    {Reading::PhaseVolts, 2, "279 V", "279.30 V"},
    {Reading::PhaseVolts, 3, "120 V", "120.40 V"},
    {Reading::PhaseVolts, 4, "122 V", "121.60 V"},
    {Reading::PhaseVolts, 5, "123 V", "122.70 V"},
    {Reading::VoltsThd, 0, "3.5 %", "3.47 %"},
    {Reading::VoltsThd, 1, "1.1 %", "1.12 %"},
    {Reading::VoltsThd, 2, "2.2 %", "2.23 %"},
    {Reading::VoltsThd, 3, "3.0 %", "3.01 %"},
    {Reading::VoltsThd, 4, "4.6 %", "4.56 %"},
    {Reading::VoltsThd, 5, "5.9 %", "5.89 %"},
    {Reading::Amps, 0, "101 A", "101.40 A"},
    {Reading::Amps, 1, "103 A", "102.60 A"},
    {Reading::Amps, 2, "0 A", "0.26 A"},
    {Reading::Amps, 3, "12 A", "12.30 A"},
    {Reading::Amps, 4, "0.3 A", "0.26 A"},
    {Reading::CrestFactor, 0, "1.4", "1.414"},
    {Reading::CrestFactor, 1, "1.5", "1.520"},
    {Reading::CrestFactor, 2, "1.6", "1.610"},
    {Reading::CrestFactor, 3, "1.7", "1.730"},
    {Reading::CrestFactor, 4, "1.9", "1.880"},
    {Reading::AmpsThd, 0, "5.1 %", "5.10 %"},
    {Reading::AmpsThd, 1, "6.2 %", "6.20 %"},
    {Reading::AmpsThd, 2, "7.3 %", "7.30 %"},
    {Reading::KFactor, 0, "1.2", "1.23456"},
    {Reading::KFactor, 1, "2.5", "2.50000"},
    {Reading::KFactor, 2, "3.1", "3.14159"},
    {Reading::Kw, 0, "12 kW", "12.345kW"},
    {Reading::Kw, 1, "23 kW", "23.456kW"},
    {Reading::Kw, 2, "35 kW", "34.567kW"},
    {Reading::Kva, 0, "13", "13.000"},
    {Reading::Kva, 1, "24", "24.100"},
    {Reading::Kva, 2, "36", "35.900"},
    {Reading::PowerFactor, 0, "0.95", "0.951"},
    {Reading::PowerFactor, 1, "0.87", "0.873"},
    {Reading::PowerFactor, 2, "0.50", "0.500"},
    {Reading::LoadAmps, 0, "310 A", "310.40 A"},
    {Reading::LoadPercent, 0, "48 %", "47.60 %"},
    {Reading::TotalKw, 0, "13 kW", "12.600kW"},
    {Reading::TotalKva, 0, "73", "72.600"},
    {Reading::TotalPowerFactor, 0, "0.91", "0.912"},
};

TEST(TpzReadingsText, NormalAndDetailedTextsOfEveryField)
{
    const TpzReadings r = SampleReadings();
    for (bool detailed : {false, true}) {
        SCOPED_TRACE(detailed ? "detailed" : "normal");
        const std::vector<ReadingText> texts = FormatReadings(r, detailed);
        // A missing or extra field changes the count, which stops the check before any position is
        // compared.
        ASSERT_EQ(texts.size(), std::size(kSampleTexts));
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].reading, kSampleTexts[i].reading) << "position " << i;
            EXPECT_EQ(texts[i].channel, kSampleTexts[i].channel) << "position " << i;
            EXPECT_EQ(texts[i].text, detailed ? kSampleTexts[i].detailed : kSampleTexts[i].normal) << "position " << i;
        }
    }
}

// A cleared flag leaves a space where the '*' would be. Values too wide for the format are printed
// in full, and NaN prints as "nan".
TEST(TpzReadingsText, FrequencyFlagAndValuesOutsideTheFormats)
{
    TpzReadings r;
    r.Frequency = 60.0;
    r.FrequencyFlag = false;
    r.Vll[0] = -1234567.0;
    r.Vll[1] = std::numeric_limits<double>::quiet_NaN();
    const std::vector<ReadingText> texts = FormatReadings(r, false);
    EXPECT_EQ(texts[0].text, "60.000 Hz ");
    EXPECT_EQ(texts[1].text, "-1234567 V");
    EXPECT_EQ(texts[2].text, "nan V");
}

TEST(TpzReadingsText, KwhTexts)
{
    // Normal text rounds to a whole number (1234.5678 becomes 1235, -2.25 becomes -2); detailed
    // text keeps three decimals.
    struct Case {
        float kwh;
        const char* normal;
        const char* detailed;
    } cases[] = {
        {1234.5678f, "1235", "1234.568"},
        {0.0f, "0", "0.000"},
        {-2.25f, "-2", "-2.250"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatKwh(c.kwh, false), c.normal);
        EXPECT_EQ(FormatKwh(c.kwh, true), c.detailed);
    }
}

// Each box follows bit 2 of its own alarm's triple, whatever the other bits.
TEST(TpzReadingsText, AlarmBoxesFollowTheLatchedFlagOfTheirTriple)
{
    // Bit 2 has the value 4: 0x000C has it and ticks, while 3 and 0xFFFB lack it and stay clear.
    const uint16_t flags[TpzReadings::kAlarmCount] = {0, 1, 2, 3, 4, 5, 6, 7, 0x0008, 0x000C, 0xFFFB, 0xFFFF, 4, 0, 6};
    const bool ticked[TpzReadings::kAlarmCount] = {false, false, false, false, true, true,  true, true,
                                                   false, true,  false, true,  true, false, true};
    TpzReadings r;
    for (int k = 0; k < TpzReadings::kAlarmCount; ++k)
        r.Alarms[k].Flags = flags[k];
    const auto states = LatchedAlarms(r);
    for (int k = 0; k < TpzReadings::kAlarmCount; ++k)
        EXPECT_EQ(states[k], ticked[k]) << "alarm " << k;

    // With just one alarm flagged, only its own box ticks, so no box reads another alarm's triple.
    for (int only = 0; only < TpzReadings::kAlarmCount; ++only) {
        TpzReadings one;
        one.Alarms[only].Flags = TpzAlarmEntry::kShownFlag;
        const auto s = LatchedAlarms(one);
        for (int k = 0; k < TpzReadings::kAlarmCount; ++k)
            EXPECT_EQ(s[k], k == only) << "alarm " << only << " set, box " << k;
    }
}

TEST(TpzEventText, Descriptions)
{
    // Clock-set events join param1 and param2 as the high and low words of a signed count:
    // 0xFFFF,0xFFF6 is -10 and 0x0001,0x0000 is +65536. Voltage and current are in tenths (1234 is
    // 123.4V), frequency in hundredths (6012 is 60.12 Hz), and unknown IDs list all three numbers
    // in decimal.
    struct Case {
        uint16_t id, param1, param2;
        const char* text;
    } cases[] = {
        {1000, 0, 0, "Event Log Formatted"},
        {2000, 5, 6, "KTPZ System Startup"},
        {2003, 0xFFFF, uint16_t(-10), "KTPZ System Clock Set (-10 seconds)"},
        {2003, 0x0001, 0x0000, "KTPZ System Clock Set (+65536 seconds)"},
        {2003, 0, 0, "KTPZ System Clock Set (+0 seconds)"},
        {2009, 0, 0, "Invalid Power-up (Hardware ID Missing)"},
        {3000, 0, 1234, "Main Over Voltage Alarm (123.4V)"},
        {3002, 99, 65535, "Main Phase Over Current Alarm (6553.5A)"},
        {3005, 0, 7, "Main Ground Over Current Alarm (0.7A)"},
        {3006, 0, 6012, "Main Over Frequency Alarm (60.12 Hz)"},
        {3008, 0, 5, "Frequency Deviation Alarm (0.05 Hz)"},
        {3009, 3, 0, "Customer Alarm #3"},
        {3012, 0, 0, "Phase Rotation Alarm"},
        {3013, 0, 15, "Output Voltage THD Alarm (15%)"},
        {6001, 0, 0, "Panel Metering Reset"},
        {7000, 0x1A2B, 0x00FF, "Temperature Sensor Failure (0x1A2B 0x00FF)"},
        {7001, 0x00C0, 0, "EPO Triggered (Status bits=0x00C0)"},
        {7003, 0xFFFF, 0, "Transformer Over-Temperature (Status bits=0xFFFF)"},
        {4000, 65535, 2, "Unknown (ID=4000, Param1=65535, Param2=2)"},
        {65535, 0, 0, "Unknown (ID=65535, Param1=0, Param2=0)"},
    };
    for (const Case& c : cases) {
        TpzUser::Event e;
        e.id = c.id;
        e.param1 = c.param1;
        e.param2 = c.param2;
        EXPECT_EQ(FormatEvent(e), c.text) << "id " << c.id;
    }
}

// Saves TZ before each test and puts it back, or removes it, afterwards. tzset makes the restored
// zone take effect for later tests.
class LocalTimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        saved_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
    }
    void TearDown() override
    {
        if (hadTz_)
            ::setenv("TZ", saved_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // setenv alone does not change the zone local time uses; tzset rereads TZ.
    static void Zone(const char* tz)
    {
        ::setenv("TZ", tz, 1);
        ::tzset();
    }

private:
    std::string saved_;
    bool hadTz_ = false;
};

TEST_F(LocalTimeTest, ClockAndTimestampTexts)
{
    // Clock text is day-month name-year and timestamps are month-day-year. POSIX zones count west
    // as positive, so "CET-1" is one hour east. Times too large or small to show print "Invalid"
    // and the low 32 bits in hex: upper case in clock text, lower case in timestamps.
    struct Case {
        const char* zone;
        int64_t time;
        const char* clock;
        const char* timestamp;
    } cases[] = {
        {"UTC0", 1709647629, "05-Mar-24 14:07:09", "03-05-24 14:07:09"},
        // East of UTC the first second is at one in the morning local time.
        {"CET-1", 0, "01-Jan-70 01:00:00", "01-01-70 01:00:00"},
        {"EST5", 0, "31-Dec-69 19:00:00", "12-31-69 19:00:00"},
        {"UTC0", 4102444799, "31-Dec-99 23:59:59", "12-31-99 23:59:59"},
        {"UTC0", std::numeric_limits<int64_t>::max(), "Invalid [FFFFFFFF]", "Invalid [ffffffff]"},
        {"UTC0", std::numeric_limits<int64_t>::min() + 0xABCDEF, "Invalid [00ABCDEF]", "Invalid [00abcdef]"},
    };
    for (const Case& c : cases) {
        Zone(c.zone);
        EXPECT_EQ(monitor_common::FormatUnitClock(c.time), c.clock) << c.zone << " " << c.time;
        EXPECT_EQ(monitor_common::FormatEventTime(c.time), c.timestamp) << c.zone << " " << c.time;
    }
}

TEST(TpzServiceSwitch, OnlyAtTheEndInAnyCase)
{
    // The word is matched without regard to case, and only at the very end: "NoService" counts,
    // but a trailing space does not, and "ERVICE" is too short.
    struct Case {
        const char* line;
        bool on;
    } cases[] = {
        {"tpz_monitor SERVICE", true},
        {"tpz_monitor service", true},
        {"sErViCe", true},
        {"tpz_monitor NoService", true},
        {"tpz_monitor SERVICE ", false},
        {"tpz_monitor SERVICE x", false},
        {"", false},
        {"ERVICE", false},
        {"tpz_monitor", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EndsWithServiceWord(c.line), c.on) << '"' << c.line << '"';
}

TEST(TpzCpldView, CaptionsAndBits)
{
    // Captions show the word as four hex digits in upper case, with leading zeros.
    EXPECT_EQ(CpldReadCaption(0x1001), "CPLD Read (0x1001)");
    EXPECT_EQ(CpldWriteCaption(0x0021), "CPLD Write (0x0021)");
    EXPECT_EQ(CpldWriteCaption(0), "CPLD Write (0x0000)");
    EXPECT_EQ(CpldReadCaption(0xABCD), "CPLD Read (0xABCD)");
    // 0x1001 has bits 0 and 12 set, and no others.
    const auto bits = CpldBits(0x1001);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bits[i], i == 0 || i == 12) << "bit " << i;
}

// Builds a startup event with the given index; these tests only need the index.
TpzUser::Event Numbered(uint16_t index)
{
    TpzUser::Event e;
    e.index = index;
    e.id = 2000;
    return e;
}

TEST(TpzEventLogList, EntriesBeforeTheLoadAreShownAtOnceNewestFirst)
{
    EventLogList list;
    for (uint16_t i : {65535, 0, 1}) {
        // Adds before MarkLoaded ask for no row change; the rows are shown together once the load
        // ends.
        const auto added = list.Add(Numbered(i));
        EXPECT_FALSE(added.insertAtTop);
        EXPECT_FALSE(added.dropLastRow);
    }
    list.MarkLoaded();
    ASSERT_EQ(list.Entries().size(), 3u);
    // Index 1, added last, comes first and 65535, added first, comes last, so the order does not
    // follow the raw index number.
    EXPECT_EQ(list.Entries()[0].index, 1);
    EXPECT_EQ(list.Entries()[2].index, 65535);

    const auto added = list.Add(Numbered(2));
    EXPECT_TRUE(added.insertAtTop);
    EXPECT_FALSE(added.dropLastRow);
    EXPECT_EQ(list.Entries().front().index, 2);

    // Clearing the log empties the list; what comes next starts it again.
    list.Clear();
    EXPECT_TRUE(list.Entries().empty());
    EXPECT_TRUE(list.Add(Numbered(3)).insertAtTop);
    ASSERT_EQ(list.Entries().size(), 1u);
    EXPECT_TRUE(list.Loaded());
}

TEST(TpzEventLogList, StaysBoundedDroppingTheOldest)
{
    EventLogList list;
    // Before the load only the newest kMaxEntries are kept: indexes 0 to 4 are dropped, leaving 5
    // as the oldest.
    for (size_t i = 0; i < EventLogList::kMaxEntries + 5; ++i)
        EXPECT_FALSE(list.Add(Numbered(uint16_t(i))).dropLastRow) << "no rows before the load";
    list.MarkLoaded();
    EXPECT_EQ(list.Entries().size(), EventLogList::kMaxEntries);
    EXPECT_EQ(list.Entries().back().index, 5);

    // Once the list is full, each new entry at the top pushes out the bottom row, so the oldest
    // index moves from 5 to 6.
    const auto added = list.Add(Numbered(60000));
    EXPECT_TRUE(added.insertAtTop);
    EXPECT_TRUE(added.dropLastRow);
    EXPECT_EQ(list.Entries().size(), EventLogList::kMaxEntries);
    EXPECT_EQ(list.Entries().front().index, 60000);
    EXPECT_EQ(list.Entries().back().index, 6);
}

} // namespace
