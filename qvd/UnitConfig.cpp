/*
 * Encodes and decodes the schema 4 and 5 unit record: name, address, cross-config flag, 32-bit
 * baud rate, parity and 35 spare words, 81 bytes plus the name's length. Protocol never travels,
 * so a Get leaves it as it was.
 */
#include "UnitConfig.h"

#include "Buffer.h"

void UnitConfig::Reset()
{
    UnitName.clear();
    UnitAddr = 0;
    CrossConfig = false;
    // Reset gives 9600 baud, not 0, matching the member default.
    BaudRate = 9600;
    Parity = 0;
    Unused.fill(0);
}

void UnitConfig::Dump(FILE* f) const
{
    std::fprintf(f, "Unit Name: %s\n", UnitName.c_str());
    std::fprintf(f, "Unit Addr: %u\n", unsigned(UnitAddr));
    std::fprintf(f, "Cross Config: %s\n", CrossConfig ? "YES" : "NO");
    std::fprintf(f, "Baud Rate: %d\n", int(BaudRate));
    std::fprintf(f, "Parity: %d\n", int(Parity));
    for (size_t i = 0; i < Unused.size(); ++i)
        std::fprintf(f, "Unused[%d]: %d\n", int(i), int(Unused[i]));
}

bool PutUnitConfig(Buffer& buffer, const UnitConfig& record)
{
    buffer.PutString(record.UnitName);
    buffer.PutU16(record.UnitAddr);
    buffer.PutBool(record.CrossConfig);
    buffer.PutU32(record.BaudRate);
    buffer.PutU16(record.Parity);
    // All 35 spare words are written back as held, keeping their place in the byte form.
    for (uint16_t word : record.Unused)
        buffer.PutU16(word);
    return !buffer.HasError();
}

bool GetUnitConfig(Buffer& buffer, UnitConfig& record)
{
    record.UnitName = buffer.GetString();
    record.UnitAddr = buffer.GetU16();
    record.CrossConfig = buffer.GetBool();
    record.BaudRate = buffer.GetU32();
    record.Parity = buffer.GetU16();
    for (uint16_t& word : record.Unused)
        word = buffer.GetU16();
    return !buffer.HasError();
}
