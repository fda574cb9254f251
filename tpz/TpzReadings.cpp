/*
 * Parses the readings and energy replies field by field in wire order, and the buffer's error
 * state decides each result.
 */
#include "TpzReadings.h"

#include "Buffer.h"

bool ParseAlarmFlags(Buffer& buffer, TpzAlarmEntry& alarm)
{
    // Each of the three bools sets or clears its own bit. For example, Flags 0x0010 with true,
    // false, true becomes 0x0015.
    for (int bit = 0; bit < 3; ++bit) {
        const uint16_t mask = uint16_t(1u << bit);
        if (buffer.GetBool())
            alarm.Flags = uint16_t(alarm.Flags | mask);
        else
            alarm.Flags = uint16_t(alarm.Flags & ~mask);
    }
    return !buffer.HasError();
}

bool ParseTpzReadingsMain(Buffer& buffer, TpzReadings& readings)
{
    readings.Frequency = buffer.GetFloat();
    readings.FrequencyFlag = buffer.GetBool();
    // Each voltage channel takes 12 bytes (three floats) starting at offset 5, so the six channels
    // end at 77, where Totals begin.
    for (int c = 0; c < TpzReadings::kVoltageChannels; ++c) {
        readings.Vln[c] = buffer.GetFloat();
        readings.Vll[c] = buffer.GetFloat();
        readings.VThd[c] = buffer.GetFloat();
    }
    for (float& total : readings.Totals)
        total = buffer.GetFloat();
    readings.TailFlag = buffer.GetBool();
    // The result for a single alarm is dropped; a shortfall still shows in the buffer error
    // checked at the end.
    for (TpzAlarmEntry& alarm : readings.Alarms)
        ParseAlarmFlags(buffer, alarm);
    return !buffer.HasError();
}

bool ParseTpzCurrent(Buffer& buffer, TpzCurrentReadings& current)
{
    current.Rms = buffer.GetFloat();
    current.CrestFactor = buffer.GetFloat();
    current.KFactor = buffer.GetFloat();
    current.Thd = buffer.GetFloat();
    current.Watts = buffer.GetFloat();
    current.VoltAmps = buffer.GetFloat();
    current.PowerFactor = buffer.GetFloat();
    return !buffer.HasError();
}

bool ParseTpzReadings(Buffer& buffer, TpzReadings& readings)
{
    // The current channels are read even after a shortfall, so that every
    // one of them is zeroed rather than left with old values.
    ParseTpzReadingsMain(buffer, readings);
    // Fifteen 3-byte alarms end at 143, and five 28-byte current channels then reach 283, which is
    // kWireSize.
    for (TpzCurrentReadings& current : readings.Currents)
        ParseTpzCurrent(buffer, current);
    return !buffer.HasError();
}

bool ParseTpzEnergy(Buffer& buffer, float& kwh)
{
    kwh = buffer.GetFloat();
    return !buffer.HasError();
}
