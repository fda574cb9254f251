/*
 * Resets, prints and serializes one breaker record. Put and Get walk the same order, the name
 * first and then ten 16-bit words, and judge success once, by the buffer's error state afterwards.
 * The schema-3 forms delegate unchanged because the record's bytes match across schemas.
 */
#include "BreakerConfig.h"

#include "Buffer.h"
#include "QvdfLimits.h"

void BreakerConfig::Reset()
{
    Name.clear();
    Rating = Position = Poles = 0;
    // Every pole starts with no CT, so poles beyond Poles stay marked as none.
    Ct.fill(uint16_t(kNoCt));
    OverCurrentAlarm = OverCurrentWarning = UnderCurrentAlarm = Hysteresis = 0;
}

void BreakerConfig::Dump(FILE* f) const
{
    // CT indexes print one higher, so index 0 shows as 1.
    std::fprintf(f, "%32s %4u %2u %1u [%3u %3u %3u] %4u %4u %4u %2u\n", Name.c_str(), unsigned(Rating),
                 unsigned(Position), unsigned(Poles), Ct[0] + 1u, Ct[1] + 1u, Ct[2] + 1u, unsigned(OverCurrentAlarm),
                 unsigned(OverCurrentWarning), unsigned(UnderCurrentAlarm), unsigned(Hysteresis));
}

bool PutBreakerConfig(Buffer& buffer, const BreakerConfig& record)
{
    buffer.PutString(record.Name);
    buffer.PutU16(record.Rating);
    buffer.PutU16(record.Position);
    buffer.PutU16(record.Poles);
    for (uint16_t ct : record.Ct)
        buffer.PutU16(ct);
    buffer.PutU16(record.OverCurrentAlarm);
    buffer.PutU16(record.OverCurrentWarning);
    buffer.PutU16(record.UnderCurrentAlarm);
    buffer.PutU16(record.Hysteresis);
    return !buffer.HasError();
}

bool GetBreakerConfig(Buffer& buffer, BreakerConfig& record)
{
    // Fields are assigned even after the buffer fails part way; only the final HasError check
    // tells the caller the record is incomplete.
    record.Name = buffer.GetString();
    record.Rating = buffer.GetU16();
    record.Position = buffer.GetU16();
    record.Poles = buffer.GetU16();
    for (uint16_t& ct : record.Ct)
        ct = buffer.GetU16();
    record.OverCurrentAlarm = buffer.GetU16();
    record.OverCurrentWarning = buffer.GetU16();
    record.UnderCurrentAlarm = buffer.GetU16();
    record.Hysteresis = buffer.GetU16();
    return !buffer.HasError();
}

bool PutBreakerConfigV3(Buffer& buffer, const BreakerConfig& record) { return PutBreakerConfig(buffer, record); }

bool GetBreakerConfigV3(Buffer& buffer, BreakerConfig& record) { return GetBreakerConfig(buffer, record); }
