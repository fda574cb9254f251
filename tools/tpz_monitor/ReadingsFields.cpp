/*
 * Maps each reading quantity and channel to a main-window control id through a fixed table,
 * returning 0 for any pair that has no field. ValueFieldIds builds its list from the texts
 * FormatReadings gives for empty readings in the non-detailed view, then adds the energy and clock
 * fields.
 */
#include "ReadingsFields.h"

#include "MonitorIds.h"

namespace tpz_monitor {

namespace {

constexpr int kMaxChannels = TpzReadings::kVoltageChannels;

// The fields of each quantity by channel; 0 past a quantity's channels.
struct Fields {
    Reading reading;
    // Ids not listed in a row are zero through aggregate initialisation. For example, Amps lists
    // five ids, so channel 5 gives 0.
    int ids[kMaxChannels];
};

const Fields kFields[] = {
    {Reading::Frequency, {MonitorIds::kFrequencyField}},
    {Reading::LineVolts, {1001, 1003, 1005, 1007, 1012, 1015}},
    {Reading::PhaseVolts, {1040, 1041, 1042, 1010, 1013, 1016}},
    {Reading::VoltsThd, {1002, 1004, 1006, 1011, 1014, 1017}},
    {Reading::Amps, {1018, 1025, 1032, 1039, 1046}},
    {Reading::CrestFactor, {1020, 1027, 1034, 1045, 1049}},
    {Reading::AmpsThd, {1019, 1026, 1033}},
    {Reading::KFactor, {1021, 1028, 1035}},
    {Reading::Kw, {1022, 1029, 1036}},
    {Reading::Kva, {1023, 1030, 1037}},
    {Reading::PowerFactor, {1024, 1031, 1038}},
    {Reading::LoadAmps, {1102}},
    {Reading::LoadPercent, {1106}},
    {Reading::TotalKw, {1103}},
    {Reading::TotalKva, {1104}},
    {Reading::TotalPowerFactor, {1105}},
};

} // namespace

int ReadingFieldId(Reading reading, int channel)
{
    // The range is checked first, so a bad channel never indexes past ids.
    if (channel < 0 || channel >= kMaxChannels)
        return 0;
    for (const Fields& fields : kFields) {
        if (fields.reading == reading)
            return fields.ids[channel];
    }
    // A quantity missing from the table gives 0, the same as a channel it lacks.
    return 0;
}

std::vector<int> ValueFieldIds()
{
    std::vector<int> ids;
    for (const ReadingText& text : FormatReadings(TpzReadings{}, false))
        ids.push_back(ReadingFieldId(text.reading, text.channel));
    ids.push_back(MonitorIds::kKwhField);
    ids.push_back(MonitorIds::kClockField);
    return ids;
}

} // namespace tpz_monitor
