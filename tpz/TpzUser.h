#pragma once

#include "UnitRequest.h"

#include <cstdint>

class GzpLink;
struct TpzReadings;
struct TpzUnitConfig;

// The request object of the TPZ command set: one method per device command.
// Each method builds one request, runs exactly one exchange on the channel,
// checks the status byte (0x64) and unpacks the reply into the caller's
// outputs. Methods never retry, sleep or show anything. The request core,
// its failure rules, the raw exchanges and the commands whose forms both
// families share are UnitRequest's; here are the commands only the TPZ
// family has and those whose forms differ from the QVD family's.
class TpzUser : public UnitRequest {
public:
    // The reply of command 157.
    struct Record157 {
        float value = 0.0f;
        bool flag = false;
        uint32_t word = 0;
        double values[11] = {};
    };

    // The value that CPLD register 1 accepts to trigger the emergency power-off.
    static constexpr uint16_t kEpoGuard = 0xE90C;
    static constexpr int kWordTableRows = 11;
    static constexpr int kWordTableColumns = 16;

    // Device command bytes of the commands defined here; the shared ones
    // are UnitRequest's.
    enum TpzCommand : uint8_t {
        kReadWordTable = 10,
        kReadMemory = 25,
        kReadUnitConfig = 32,
        kWriteUnitConfig = 33,
        kGetReadings = 132,
        kClearAlarms = 139,
        kGetEnergy = 142,
        kResetEnergy = 147,
        kReadChunk152 = 152,
        kReadRecord157 = 157,
        kReadDwords158 = 158,
        kCommand159 = 159,
        kWriteFlag160 = 160,
        kReadWordFlag161 = 161,
        kReadCpldRegister = 162,
        kWriteCpldRegister = 163,
        kReadFloat164 = 164,
        kGuardedCommand167 = 167,
        kCommand171 = 171,
    };

    TpzUser(GzpLink& link, uint8_t address);

    bool ReadWordTable(uint16_t (&table)[kWordTableRows][kWordTableColumns]);
    // UnitRequest's command 17 with the counts as ints.
    using UnitRequest::GetEventLogInfo;
    bool GetEventLogInfo(uint8_t log, int& count, int& newest);
    // Refused without an exchange unless 0 <= offset, 1 <= count <= 1024 and
    // offset + count <= 32768; destination takes count bytes.
    bool ReadMemory(int flag, int offset, int count, uint8_t* destination);
    bool ReadUnitConfig(uint8_t bank, TpzUnitConfig& config);
    bool WriteUnitConfig(const TpzUnitConfig& config);
    bool GetReadings(TpzReadings& readings);
    bool ClearAlarms();
    bool GetEnergy(float& kwh);
    bool ResetEnergy();
    // bytes takes n bytes, extra 16 bytes (zeros when the unit sends no second area).
    bool ReadChunk152(uint8_t selector, uint8_t n, bool flag, uint16_t& word1, float& value, uint16_t& word2,
                      uint8_t* bytes, uint8_t* extra);
    bool ReadRecord157(bool flag, Record157& record);
    // values takes n values.
    bool ReadDwords158(uint16_t first, uint16_t second, uint16_t n, uint32_t* values);
    bool Command159();
    bool WriteFlag160(uint16_t word, bool flag);
    bool ReadWordFlag161(uint16_t& word, bool& flag);
    bool ReadCpldRegister(uint8_t reg, uint16_t& value);
    bool WriteCpldRegister(uint8_t reg, uint16_t value);
    bool ReadFloat164(float& value);
    bool GuardedCommand167();
    // Refused without an exchange when n >= 20.
    bool Command171(bool flag, unsigned n);

private:
    bool SendSimple(uint8_t command);
};
