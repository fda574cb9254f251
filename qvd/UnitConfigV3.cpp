/*
 * Encodes and decodes the schema-3 unit record of name, address and scale factors: 2 + 2 + 4 × 19
 * = 80 bytes plus the name's length. No Reset exists, so a fresh record takes its zero member
 * defaults.
 */
#include "UnitConfigV3.h"

#include "Buffer.h"

void UnitConfigV3::Dump(FILE* f) const
{
    std::fprintf(f, "Unit Name: %s\n", UnitName.c_str());
    std::fprintf(f, "GzpAddr: %u\n", unsigned(GzpAddr));
    // For printf, %lf is the same as %f, so each float is widened to double and printed with six
    // decimals.
    std::fprintf(f, "AdcFactor: %lf\n", double(AdcFactor));
    std::fprintf(f, "VScaleFactor: %lf\n", double(VScaleFactor));
    for (size_t i = 0; i < IScaleFactor.size(); ++i)
        std::fprintf(f, "IScaleFactor[%d]: %lf\n", int(i), double(IScaleFactor[i]));
    std::fprintf(f, "IGainFactor: %lf\n", double(IGainFactor));
}

bool PutUnitConfigV3(Buffer& buffer, const UnitConfigV3& record)
{
    buffer.PutString(record.UnitName);
    buffer.PutU16(record.GzpAddr);
    buffer.PutFloat(record.AdcFactor);
    buffer.PutFloat(record.VScaleFactor);
    for (float factor : record.IScaleFactor)
        buffer.PutFloat(factor);
    buffer.PutFloat(record.IGainFactor);
    return !buffer.HasError();
}

bool GetUnitConfigV3(Buffer& buffer, UnitConfigV3& record)
{
    record.UnitName = buffer.GetString();
    record.GzpAddr = buffer.GetU16();
    record.AdcFactor = buffer.GetFloat();
    record.VScaleFactor = buffer.GetFloat();
    for (float& factor : record.IScaleFactor)
        factor = buffer.GetFloat();
    record.IGainFactor = buffer.GetFloat();
    return !buffer.HasError();
}
