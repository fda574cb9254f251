/*
 * Writes and reads the 14-byte CT record as five 16-bit words followed by the float Amps, in the
 * same order both ways, and prints it as one line; the schema-3 variants forward here because the
 * form does not change.
 */
#include "CtConfig.h"

#include "Buffer.h"

// Assigning a default-built object returns every field to its initializer, the Primary:Secondary
// ratio included.
void CtConfig::Clear() { *this = CtConfig(); }

void CtConfig::Init(uint16_t voltageIndex, uint16_t signalPath, float amps, uint16_t flag)
{
    VoltageIndex = voltageIndex;
    SignalPath = signalPath;
    Amps = amps;
    Flag = flag;
}

void CtConfig::Dump(FILE* f) const
{
    // Prints the ratio as "Primary:Secondary", then voltage index, signal path, Amps with four
    // decimals, and the flag in parentheses.
    std::fprintf(f, "%4u:%-3u %3u %2u %10.4lfA (%1u)\n", unsigned(Primary), unsigned(Secondary), unsigned(VoltageIndex),
                 unsigned(SignalPath), double(Amps), unsigned(Flag));
}

bool PutCtConfig(Buffer& buffer, const CtConfig& record)
{
    buffer.PutU16(record.Primary);
    buffer.PutU16(record.Secondary);
    buffer.PutU16(record.VoltageIndex);
    buffer.PutU16(record.SignalPath);
    buffer.PutU16(record.Flag);
    // On the wire Flag comes before Amps; GetCtConfig must read in this same order.
    buffer.PutFloat(record.Amps);
    return !buffer.HasError();
}

bool GetCtConfig(Buffer& buffer, CtConfig& record)
{
    record.Primary = buffer.GetU16();
    record.Secondary = buffer.GetU16();
    record.VoltageIndex = buffer.GetU16();
    record.SignalPath = buffer.GetU16();
    record.Flag = buffer.GetU16();
    record.Amps = buffer.GetFloat();
    // Success is judged by the buffer's error state after all six reads, and the record's fields
    // are assigned either way.
    return !buffer.HasError();
}

bool PutCtConfigV3(Buffer& buffer, const CtConfig& record) { return PutCtConfig(buffer, record); }

bool GetCtConfigV3(Buffer& buffer, CtConfig& record) { return GetCtConfig(buffer, record); }
