/*
 * Decodes reply buffers from the unit into readings structures, field by field in the order the
 * unit sends them. All parsers read through one Buffer that keeps an error state. They read every
 * field first and report success by checking that state at the end, so fields may already be
 * assigned when false is returned. Panel readings embed a subfeed record for the main feed.
 * Breaker and subfeed records share one layout that differs only in the number of alarm states.
 */
#include "ReadingsParsers.h"

#include "AlarmState.h"
#include "BranchReadings.h"
#include "Buffer.h"
#include "CtReadings.h"
#include "PanelReadings.h"
#include "PanelReadingsBlock.h"

namespace {

// Any nonzero byte becomes 1, so flags are always 0 or 1.
uint8_t GetFlag(Buffer& reply) { return reply.GetU8() != 0 ? 1 : 0; }

void GetBranchValues(Buffer& reply, BranchReadings& readings, int alarms)
{
    readings.Value0 = reply.GetFloat();
    readings.LoadPercent = reply.GetFloat();
    readings.Watts = reply.GetFloat();
    readings.VoltAmps = reply.GetFloat();
    readings.PowerFactor = reply.GetFloat();
    // Each alarm state is three flag bytes: raw, filtered and latched. Their results are not
    // checked here; the caller checks the buffer once at the end.
    for (int i = 0; i < alarms; ++i)
        ParseAlarmState(reply, readings.Alarms[i]);
}

} // namespace

bool IsReplyOk(Buffer& reply) { return !reply.HasError(); }

bool ParseAlarmState(Buffer& reply, AlarmState& alarm)
{
    alarm.Raw = GetFlag(reply);
    alarm.Filtered = GetFlag(reply);
    alarm.Latched = GetFlag(reply);
    return !reply.HasError();
}

bool ParsePanelReadings(Buffer& reply, PanelReadings& readings)
{
    readings.HeadValue = reply.GetFloat();
    readings.HeadFlag = reply.GetBool();
    // The unit sends the voltages phase by phase.
    for (int p = 0; p < PanelReadings::kPhases; ++p) {
        readings.Vln[p] = reply.GetFloat();
        readings.Vll[p] = reply.GetFloat();
        readings.VCrestFactor[p] = reply.GetFloat();
        readings.VThd[p] = reply.GetFloat();
    }
    ParseSubfeedReadings(reply, readings.MainFeed);
    for (uint8_t& flag : readings.PanelFlags)
        flag = GetFlag(reply);
    for (AlarmState& alarm : readings.PanelAlarms)
        ParseAlarmState(reply, alarm);
    return !reply.HasError();
}

bool ParseBreakerReadings(Buffer& reply, BranchReadings& readings)
{
    // Breakers carry three alarm states; subfeeds carry BranchReadings::kAlarmCount.
    GetBranchValues(reply, readings, 3);
    return !reply.HasError();
}

bool ParseSubfeedReadings(Buffer& reply, BranchReadings& readings)
{
    GetBranchValues(reply, readings, BranchReadings::kAlarmCount);
    return !reply.HasError();
}

bool ParseCtReadings(Buffer& reply, CtReadings& readings)
{
    readings.IRms = reply.GetFloat();
    readings.ICrestFactor = reply.GetFloat();
    readings.IThd = reply.GetFloat();
    readings.Watts = reply.GetFloat();
    readings.VoltAmps = reply.GetFloat();
    readings.PowerFactor = reply.GetFloat();
    return !reply.HasError();
}

bool ParsePanelEnergy(Buffer& reply, PanelReadingsBlock& block)
{
    block.Panel.Kwh = reply.GetFloat();
    // The counts come from the reply. A count above the block's arrays returns false before any of
    // its values is read, leaving later fields untouched.
    const unsigned breakers = reply.GetU16();
    if (breakers > unsigned(PanelReadingsBlock::kBreakerCount))
        return false;
    for (unsigned i = 0; i < breakers; ++i)
        block.Breakers[i].Kwh = reply.GetFloat();
    const unsigned subfeeds = reply.GetU16();
    if (subfeeds > unsigned(PanelReadingsBlock::kSubfeedCount))
        return false;
    for (unsigned i = 0; i < subfeeds; ++i)
        block.Subfeeds[i].Kwh = reply.GetFloat();
    return !reply.HasError();
}
