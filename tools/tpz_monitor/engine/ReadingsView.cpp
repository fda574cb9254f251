/*
 * Formats a readings record for the monitor window as (control id, text) pairs. Per-channel tables
 * map each channel index to the control that shows it, and each value is printed with the detailed
 * or the normal format of its row. ValueFieldIds collects the value fields from one formatting
 * pass over a default record, so it always follows FormatReadings. The kWh text and the alarm box
 * ticks come from the same record.
 */
#include "ReadingsView.h"

#include "FormatStr.h"

namespace {

// One readings row of the display: where each channel's value goes and the
// two formats.
struct Row {
    const char* detailed;
    const char* normal;
};

// Appends the control id with the value in the detailed or the normal format of row.
void Add(std::vector<FieldText>& out, int id, const Row& row, bool detailed, double value)
{
    out.push_back({id, FormatStr(detailed ? row.detailed : row.normal, value)});
}

} // namespace

std::vector<FieldText> FormatReadings(const TpzReadings& r, bool detailed)
{
    // Each table is indexed by channel, so it must hold at least as many ids as the loop that
    // reads it runs: six for the voltage loops, five for the current loops, three for the
    // per-phase ones.
    static const int kVll[] = {1001, 1003, 1005, 1007, 1012, 1015};
    static const int kVln[] = {1040, 1041, 1042, 1010, 1013, 1016};
    static const int kVThd[] = {1002, 1004, 1006, 1011, 1014, 1017};
    static const int kRms[] = {1018, 1025, 1032, 1039, 1046};
    static const int kCrest[] = {1020, 1027, 1034, 1045, 1049};
    static const int kThd[] = {1019, 1026, 1033};
    static const int kKFactor[] = {1021, 1028, 1035};
    static const int kWatts[] = {1022, 1029, 1036};
    static const int kVoltAmps[] = {1023, 1030, 1037};
    static const int kPowerFactor[] = {1024, 1031, 1038};
    // Each row is detailed first, normal second: 12.3456 A shows "12.35 A" detailed and "12 A"
    // normal.
    static const Row kVolts{"%.2lf V", "%.0lf V"};
    static const Row kPercent{"%.2lf %%", "%.1lf %%"};
    static const Row kAmps{"%.2lf A", "%.0lf A"};
    static const Row kGroundAmps{"%.2lf A", "%.1lf A"};
    static const Row kCrestRow{"%.3lf", "%.1lf"};
    static const Row kKFactorRow{"%.5lf", "%.1lf"};
    static const Row kKw{"%.3lfkW", "%.0lf kW"};
    static const Row kKva{"%.3lf", "%.0lf"};
    static const Row kPf{"%.3lf", "%.2lf"};
    static const Row kLoadPercent{"%.2lf %%", "%.0lf %%"};

    std::vector<FieldText> out;
    out.reserve(64);
    // The '*' follows the frequency when FrequencyFlag is set; otherwise a space keeps the text's
    // width.
    out.push_back({kFrequencyField, FormatStr("%.3lf Hz%c", r.Frequency, r.FrequencyFlag ? '*' : ' ')});
    for (int i = 0; i < TpzReadings::kVoltageChannels; ++i)
        Add(out, kVll[i], kVolts, detailed, r.Vll[i]);
    for (int i = 0; i < TpzReadings::kVoltageChannels; ++i)
        Add(out, kVln[i], kVolts, detailed, r.Vln[i]);
    // THD fractions become percentages: 0.021 shows "2.10 %" detailed and "2.1 %" normal.
    for (int i = 0; i < TpzReadings::kVoltageChannels; ++i)
        Add(out, kVThd[i], kPercent, detailed, r.VThd[i] * 100.0);
    // Channels 0..3 use whole amps in the normal view; channel 4 is added apart with one decimal,
    // so 0.42 A reads "0.4 A" rather than "0 A".
    for (int i = 0; i < 4; ++i)
        Add(out, kRms[i], kAmps, detailed, r.Currents[i].Rms);
    Add(out, kRms[4], kGroundAmps, detailed, r.Currents[4].Rms);
    for (int i = 0; i < TpzReadings::kCurrentChannels; ++i)
        Add(out, kCrest[i], kCrestRow, detailed, r.Currents[i].CrestFactor);
    for (int i = 0; i < 3; ++i)
        Add(out, kThd[i], kPercent, detailed, r.Currents[i].Thd * 100.0);
    for (int i = 0; i < 3; ++i)
        Add(out, kKFactor[i], kKFactorRow, detailed, r.Currents[i].KFactor);
    // Per-phase watts become kilowatts: 4500 W reads "4.500kW" detailed and "4 kW" or "5 kW" by
    // rounding in the normal view.
    for (int i = 0; i < 3; ++i)
        Add(out, kWatts[i], kKw, detailed, r.Currents[i].Watts / 1000.0);
    for (int i = 0; i < 3; ++i)
        Add(out, kVoltAmps[i], kKva, detailed, r.Currents[i].VoltAmps / 1000.0);
    for (int i = 0; i < 3; ++i)
        Add(out, kPowerFactor[i], kPf, detailed, r.Currents[i].PowerFactor);
    // The totals go to fixed single ids, not to tables.
    Add(out, 1102, kAmps, detailed, r.Totals[TpzReadings::kLoadCurrent]);
    Add(out, 1106, kLoadPercent, detailed, r.Totals[TpzReadings::kLoadPercent]);
    // Total watts are printed as the record holds them, unlike the total volt-amps on the next
    // line, which are divided by 1000.
    Add(out, 1103, kKw, detailed, r.Totals[TpzReadings::kTotalWatts]);
    Add(out, 1104, kKva, detailed, r.Totals[TpzReadings::kTotalVoltAmps] / 1000.0);
    Add(out, 1105, kPf, detailed, r.Totals[TpzReadings::kTotalPowerFactor]);
    return out;
}

std::vector<int> ValueFieldIds()
{
    std::vector<int> ids;
    // A default record is formatted only for its ids, so the list keeps FormatReadings' order and
    // members; kWh and clock follow at the end.
    for (const FieldText& field : FormatReadings(TpzReadings{}, false))
        ids.push_back(field.id);
    ids.push_back(kKwhField);
    ids.push_back(kClockField);
    return ids;
}

// The float is widened to double for the variadic call; detailed shows three decimals, normal
// none.
std::string FormatKwh(float kwh, bool detailed) { return FormatStr(detailed ? "%.3f" : "%.0f", double(kwh)); }

std::array<bool, TpzReadings::kAlarmCount> AlarmBoxStates(const TpzReadings& readings)
{
    std::array<bool, TpzReadings::kAlarmCount> ticks{};
    for (int k = 0; k < TpzReadings::kAlarmCount; ++k)
        ticks[k] = (readings.Alarms[k].Flags & TpzAlarmEntry::kShownFlag) != 0;
    return ticks;
}
