#pragma once

#include "UnitRequest.h"

#include <cstdint>
#include <initializer_list>
#include <string>

class GzpLink;
struct BranchReadings;
struct BreakerConfig;
struct CtConfig;
struct CtReadings;
struct PanelConfig;
struct PanelReadings;
struct PanelReadingsBlock;
struct SubfeedConfig;
struct UnitConfig;
struct PanelConfigV3;
struct SubfeedConfigV3;
struct UnitConfigV3;

// The request object of the QVD command set: one method per device command.
// A method builds one request, runs exactly one exchange on the channel and
// unpacks the reply into the caller's outputs. Methods never retry, sleep or
// show anything; callers decide how often to repeat a failed command.
// The request core, its failure rules and the commands whose forms both
// families share are UnitRequest's: identification, commit and restart,
// clock, auto-zero, the shared records, the event logs (0 panel A, 1 panel
// B, 2 service) and most of the commands no tool sends. Outputs are written
// only when a method returns true, unless a method says otherwise.
class QvdUser : public UnitRequest {
public:
    // The run state (command 71) of a unit that runs normally.
    static constexpr uint16_t kRunStateNormal = 0x1111;

    // The reply of command 175, in wire order.
    struct Record175 {
        uint32_t words32[7] = {};
        uint16_t words16[4] = {};
    };

    // The reply of command 184, in wire order.
    struct Record184 {
        uint32_t value = 0;
        std::string text;
        uint32_t words[4] = {};
    };

    // schema chooses the record forms of the record commands: the tools use
    // 5 (the schema-4/5 forms); the legacy model uses 3.
    QvdUser(GzpLink& link, uint8_t address, int schema = 5);
    QvdUser(const QvdUser&) = delete;
    QvdUser& operator=(const QvdUser&) = delete;

    int Schema() const { return schema_; }

    // Configuration records in the form of the object's schema. bank is 0
    // in every tool; panel 0 is A, 1 is B; indices count from 0.
    bool ReadUnitConfig(uint8_t bank, UnitConfig& unit);                                       // 32
    bool WriteUnitConfig(const UnitConfig& unit);                                              // 33
    bool ReadPanelConfig(uint8_t bank, uint8_t panel, PanelConfig& record);                    // 34
    bool WritePanelConfig(uint8_t panel, const PanelConfig& record);                           // 35
    bool ReadBreakerConfig(uint8_t bank, uint8_t panel, uint8_t index, BreakerConfig& record); // 36
    bool WriteBreakerConfig(uint8_t panel, uint8_t index, const BreakerConfig& record);        // 37
    bool ReadCtConfig(uint8_t bank, uint8_t ct, CtConfig& record);                             // 40
    bool WriteCtConfig(uint8_t ct, const CtConfig& record);                                    // 41
    bool ReadSubfeedConfig(uint8_t bank, uint8_t panel, uint8_t index, SubfeedConfig& record); // 143
    bool WriteSubfeedConfig(uint8_t panel, uint8_t index, const SubfeedConfig& record);        // 144
    // The same commands with the schema-3 records, for an object built with
    // schema 3 (the forms of breaker and CT records do not change).
    bool ReadUnitConfig(uint8_t bank, UnitConfigV3& unit);                                       // 32
    bool WriteUnitConfig(const UnitConfigV3& unit);                                              // 33
    bool ReadPanelConfig(uint8_t bank, uint8_t panel, PanelConfigV3& record);                    // 34
    bool WritePanelConfig(uint8_t panel, const PanelConfigV3& record);                           // 35
    bool ReadSubfeedConfig(uint8_t bank, uint8_t panel, uint8_t index, SubfeedConfigV3& record); // 143
    bool WriteSubfeedConfig(uint8_t panel, uint8_t index, const SubfeedConfigV3& record);        // 144

    // Readings.
    bool Command132();                                                                 // 132
    bool GetPanelReadings(uint8_t panel, PanelReadings& readings);                     // 133
    bool GetBreakerReadings(uint8_t panel, uint8_t breaker, BranchReadings& readings); // 134
    bool GetCtReadings(uint8_t ct, CtReadings& readings);                              // 136
    bool ClearAlarms(uint8_t panel);                                                   // 139
    // Fills the Kwh fields of the block.
    bool GetPanelEnergy(uint8_t panel, PanelReadingsBlock& block);                     // 142
    bool GetSubfeedReadings(uint8_t panel, uint8_t subfeed, BranchReadings& readings); // 145
    bool ResetPanelEnergy(uint8_t panel);                                              // 147

    // Commands that no tool sends; only their forms are known.
    bool Read15(uint8_t bytes[5], uint16_t& word);       // 15
    bool Write16(const uint8_t bytes[5], uint16_t word); // 16
    bool Write21(uint8_t a, uint8_t b);                  // 21
    // flag is cleared first.
    bool Read22(uint8_t arg, bool& flag);                                                  // 22
    bool Read23(uint8_t arg, uint16_t table512[512], uint16_t table16[16], uint8_t& byte); // 23
    bool Command24(uint8_t arg);                                                           // 24
    // offset >= 0, 0 <= count <= 500, offset + count <= 32768.
    bool ReadMemory(int offset, int count, uint8_t* dest); // 25
    bool Read28(uint8_t arg, uint8_t& value);              // 28
    bool Write29(uint8_t a, uint8_t b);                    // 29
    bool Read30(uint8_t& value);                           // 30
    // Sends the two low bits of value.
    bool Write31(uint8_t value); // 31
    bool ReadChunk152(uint8_t arg, uint8_t n, uint16_t& word1, float& value, uint16_t& word2,
                      uint8_t* bytes);             // 152
    bool Read175(uint16_t arg, Record175& record); // 175
    // 0 <= length <= 500; the reply's length must equal it.
    bool ReadBlock178(int length, uint8_t* dest);          // 178
    bool WriteBlock179(int length, const uint8_t* src);    // 179
    bool Read183(uint32_t& a, uint32_t& b, uint32_t& c);   // 183
    bool Read184(uint32_t arg, Record184& record);         // 184
    bool Read200(uint16_t first[16], uint16_t second[16]); // 200
    bool Command201();                                     // 201

    // The compressed text exchange outside the command table (type 4, no
    // status byte); the raw exchanges are UnitRequest's.
    bool ExchangeText(const std::string& request, std::string& reply);

private:
    // Sends a request whose record was put with result put: a record the
    // schema has no form for, or one that overflowed, is never sent.
    bool SendRecord(bool put);
    // A record command: the argument bytes, then the record in the form
    // get or put gives it for the object's schema.
    template <typename Form>
    bool ReadRecord(uint8_t command, std::initializer_list<uint8_t> args, bool (*get)(int, Buffer&, Form&),
                    Form& record);
    template <typename Form>
    bool WriteRecord(uint8_t command, std::initializer_list<uint8_t> args, bool (*put)(int, Buffer&, const Form&),
                     const Form& record);

    int schema_;
};
