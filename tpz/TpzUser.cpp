#include "TpzUser.h"

#include "ByteTextRecord.h"
#include "GzpLink.h"
#include "PortSettings.h"
#include "TpzReadings.h"
#include "TpzUnitConfig.h"
#include "UnitGuard.h"

#include <cstring>

TpzUser::TpzUser(GzpLink& link, uint8_t address)
    : link_(&link), request_(kBufferSize), reply_(kBufferSize), address_(address)
{
}

TpzUser::~TpzUser() = default;

void TpzUser::Begin(uint8_t command)
{
    request_.Reset(0, 0);
    request_.PutU8(command);
}

bool TpzUser::Exchange() { return ExchangeTo(address_); }

bool TpzUser::ExchangeTo(uint8_t address)
{
    // The channel would send whatever part of an overflowed request is
    // readable (nothing), so such a request never leaves.
    if (!request_.IsOk())
        return false;
    if (!link_->Transact(address, request_, reply_, GzpLink::kCommand))
        return false;
    const uint8_t status = reply_.GetU8();
    return reply_.IsOk() && status == kStatusOk;
}

bool TpzUser::SendSimple(uint8_t command)
{
    Begin(command);
    return Exchange();
}

bool TpzUser::SendGuarded(uint8_t command)
{
    Begin(command);
    request_.PutU32(kUnitGuard);
    return Exchange();
}

bool TpzUser::ReadWordTable(uint16_t (&table)[kWordTableRows][kWordTableColumns])
{
    if (!SendSimple(kReadWordTable))
        return false;
    uint16_t read[kWordTableRows][kWordTableColumns];
    for (auto& row : read)
        for (uint16_t& value : row)
            value = reply_.GetU16();
    if (!reply_.IsOk())
        return false;
    std::memcpy(table, read, sizeof read);
    return true;
}

bool TpzUser::GetEventLogInfo(uint8_t log, int& count, int& newest)
{
    Begin(kGetEventLogInfo);
    request_.PutU8(log);
    if (!Exchange())
        return false;
    count = reply_.GetU16();
    newest = reply_.GetU16();
    return reply_.IsOk();
}

bool TpzUser::AddEvent(uint8_t log, uint16_t id, uint16_t param1, uint16_t param2)
{
    Begin(kAddEvent);
    request_.PutU8(log);
    request_.PutU16(id);
    request_.PutU16(param1);
    request_.PutU16(param2);
    return Exchange();
}

bool TpzUser::GetEventLogEntry(uint8_t log, uint16_t index, Event& event)
{
    Begin(kGetEventLogEntry);
    request_.PutU8(log);
    request_.PutU16(index);
    if (!Exchange())
        return false;
    Event entry;
    entry.index = index;
    entry.id = reply_.GetU16();
    entry.time = int64_t(reply_.GetU32());
    entry.param1 = reply_.GetU16();
    entry.param2 = reply_.GetU16();
    if (!reply_.IsOk())
        return false;
    event = entry;
    return true;
}

bool TpzUser::ClearEventLog(uint8_t log)
{
    Begin(kClearEventLog);
    request_.PutU8(log);
    return Exchange();
}

bool TpzUser::ReadMemory(int flag, int offset, int count, uint8_t* destination)
{
    if (offset < 0 || count < 1 || count > 1024 || offset + count > 32768 || !destination)
        return false;
    Begin(kReadMemory);
    request_.PutU8(flag ? 1 : 0);
    request_.PutU16(unsigned(offset));
    request_.PutU16(unsigned(count));
    if (!Exchange())
        return false;
    reply_.GetBytes(destination, count);
    return reply_.IsOk();
}

bool TpzUser::WriteMemory(int offset, int count, const uint8_t* bytes)
{
    if (offset < 0 || count < 0 || count > 500 || offset + count > 32768 || (count > 0 && !bytes))
        return false;
    Begin(kWriteMemory);
    request_.PutU16(unsigned(offset));
    request_.PutU16(unsigned(count));
    request_.PutBytes(bytes, count);
    return Exchange();
}

bool TpzUser::ReadUnitConfig(uint8_t bank, TpzUnitConfig& config)
{
    Begin(kReadUnitConfig);
    request_.PutU8(bank);
    if (!Exchange())
        return false;
    return GetTpzUnitConfig(reply_, config);
}

bool TpzUser::WriteUnitConfig(const TpzUnitConfig& config)
{
    Begin(kWriteUnitConfig);
    PutTpzUnitConfig(request_, config);
    return Exchange();
}

bool TpzUser::CommitConfig()
{
    link_->SetTimeout(kCommitTimeoutMs);
    const bool ok = SendSimple(kCommitConfig);
    link_->SetTimeout(GzpLink::kDefaultTimeoutMs);
    return ok;
}

bool TpzUser::Command43() { return SendSimple(kCommand43); }

bool TpzUser::Restart() { return SendGuarded(kRestart); }

bool TpzUser::Read60(uint16_t& word, uint32_t& dword)
{
    if (!SendSimple(kRead60))
        return false;
    word = reply_.GetU16();
    dword = reply_.GetU32();
    return reply_.IsOk();
}

bool TpzUser::ReadString61(uint16_t selector, std::string& text)
{
    Begin(kReadString61);
    request_.PutU16(selector);
    if (!Exchange())
        return false;
    text = reply_.GetString();
    return reply_.IsOk();
}

bool TpzUser::ReadPairs62(int count, uint32_t* first, uint32_t* second)
{
    if (count > 0 && (!first || !second))
        return false;
    if (!SendSimple(kReadPairs62))
        return false;
    const int n = reply_.GetU16();
    for (int i = 0; i < count; ++i) {
        if (i < n) {
            first[i] = reply_.GetU32();
            second[i] = reply_.GetU32();
        } else {
            first[i] = 0;
            second[i] = 0;
        }
    }
    return reply_.IsOk();
}

bool TpzUser::ReadWords70(uint32_t address, uint16_t n, uint16_t* words)
{
    if (n > 0 && !words)
        return false;
    Begin(kReadWords70);
    request_.PutU32(address);
    request_.PutU16(n);
    if (!Exchange())
        return false;
    for (int i = 0; i < n; ++i)
        words[i] = reply_.GetU16();
    return reply_.IsOk();
}

bool TpzUser::GetRunState(uint16_t& state, uint32_t& value)
{
    if (!SendSimple(kGetRunState))
        return false;
    state = reply_.GetU16();
    value = reply_.GetU32();
    return reply_.IsOk();
}

bool TpzUser::GuardedCommand72() { return SendGuarded(kGuardedCommand72); }

bool TpzUser::GuardedCommand73() { return SendGuarded(kGuardedCommand73); }

bool TpzUser::Command74(uint16_t argument)
{
    Begin(kCommand74);
    request_.PutU16(argument);
    return Exchange();
}

bool TpzUser::WriteWords(uint8_t command, uint32_t address, uint16_t n, const uint16_t* words, bool& result)
{
    if (n > 0 && !words)
        return false;
    Begin(command);
    request_.PutU32(address);
    request_.PutU16(n);
    for (int i = 0; i < n; ++i)
        request_.PutU16(words[i]);
    if (!Exchange())
        return false;
    result = reply_.GetBool();
    return reply_.IsOk();
}

bool TpzUser::WriteWords75(uint32_t address, uint16_t n, const uint16_t* words, bool& result)
{
    return WriteWords(kWriteWords75, address, n, words, result);
}

bool TpzUser::Command76(uint16_t argument, bool& result)
{
    Begin(kCommand76);
    request_.PutU16(argument);
    if (!Exchange())
        return false;
    result = reply_.GetBool();
    return reply_.IsOk();
}

bool TpzUser::Compute77(uint32_t first, uint16_t second, uint32_t& result)
{
    Begin(kCompute77);
    request_.PutU32(first);
    request_.PutU32(second);
    if (!Exchange())
        return false;
    result = reply_.GetU32();
    return reply_.IsOk();
}

bool TpzUser::Read78(uint16_t& first, uint32_t& second, uint16_t& third)
{
    if (!SendSimple(kRead78))
        return false;
    first = reply_.GetU16();
    second = reply_.GetU32();
    third = reply_.GetU16();
    return reply_.IsOk();
}

bool TpzUser::GetUnitAddress(uint8_t& unitAddress)
{
    Begin(kGetUnitAddress);
    if (!ExchangeTo(0))
        return false;
    unitAddress = reply_.GetU8();
    return reply_.IsOk();
}

bool TpzUser::GetFirmwareVersion(std::string& version)
{
    if (!SendSimple(kGetFirmware))
        return false;
    version = reply_.GetString();
    return reply_.IsOk();
}

bool TpzUser::GetFirmwareInfo(std::string& name, uint16_t& word1, uint16_t& word2, uint16_t& build,
                              uint16_t& hardwareType)
{
    if (!SendSimple(kGetFirmware))
        return false;
    name = reply_.GetString();
    word1 = reply_.GetU16();
    word2 = reply_.GetU16();
    build = reply_.GetU16();
    hardwareType = reply_.GetU16();
    return reply_.IsOk();
}

bool TpzUser::Read81(uint8_t selector, uint32_t& first, uint32_t& second)
{
    Begin(kRead81);
    request_.PutU8(selector);
    if (!Exchange())
        return false;
    first = reply_.GetU32();
    second = reply_.GetU32();
    return reply_.IsOk();
}

bool TpzUser::Read82(uint8_t selector, double (&floats)[4], uint32_t (&words)[4])
{
    Begin(kRead82);
    request_.PutU8(selector);
    if (!Exchange())
        return false;
    for (double& f : floats)
        f = reply_.GetFloat();
    for (uint32_t& w : words)
        w = reply_.GetU32();
    return reply_.IsOk();
}

bool TpzUser::Command83() { return SendSimple(kCommand83); }

bool TpzUser::WriteWords85(uint32_t address, uint16_t n, const uint16_t* words, bool& result)
{
    return WriteWords(kWriteWords85, address, n, words, result);
}

bool TpzUser::GetReadings(TpzReadings& readings)
{
    if (!SendSimple(kGetReadings))
        return false;
    return ParseTpzReadings(reply_, readings);
}

bool TpzUser::SetFlag137(uint8_t index, bool value)
{
    Begin(kSetFlag137);
    request_.PutU8(index);
    request_.PutBool(value);
    return Exchange();
}

bool TpzUser::GetFlag138(uint8_t index, bool& value)
{
    Begin(kGetFlag138);
    request_.PutU8(index);
    if (!Exchange())
        return false;
    value = reply_.GetBool();
    return reply_.IsOk();
}

bool TpzUser::ClearAlarms() { return SendSimple(kClearAlarms); }

bool TpzUser::GetClock(int64_t& time)
{
    if (!SendSimple(kGetClock))
        return false;
    const uint32_t seconds = reply_.GetU32();
    if (!reply_.IsOk())
        return false;
    time = int64_t(seconds);
    return true;
}

bool TpzUser::SetClock(int64_t time)
{
    Begin(kSetClock);
    request_.PutU32(uint32_t(uint64_t(time)));
    return Exchange();
}

bool TpzUser::GetEnergy(float& kwh)
{
    if (!SendSimple(kGetEnergy))
        return false;
    return ParseTpzEnergy(reply_, kwh);
}

bool TpzUser::ResetConfig()
{
    const bool ok = SendSimple(kResetConfig);
    link_->SetTimeout(GzpLink::kDefaultTimeoutMs);
    return ok;
}

bool TpzUser::ResetEnergy() { return SendSimple(kResetEnergy); }

bool TpzUser::GetSchemaVersion(uint16_t& version)
{
    if (!SendSimple(kGetSchemaVersion))
        return false;
    version = reply_.GetU16();
    return reply_.IsOk();
}

bool TpzUser::GetAutoZero(bool& on)
{
    if (!SendSimple(kGetAutoZero))
        return false;
    on = reply_.GetBool();
    return reply_.IsOk();
}

bool TpzUser::SetAutoZero(bool on)
{
    Begin(kSetAutoZero);
    request_.PutBool(on);
    return Exchange();
}

bool TpzUser::ReadChunk151(uint8_t selector, uint8_t n, uint16_t& position, float& value, uint16_t& word,
                           uint8_t* bytes)
{
    if (n > 0 && !bytes)
        return false;
    Begin(kReadChunk151);
    request_.PutU8(selector);
    request_.PutU8(n);
    request_.PutU16(position);
    if (!Exchange())
        return false;
    return GetChunkReply(n, position, value, word, bytes);
}

bool TpzUser::ReadChunk152(uint8_t selector, uint8_t n, bool flag, uint16_t& word1, float& value, uint16_t& word2,
                           uint8_t* bytes, uint8_t* extra)
{
    constexpr int kExtraBytes = 16;
    if ((n > 0 && !bytes) || !extra)
        return false;
    Begin(kReadChunk152);
    request_.PutU8(selector);
    request_.PutU8(n);
    request_.PutBool(flag);
    if (!Exchange() || !GetChunkReply(n, word1, value, word2, bytes))
        return false;
    // Units that send no second area are answered with zeros there.
    if (reply_.Readable() >= kExtraBytes)
        reply_.GetBytes(extra, kExtraBytes);
    else
        std::memset(extra, 0, kExtraBytes);
    return true;
}

bool TpzUser::GetChunkReply(uint8_t n, uint16_t& first, float& value, uint16_t& second, uint8_t* bytes)
{
    const uint16_t newFirst = reply_.GetU16();
    const float newValue = reply_.GetFloat();
    const uint16_t newSecond = reply_.GetU16();
    if (reply_.Readable() < n)
        return false;
    reply_.GetBytes(bytes, n);
    if (!reply_.IsOk())
        return false;
    first = newFirst;
    value = newValue;
    second = newSecond;
    return true;
}

bool TpzUser::ReadDump155(Buffer*& dump)
{
    dump = nullptr;
    if (!SendSimple(kReadDump155))
        return false;
    dump = reply_.Clone();
    return dump != nullptr;
}

bool TpzUser::ReadRecord157(bool flag, Record157& record)
{
    Begin(kReadRecord157);
    request_.PutBool(flag);
    if (!Exchange())
        return false;
    record.value = reply_.GetFloat();
    record.flag = reply_.GetBool();
    record.word = reply_.GetU32();
    for (double& v : record.values)
        v = reply_.GetFloat();
    return reply_.IsOk();
}

bool TpzUser::ReadDwords158(uint16_t first, uint16_t second, uint16_t n, uint32_t* values)
{
    if (n > 0 && !values)
        return false;
    Begin(kReadDwords158);
    request_.PutU16(first);
    request_.PutU16(second);
    request_.PutU16(n);
    if (!Exchange())
        return false;
    if (reply_.Readable() < 4 * int(n))
        return false;
    for (int i = 0; i < n; ++i)
        values[i] = reply_.GetU32();
    return reply_.IsOk();
}

bool TpzUser::Command159() { return SendSimple(kCommand159); }

bool TpzUser::WriteFlag160(uint16_t word, bool flag)
{
    Begin(kWriteFlag160);
    request_.PutU16(word);
    request_.PutBool(flag);
    return Exchange();
}

bool TpzUser::ReadWordFlag161(uint16_t& word, bool& flag)
{
    if (!SendSimple(kReadWordFlag161))
        return false;
    const uint16_t newWord = reply_.GetU16();
    const bool newFlag = reply_.GetBool();
    if (!reply_.IsOk())
        return false;
    word = newWord;
    flag = newFlag;
    return true;
}

bool TpzUser::ReadCpldRegister(uint8_t reg, uint16_t& value)
{
    Begin(kReadCpldRegister);
    request_.PutU8(reg);
    if (!Exchange())
        return false;
    const uint16_t word = reply_.GetU16();
    if (!reply_.IsOk())
        return false;
    value = word;
    return true;
}

bool TpzUser::WriteCpldRegister(uint8_t reg, uint16_t value)
{
    Begin(kWriteCpldRegister);
    request_.PutU8(reg);
    request_.PutU16(value);
    return Exchange();
}

bool TpzUser::ReadFloat164(float& value)
{
    if (!SendSimple(kReadFloat164))
        return false;
    const float read = reply_.GetFloat();
    if (!reply_.IsOk())
        return false;
    value = read;
    return true;
}

bool TpzUser::WritePortSettings(const PortSettings& settings)
{
    Begin(kWritePortSettings);
    PutPortSettings(request_, settings);
    return Exchange();
}

bool TpzUser::ReadPortSettings(PortSettings& settings)
{
    if (!SendSimple(kReadPortSettings))
        return false;
    return GetPortSettings(reply_, settings);
}

bool TpzUser::GuardedCommand167() { return SendGuarded(kGuardedCommand167); }

bool TpzUser::Command171(bool flag, unsigned n)
{
    if (n >= 20)
        return false;
    Begin(kCommand171);
    request_.PutBool(flag);
    request_.PutU8(n);
    return Exchange();
}

bool TpzUser::ReadList180(int& capacity, uint32_t* values)
{
    if (capacity > 0 && !values)
        return false;
    if (!SendSimple(kReadList180))
        return false;
    const int n = reply_.GetU16();
    for (int i = 0; i < n && i < capacity; ++i)
        values[i] = reply_.GetU32();
    if (!reply_.IsOk())
        return false;
    if (n < capacity)
        capacity = n;
    return true;
}

bool TpzUser::WriteRecord181(const ByteTextRecord& record)
{
    Begin(kWriteRecord181);
    PutByteTextRecord(request_, record);
    return Exchange();
}

bool TpzUser::ReadRecord182(ByteTextRecord& record)
{
    if (!SendSimple(kReadRecord182))
        return false;
    return GetByteTextRecord(reply_, record);
}

bool TpzUser::TransactType1(Buffer& request, Buffer& reply)
{
    return link_->Transact(address_, request, reply, GzpLink::kRaw1);
}

bool TpzUser::TransactType0(Buffer& request, Buffer& reply)
{
    return link_->Transact(address_, request, reply, GzpLink::kRaw0);
}
