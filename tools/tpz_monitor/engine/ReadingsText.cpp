/*
 * Builds the monitor's texts for a readings record as (quantity, channel, text) entries in a fixed
 * order. Each value is printed with either the detailed or the normal printf format of its
 * quantity. It also formats the kWh counter and reads the latched flag of each alarm entry.
 */
#include "ReadingsText.h"

#include "FormatStr.h"

namespace tpz_monitor {

namespace {

// The two formats of one quantity.
struct Formats {
    const char* detailed;
    const char* normal;
};

// Appends one entry, formatting value with the detailed or the normal format of the pair.
void Add(std::vector<ReadingText>& out, Reading reading, int channel, const Formats& formats, bool detailed,
         double value)
{
    out.push_back({reading, channel, FormatStr(detailed ? formats.detailed : formats.normal, value)});
}

} // namespace

std::vector<ReadingText> FormatReadings(const TpzReadings& r, bool detailed)
{
    // Each pair is detailed first, normal second: 230.456 becomes "230.46 V" detailed and "230 V"
    // normal.
    static const Formats kVolts{"%.2lf V", "%.0lf V"};
    static const Formats kPercent{"%.2lf %%", "%.1lf %%"};
    static const Formats kAmps{"%.2lf A", "%.0lf A"};
    static const Formats kGroundAmps{"%.2lf A", "%.1lf A"};
    static const Formats kCrest{"%.3lf", "%.1lf"};
    static const Formats kKFactor{"%.5lf", "%.1lf"};
    static const Formats kKw{"%.3lfkW", "%.0lf kW"};
    static const Formats kKva{"%.3lf", "%.0lf"};
    static const Formats kPf{"%.3lf", "%.2lf"};
    static const Formats kLoadPercent{"%.2lf %%", "%.0lf %%"};
    // Only the first three current channels carry the per-phase THD, K-factor, power and
    // power-factor values; channel 4 alone gets one decimal in the normal amps text.
    constexpr int kPhases = 3;
    constexpr int kGround = 4;

    std::vector<ReadingText> out;
    out.reserve(64);
    // The trailing character is '*' when FrequencyFlag is set and a space otherwise, so 60.012
    // with the flag reads "60.012 Hz*" and the text keeps its width.
    out.push_back({Reading::Frequency, 0, FormatStr("%.3lf Hz%c", r.Frequency, r.FrequencyFlag ? '*' : ' ')});
    for (int i = 0; i < TpzReadings::kVoltageChannels; ++i)
        Add(out, Reading::LineVolts, i, kVolts, detailed, r.Vll[i]);
    for (int i = 0; i < TpzReadings::kVoltageChannels; ++i)
        Add(out, Reading::PhaseVolts, i, kVolts, detailed, r.Vln[i]);
    // THD arrives as a fraction: 0.0345 shows as "3.45 %" detailed and "3.5 %" normal.
    for (int i = 0; i < TpzReadings::kVoltageChannels; ++i)
        Add(out, Reading::VoltsThd, i, kPercent, detailed, r.VThd[i] * 100.0);
    for (int i = 0; i < TpzReadings::kCurrentChannels; ++i)
        Add(out, Reading::Amps, i, i == kGround ? kGroundAmps : kAmps, detailed, r.Currents[i].Rms);
    for (int i = 0; i < TpzReadings::kCurrentChannels; ++i)
        Add(out, Reading::CrestFactor, i, kCrest, detailed, r.Currents[i].CrestFactor);
    for (int i = 0; i < kPhases; ++i)
        Add(out, Reading::AmpsThd, i, kPercent, detailed, r.Currents[i].Thd * 100.0);
    for (int i = 0; i < kPhases; ++i)
        Add(out, Reading::KFactor, i, kKFactor, detailed, r.Currents[i].KFactor);
    // Watts become kilowatts: 12345 W shows "12.345kW" detailed and "12 kW" normal.
    for (int i = 0; i < kPhases; ++i)
        Add(out, Reading::Kw, i, kKw, detailed, r.Currents[i].Watts / 1000.0);
    for (int i = 0; i < kPhases; ++i)
        Add(out, Reading::Kva, i, kKva, detailed, r.Currents[i].VoltAmps / 1000.0);
    for (int i = 0; i < kPhases; ++i)
        Add(out, Reading::PowerFactor, i, kPf, detailed, r.Currents[i].PowerFactor);
    Add(out, Reading::LoadAmps, 0, kAmps, detailed, r.Totals[TpzReadings::kLoadCurrent]);
    Add(out, Reading::LoadPercent, 0, kLoadPercent, detailed, r.Totals[TpzReadings::kLoadPercent]);
    // The total watts go to kKw unscaled, while the total volt-amps below are divided by 1000.
    Add(out, Reading::TotalKw, 0, kKw, detailed, r.Totals[TpzReadings::kTotalWatts]);
    Add(out, Reading::TotalKva, 0, kKva, detailed, r.Totals[TpzReadings::kTotalVoltAmps] / 1000.0);
    Add(out, Reading::TotalPowerFactor, 0, kPf, detailed, r.Totals[TpzReadings::kTotalPowerFactor]);
    return out;
}

// The float is widened to double for the variadic call; 1234.5678 shows "1234.568" detailed and
// "1235" normal.
std::string FormatKwh(float kwh, bool detailed) { return FormatStr(detailed ? "%.3f" : "%.0f", double(kwh)); }

std::array<bool, TpzReadings::kAlarmCount> LatchedAlarms(const TpzReadings& readings)
{
    std::array<bool, TpzReadings::kAlarmCount> ticks{};
    for (int k = 0; k < TpzReadings::kAlarmCount; ++k)
        ticks[k] = (readings.Alarms[k].Flags & TpzAlarmEntry::kShownFlag) != 0;
    return ticks;
}

} // namespace tpz_monitor
