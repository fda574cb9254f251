/*
 * Writes the unit's readings replies field by field into a Buffer: floats through PutFloat, and
 * each alarm state as three bytes. Breaker and subfeed readings share PutBranch and differ only in
 * how many alarm states follow the five floats. The panel reply embeds its main feed in the
 * subfeed form. The energy reply sends the panel total, then two float lists, each led by its
 * count.
 */
#include "SimQvdfReadings.h"

#include "AlarmState.h"
#include "BranchReadings.h"
#include "Buffer.h"
#include "CtReadings.h"
#include "PanelReadings.h"

namespace {

// Five floats, then the first alarms entries of readings.Alarms; with 4-byte floats, three alarms
// give 20 + 9 = 29 bytes.
void PutBranch(Buffer& out, const BranchReadings& readings, int alarms)
{
    out.PutFloat(readings.Value0);
    out.PutFloat(readings.LoadPercent);
    out.PutFloat(readings.Watts);
    out.PutFloat(readings.VoltAmps);
    out.PutFloat(readings.PowerFactor);
    for (int i = 0; i < alarms; ++i)
        PutAlarmState(out, readings.Alarms[i]);
}

} // namespace

void PutAlarmState(Buffer& out, const AlarmState& alarm)
{
    out.PutU8(alarm.Raw);
    out.PutU8(alarm.Filtered);
    out.PutU8(alarm.Latched);
}

void PutPanelReadings(Buffer& out, const PanelReadings& readings)
{
    out.PutFloat(readings.HeadValue);
    out.PutBool(readings.HeadFlag);
    for (int p = 0; p < PanelReadings::kPhases; ++p) {
        out.PutFloat(readings.Vln[p]);
        out.PutFloat(readings.Vll[p]);
        out.PutFloat(readings.VCrestFactor[p]);
        out.PutFloat(readings.VThd[p]);
    }
    // The main feed goes in the subfeed form, with every alarm state it holds.
    PutSubfeedReadings(out, readings.MainFeed);
    for (uint8_t flag : readings.PanelFlags)
        out.PutU8(flag);
    for (const AlarmState& alarm : readings.PanelAlarms)
        PutAlarmState(out, alarm);
}

// Breakers send only their first three alarm states.
void PutBreakerReadings(Buffer& out, const BranchReadings& readings) { PutBranch(out, readings, 3); }

void PutSubfeedReadings(Buffer& out, const BranchReadings& readings)
{
    PutBranch(out, readings, BranchReadings::kAlarmCount);
}

void PutCtReadings(Buffer& out, const CtReadings& readings)
{
    out.PutFloat(readings.IRms);
    out.PutFloat(readings.ICrestFactor);
    out.PutFloat(readings.IThd);
    out.PutFloat(readings.Watts);
    out.PutFloat(readings.VoltAmps);
    out.PutFloat(readings.PowerFactor);
}

void PutPanelEnergy(Buffer& out, float panelKwh, const std::vector<float>& breakerKwh,
                    const std::vector<float>& subfeedKwh)
{
    out.PutFloat(panelKwh);
    // Each list is led by its length as 16 bits so the reader knows how many floats follow; an
    // empty list sends 0 and no floats.
    out.PutU16(unsigned(breakerKwh.size()));
    for (float kwh : breakerKwh)
        out.PutFloat(kwh);
    out.PutU16(unsigned(subfeedKwh.size()));
    for (float kwh : subfeedKwh)
        out.PutFloat(kwh);
}
