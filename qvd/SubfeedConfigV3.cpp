/*
 * Writes and reads the schema-3 subfeed record in wire order: name, seven words, six CT slots,
 * then the reserved word, which makes 30 bytes plus the name's length. The fixed-order words go
 * through one initializer list, of values on Put and of pointers on Get, so both directions share
 * one order. Dump prints one line with the CT slots shown one-based.
 */
#include "SubfeedConfigV3.h"

#include "Buffer.h"

void SubfeedConfigV3::Dump(FILE* f) const
{
    std::fprintf(f, "%32s %4u [%2u:%1u] %3u %3u %3u %3u [%3u %3u %3u %3u %3u %3u]\n", Name.c_str(), unsigned(Rating),
                 unsigned(Position), unsigned(Poles), unsigned(OverCurrentAlarm), unsigned(OverCurrentWarning),
                 unsigned(NeutralOverCurrent), unsigned(GroundOverCurrent), Ct[0] + 1u, Ct[1] + 1u, Ct[2] + 1u,
                 Ct[3] + 1u, Ct[4] + 1u, Ct[5] + 1u);
}

bool PutSubfeedConfigV3(Buffer& buffer, const SubfeedConfigV3& record)
{
    buffer.PutString(record.Name);
    for (uint16_t word : {record.Rating, record.Position, record.Poles, record.OverCurrentAlarm,
                          record.OverCurrentWarning, record.NeutralOverCurrent, record.GroundOverCurrent})
        buffer.PutU16(word);
    for (uint16_t ct : record.Ct)
        buffer.PutU16(ct);
    buffer.PutU16(record.Reserved);
    return !buffer.HasError();
}

bool GetSubfeedConfigV3(Buffer& buffer, SubfeedConfigV3& record)
{
    record.Name = buffer.GetString();
    // Pointers let the loop assign into the record's own fields.
    for (uint16_t* word : {&record.Rating, &record.Position, &record.Poles, &record.OverCurrentAlarm,
                           &record.OverCurrentWarning, &record.NeutralOverCurrent, &record.GroundOverCurrent})
        *word = buffer.GetU16();
    for (uint16_t& ct : record.Ct)
        ct = buffer.GetU16();
    record.Reserved = buffer.GetU16();
    return !buffer.HasError();
}
