#pragma once

#include "UnitRequest.h"

#include <cstdint>
#include <string>

class GzpLink;
struct ByteTextRecord;
struct PortSettings;
struct TpzReadings;
struct TpzUnitConfig;

// The request object of the TPZ command set: one method per device command.
// Each method builds one request, runs exactly one exchange on the channel,
// checks the status byte (0x64) and unpacks the reply into the caller's
// outputs. Methods never retry, sleep or show anything; outputs are
// meaningful only when a method returns true. The request core, its failure
// rules, the event-log commands and the raw exchanges are UnitRequest's.
class TpzUser : public UnitRequest {
public:

    // The reply of command 157.
    struct Record157 {
        float value = 0.0f;
        bool flag = false;
        uint32_t word = 0;
        double values[11] = {};
    };

    static constexpr int kCommitTimeoutMs = 10000;
    // The value that CPLD register 1 accepts to trigger the emergency power-off.
    static constexpr uint16_t kEpoGuard = 0xE90C;
    static constexpr int kWordTableRows = 11;
    static constexpr int kWordTableColumns = 16;

    // Device command bytes.
    enum Command : uint8_t {
        kReadWordTable = 10,
        kGetEventLogInfo = 17,
        kAddEvent = 18,
        kGetEventLogEntry = 19,
        kClearEventLog = 20,
        kReadMemory = 25,
        kWriteMemory = 26,
        kReadUnitConfig = 32,
        kWriteUnitConfig = 33,
        kCommitConfig = 42,
        kCommand43 = 43,
        kRestart = 50,
        kRead60 = 60,
        kReadString61 = 61,
        kReadPairs62 = 62,
        kReadWords70 = 70,
        kGetRunState = 71,
        kGuardedCommand72 = 72,
        kGuardedCommand73 = 73,
        kCommand74 = 74,
        kWriteWords75 = 75,
        kCommand76 = 76,
        kCompute77 = 77,
        kRead78 = 78,
        kGetUnitAddress = 79,
        kGetFirmware = 80,
        kRead81 = 81,
        kRead82 = 82,
        kCommand83 = 83,
        kWriteWords85 = 85,
        kGetReadings = 132,
        kSetFlag137 = 137,
        kGetFlag138 = 138,
        kClearAlarms = 139,
        kGetClock = 140,
        kSetClock = 141,
        kGetEnergy = 142,
        kResetConfig = 146,
        kResetEnergy = 147,
        kGetSchemaVersion = 148,
        kGetAutoZero = 149,
        kSetAutoZero = 150,
        kReadChunk151 = 151,
        kReadChunk152 = 152,
        kReadDump155 = 155,
        kReadRecord157 = 157,
        kReadDwords158 = 158,
        kCommand159 = 159,
        kWriteFlag160 = 160,
        kReadWordFlag161 = 161,
        kReadCpldRegister = 162,
        kWriteCpldRegister = 163,
        kReadFloat164 = 164,
        kWritePortSettings = 165,
        kReadPortSettings = 166,
        kGuardedCommand167 = 167,
        kCommand171 = 171,
        kReadList180 = 180,
        kWriteRecord181 = 181,
        kReadRecord182 = 182,
    };

    TpzUser(GzpLink& link, uint8_t address);

    bool ReadWordTable(uint16_t (&table)[kWordTableRows][kWordTableColumns]);
    // UnitRequest's command 17 with the counts as ints.
    using UnitRequest::GetEventLogInfo;
    bool GetEventLogInfo(uint8_t log, int& count, int& newest);
    // Refused without an exchange unless 0 <= offset, 1 <= count <= 1024 and
    // offset + count <= 32768; destination takes count bytes.
    bool ReadMemory(int flag, int offset, int count, uint8_t* destination);
    // Refused without an exchange unless 0 <= offset, 0 <= count <= 500 and
    // offset + count <= 32768.
    bool WriteMemory(int offset, int count, const uint8_t* bytes);
    bool ReadUnitConfig(uint8_t bank, TpzUnitConfig& config);
    bool WriteUnitConfig(const TpzUnitConfig& config);
    // Waits up to kCommitTimeoutMs and leaves the channel's wait at 250 ms.
    bool CommitConfig();
    bool Command43();
    bool Restart();
    bool Read60(uint16_t& word, uint32_t& dword);
    bool ReadString61(uint16_t selector, std::string& text);
    // Fills count pairs; pairs the reply does not announce become 0.
    bool ReadPairs62(int count, uint32_t* first, uint32_t* second);
    // words takes n values.
    bool ReadWords70(uint32_t address, uint16_t n, uint16_t* words);
    bool GetRunState(uint16_t& state, uint32_t& value);
    bool GuardedCommand72();
    bool GuardedCommand73();
    bool Command74(uint16_t argument);
    bool WriteWords75(uint32_t address, uint16_t n, const uint16_t* words, bool& result);
    bool Command76(uint16_t argument, bool& result);
    bool Compute77(uint32_t first, uint16_t second, uint32_t& result);
    bool Read78(uint16_t& first, uint32_t& second, uint16_t& third);
    // Always asks address 0, whatever this object's address.
    bool GetUnitAddress(uint8_t& unitAddress);
    // Command 80 of units of schema 5 or later.
    bool GetFirmwareVersion(std::string& version);
    // Command 80 of units below schema 5.
    bool GetFirmwareInfo(std::string& name, uint16_t& word1, uint16_t& word2, uint16_t& build,
                         uint16_t& hardwareType);
    bool Read81(uint8_t selector, uint32_t& first, uint32_t& second);
    bool Read82(uint8_t selector, double (&floats)[4], uint32_t (&words)[4]);
    bool Command83();
    bool WriteWords85(uint32_t address, uint16_t n, const uint16_t* words, bool& result);
    bool GetReadings(TpzReadings& readings);
    bool SetFlag137(uint8_t index, bool value);
    bool GetFlag138(uint8_t index, bool& value);
    bool ClearAlarms();
    bool GetClock(int64_t& time);
    // Sends the low 32 bits of time.
    bool SetClock(int64_t time);
    bool GetEnergy(float& kwh);
    // Sends with the caller's wait and leaves the channel's wait at 250 ms.
    bool ResetConfig();
    bool ResetEnergy();
    bool GetSchemaVersion(uint16_t& version);
    bool GetAutoZero(bool& on);
    bool SetAutoZero(bool on);
    // bytes takes n bytes; position is sent and written back.
    bool ReadChunk151(uint8_t selector, uint8_t n, uint16_t& position, float& value, uint16_t& word,
                      uint8_t* bytes);
    // bytes takes n bytes, extra 16 bytes (zeros when the unit sends no second area).
    bool ReadChunk152(uint8_t selector, uint8_t n, bool flag, uint16_t& word1, float& value, uint16_t& word2,
                      uint8_t* bytes, uint8_t* extra);
    // dump is cleared first; on success it holds a new buffer the caller deletes.
    bool ReadDump155(Buffer*& dump);
    bool ReadRecord157(bool flag, Record157& record);
    // values takes n values.
    bool ReadDwords158(uint16_t first, uint16_t second, uint16_t n, uint32_t* values);
    bool Command159();
    bool WriteFlag160(uint16_t word, bool flag);
    bool ReadWordFlag161(uint16_t& word, bool& flag);
    bool ReadCpldRegister(uint8_t reg, uint16_t& value);
    bool WriteCpldRegister(uint8_t reg, uint16_t value);
    bool ReadFloat164(float& value);
    bool WritePortSettings(const PortSettings& settings);
    bool ReadPortSettings(PortSettings& settings);
    bool GuardedCommand167();
    // Refused without an exchange when n >= 20.
    bool Command171(bool flag, unsigned n);
    // values holds capacity entries; capacity becomes the count sent when
    // that is smaller.
    bool ReadList180(int& capacity, uint32_t* values);
    bool WriteRecord181(const ByteTextRecord& record);
    bool ReadRecord182(ByteTextRecord& record);

private:
    bool SendGuarded(uint8_t command);
    bool SendSimple(uint8_t command);
    // Commands 75 and 85 differ only in their command byte.
    bool WriteWords(uint8_t command, uint32_t address, uint16_t n, const uint16_t* words, bool& result);
    // The head that the replies of commands 151 and 152 share: a word, a
    // float, a word, then n bytes. The three values change only on success.
    bool GetChunkReply(uint8_t n, uint16_t& first, float& value, uint16_t& second, uint8_t* bytes);
};
