/*
 * Implements the TPZ-only device commands on top of UnitRequest's request core. Each method opens
 * a request with Begin, appends its parameters to request_, runs one exchange with Send, then
 * reads the reply fields from reply_ in wire order. Several readers decode into locals and copy to
 * the caller's outputs only after Complete succeeds, while fixed records go through TakeRecord
 * with a parser function. Argument checks run before Begin, so a refused call sends nothing.
 */
#include "TpzUser.h"

#include "TpzReadings.h"
#include "TpzUnitConfig.h"

#include <cstring>

TpzUser::TpzUser(GzpLink& link, uint8_t address) : UnitRequest(link, address) {}

// Serves every command whose request carries no parameters beyond the command byte.
bool TpzUser::SendSimple(uint8_t command)
{
    Begin(command);
    return Send();
}

bool TpzUser::ReadWordTable(uint16_t (&table)[kWordTableRows][kWordTableColumns])
{
    if (!SendSimple(kReadWordTable))
        return false;
    // Decoding into a local table leaves the caller's table unchanged if Complete rejects the
    // reply; the 11 by 16 words (176 in all) are read row by row.
    uint16_t read[kWordTableRows][kWordTableColumns];
    for (auto& row : read)
        for (uint16_t& value : row)
            value = reply_.GetU16();
    if (!Complete())
        return false;
    std::memcpy(table, read, sizeof read);
    return true;
}

bool TpzUser::GetEventLogInfo(uint8_t log, int& count, int& newest)
{
    uint16_t entries = 0, last = 0;
    // Calls the uint16_t overload brought in by the using-declaration; each value fits an int, so
    // 65535 stays 65535.
    if (!GetEventLogInfo(log, entries, last))
        return false;
    count = entries;
    newest = last;
    return true;
}

bool TpzUser::ReadMemory(int flag, int offset, int count, uint8_t* destination)
{
    // Count 0 or 1025 is refused, and so is any range running past kMemorySize.
    if (offset < 0 || count < 1 || count > 1024 || offset + count > kMemorySize || !destination)
        return Fail(LinkFailure::BadArgument);
    Begin(kReadMemory);
    // Any nonzero flag goes out as 1.
    request_.PutU8(flag ? 1 : 0);
    request_.PutU16(unsigned(offset));
    request_.PutU16(unsigned(count));
    if (!Send())
        return false;
    // destination is filled from the reply before Complete checks the exchange.
    reply_.GetBytes(destination, count);
    return Complete();
}

bool TpzUser::ReadUnitConfig(uint8_t bank, TpzUnitConfig& config)
{
    Begin(kReadUnitConfig);
    request_.PutU8(bank);
    if (!Send())
        return false;
    return TakeRecord(config, GetTpzUnitConfig);
}

bool TpzUser::WriteUnitConfig(const TpzUnitConfig& config)
{
    Begin(kWriteUnitConfig);
    PutTpzUnitConfig(request_, config);
    return Send();
}

bool TpzUser::GetReadings(TpzReadings& readings)
{
    if (!SendSimple(kGetReadings))
        return false;
    return TakeRecord(readings, ParseTpzReadings);
}

bool TpzUser::ClearAlarms() { return SendSimple(kClearAlarms); }

bool TpzUser::GetEnergy(float& kwh)
{
    if (!SendSimple(kGetEnergy))
        return false;
    return TakeRecord(kwh, ParseTpzEnergy);
}

bool TpzUser::ResetEnergy() { return SendSimple(kResetEnergy); }

bool TpzUser::ReadChunk152(uint8_t selector, uint8_t n, bool flag, uint16_t& word1, float& value, uint16_t& word2,
                           uint8_t* bytes, uint8_t* extra)
{
    constexpr int kExtraBytes = 16;
    // bytes may be null only when n is 0; extra is always written, either from the reply or with
    // zeros, so it must exist.
    if ((n > 0 && !bytes) || !extra)
        return Fail(LinkFailure::BadArgument);
    Begin(kReadChunk152);
    request_.PutU8(selector);
    request_.PutU8(n);
    request_.PutBool(flag);
    // ChunkReply fills word1, value, word2 and the n bytes; the optional 16-byte area follows
    // those in the reply.
    if (!Send() || !ChunkReply(n, word1, value, word2, bytes))
        return false;
    // Units that send no second area are answered with zeros there.
    if (reply_.Readable() >= kExtraBytes)
        reply_.GetBytes(extra, kExtraBytes);
    else
        std::memset(extra, 0, kExtraBytes);
    return true;
}

bool TpzUser::ReadRecord157(bool flag, Record157& record)
{
    Begin(kReadRecord157);
    request_.PutBool(flag);
    if (!Send())
        return false;
    Record157 read;
    read.value = reply_.GetFloat();
    read.flag = reply_.GetBool();
    read.word = reply_.GetU32();
    // The 11 values arrive as floats and are widened to double.
    for (double& v : read.values)
        v = reply_.GetFloat();
    if (!Complete())
        return false;
    record = read;
    return true;
}

bool TpzUser::ReadDwords158(uint16_t first, uint16_t second, uint16_t n, uint32_t* values)
{
    if (n > 0 && !values)
        return Fail(LinkFailure::BadArgument);
    Begin(kReadDwords158);
    request_.PutU16(first);
    request_.PutU16(second);
    request_.PutU16(n);
    // Holds checks the reply size before reading, e.g. n = 3 needs 12 bytes; the int cast keeps 4
    // * 65535 = 262140 from wrapping.
    if (!Send() || !Holds(4 * int(n)))
        return false;
    for (int i = 0; i < n; ++i)
        values[i] = reply_.GetU32();
    return true;
}

bool TpzUser::Command159() { return SendSimple(kCommand159); }

bool TpzUser::WriteFlag160(uint16_t word, bool flag)
{
    Begin(kWriteFlag160);
    request_.PutU16(word);
    request_.PutBool(flag);
    return Send();
}

bool TpzUser::ReadWordFlag161(uint16_t& word, bool& flag)
{
    if (!SendSimple(kReadWordFlag161))
        return false;
    // Both fields are held in locals so the outputs change only after Complete succeeds.
    const uint16_t newWord = reply_.GetU16();
    const bool newFlag = reply_.GetBool();
    if (!Complete())
        return false;
    word = newWord;
    flag = newFlag;
    return true;
}

bool TpzUser::ReadCpldRegister(uint8_t reg, uint16_t& value)
{
    Begin(kReadCpldRegister);
    request_.PutU8(reg);
    if (!Send())
        return false;
    const uint16_t word = reply_.GetU16();
    if (!Complete())
        return false;
    value = word;
    return true;
}

bool TpzUser::WriteCpldRegister(uint8_t reg, uint16_t value)
{
    Begin(kWriteCpldRegister);
    request_.PutU8(reg);
    request_.PutU16(value);
    return Send();
}

bool TpzUser::ReadFloat164(float& value)
{
    if (!SendSimple(kReadFloat164))
        return false;
    const float read = reply_.GetFloat();
    if (!Complete())
        return false;
    value = read;
    return true;
}

bool TpzUser::GuardedCommand167() { return SendGuarded(kGuardedCommand167); }

bool TpzUser::Command171(bool flag, unsigned n)
{
    // Only n from 0 to 19 is sent; 20 and above fail with BadArgument.
    if (n >= 20)
        return Fail(LinkFailure::BadArgument);
    Begin(kCommand171);
    request_.PutBool(flag);
    request_.PutU8(n);
    return Send();
}
