/*
 * Tests the monitor's text formatting: number widths chosen by magnitude, the alarm byte each view
 * reads, status images and field colours from alarm bytes, row and main-readings texts built from
 * a configuration plus a CT table, event descriptions, clock texts in local time, and the
 * widest-text samples that size the list columns. Cts() gives every test one shared CT table whose
 * currents differ per CT, so the CT a slot picks shows in the text. The time tests wrap their
 * checks in a TimeZone guard, because those texts depend on the process time zone.
 */
#include "ColumnSamples.h"
#include "EventFormat.h"
#include "MonitorFormat.h"
#include "UnitTimeText.h"

#include "FormatStr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

using namespace qvd_monitor;

namespace {

// The width is chosen from the unrounded value. So 9.99996 gets four decimals and prints as
// "10.0000", seven characters wide, while 10.0 itself prints as "10.000".
TEST(MonitorFormat, CurrentFormatIsChosenBeforeRounding)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0.0000"},    {9.99996, "10.0000"}, {10.0, "10.000"},   {99.9, "99.900"},   {100.0, "100.00"},
        {999.99, "999.99"}, {1000.0, "1000.0"},   {9999.9, "9999.9"}, {10000.0, "10000"}, {123456.7, "123457"},
    };
    // Streaming the value names the failing case, since the loop has no index.
    for (const auto& c : cases)
        EXPECT_EQ(FormatCurrent(c.value), c.text) << c.value;
}

TEST(MonitorFormat, AlarmViewPicksItsByte)
{
    // The three bytes differ, so each view's pick can be told apart: Raw reads 1, Filtered reads 0
    // and Latched reads 2.
    const AlarmState state{1, 0, 2};
    EXPECT_EQ(PickAlarm(state, AlarmView::Raw), 1);
    EXPECT_EQ(PickAlarm(state, AlarmView::Filtered), 0);
    EXPECT_EQ(PickAlarm(state, AlarmView::Latched), 2);
}

// Only the Latched byte of each listed alarm index is set, so these alarms show only in the
// Latched view.
BranchReadings Branch(float load, std::initializer_list<int> latchedAlarms)
{
    BranchReadings r;
    r.LoadPercent = load;
    for (int a : latchedAlarms)
        r.Alarms[a].Latched = 1;
    return r;
}

TEST(MonitorFormat, StatusImages)
{
    const struct {
        BranchReadings readings;
        AlarmView view;
        StatusImage breaker;
        StatusImage subfeed;
    } cases[] = {
        {Branch(0.04f, {}), AlarmView::Latched, StatusImage::Idle, StatusImage::Load},
        {Branch(0.05f, {}), AlarmView::Latched, StatusImage::Load, StatusImage::Load},
        {Branch(0.0f, {}), AlarmView::Latched, StatusImage::Idle, StatusImage::Idle},
        {Branch(50, {0}), AlarmView::Latched, StatusImage::Alarm, StatusImage::Alarm},
        {Branch(50, {1}), AlarmView::Latched, StatusImage::Warning, StatusImage::Warning},
        {Branch(50, {2}), AlarmView::Latched, StatusImage::Alarm, StatusImage::Alarm},
        // Index 3 is the subfeed's ground alarm; breakers have none.
        {Branch(50, {3}), AlarmView::Latched, StatusImage::Load, StatusImage::Alarm},
        {Branch(50, {1, 2}), AlarmView::Latched, StatusImage::Alarm, StatusImage::Alarm},
        // Latched bytes do not show in the filtered view.
        {Branch(50, {0}), AlarmView::Filtered, StatusImage::Load, StatusImage::Load},
    };
    // The loop is indexed so a failure can name its case.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // With the stale flag false, the image comes from the load and the alarm bytes of the
        // chosen view.
        EXPECT_EQ(BreakerImage(c.readings, c.view, false), c.breaker) << "case " << i;
        EXPECT_EQ(SubfeedImage(c.readings, c.view, false), c.subfeed) << "case " << i;
        // Stale readings show no state, be it an alarm, a load or idle.
        EXPECT_EQ(BreakerImage(c.readings, c.view, true), StatusImage::Stale) << "case " << i;
        EXPECT_EQ(SubfeedImage(c.readings, c.view, true), StatusImage::Stale) << "case " << i;
    }
}

TEST(MonitorFormat, FieldColours)
{
    // A default PanelReadings has no alarm bytes set; every colour function must give its neutral
    // colour for it.
    PanelReadings quiet;
    PanelReadings r;
    EXPECT_EQ(PanelNameColour(quiet), FieldColour::Plain);
    EXPECT_EQ(PhaseCurrentColour(quiet, AlarmView::Raw), FieldColour::Default);
    EXPECT_EQ(GroundColour(quiet, AlarmView::Raw), FieldColour::Default);
    EXPECT_EQ(NeutralColour(quiet, AlarmView::Raw), FieldColour::Default);
    EXPECT_EQ(LineVoltageColour(quiet, AlarmView::Raw), FieldColour::Default);

    // PanelFlags[0] alone turns the panel name to the Alarm colour.
    r.PanelFlags[0] = 1;
    r.MainFeed.Alarms[1].Raw = 1; // phase warning
    r.MainFeed.Alarms[2].Raw = 1; // neutral
    r.PanelAlarms[1].Raw = 1;     // under-voltage
    EXPECT_EQ(PanelNameColour(r), FieldColour::Alarm);
    EXPECT_EQ(PhaseCurrentColour(r, AlarmView::Raw), FieldColour::Warning);
    EXPECT_EQ(NeutralColour(r, AlarmView::Raw), FieldColour::Alarm);
    EXPECT_EQ(GroundColour(r, AlarmView::Raw), FieldColour::Default);
    EXPECT_EQ(LineVoltageColour(r, AlarmView::Raw), FieldColour::Alarm);
    // Only Raw bytes were set, so the Filtered view sees no under-voltage.
    EXPECT_EQ(LineVoltageColour(r, AlarmView::Filtered), FieldColour::Default);

    r.MainFeed.Alarms[0].Raw = 1; // phase alarm wins over the warning
    r.MainFeed.Alarms[3].Raw = 1; // ground
    EXPECT_EQ(PhaseCurrentColour(r, AlarmView::Raw), FieldColour::Alarm);
    EXPECT_EQ(GroundColour(r, AlarmView::Raw), FieldColour::Alarm);
}

// CT n carries I-RMS 10 * (n + 1) + 0.5 and fixed shape values.
ReadingsStore::CtTable Cts()
{
    // The table is value-initialised before filling. CT n carries 10(n+1)+0.5 A: CT 0 is 10.5, CT
    // 9 is 100.5 and CT 99 is 1000.5. The tests use these to see which CT a slot chose.
    ReadingsStore::CtTable cts{};
    for (size_t n = 0; n < cts.size(); ++n) {
        cts[n].IRms = float(10 * (n + 1)) + 0.5f;
        cts[n].IThd = 0.125f;
        cts[n].ICrestFactor = 1.375f;
        cts[n].Watts = 12345.0f;
        cts[n].VoltAmps = 23456.0f;
        cts[n].PowerFactor = 0.875f;
    }
    return cts;
}

TEST(MonitorFormat, MainReadings)
{
    SubfeedConfig main;
    main.Rating = 200;
    // The slots in order are three phases, neutral, then two grounds. CT 127 and CT 300 both give
    // the empty reading for phases 1 and 2.
    main.Ct = {0, 127, 300, 1, 2, 127}; // Z carries a number outside the table
    PanelReadings r;
    r.Vll[0] = 208.25f;
    r.Vln[0] = 120.25f;
    r.VThd[0] = 0.0625f;
    r.VCrestFactor[0] = 1.5f;
    // Phase 1 at 9.99 V shows "----" for its voltage THD and crest factor. Phase 2 at 10.0 V shows
    // them as zeros, so 10 V is where the shape values begin.
    r.Vln[1] = 9.99f;
    r.Vln[2] = 10.0f;
    r.Kwh = 1234.5625f;
    r.MainFeed.Watts = 45678.0f;
    r.MainFeed.VoltAmps = 56789.0f;
    r.MainFeed.PowerFactor = 0.8125f;

    const MainReadingsTexts t = FormatMainReadings(main, r, Cts());
    const PhaseTexts& x = t.Phases[0];
    EXPECT_EQ(x.IRms, "10.5 A");
    EXPECT_EQ(x.IPct, "5.2 %"); // 10.5 * 100 / 200 = 5.25, rounded to even
    EXPECT_EQ(x.IThd, "12.5 %");
    EXPECT_EQ(x.ICf, "1.38");
    EXPECT_EQ(x.Power, "12.3 kW");
    EXPECT_EQ(x.Va, "23.5 kVA");
    EXPECT_EQ(x.Pf, "0.88");
    EXPECT_EQ(x.Vll, "208.2 V");
    EXPECT_EQ(x.Vln, "120.2 V");
    EXPECT_EQ(x.VThd, "6.2 %");
    EXPECT_EQ(x.VCf, "1.50");
    for (int k : {1, 2}) {
        const PhaseTexts& p = t.Phases[size_t(k)];
        EXPECT_EQ(p.IRms, "0.0 A") << k;
        EXPECT_EQ(p.IPct, "0.0 %") << k;
        for (const std::string* none : {&p.IThd, &p.ICf, &p.Power, &p.Va, &p.Pf})
            EXPECT_EQ(*none, "----") << k;
    }
    EXPECT_EQ(t.Phases[1].VThd, "----");
    EXPECT_EQ(t.Phases[1].VCf, "----");
    EXPECT_EQ(t.Phases[2].VThd, "0.0 %");
    EXPECT_EQ(t.Phases[2].VCf, "0.00");
    // The neutral slot names CT 1, which carries 20.5 A.
    EXPECT_EQ(t.Neutral, "20.5 A");
    EXPECT_EQ(t.Ground, "30.5 A"); // the second ground CT is 127
    EXPECT_EQ(t.PanelKwh, "1234.562 kWH");
    EXPECT_EQ(t.TotalPower, "45.7 kW");
    EXPECT_EQ(t.TotalVa, "56.8 kVA");
    EXPECT_EQ(t.TotalPf, "0.81");

    // Both ground CTs now name real CTs, and the texts add up: CT 2 (30.5 A) plus CT 3 (40.5 A)
    // gives 71.0 A.
    main.Ct[5] = 3;
    EXPECT_EQ(FormatMainReadings(main, r, Cts()).Ground, "71.0 A");
    // A zero rating gives "----" for the percentage instead of dividing by zero.
    main.Rating = 0;
    EXPECT_EQ(FormatMainReadings(main, r, Cts()).Phases[0].IPct, "----");
}

TEST(MonitorFormat, BreakerRow)
{
    BranchReadings r;
    r.LoadPercent = 42.25f;
    r.Watts = 1234.5f;
    r.VoltAmps = 1500.4f;
    r.PowerFactor = 0.825f;
    r.Kwh = 12.3456f;
    // Pole k reads Ct[k] only when k is below the pole count. CT 127, CT 500 and any pole past the
    // count all give "---". The CT currents show FormatCurrent's widths: 10.5 gives "10.500" and
    // 1000.5 gives "1000.5".
    const struct {
        uint16_t poles;
        std::array<uint16_t, 3> ct;
        std::array<const char*, 3> currents;
    } cases[] = {
        {3, {0, 9, 99}, {"10.500", "100.50", "1000.5"}},
        {2, {0, 9, 0}, {"10.500", "100.50", "---"}},
        {3, {127, 0, 500}, {"---", "10.500", "---"}},
        {1, {0, 0, 0}, {"10.500", "---", "---"}},
    };
    for (const auto& c : cases) {
        BreakerConfig b;
        b.Name = "Lights";
        b.Poles = c.poles;
        b.Rating = 20;
        b.Ct = c.ct;
        const BreakerRowTexts t = FormatBreakerRow(b, r, Cts());
        EXPECT_EQ(t[0], "Lights");
        EXPECT_EQ(t[1], FormatStr(" %d-Pole 20 A", c.poles));
        // The load 42.25 prints with one decimal as "42.2".
        EXPECT_EQ(t[2], "42.2 %");
        for (size_t k = 0; k < 3; ++k)
            EXPECT_EQ(t[3 + k], c.currents[k]) << "poles " << c.poles << " pole " << k;
        EXPECT_EQ(t[6], "1234 W");
        EXPECT_EQ(t[7], "1500 VA");
        EXPECT_EQ(t[8], "0.82");
        EXPECT_EQ(t[9], "12.346");
    }
}

// Ct slot 3 is 127, so the fourth current prints as "0.0000", a formatted zero rather than "---".
// Slot 4 (CT 3) fills the next column with 40.500. Slot 5 (CT 4) appears nowhere among the twelve
// texts.
TEST(MonitorFormat, SubfeedRowShowsZeroWithoutACtAndNeverTheSecondGround)
{
    SubfeedConfig s;
    s.Name = "Sub 1";
    s.Rating = 100;
    s.Ct = {0, 1, 2, 127, 3, 4};
    BranchReadings r;
    r.LoadPercent = 0.5f;
    const SubfeedRowTexts t = FormatSubfeedRow(s, r, Cts());
    const SubfeedRowTexts expected = {"Sub 1",  "100 A",  "0.5 %", "10.500", "20.500", "30.500",
                                      "0.0000", "40.500", "0 W",   "0 VA",   "0.00",   "0.000"};
    EXPECT_EQ(t, expected);
}

TEST(EventFormat, Descriptions)
{
    // The texts pin each parameter's scaling. Event 2003's second parameter is signed seconds
    // shown with a sign; trigger values are shown in tenths or hundredths; breaker and subfeed
    // numbers are the first parameter plus one; hex parameters are padded to four upper-case
    // digits. Ids without a text of their own fall back to the "Unknown" form.
    const struct {
        uint16_t id, param1, param2;
        const char* text;
    } cases[] = {
        {1000, 0, 0, "Event Log Formatted"},
        {2003, 0xFFFF, uint16_t(-10), "QVDF System Clock Set (-10 seconds)"},
        {2003, 0, 30, "QVDF System Clock Set (+30 seconds)"},
        {2009, 0, 0, "Invalid Power-up (Hardware ID Missing)"},
        {3000, 0, 1234, "Main Over Voltage Alarm (Triggered at 123.4V)"},
        {3006, 0, 6012, "Main Over Frequency Alarm (Triggered at 60.12 Hz)"},
        {3007, 0, 5950, "Main Under Frequency Alarm (Triggered at 59.50 Hz)"},
        {4000, 0, 185, "Breaker [1] Over Current Alarm (Triggered at 18.5A)"},
        {4002, 83, 5, "Breaker [84] Under Current Alarm (Triggered at 0.5A)"},
        {5003, 15, 100, "Subfeed [16] Ground Over Current Alarm (Triggered at 10.0A)"},
        {6001, 0, 0, "Panel Metering Reset"},
        {7000, 0xAB, 0x1234, "Temperature Sensor Failure (0x00AB 0x1234)"},
        {7001, 0xbeef, 0, "EPO Triggered (Status bits=0xBEEF)"},
        {2010, 1, 65535, "Unknown (ID=2010, Param1=1, Param2=65535)"},
        {6000, 0, 0, "Unknown (ID=6000, Param1=0, Param2=0)"},
        {6002, 7, 8, "Unknown (ID=6002, Param1=7, Param2=8)"},
    };
    for (const auto& c : cases) {
        QvdUser::Event e;
        e.id = c.id;
        e.param1 = c.param1;
        e.param2 = c.param2;
        EXPECT_EQ(FormatEvent(e), c.text) << c.id;
    }
}

// Runs with the process time zone set to tz.
class TimeZone {
public:
    // The old TZ is saved before it is overwritten, so the destructor can put back exactly what
    // was there. tzset makes the C library read the new zone.
    explicit TimeZone(const char* tz)
    {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    // TZ is unset when it was unset before, so later tests run in the process's own zone.
    ~TimeZone()
    {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // had_ separates an unset TZ from a TZ that is set, even to an empty string.
    bool had_ = false;
    std::string old_;
};

TEST(EventFormat, TimesInLocalTime)
{
    // In the POSIX zone string "EET-2", the offset -2 means two hours ahead of UTC, so epoch 0
    // shows 02:00:00.
    TimeZone east("EET-2"); // two hours east of UTC
    EXPECT_EQ(monitor_common::FormatUnitClock(0), "01-Jan-70 02:00:00");
    EXPECT_EQ(monitor_common::FormatEventTime(0), "01-01-70 02:00:00");
    // 2026-12-16 09:02:03 UTC.
    EXPECT_EQ(monitor_common::FormatUnitClock(1797411723), "16-Dec-26 11:02:03");
    EXPECT_EQ(monitor_common::FormatEventTime(1797411723), "12-16-26 11:02:03");
    // A time with no local form shows its low 32 bits.
    const int64_t far = int64_t(0x7FFFFFFFABCDEF01LL);
    EXPECT_EQ(monitor_common::FormatUnitClock(far), "Invalid [ABCDEF01]");
    EXPECT_EQ(monitor_common::FormatEventTime(far), "Invalid [abcdef01]");
}

TEST(EventFormat, EventIdsAreExactlyTheIdsWithATextOfTheirOwn)
{
    const std::vector<uint16_t>& ids = EventIds();
    QvdUser::Event e;
    // The counter is 32-bit so the loop can reach 0xFFFF and still end. A 16-bit counter would
    // wrap to zero and never stop.
    for (uint32_t id = 0; id <= 0xFFFF; ++id) {
        e.id = uint16_t(id);
        const bool known = std::find(ids.begin(), ids.end(), e.id) != ids.end();
        EXPECT_EQ(FormatEvent(e).rfind("Unknown (", 0) != 0, known) << id;
    }
}

TEST(ColumnSamples, DigitVariantsStandForEveryDigit)
{
    // A text with no digit gives itself as its only variant.
    EXPECT_EQ(DigitVariants("---"), std::vector<std::string>{"---"});
    // Each of the ten variants puts one digit d (0 to 9) in place of every digit. Hex letters and
    // other characters stay as they are.
    const std::vector<std::string> variants = DigitVariants("[0x1F] 2.5 A");
    ASSERT_EQ(variants.size(), 10u);
    EXPECT_EQ(variants.front(), "[0x0F] 0.0 A");
    EXPECT_EQ(variants.back(), "[9x9F] 9.9 A");
}

// The samples hold the widest text of every column: the largest values of
// the fields, the rounding that widens a current, both signs of a power,
// every hexadecimal letter.
TEST(ColumnSamples, HoldTheWidestTextOfEachColumn)
{
    // The column bound check makes a short sample list fail the expectation instead of reading
    // past the end.
    const auto holds = [](const ColumnSamples& samples, size_t column, const std::string& text) {
        return column < samples.size()
            && std::find(samples[column].begin(), samples[column].end(), text) != samples[column].end();
    };
    const ColumnSamples breakers = BreakerColumnSamples(), subfeeds = SubfeedColumnSamples(),
                        events = EventColumnSamples();
    ASSERT_EQ(breakers.size(), size_t(kBreakerColumns));
    ASSERT_EQ(subfeeds.size(), size_t(kSubfeedColumns));
    // Column 0 of both lists has no samples.
    EXPECT_TRUE(breakers[0].empty());
    EXPECT_TRUE(subfeeds[0].empty());
    const struct {
        const ColumnSamples* samples;
        size_t column;
        const char* text;
    } cases[] = {
        {&breakers, 1, " 3-Pole 65535 A"},
        {&breakers, 2, "999.9 %"},
        {&breakers, 3, "10000.0"},
        {&breakers, 4, "10.0000"},
        {&breakers, 5, "999999"},
        {&breakers, 6, "-9999999 W"},
        {&breakers, 7, "9999999 VA"},
        {&breakers, 8, "-1.00"},
        {&breakers, 9, "9999999.000"},
        {&subfeeds, 1, "65535 A"},
        {&subfeeds, 7, "100.000"},
        {&subfeeds, 8, "-9999999 W"},
        {&subfeeds, 11, "9999999.000"},
        {&events, 0, "[65535]"},
        {&events, 1, "Invalid [bbbbbbbb]"},
        {&events, 2, "Subfeed [65536] Phase Over Current Warning (Triggered at 6553.5A)"},
        {&events, 2, "QVDF System Clock Set (-2147483648 seconds)"},
        {&events, 2, "QVDF System Clock Set (+2147483647 seconds)"},
        {&events, 2, "Temperature Sensor Failure (0xCCCC 0xCCCC)"},
        {&events, 2, "Unknown (ID=65535, Param1=65535, Param2=65535)"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(holds(*c.samples, c.column, c.text)) << c.column << ": " << c.text;
    // Event column 1 holds the time's two forms, the invalid one written once with each hex
    // letter.
    EXPECT_EQ(events[1].size(), 7u) << "the time's two forms, the second with each letter";
}

TEST(EventFormat, ListRow)
{
    // Under UTC, the stored time 1797411723 shows as 09:02:03 with no offset.
    TimeZone utc("UTC");
    QvdUser::Event e;
    e.index = 65535;
    e.id = 2002;
    e.time = 1797411723;
    EXPECT_EQ(EventRow(e), (std::array<std::string, 3>{"[65535]", "12-16-26 09:02:03", "QVDF Power Loss"}));
    // The index is zero-padded to five digits, the width that 65535 needs.
    e.index = 7;
    EXPECT_EQ(EventRow(e)[0], "[00007]");
}

} // namespace
