// Where TpzMonitor's main window shows each readings text.
#include "ReadingsFields.h"
#include "MonitorIds.h"
#include "TpzMonitorDlgTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace tpz_monitor;

namespace {

// Written by hand from the display table: the fields by channel.
const struct {
    Reading reading;
    // Indexed by channel: ids[n] is the field that channel n's text goes to, so each list's length
    // is the number of channels that quantity has.
    std::vector<int> ids;
} kFields[] = {
    {Reading::Frequency, {1107}},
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

TEST(TpzReadingsFields, EachTextGoesToTheFieldOfItsQuantityAndChannel)
{
    for (const auto& fields : kFields) {
        // Only the channels each list holds are checked in this loop; the out-of-range channels
        // are checked after it.
        for (size_t channel = 0; channel < fields.ids.size(); ++channel)
            EXPECT_EQ(ReadingFieldId(fields.reading, int(channel)), fields.ids[channel])
                << int(fields.reading) << " channel " << channel;
    }
    // One past LineVolts' six channels, and a negative channel, both give 0 rather than a
    // neighbouring field's id.
    EXPECT_EQ(ReadingFieldId(Reading::LineVolts, 6), 0);
    EXPECT_EQ(ReadingFieldId(Reading::LineVolts, -1), 0);
}

// Every text lands on a field of its own in the window, the detailed view's
// nine among them hidden as built; the kWh and clock fields show values too.
TEST(TpzReadingsFields, EveryTextHasAFieldOfItsOwnInTheWindow)
{
    const DialogTemplate& tmpl = TpzMonitorDlgTemplate();
    std::set<int> seen;
    std::set<int> hidden;
    // Each text FormatReadings makes for a default TpzReadings is looked up by the id its quantity
    // and channel give.
    for (const ReadingText& text : FormatReadings(TpzReadings{}, false)) {
        const int id = ReadingFieldId(text.reading, text.channel);
        // insert's second is false for an id already seen, so two texts sharing one field fail
        // here.
        EXPECT_TRUE(seen.insert(id).second) << id;
        const auto control = std::find_if(tmpl.controls.begin(), tmpl.controls.end(),
                                          [id](const ControlTemplate& c) { return c.id == id; });
        // ASSERT ends the test here, because the dereference below would be undefined on end().
        ASSERT_NE(control, tmpl.controls.end()) << id;
        if (control->style & DialogStyle::kHidden)
            hidden.insert(id);
    }
    // The hidden fields must be exactly the detail ids, with none missing and none extra.
    EXPECT_EQ(hidden, std::set<int>(MonitorIds::kDetailFieldIds.begin(), MonitorIds::kDetailFieldIds.end()));
    std::vector<int> values(seen.begin(), seen.end());
    // ValueFieldIds may add only these two fields to those the texts use.
    values.push_back(MonitorIds::kKwhField);
    values.push_back(MonitorIds::kClockField);
    std::vector<int> shown = ValueFieldIds();
    // Both sides are sorted, so the order ValueFieldIds lists its ids in does not matter.
    std::sort(values.begin(), values.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, values);
}

} // namespace
