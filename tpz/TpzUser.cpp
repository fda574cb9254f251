#include "TpzUser.h"

#include "ByteTextRecord.h"
#include "GzpLink.h"
#include "PortSettings.h"
#include "TpzReadings.h"
#include "TpzUnitConfig.h"
#include "UnitGuard.h"

#include <cstring>

TpzUser::TpzUser(GzpLink& link, uint8_t address) : UnitRequest(link, address) {}

bool TpzUser::SendSimple(uint8_t command)
{
    Begin(command);
    return Send();
}

bool TpzUser::SendGuarded(uint8_t command)
{
    Begin(command);
    request_.PutU32(kUnitGuard);
    return Send();
}

bool TpzUser::ReadWordTable(uint16_t (&table)[kWordTableRows][kWordTableColumns])
{
    if (!SendSimple(kReadWordTable))
        return false;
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
    if (!GetEventLogInfo(log, entries, last))
        return false;
    count = entries;
    newest = last;
    return true;
}

bool TpzUser::ReadMemory(int flag, int offset, int count, uint8_t* destination)
{
    if (offset < 0 || count < 1 || count > 1024 || offset + count > 32768 || !destination)
        return false;
    Begin(kReadMemory);
    request_.PutU8(flag ? 1 : 0);
    request_.PutU16(unsigned(offset));
    request_.PutU16(unsigned(count));
    if (!Send())
        return false;
    reply_.GetBytes(destination, count);
    return Complete();
}

bool TpzUser::WriteMemory(int offset, int count, const uint8_t* bytes)
{
    if (offset < 0 || count < 0 || count > 500 || offset + count > 32768 || (count > 0 && !bytes))
        return false;
    Begin(kWriteMemory);
    request_.PutU16(unsigned(offset));
    request_.PutU16(unsigned(count));
    request_.PutBytes(bytes, count);
    return Send();
}

bool TpzUser::ReadUnitConfig(uint8_t bank, TpzUnitConfig& config)
{
    Begin(kReadUnitConfig);
    request_.PutU8(bank);
    if (!Send())
        return false;
    return Record(GetTpzUnitConfig(reply_, config));
}

bool TpzUser::WriteUnitConfig(const TpzUnitConfig& config)
{
    Begin(kWriteUnitConfig);
    PutTpzUnitConfig(request_, config);
    return Send();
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
    return Complete();
}

bool TpzUser::ReadString61(uint16_t selector, std::string& text)
{
    Begin(kReadString61);
    request_.PutU16(selector);
    if (!Send())
        return false;
    text = reply_.GetString();
    return Complete();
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
    return Complete();
}

bool TpzUser::ReadWords70(uint32_t address, uint16_t n, uint16_t* words)
{
    if (n > 0 && !words)
        return false;
    Begin(kReadWords70);
    request_.PutU32(address);
    request_.PutU16(n);
    if (!Send())
        return false;
    for (int i = 0; i < n; ++i)
        words[i] = reply_.GetU16();
    return Complete();
}

bool TpzUser::GetRunState(uint16_t& state, uint32_t& value)
{
    if (!SendSimple(kGetRunState))
        return false;
    state = reply_.GetU16();
    value = reply_.GetU32();
    return Complete();
}

bool TpzUser::GuardedCommand72() { return SendGuarded(kGuardedCommand72); }

bool TpzUser::GuardedCommand73() { return SendGuarded(kGuardedCommand73); }

bool TpzUser::Command74(uint16_t argument)
{
    Begin(kCommand74);
    request_.PutU16(argument);
    return Send();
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
    if (!Send())
        return false;
    result = reply_.GetBool();
    return Complete();
}

bool TpzUser::WriteWords75(uint32_t address, uint16_t n, const uint16_t* words, bool& result)
{
    return WriteWords(kWriteWords75, address, n, words, result);
}

bool TpzUser::Command76(uint16_t argument, bool& result)
{
    Begin(kCommand76);
    request_.PutU16(argument);
    if (!Send())
        return false;
    result = reply_.GetBool();
    return Complete();
}

bool TpzUser::Compute77(uint32_t first, uint16_t second, uint32_t& result)
{
    Begin(kCompute77);
    request_.PutU32(first);
    request_.PutU32(second);
    if (!Send())
        return false;
    result = reply_.GetU32();
    return Complete();
}

bool TpzUser::Read78(uint16_t& first, uint32_t& second, uint16_t& third)
{
    if (!SendSimple(kRead78))
        return false;
    first = reply_.GetU16();
    second = reply_.GetU32();
    third = reply_.GetU16();
    return Complete();
}

bool TpzUser::GetUnitAddress(uint8_t& unitAddress)
{
    Begin(kGetUnitAddress);
    if (!Send(0))
        return false;
    unitAddress = reply_.GetU8();
    return Complete();
}

bool TpzUser::GetFirmwareVersion(std::string& version)
{
    if (!SendSimple(kGetFirmware))
        return false;
    version = reply_.GetString();
    return Complete();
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
    return Complete();
}

bool TpzUser::Read81(uint8_t selector, uint32_t& first, uint32_t& second)
{
    Begin(kRead81);
    request_.PutU8(selector);
    if (!Send())
        return false;
    first = reply_.GetU32();
    second = reply_.GetU32();
    return Complete();
}

bool TpzUser::Read82(uint8_t selector, double (&floats)[4], uint32_t (&words)[4])
{
    Begin(kRead82);
    request_.PutU8(selector);
    if (!Send())
        return false;
    for (double& f : floats)
        f = reply_.GetFloat();
    for (uint32_t& w : words)
        w = reply_.GetU32();
    return Complete();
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
    return Record(ParseTpzReadings(reply_, readings));
}

bool TpzUser::SetFlag137(uint8_t index, bool value)
{
    Begin(kSetFlag137);
    request_.PutU8(index);
    request_.PutBool(value);
    return Send();
}

bool TpzUser::GetFlag138(uint8_t index, bool& value)
{
    Begin(kGetFlag138);
    request_.PutU8(index);
    if (!Send())
        return false;
    value = reply_.GetBool();
    return Complete();
}

bool TpzUser::ClearAlarms() { return SendSimple(kClearAlarms); }

bool TpzUser::GetClock(int64_t& time)
{
    if (!SendSimple(kGetClock))
        return false;
    const uint32_t seconds = reply_.GetU32();
    if (!Complete())
        return false;
    time = int64_t(seconds);
    return true;
}

bool TpzUser::SetClock(int64_t time)
{
    Begin(kSetClock);
    request_.PutU32(uint32_t(uint64_t(time)));
    return Send();
}

bool TpzUser::GetEnergy(float& kwh)
{
    if (!SendSimple(kGetEnergy))
        return false;
    return Record(ParseTpzEnergy(reply_, kwh));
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
    return Complete();
}

bool TpzUser::GetAutoZero(bool& on)
{
    if (!SendSimple(kGetAutoZero))
        return false;
    on = reply_.GetBool();
    return Complete();
}

bool TpzUser::SetAutoZero(bool on)
{
    Begin(kSetAutoZero);
    request_.PutBool(on);
    return Send();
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
    if (!Send())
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
    if (!Send() || !GetChunkReply(n, word1, value, word2, bytes))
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
    if (!Complete())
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
    if (!Send())
        return false;
    record.value = reply_.GetFloat();
    record.flag = reply_.GetBool();
    record.word = reply_.GetU32();
    for (double& v : record.values)
        v = reply_.GetFloat();
    return Complete();
}

bool TpzUser::ReadDwords158(uint16_t first, uint16_t second, uint16_t n, uint32_t* values)
{
    if (n > 0 && !values)
        return false;
    Begin(kReadDwords158);
    request_.PutU16(first);
    request_.PutU16(second);
    request_.PutU16(n);
    if (!Send())
        return false;
    if (reply_.Readable() < 4 * int(n))
        return false;
    for (int i = 0; i < n; ++i)
        values[i] = reply_.GetU32();
    return Complete();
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

bool TpzUser::WritePortSettings(const PortSettings& settings)
{
    Begin(kWritePortSettings);
    PutPortSettings(request_, settings);
    return Send();
}

bool TpzUser::ReadPortSettings(PortSettings& settings)
{
    if (!SendSimple(kReadPortSettings))
        return false;
    return Record(GetPortSettings(reply_, settings));
}

bool TpzUser::GuardedCommand167() { return SendGuarded(kGuardedCommand167); }

bool TpzUser::Command171(bool flag, unsigned n)
{
    if (n >= 20)
        return false;
    Begin(kCommand171);
    request_.PutBool(flag);
    request_.PutU8(n);
    return Send();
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
    if (!Complete())
        return false;
    if (n < capacity)
        capacity = n;
    return true;
}

bool TpzUser::WriteRecord181(const ByteTextRecord& record)
{
    Begin(kWriteRecord181);
    PutByteTextRecord(request_, record);
    return Send();
}

bool TpzUser::ReadRecord182(ByteTextRecord& record)
{
    if (!SendSimple(kReadRecord182))
        return false;
    return Record(GetByteTextRecord(reply_, record));
}
