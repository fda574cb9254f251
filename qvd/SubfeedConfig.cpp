/*
 * Holds a subfeed or main-feed record and moves it to and from a Buffer in its fixed wire order;
 * Reset gives the empty record and Dump prints one text line. Put and Get take the fields in the
 * same order, which differs from member order for the placement fields. Both check the buffer's
 * sticky error flag once at the end.
 */
#include "SubfeedConfig.h"

#include "Buffer.h"
#include "QvdfLimits.h"

void SubfeedConfig::Reset()
{
    Name.clear();
    Rating = Placement = Position = Poles = 0;
    OverCurrentAlarm = OverCurrentWarning = NeutralOverCurrent = GroundOverCurrent = 0;
    Hysteresis = 0;
    // Every CT slot starts as kNoCt rather than 0, so an unset slot is not read as the first CT.
    Ct.fill(uint16_t(kNoCt));
    Reserved = 0;
}

void SubfeedConfig::Dump(FILE* f) const
{
    // CT indexes print one-based, so a slot holding 0 shows as 1.
    std::fprintf(f, "%32s %4u [%1u %2u:%1u] %3u %3u %3u %3u %2u [%3u %3u %3u %3u %3u %3u]\n", Name.c_str(),
                 unsigned(Rating), unsigned(Placement), unsigned(Position), unsigned(Poles), unsigned(OverCurrentAlarm),
                 unsigned(OverCurrentWarning), unsigned(NeutralOverCurrent), unsigned(GroundOverCurrent),
                 unsigned(Hysteresis), Ct[0] + 1u, Ct[1] + 1u, Ct[2] + 1u, Ct[3] + 1u, Ct[4] + 1u, Ct[5] + 1u);
}

bool PutSubfeedConfig(Buffer& buffer, const SubfeedConfig& record)
{
    buffer.PutString(record.Name);
    buffer.PutU16(record.Rating);
    buffer.PutU16(record.Position);
    buffer.PutU16(record.Poles);
    buffer.PutU16(record.Placement);
    buffer.PutU16(record.OverCurrentAlarm);
    buffer.PutU16(record.OverCurrentWarning);
    buffer.PutU16(record.NeutralOverCurrent);
    buffer.PutU16(record.GroundOverCurrent);
    buffer.PutU16(record.Hysteresis);
    for (uint16_t ct : record.Ct)
        buffer.PutU16(ct);
    buffer.PutU16(record.Reserved);
    return !buffer.HasError();
}

bool GetSubfeedConfig(Buffer& buffer, SubfeedConfig& record)
{
    record.Name = buffer.GetString();
    record.Rating = buffer.GetU16();
    record.Position = buffer.GetU16();
    record.Poles = buffer.GetU16();
    record.Placement = buffer.GetU16();
    record.OverCurrentAlarm = buffer.GetU16();
    record.OverCurrentWarning = buffer.GetU16();
    record.NeutralOverCurrent = buffer.GetU16();
    record.GroundOverCurrent = buffer.GetU16();
    record.Hysteresis = buffer.GetU16();
    for (uint16_t& ct : record.Ct)
        ct = buffer.GetU16();
    record.Reserved = buffer.GetU16();
    // After a short read, every later Get returns 0 or an empty name, so the fields past the
    // shortfall hold 0 and false is returned.
    return !buffer.HasError();
}
